#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/laundry/tests/HandMadeAvatar.h"
#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

using Platform::Vector2;
using Platform::Vector3;

// Goods of the sample market made without a game.
class MarketGoods : public ItemGameTest {
protected:
    void SetUp() override {
        Prepare("market");
        auto& assets = Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(
            Kestrel::Service::ServiceContainer::PermanentLayerId);
        handler = assets.GetAssetBundleHandler("market");
        handler->Start([](Corvane::Services::IFileHandler&) {});
        for (int frame = 0; frame < 300 && !handler->IsReady(); ++frame) bed->RunFrames(1);
        description = assets.LoadAsset<MarketDescription>("Assets/Bundle/Market/Market.asset");
        ASSERT_NE(description, nullptr);
    }
    void TearDown() override {
        for (const auto& good : *cart) good->Dispose();
        if (handler) handler->MarkUnused();
        ItemGameTest::TearDown();
    }
    MarketItemController& AddGood() {
        auto& assets = Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(
            Kestrel::Service::ServiceContainer::PermanentLayerId);
        const std::size_t i = cart->size();
        MarketLevelItemDescription& level = *description->Items[i];
        auto* blueprint = assets.LoadAsset<Platform::SceneNode>(level.Blueprint.Path());
        if (blueprint == nullptr) throw std::runtime_error("No good's template");
        Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint);
        cart->push_back(std::make_shared<MarketItemController>(level, *node.GetComponentInChildren<MarketItemHierarchy>(true),
                                                               static_cast<int>(i), nullptr));
        return *cart->back();
    }

    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> handler;
    MarketDescription* description = nullptr;
    std::shared_ptr<MarketCart> cart = std::make_shared<MarketCart>();
};

TEST_F(MarketGoods, AGoodStuckOnTheBeltIsNudgedOnEveryStep) {
    MarketItemController& good = AddGood();
    Platform::Rigidbody2D& body = *good.Body();
    Platform::Transform& t = body.transform();
    const float step = MarketTerminalLocationController::BeltSpeed * MarketItemController::BeltNudge * Platform::Time::fixedDeltaTime();
    // A kinematic good is not on the belt yet.
    body.SetBodyType(Platform::RigidbodyType2D::Kinematic);
    good.SetHorizontalSpeed(MarketTerminalLocationController::BeltSpeed);
    EXPECT_EQ(body.velocity(), Vector2::zero);

    body.SetBodyType(Platform::RigidbodyType2D::Dynamic);
    body.SetVelocity(Vector2(0.0f, -0.5f));
    const float x0 = t.position().x;
    good.SetHorizontalSpeed(MarketTerminalLocationController::BeltSpeed);
    EXPECT_EQ(body.velocity(), Vector2(MarketTerminalLocationController::BeltSpeed, -0.5f));
    EXPECT_FLOAT_EQ(t.position().x, x0);
    // It did not move since: pushed on, and again the step after.
    good.SetHorizontalSpeed(MarketTerminalLocationController::BeltSpeed);
    EXPECT_FLOAT_EQ(t.position().x, x0 + step);
    good.SetHorizontalSpeed(MarketTerminalLocationController::BeltSpeed);
    EXPECT_FLOAT_EQ(t.position().x, x0 + 2.0f * step);
    // Riding on its own: left alone.
    Vector3 p = t.position();
    p.x -= 0.1f;
    t.SetPosition(p);
    good.SetHorizontalSpeed(MarketTerminalLocationController::BeltSpeed);
    EXPECT_FLOAT_EQ(t.position().x, p.x);
}

TEST_F(MarketGoods, APushLiftsALandedGoodByAnImpulseOfThreeAndSquashesItOnce) {
    MarketItemController& good = AddGood();
    Platform::Rigidbody2D& body = *good.Body();
    const Vector3 saved = good.SavedScale();
    good.OnMoveToCartCompleted();
    bed->RunSeconds(0.5f);
    int speedChanged = 0;
    good.SpeedChanged.Add([&speedChanged] { ++speedChanged; });
    const Vector2 before = body.velocity();
    good.Push();
    EXPECT_FLOAT_EQ(body.velocity().x, before.x);
    EXPECT_FLOAT_EQ(body.velocity().y, before.y + 3.0f / body.mass());
    EXPECT_EQ(speedChanged, 1);
    bed->RunSeconds(0.2f);
    const Vector3 squashed = good.ItemTransform()->localScale();
    EXPECT_NEAR(squashed.x, 1.4f * 0.8f * saved.x, 0.05f);
    EXPECT_NEAR(squashed.y, 0.6f * 0.8f * saved.y, 0.05f);
    bed->RunSeconds(0.3f);
    EXPECT_EQ(good.ItemTransform()->localScale(), saved * 0.8f);
    EXPECT_EQ(speedChanged, 1);
}

