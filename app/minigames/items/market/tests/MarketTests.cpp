#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "app/minigames/items/market/MarketController.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama::Testing {
namespace {

using Platform::Vector3;

TEST(MarketContent, NewAssetsStartWithTheirDefaults) {
    Platform::Engine::Reset();
    auto& description = Platform::DataAsset::Create<MarketDescription>();
    EXPECT_FLOAT_EQ(description.HintNotActiveDelaySec, 5.0f);
    EXPECT_FLOAT_EQ(description.RepeatNativeIntroDelaySec, 10.0f);
    EXPECT_EQ(description.UseNativeIntroLaunchCount, 5);
    EXPECT_EQ(description.Tids.TidAfterPlaceInTakeLocation, "Say_General_Answer_Great");
    EXPECT_EQ(description.Tids.TidLetsEat, "Say_Market_LetsEat");
    EXPECT_EQ(description.Tids.TidGoToTerminalLocation, "Say_Market_Cashbox");
    EXPECT_EQ(description.Tids.TidWrongItemPlaceInCart, "Say_General_ResultsBad");
    EXPECT_TRUE(description.Tids.TidIntroTakeLocation.empty());
    EXPECT_EQ(MarketLevelLocation{}.GoalItemsCount, 3);

    auto& level = Platform::DataAsset::Create<MarketLevelDescription>();
    MarketLevelLocation shelf;
    MarketLevelLocation checkout;
    checkout.GameMode = MarketGameMode::SayWhatIMark;
    level.Locations = {shelf, checkout, shelf};
    EXPECT_EQ(MarketController::NeededItems(level), 6);
    std::vector<Platform::Ref<MarketLevelDescription>> levels;
    for (int max : {3, 100}) {
        auto& l = Platform::DataAsset::Create<MarketLevelDescription>();
        l.MaxStartCounter = max;
        levels.emplace_back(&l);
    }
    EXPECT_EQ(MarketController::ChooseLevel(levels, 0), levels[0].Get());
    EXPECT_EQ(MarketController::ChooseLevel(levels, 3), levels[1].Get());
    EXPECT_EQ(MarketController::ChooseLevel(levels, 500), levels[1].Get());
    EXPECT_EQ(MarketController::ChooseLevel({}, 0), nullptr);
    Platform::Engine::Reset();
}

// A robot plays the sample market: it drags each asked good into the cart once it has been
// asked for, lets the child answer at the checkout and feeds the goods to the mouth.
class MarketRun : public ItemGameTest {
protected:
    void SetUp() override { Prepare("market"); }

    MarketController& StartGame(int playerLevel) {
        SetPlayerLevel(playerLevel);
        game = &bed->StartGame<MarketController>(std::string(MarketController::LayerId), Header("Market"));
        for (int frame = 0; frame < 300 && game->CurrentLocation() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        if (game->CurrentLocation() == nullptr) throw std::runtime_error("The market did not start");
        return *game;
    }
    MarketTakeLocationController* Shelf() const { return dynamic_cast<MarketTakeLocationController*>(game->CurrentLocation()); }
    MarketEatLocationController* Eat() const { return dynamic_cast<MarketEatLocationController*>(game->CurrentLocation()); }
    Vector3 CartZone() const { return game->Cart()->TriggerCollider2D->transform().position(); }

    // One step of the robot: the asked good into the cart, or a good into the mouth.
    void Step() {
        if (MarketTakeLocationController* shelf = Shelf()) {
            MarketItemController* asked = shelf->Asked();
            if (asked != nullptr && !asked->Locked && asked->CanBeAddToCart) {
                if (wrongDrops > 0) {
                    for (const auto& other : shelf->Items())
                        if (other.get() != asked && !other->Locked) {
                            --wrongDrops;
                            DragTo(*other->Hierarchy()->PointerEventProxy, *other->ItemTransform(), CartZone());
                            bed->RunFrames(1);
                            return;
                        }
                }
                DragTo(*asked->Hierarchy()->PointerEventProxy, *asked->ItemTransform(), CartZone());
                bed->RunFrames(1);
                return;
            }
        }
        if (MarketEatLocationController* eat = Eat()) {
            for (const auto& item : game->ItemsInCart())
                if (!item->IsEaten() && item->PreparedToEat() && !item->MoveSequence().IsActive()) {
                    DragTo(*item->Hierarchy()->PointerEventProxy, *item->ItemTransform(), eat->Mouth()->transform().position());
                    bed->RunFrames(1);
                    return;
                }
        }
        bed->RunFrames(1);
    }
    int RunToExit(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && bed->ExitCount() == 0; ++frame) Step();
        return bed->ExitCount();
    }

