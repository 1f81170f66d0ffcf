#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "app/minigames/items/market/MarketController.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

using Platform::Vector3;

std::string TidOf(const MarketItemController& item) { return item.Description()->Word->FirstNameTid(); }

bool Answered(const Platform::AnimatorRecording& animators, AnswerAnimationVariant answer) {
    const std::string line = "SetInt AnswerVariant " + std::to_string(static_cast<int>(answer));
    const auto lines = animators.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Triggers(const Platform::AnimatorRecording& animators, int hash) {
    return static_cast<int>(std::count_if(animators.calls().begin(), animators.calls().end(), [hash](const Platform::AnimatorCall& call) {
        return call.kind == Platform::AnimatorCallKind::SetTrigger && call.hash == hash;
    }));
}

// Starts of clips whose name holds text (a phrase's clip is named after its tid), or of sources on
// nodes so named.
int Played(const Platform::AudioLog& audio, const std::string& text) {
    return static_cast<int>(std::count_if(audio.entries().begin(), audio.entries().end(), [&text](const Platform::AudioLogEntry& e) {
        return e.event != Platform::AudioLogEvent::Stop && (e.clip.find(text) != std::string::npos || e.node == text);
    }));
}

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

TEST_F(MarketRun, CartTapsPushAtMostOncePerSecond) {
    MarketController& market = StartGame(1);
    std::shared_ptr<MarketItemController> good = Shelf()->Items()[0];
    market.HandleItemAddToChart(good);
    Platform::Rigidbody2D& body = *good->Body();
    body.SetBodyType(Platform::RigidbodyType2D::Dynamic);
    PointerEventProxyComponent& cart = *market.Cart()->PointerEventProxy;
    std::vector<bool> pushed;
    for (int tap = 0; tap < 3; ++tap) {
        if (tap > 0) bed->RunSeconds(0.5f);
        body.SetVelocity(Platform::Vector2::zero);
        Platform::PointerEventData e;
        cart.PointerUp.Invoke(e);
        pushed.push_back(body.velocity().y > 0.0f);
    }
    EXPECT_EQ(pushed, (std::vector<bool>{true, false, true}));
}

struct ResultRow {
    int mistakes;
    const char* text;
    std::string GeneralDescription::*tid;
    AnswerAnimationVariant answer;
};

class MarketResult : public MarketRun, public ::testing::WithParamInterface<ResultRow> {};

TEST_P(MarketResult, TheLastLocationCountsTheRunAndSaysTheRowOfItsMistakes) {
    const ResultRow& row = GetParam();
    MarketController& market = StartGame(1);
    for (int i = 0; i < row.mistakes; ++i) market.HandleMistaken();
    market.HandleLocationCompleted();
    EXPECT_EQ(bed->Counter("Market", "Start"), 0);
    Platform::AnimatorRecording animators;
    Platform::AudioLog audio;
    market.HandleLocationCompleted();
    EXPECT_EQ(bed->Counter("Market", "Start"), 1);
    EXPECT_EQ(bed->Lines("Market. Start counter increased 1"), 1);
    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(market.Window()->WinMessageText->text(), row.text);
    EXPECT_TRUE(Answered(animators, row.answer));
    const std::string& tid = Accessor().GetGeneralDescription()->*row.tid;
    bed->RunFrames(2);
    EXPECT_EQ(Played(audio, tid), 1) << tid;
    // The cart takes neither goods nor taps any more.
    EXPECT_FALSE(market.Cart()->TriggerCollider2D->enabled());
    auto* tapArea = market.Cart()->PointerEventProxy->sceneNode().GetComponent<Platform::Collider2D>();
    ASSERT_NE(tapArea, nullptr);
    EXPECT_FALSE(tapArea->enabled());
}

INSTANTIATE_TEST_SUITE_P(MarketRows, MarketResult,
                         ::testing::Values(ResultRow{0, "Best 0", &GeneralDescription::TidBestResult, AnswerAnimationVariant::RightAnswer2},
                                           ResultRow{1, "Best 1", &GeneralDescription::TidBestResult, AnswerAnimationVariant::RightAnswer2},
                                           ResultRow{2, "Good 2", &GeneralDescription::TidGoodResult, AnswerAnimationVariant::RightAnswer1},
                                           ResultRow{4, "Not bad 4", &GeneralDescription::TidBadResult, AnswerAnimationVariant::NeutralAnswer}));

TEST_F(MarketRun, AfterTheMealTheAvatarLevelsUpAndTheGameLeaves2_5sLaterInRealTime) {
    MarketController& market = StartGame(1);
    market.HandleLocationCompleted();
    market.HandleLocationCompleted();
    MarketEatLocationController* eat = Eat();
    ASSERT_NE(eat, nullptr);
    Platform::AnimatorRecording animators;
    bool completed = false;
    eat->LocationCompleted.Add([&completed] { completed = true; });
    for (int frame = 0; frame < 60 * 20 && !completed; ++frame) bed->RunFrames(1);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(Answered(animators, AnswerAnimationVariant::LevelUp));
    Platform::Time::SetTimeScale(0.25f);
    bed->RunSeconds(2.4f);
    EXPECT_EQ(bed->ExitCount(), 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(bed->ExitCount(), 1);
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(MarketRun, TheSecondLevelGivesEachOfItsShelvesThreeWordsInSelectionOrder) {
    bed->GameCounters().SetCounterValue("Market", "Start", 3);
    MarketController& market = StartGame(2);
    ASSERT_EQ(market.Level()->Id, "Second");
    const auto first = market.LocationItems();
    const auto rest = market.Selection().SelectedItems;
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(rest.size(), 3u);
    for (const auto& word : first) EXPECT_EQ(std::count(rest.begin(), rest.end(), word), 0);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Shelf()->Items()[i]->Description(), first[i].Get());
    market.HandleLocationCompleted();
    ASSERT_NE(Shelf(), nullptr);
    EXPECT_EQ(market.LocationItems(), rest);
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(Shelf()->Items()[i]->Description(), rest[i].Get());
    EXPECT_TRUE(market.Selection().SelectedItems.empty());
}

TEST_F(MarketRun, AWrongDropIsOneMistakeResetsTheAskedWordsPicksAndRestartsTheHints) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    MarketController& market = StartGame(1);
    for (int frame = 0; frame < 60 * 60 && !(Shelf()->Asked() != nullptr && !Shelf()->Asked()->Locked); ++frame) bed->RunFrames(1);
    MarketItemController* asked = Shelf()->Asked();
    ASSERT_TRUE(asked != nullptr && !asked->Locked);
    const std::string tid = TidOf(*asked);
    bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::ContinuousCorrectPicks, 2);
    bed->RunSeconds(3.0f);
    MarketItemController* other = nullptr;
    for (const auto& item : Shelf()->Items())
        if (item.get() != asked) other = item.get();
    ASSERT_NE(other, nullptr);
    Platform::AnimatorRecording animators;
    Platform::AudioLog audio;
    DragTo(*other->Hierarchy()->PointerEventProxy, *other->ItemTransform(), CartZone());
    bed->RunFrames(1);
    EXPECT_EQ(market.TotalMistakes(), 1);
    EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::ContinuousCorrectPicks), 0);
    EXPECT_EQ(Played(audio, market.Description()->Tids.TidWrongItemPlaceInCart), 1);
    EXPECT_TRUE(Answered(animators, AnswerAnimationVariant::WrongAnswer));
    EXPECT_TRUE(market.ItemsInCart().empty());
    // The glow comes HintNotActiveDelaySec after the wrong drop, not after the asking.
    bed->RunSeconds(3.0f);
    EXPECT_FALSE(asked->IsHintPlayed());
    bed->RunSeconds(2.5f);
    EXPECT_TRUE(asked->IsHintPlayed());
}

