// The 2D physics world's fixed step: 300 bodies, 50 of them kinematic triggers sweeping through
// a settled pile of dynamic boxes, so that the step carries the sync, Box2D and the trigger pass;
// and 40 garments in a basket whose parent moves every step, so that every pose moved by code
// goes into its body before the step.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Physics2D.h"

namespace {

using namespace Platform;

// Times Engine::RunFrame on two scenes that are built entirely in code. Each benchmark resets the
// engine, installs the physics world, builds its nodes through Place, runs 100 frames before the
// timed loop and resets the engine again at the end. The nodes have their position before a
// component is added to them. Whatever the loops do to steer the scene, turning the triggers or
// moving the basket, is timed along with the frame.
SceneNode& Place(float x, float y) {
    SceneNode& node = SceneNode::Create();
    node.transform().SetPosition({x, y, 0});
    return node;
}

void Physics2DFixedStep(benchmark::State& state) {
    Engine::Reset();
    InstallPhysics2DWorld();
    Place(0, -0.5f).AddComponent<BoxCollider2D>().SetSize({40, 1});
    // Ten rows of 25 boxes, one unit apart. The floor's top is at y = 0 and the lowest boxes reach
    // down to 0.5 - 0.45 = 0.05, so nothing overlaps at the start and the pile drops only a
    // little.
    for (int i = 0; i < 250; ++i) {
        SceneNode& node = Place(-12.0f + static_cast<float>(i % 25), 0.5f + static_cast<float>(i / 25));
        node.AddComponent<Rigidbody2D>();
        node.AddComponent<BoxCollider2D>().SetSize({0.9f, 0.9f});
    }
    std::vector<Rigidbody2D*> triggers;
    for (int i = 0; i < 50; ++i) {
        // Two rows of 25 inside the pile's height: i = 30 gives x = -7 and y = 6.
        SceneNode& node = Place(-12.0f + static_cast<float>(i % 25), 2.0f + 4.0f * static_cast<float>(i / 25));
        Rigidbody2D& body = node.AddComponent<Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Kinematic);
        body.SetVelocity({i % 2 == 0 ? 3.0f : -3.0f, 0});
        CircleCollider2D& circle = node.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.7f);
        circle.SetIsTrigger(true);
        triggers.push_back(&body);
    }
    const float step = Time::fixedDeltaTime();
    Engine::RunFrames(100, step);  // the pile settles

    for (auto _ : state) {
        for (Rigidbody2D* body : triggers) {
            const float x = body->position().x;
            // A trigger turns only while it is past 13 and still heading outwards. Nothing turns
            // the triggers during the settling frames, so one may enter the loop well beyond the
            // limit; without the velocity test it would be flipped on every frame until it got
            // back inside.
            if ((x > 13.0f && body->velocity().x > 0.0f) || (x < -13.0f && body->velocity().x < 0.0f))
                body->SetVelocity(-body->velocity());
        }
        Engine::RunFrame(step);
    }
    Engine::Reset();
}
BENCHMARK(Physics2DFixedStep)->Unit(benchmark::kMicrosecond);

void GarmentsInAMovingBasket(benchmark::State& state) {
    Engine::Reset();
    InstallPhysics2DWorld();
    PhysicsLayerSettings& settings = DataAsset::Create<PhysicsLayerSettings>();
    // Garments go on layer 9 and the basket on layer 10, so the one pair listed here covers
    // neither garment against garment nor garment against basket.
    settings.layers = {{8, "MarketItems"}, {9, "MarketCollectItems"}, {10, "MarketBasket"}};
    settings.pairs = {{"MarketItems", "MarketCollectItems", false}};
    PhysicsLayers::Apply(settings);
    SceneNode& basket = Place(0, 0);
    const auto wall = [&basket](float x, float y, Vector2 size) {
        SceneNode& node = Place(x, y);
        node.transform().SetParent(&basket.transform(), true);
        node.SetLayer(10);
        node.AddComponent<BoxCollider2D>().SetSize(size);
    };
    wall(0, -0.5f, {8, 1});
    // The side walls are 1 wide and centred at -4 and 4, so their inner faces are at -3.5 and 3.5.
    // The trigger zone, 7 wide and centred at 0, fills exactly the space between them.
    wall(-4, 3, {1, 7});
    wall(4, 3, {1, 7});
    SceneNode& zone = Place(0, 2);
    zone.transform().SetParent(&basket.transform(), true);
    zone.SetLayer(10);
    BoxCollider2D& zoneBox = zone.AddComponent<BoxCollider2D>();
    zoneBox.SetSize({7, 4});
    zoneBox.SetIsTrigger(true);
    for (int i = 0; i < 40; ++i) {
        // Five rows of eight: i = 39 gives x = 2.25 and y = 3.7. Boxes of 0.6 at a spacing of 0.75
        // start clear of each other and of the walls.
        SceneNode& garment = Place(-3.0f + 0.75f * static_cast<float>(i % 8), 0.5f + 0.8f * static_cast<float>(i / 8));
        garment.transform().SetParent(&basket.transform(), true);
        garment.SetLayer(9);
        garment.AddComponent<Rigidbody2D>();
        garment.AddComponent<BoxCollider2D>().SetSize({0.6f, 0.6f});
    }
    const float step = Time::fixedDeltaTime();
    Engine::RunFrames(100, step);  // the garments settle

    int frame = 0;
    for (auto _ : state) {
        // The sine starts at 0, where the basket stood while settling, so the first timed frame
        // brings no jump. Later frames shift it by at most 0.5 * 0.05 = 0.025 units. The walls,
        // the zone and the garments are children of this transform and move with it.
        basket.transform().SetPosition({0.5f * FloatMath::Sin(0.05f * static_cast<float>(frame++)), 0, 0});
        Engine::RunFrame(step);
    }
    Engine::Reset();
}
BENCHMARK(GarmentsInAMovingBasket)->Unit(benchmark::kMicrosecond);

}  // namespace