    MarketController* game = nullptr;
    int wrongDrops = 0;
};

TEST_F(MarketRun, AShortSelectionIsMadeAgainWithMoreNewWords) {
    MarketController& market = StartGame(1);
    EXPECT_EQ(bed->Lines("Market. Selected 1 of 3 needed items. Try to select again with more new"), 1);
    ASSERT_NE(Shelf(), nullptr);
    EXPECT_EQ(Shelf()->GoalCount(), 3);
    EXPECT_EQ(market.LocationItems().size(), 3u);
    // Six places: three goals, no known word left, the rest stubs with a background.
    EXPECT_EQ(Shelf()->Items().size(), 3u);
    for (const auto& stub : Shelf()->Stubs()) EXPECT_TRUE(stub->Description()->HasBackground);
    EXPECT_EQ(Shelf()->Stubs().size() + static_cast<std::size_t>(bed->Lines("a shelf place stays empty")), 3u);
}

TEST_F(MarketRun, ARobotShopsPaysAndFeedsTheAvatarThenTheGameLeavesOnce) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    wrongDrops = 1;
    MarketController& market = StartGame(1);
    EXPECT_EQ(RunToExit(240.0f), 1);
    EXPECT_EQ(market.TotalMistakes(), 1);
    EXPECT_EQ(bed->Counter("Market", "Start"), 1);
    EXPECT_EQ(bed->Lines("Market. Start counter increased 1"), 1);
    EXPECT_EQ(market.Window()->WinMessageText->text(), "Best 1");
    EXPECT_EQ(bed->Lines("Add to cart"), 3);
    EXPECT_EQ(bed->Lines("Drop on conveyor"), 3);
    EXPECT_EQ(market.ItemsInCart().size(), 3u);
    for (const auto& item : market.ItemsInCart()) EXPECT_TRUE(item->IsEaten());
    EXPECT_EQ(bed->Results().size(), 1u);
}

TEST_F(MarketRun, LeavingBeforeTheLastLocationStoresNothing) {
    MarketController& market = StartGame(1);
    bed->RunSeconds(3.0f);
    market.HandleBackButtonClicked();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Counter("Market", "Start"), 0);
    EXPECT_EQ(bed->Counter("Market", "NextItemIndex"), 0);
    EXPECT_TRUE(bed->Results().empty());
}

// The checkout on its own: goods put on the belt without a saucer, named offline, the end of
// the belt far away, so that each good still rides when the next reaches the scanner.
class Checkout : public ItemGameTest {
protected:
    void SetUp() override {
        Prepare("market", true);
        auto& assets = Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(
            Kestrel::Service::ServiceContainer::PermanentLayerId);
        handler = assets.GetAssetBundleHandler("market");
        handler->Start([](Corvane::Services::IFileHandler&) {});
        for (int frame = 0; frame < 300 && !handler->IsReady(); ++frame) bed->RunFrames(1);
        description = assets.LoadAsset<MarketDescription>("Assets/Bundle/Market/Market.asset");
        ASSERT_NE(description, nullptr);
        auto* terminal = assets.LoadAsset<Platform::SceneNode>(description->MarketTerminal.Path());
        ASSERT_NE(terminal, nullptr);
        terminal->GetComponentInChildren<MarketTerminalHierarchy>(true)->FinishPositionTransform->SetLocalPosition(Vector3(-60.0f, 0.6f, 0.0f));
        auto* good = assets.LoadAsset<Platform::SceneNode>(description->Items[0]->Blueprint.Path());
        for (int i = 0; i < 2; ++i) {
            Platform::SceneNode& node = Platform::EngineObject::Instantiate(*good);
            auto item = std::make_shared<MarketItemController>(*description->Items[static_cast<std::size_t>(i)],
                                                               *node.GetComponentInChildren<MarketItemHierarchy>(true), i, nullptr);
            cart->push_back(item);
        }
    }
    MarketCart& Cart() { return *cart; }
    void TearDown() override {
        for (const auto& item : *cart) item->Dispose();
        if (handler) handler->MarkUnused();
        ItemGameTest::TearDown();
    }
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> handler;
    MarketDescription* description = nullptr;
    std::shared_ptr<MarketCart> cart = std::make_shared<MarketCart>();
};