// At the checkout, online, every answer wrong: a word answered right 3 times is asked (and the
// wrong answer deletes its good), one answered right twice is only named and goes through.
TEST_F(MarketRun, AtTheCheckoutWellKnownWordsAreAskedAndAFailedAnswerDeletesTheGood) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    MarketController& market = StartGame(1);
    for (int frame = 0; frame < 60 * 180 && dynamic_cast<MarketTerminalLocationController*>(game->CurrentLocation()) == nullptr; ++frame) Step();
    ASSERT_NE(dynamic_cast<MarketTerminalLocationController*>(game->CurrentLocation()), nullptr);
    const MarketCart cart = market.ItemsInCart();
    ASSERT_EQ(cart.size(), 3u);
    // The sample checkout's sources have no clips: the delete sound gets one to be heard.
    Platform::AudioClip* clip = Kestrel::Service::ServiceContainer::DataServices().GetService<PhraseProvider>().GetClip(
        market.Description()->Tids.TidGoToTerminalLocation);
    ASSERT_NE(clip, nullptr);
    dynamic_cast<MarketTerminalLocationController*>(game->CurrentLocation())->Terminal()->Hierarchy()->ItemDeletedSound->SetClip(*clip);
    const int correctAnswers[] = {3, 2, 3};
    for (std::size_t i = 0; i < cart.size(); ++i) Known(TidOf(*cart[i]), correctAnswers[i]);
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Wrong);
    const int before = market.TotalMistakes();
    Platform::AnimatorRecording animators;
    Platform::AudioLog audio;
    for (int frame = 0; frame < 60 * 120 && Eat() == nullptr; ++frame) bed->RunFrames(1);
    ASSERT_NE(Eat(), nullptr);
    EXPECT_EQ(market.TotalMistakes() - before, 2);
    std::vector<bool> eaten;
    for (const auto& item : cart) eaten.push_back(item->IsEaten());
    EXPECT_EQ(eaten, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Triggers(animators, TerminalController::ScreenSad), 2);
    EXPECT_EQ(Triggers(animators, TerminalController::ScreenJoy), 1);
    EXPECT_EQ(Played(audio, "Deleted"), 2) << [&audio] {
        std::string all;
        for (const auto& e : audio.entries()) all += e.node + ":" + e.clip + " ";
        return all;
    }();
}