// Nothing left to eat (an empty cart, or every good deleted at the checkout): the avatar is sad,
// nothing is offered, and the location completes 3 s after its start.
class MarketEmptyMeal : public MarketGoods, public ::testing::WithParamInterface<int> {};

TEST_P(MarketEmptyMeal, TheAvatarIsSadAndTheLocationCompletesThreeSecondsLater) {
    for (int i = 0; i < GetParam(); ++i) AddGood().Eat({});
    MarketLocationArgs args;
    args.MarketDescription = description;
    args.MarketTids = &description->Tids;
    args.Avatar = MakeHandMadeAvatar();
    auto location = std::make_shared<MarketEatLocationController>(args, cart);
    EXPECT_EQ(location->NotEatenCount(), 0);
    int completed = 0, pushes = 0;
    location->LocationCompleted.Add([&completed] { ++completed; });
    location->RequestItemPush.Add([&pushes] { ++pushes; });
    Platform::AnimatorRecording animators;
    location->StartLocation();
    const int sad = Platform::Animator::NameHash("Sad");
    EXPECT_EQ(std::count_if(animators.calls().begin(), animators.calls().end(),
                            [sad](const Platform::AnimatorCall& call) {
                                return call.kind == Platform::AnimatorCallKind::SetTrigger && call.hash == sad;
                            }),
              1);
    bed->RunSeconds(2.9f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pushes, 0);
    for (const auto& good : *cart) EXPECT_FALSE(good->PreparedToEat());
    location->Dispose();
    args.Avatar->Dispose();
}

INSTANTIATE_TEST_SUITE_P(MarketMeals, MarketEmptyMeal, ::testing::Values(0, 2));

// The invitation to eat and its cart pushes: in English it is repeated in the native language
// every RepeatNativeIntroDelaySec until the first bite; the native one is said once.
class MarketInvitation : public MarketGoods, public ::testing::WithParamInterface<bool> {};

TEST_P(MarketInvitation, PushesRepeatUntilTheFirstBiteOnlyAfterTheEnglishInvitation) {
    const bool native = GetParam();
    AddGood();
    AddGood();
    MarketLocationArgs args;
    args.MarketDescription = description;
    args.MarketTids = &description->Tids;
    args.Avatar = MakeHandMadeAvatar();
    args.UseNativeIntro = native;
    auto location = std::make_shared<MarketEatLocationController>(args, cart);
    std::vector<float> pushes;
    location->RequestItemPush.Add([&pushes] { pushes.push_back(Platform::Time::time()); });
    location->StartLocation();
    auto run = [this](float seconds) { bed->RunSeconds(seconds); };
    run(3.0f * description->RepeatNativeIntroDelaySec);
    if (native) {
        EXPECT_EQ(pushes.size(), 1u);
    } else {
        ASSERT_GE(pushes.size(), 3u);
        // Each repeat waits the delay and then the native clip.
        for (std::size_t i = 1; i < pushes.size(); ++i) EXPECT_GE(pushes[i] - pushes[i - 1], description->RepeatNativeIntroDelaySec);
    }
    (*cart)[0]->Eat({});
    run(1.0f);
    const std::size_t afterBite = pushes.size();
    run(3.0f * description->RepeatNativeIntroDelaySec);
    EXPECT_EQ(pushes.size(), afterBite);
    EXPECT_EQ(location->NotEatenCount(), 1);
    location->Dispose();
    args.Avatar->Dispose();
}

INSTANTIATE_TEST_SUITE_P(MarketMeals, MarketInvitation, ::testing::Bool());

}  // namespace
}  // namespace Parlorama::Testing