TEST_F(Checkout, EveryGoodRidingToTheEndIsCountedOnceAndTheLocationCompletes) {
    MarketLocationArgs args;
    args.MarketDescription = description;
    args.MarketTids = &description->Tids;
    auto location = std::make_shared<MarketTerminalLocationController>(args, cart);
    int completed = 0, mistakes = 0;
    location->LocationCompleted.Add([&completed] { ++completed; });
    location->Mistaken.Add([&mistakes] { ++mistakes; });
    location->StartLocation();
    bool bothRiding = false;
    for (int frame = 0; frame < 60 * 120 && completed == 0; ++frame) {
        bed->RunFrames(1);
        bothRiding = bothRiding || location->Riding().size() == 2;
    }
    EXPECT_TRUE(bothRiding);
    EXPECT_EQ(location->TotalProcessed(), 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mistakes, 0);
    location->Dispose();
}

TEST_F(Checkout, AnEmptyCartCompletesRightAfterTheStart) {
    MarketLocationArgs args;
    args.MarketDescription = description;
    auto location = std::make_shared<MarketTerminalLocationController>(args, std::make_shared<MarketCart>());
    int completed = 0;
    location->LocationCompleted.Add([&completed] { ++completed; });
    location->StartLocation();
    bed->RunFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bed->Lines("The cart is empty at the checkout"), 1);
    location->Dispose();
}

TEST_F(Checkout, GoodsObeyTheirFlags) {
    MarketItemController& good = *Cart()[0];
    int clicked = 0, drops = 0, wrong = 0;
    good.Clicked.Add([&clicked](MarketItemController&) { ++clicked; });
    good.Drop.Add([&drops] { ++drops; });
    good.WrongTry.Add([&wrong](MarketItemController&) { ++wrong; });
    Platform::PointerEventData e;
    good.Locked = true;
    good.HandlePointerUp(e);
    good.Locked = false;
    e.dragging = true;
    good.HandlePointerUp(e);
    EXPECT_EQ(clicked, 0);
    e.dragging = false;
    good.HandlePointerUp(e);
    EXPECT_EQ(clicked, 1);

    // The asked good let go outside any zone flies back, over at least 0.3 s.
    const Vector3 home = good.ItemTransform()->position();
    good.CanBeAddToCart = true;
    good.HandleBeginDrag(e);
    good.ItemTransform()->SetPosition(home + Vector3(0.01f, 0.0f, 0.0f));
    good.HandleEndDrag(e);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(wrong, 0);
    bed->RunSeconds(0.2f);
    EXPECT_NE(good.ItemTransform()->position(), home);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(good.ItemTransform()->position(), home);

    // Another good over a zone merely named like the cart's is a wrong try, then a drop.
    Platform::SceneNode& zone = Platform::SceneNode::Create("CartZone");
    auto& collider = zone.AddComponent<Platform::BoxCollider2D>();
    good.SetZone(&collider);
    Platform::SceneNode& namesake = Platform::SceneNode::Create("CartZone");
    good.Hierarchy()->Trigger2DProxy->TriggerEnter.Invoke(namesake.AddComponent<Platform::BoxCollider2D>());
    good.CanBeAddToCart = false;
    good.HandleBeginDrag(e);
    good.HandleEndDrag(e);
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(drops, 2);

    // Twice highlighted: one pulse.
    good.Highlight();
    const Platform::TweenSequence pulse = good.MoveSequence();
    good.Highlight();
    EXPECT_TRUE(good.MoveSequence() == pulse);
    EXPECT_TRUE(good.IsHintPlayed());
}

}  // namespace
}  // namespace Parlorama::Testing