// The sample market bundle loaded without a game.
class MarketBundle : public ItemGameTest {
protected:
    void Load(bool offline) {
        Prepare("market", offline);
        auto& assets = Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(
            Kestrel::Service::ServiceContainer::PermanentLayerId);
        handler = assets.GetAssetBundleHandler("market");
        handler->Start([](Corvane::Services::IFileHandler&) {});
        for (int frame = 0; frame < 300 && !handler->IsReady(); ++frame) bed->RunFrames(1);
        description = assets.LoadAsset<MarketDescription>("Assets/Bundle/Market/Market.asset");
        ASSERT_NE(description, nullptr);
    }
    void TearDown() override {
        if (handler) handler->MarkUnused();
        ItemGameTest::TearDown();
    }
    static Corvane::UI::AssetsManager& Assets() {
        return Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>(Kestrel::Service::ServiceContainer::PermanentLayerId);
    }
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> handler;
    MarketDescription* description = nullptr;
};

// The checkout on its own: goods put on the belt without a saucer, named offline, the end of
// the belt far away, so that each good still rides when the next reaches the scanner.
class Checkout : public MarketBundle {
protected:
    void SetUp() override {
        Load(true);
        if (HasFatalFailure()) return;
        auto* terminal = Assets().LoadAsset<Platform::SceneNode>(description->MarketTerminal.Path());
        ASSERT_NE(terminal, nullptr);
        terminal->GetComponentInChildren<MarketTerminalHierarchy>(true)->FinishPositionTransform->SetLocalPosition(Vector3(-60.0f, 0.6f, 0.0f));
        auto* good = Assets().LoadAsset<Platform::SceneNode>(description->Items[0]->Blueprint.Path());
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
        MarketBundle::TearDown();
    }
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
    Platform::AnimatorRecording animators;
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
    // Offline every good is named, none asked or deleted.
    EXPECT_EQ(Triggers(animators, TerminalController::ScreenJoy), 2);
    EXPECT_EQ(Triggers(animators, TerminalController::ScreenSad), 0);
    for (const auto& item : Cart()) EXPECT_FALSE(item->IsEaten());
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

// A shelving location on its own, without avatar or cart; its goods are words answered right three
// times, so that each is only named.
class MarketShelf : public MarketBundle {
protected:
    void SetUp() override { Load(false); }
    std::shared_ptr<MarketTakeLocationController> Make(std::vector<Platform::Ref<MarketLevelItemDescription>> items, bool lastTakeLocation) {
        MarketLocationArgs args;
        args.MarketDescription = description;
        args.MarketTids = &description->Tids;
        args.LocationDescription = description->Level[0]->Locations[0];
        args.Items = std::move(items);
        for (const auto& item : args.Items) Known(item->Word->FirstNameTid(), 3);
        auto location = std::make_shared<MarketTakeLocationController>(std::move(args), lastTakeLocation);
        location->LocationCompleted.Add([this] { ++completed; });
        return location;
    }
    int completed = 0;
};

TEST_F(MarketShelf, WithoutGoodsTheLocationCompletesWithAWarning) {
    auto location = Make({}, true);
    location->StartLocation();
    for (int frame = 0; frame < 60 * 10 && completed == 0; ++frame) bed->RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bed->Lines("A shelving location has no goods; it completes"), 1);
    location->Dispose();
}

class MarketShelfEnd : public MarketShelf, public ::testing::WithParamInterface<bool> {};

TEST_P(MarketShelfEnd, TheLastGoalSaysWhereTheRunGoesNext) {
    const bool checkoutNext = GetParam();
    auto location = Make({description->Items[0]}, checkoutNext);
    location->StartLocation();
    for (int frame = 0; frame < 60 * 30 && !(location->Asked() != nullptr && !location->Asked()->Locked); ++frame) bed->RunFrames(1);
    MarketItemController* asked = location->Asked();
    ASSERT_TRUE(asked != nullptr && !asked->Locked);
    Platform::AudioLog audio;
    asked->AddToCart.Invoke(*asked);
    for (int frame = 0; frame < 60 * 10 && completed == 0; ++frame) bed->RunFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Played(audio, description->Tids.TidGoToTerminalLocation), checkoutNext ? 1 : 0);
    EXPECT_EQ(Played(audio, description->Tids.TidAfterPlaceInTakeLocation), checkoutNext ? 0 : 1);
    location->Dispose();
}

INSTANTIATE_TEST_SUITE_P(MarketNext, MarketShelfEnd, ::testing::Bool());

}  // namespace
}  // namespace Parlorama::Testing
