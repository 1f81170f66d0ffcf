// The market's checkout: one physics step with 12 goods driven along the belt (each with its
// stuck-good nudge) and 20 goods resting in the cart.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/minigames/items/market/MarketItemController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Physics2D.h"

namespace {

using namespace Platform;
using Kestrel::Service::ServiceContainer;

// Sets up a physics world with static boxes for the belt and the cart, fills both with goods, lets
// them settle and then times single steps. Box makes the fixed parts, while Good makes a moving
// one together with the controller that drives it. The world, the layers and the services are
// installed before any good is created, and the controllers are disposed before the services and
// the scene are reset.
SceneNode& Box(float x, float y, Vector2 size) {
    SceneNode& node = SceneNode::Create();
    node.transform().SetPosition({x, y, 0});
    node.AddComponent<BoxCollider2D>().SetSize(size);
    return node;
}

// The body is stored in the hierarchy before the controller is built on it. The caller holds the
// controller, while the node belongs to the scene, so the controller must be disposed before the
// engine is reset.
std::shared_ptr<Parlorama::MarketItemController> Good(Parlorama::MarketLevelItemDescription& description, float x, float y, int order) {
    SceneNode& node = SceneNode::Create("Good");
    node.transform().SetPosition({x, y, 0});
    auto& hierarchy = node.AddComponent<Parlorama::MarketItemHierarchy>();
    hierarchy.RigidBody = node.AddComponent<Rigidbody2D>();
    node.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    auto good = std::make_shared<Parlorama::MarketItemController>(description, hierarchy, order, nullptr);
    good->OnMoveToCartCompleted();  // dynamic and solid, as on the belt and in the cart
    return good;
}

void MarketCheckoutPhysicsStep(benchmark::State& state) {
    Engine::Reset();
    ServiceContainer::Reset();
    InstallPhysics2DWorld();
    PhysicsLayerSettings& settings = DataAsset::Create<PhysicsLayerSettings>();
    settings.layers = {{9, "MarketItems"}, {10, "MarketCollectItems"}, {11, "MarketBasket"}};
    settings.pairs = {{"MarketItems", "MarketCollectItems", false}};
    PhysicsLayers::Apply(settings);
    ServiceContainer::Add<Corvane::Services::EngineEventProxy>("Permanent", std::make_shared<Corvane::Services::EngineEventProxy>());
    Camera& camera = SceneNode::Create("Camera").AddComponent<Camera>();
    ServiceContainer::Add<Parlorama::MainCamera>("Permanent", std::make_shared<Parlorama::MainCamera>(&camera));
    // Both services were added under this same layer name, and must be there before the layer is
    // initialized.
    ServiceContainer::InitializeLayer("Permanent");

    auto& description = DataAsset::Create<Parlorama::MarketLevelItemDescription>();
    Box(0, -0.2f, {16, 0.3f});  // the belt
    Box(0, -3.5f, {3, 0.2f});   // the cart
    Box(-1.5f, -2.8f, {0.2f, 1.6f});
    Box(1.5f, -2.8f, {0.2f, 1.6f});
    std::vector<std::shared_ptr<Parlorama::MarketItemController>> belt, cart;
    // Goods start at x -6 to 5. Their lower edge is at 0.3 - 0.25 = 0.05 and the belt's top at
    // -0.2 + 0.15 = -0.05, so they drop 0.1 onto it.
    for (int i = 0; i < 12; ++i) belt.push_back(Good(description, -6.0f + static_cast<float>(i), 0.3f, i));
    // Five columns and four rows of touching boxes, reaching 1.25 to either side, which leaves
    // 0.15 to the walls' inner faces at 1.4. Orders start at 20, clear of the belt's 0 to 11.
    for (int i = 0; i < 20; ++i) cart.push_back(Good(description, -1.0f + 0.5f * static_cast<float>(i % 5), -3.0f + 0.5f * static_cast<float>(i / 5), 20 + i));
    // A frame as long as the fixed step advances the physics by one step, so an iteration measures
    // one step.
    const float step = Time::fixedDeltaTime();
    Engine::RunFrames(100, step);  // the goods settle

    for (auto _ : state) {
        for (const auto& good : belt) {
            good->SetHorizontalSpeed(-1.2f);
            Transform& t = *good->ItemTransform();
            // The belt ends at x -8 and 8. A good past -7 goes back to 7 at its starting height,
            // so the belt keeps its 12 goods however long the benchmark runs.
            if (t.position().x < -7.0f) t.SetPosition({7.0f, 0.3f, 0});
        }
        Engine::RunFrame(step);
    }
    for (const auto& good : belt) good->Dispose();
    for (const auto& good : cart) good->Dispose();
    ServiceContainer::Reset();
    Engine::Reset();
}
BENCHMARK(MarketCheckoutPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
