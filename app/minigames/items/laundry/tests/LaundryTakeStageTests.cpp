/*
 * Checks the taking of garments at two levels. The first part fires pointer and trigger events by
 * hand at one garment with a basket behaviour and watches its events, body, scale and sorting
 * order. The second part plays the sample laundry, where the wash is replaced by a stage that
 * completes at once, so that choices made in the take stage can be followed to the dryer. Both
 * advance time through the bed, and the game tests must set word statistics and counters before
 * they start the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/GameCounters.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/laundry/LaundryGuessAndDryStage.h"
#include "app/minigames/items/laundry/LaundryTakeStage.h"
#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Collider2D.h"

namespace Parlorama::Testing {
namespace {

using Platform::SceneNode;
using Platform::Vector3;

// ---- The basket behaviour on a garment made in code ---------------------------------------------

class BasketDrop : public ::testing::Test {
protected:
    // Passed to the controller as the garment's index, it also shows in the sorting order: the
    // tests expect Base - 100, here -96, both in the basket and back on the hanger.
    static constexpr int Base = 4;

    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->Start();
        SceneNode& root = SceneNode::Create("Shirt");
        root.transform().SetPosition(home);
        // With a scale other than 1, a wobble that ended at full size instead of at the garment's
        // own scale would be noticed.
        root.transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        hierarchy = &root.AddComponent<LaundryItemHierarchy>();
        hierarchy->SortingGroup = root.AddComponent<Platform::SortingGroup>();
        SceneNode& bodyNode = SceneNode::Create("Body");
        bodyNode.transform().SetParent(&root.transform(), false);
        auto& body = bodyNode.AddComponent<Platform::Rigidbody2D>();
        body.SetBodyType(Platform::RigidbodyType2D::Kinematic);
        bodyNode.AddComponent<Platform::BoxCollider2D>();
        hierarchy->RigidBody = body;
        hierarchy->PointerEventProxy = bodyNode.AddComponent<PointerEventProxyComponent>();
        hierarchy->Trigger2DProxy = bodyNode.AddComponent<Trigger2DProxyComponent>();
        hierarchy->ItemSprite = bodyNode.AddComponent<Platform::SpriteRenderer>();
        auto& description = Platform::DataAsset::Create<LaundryLevelItemDescription>();
        garment = std::make_unique<LaundryItemController>(description, *hierarchy, Base, nullptr);
        SceneNode& zoneNode = SceneNode::Create("BasketZone");
        basket = std::make_shared<MoveToBasketLaundryItemBehaviour>(&zoneNode.AddComponent<Platform::BoxCollider2D>(),
                                                                    Platform::Ref<Platform::Material>());
        garment->SetBehaviour(basket);
        // The counters are cleared here and not only where they are declared, because one test
        // calls SetUp() again for each of its cases.
        added = wrong = clicked = 0;
        basket->AddToContainer.Add([this](LaundryItemController&) { ++added; });
        basket->WrongTry.Add([this](LaundryItemController&) { ++wrong; });
        basket->Clicked.Add([this](LaundryItemController&) { ++clicked; });
    }
    void TearDown() override {
        // The garment is disposed while its scene nodes still exist. The hierarchy pointer is not
        // cleared, so it is good only until the engine is reset and must be set again by SetUp().
        if (garment) garment->Dispose();
        garment.reset();
        basket.reset();
        bed.reset();
        Platform::Engine::Reset();
    }
    PointerEventProxyComponent& Pointer() const { return *hierarchy->PointerEventProxy; }
    Platform::Transform& Root() const { return hierarchy->transform(); }
    void Click() {
        Platform::PointerEventData e;
        Pointer().PointerDown.Invoke(e);
        Pointer().PointerUp.Invoke(e);
    }
    // A drag that ends away from the hanger, over the basket or not.
    void Drop(bool overBasket) {
        Platform::PointerEventData e;
        Pointer().PointerDown.Invoke(e);
        Pointer().BeginDrag.Invoke(e);
        // From (1, 2, 0) to (4, 0, 0), far enough from home for the flight back to be seen.
        Root().SetPosition(home + Vector3(3.0f, -2.0f, 0.0f));
        if (overBasket) {
            // The collider that enters is not the one the behaviour was given, only one on a node
            // of the same name. The drop must count all the same, so the behaviour cannot be
            // comparing collider pointers.
            SceneNode& namesake = SceneNode::Create("BasketZone");
            hierarchy->Trigger2DProxy->TriggerEnter.Invoke(namesake.AddComponent<Platform::BoxCollider2D>());
        }
        // Set before the release, so that EndDrag and PointerUp arrive as the end of a drag and
        // not as a tap.
        e.dragging = true;
        Pointer().EndDrag.Invoke(e);
        Pointer().PointerUp.Invoke(e);
    }
    int Order() const { return hierarchy->SortingGroup->sortingOrder(); }

    const Vector3 home{1.0f, 2.0f, 0.0f};
    std::unique_ptr<MiniGameTestbed> bed;
    LaundryItemHierarchy* hierarchy = nullptr;
    std::unique_ptr<LaundryItemController> garment;
    std::shared_ptr<MoveToBasketLaundryItemBehaviour> basket;
    int added = 0, wrong = 0, clicked = 0;
};

TEST_F(BasketDrop, OnlyTheRequestedGarmentOverTheBasketIsTakenEveryOtherDropGoesBack) {
    const struct {
        bool inZone, allowed;
        int added, wrong;
    } cases[] = {{true, true, 1, 0}, {true, false, 0, 1}, {false, false, 0, 1}, {false, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "in zone " << c.inZone << ", allowed " << c.allowed);
        // A taken garment no longer reacts and a refused one is in flight, so each case builds a
        // new garment. References into the scene must be fetched again after this.
        TearDown();
        SetUp();
        basket->AllowDropInContainer = c.allowed;
        Drop(c.inZone);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(wrong, c.wrong);
        Platform::Rigidbody2D& body = *hierarchy->RigidBody;
        if (c.added == 1) {
            EXPECT_EQ(body.bodyType(), Platform::RigidbodyType2D::Dynamic);
            // As a solid, dynamic body the garment can now fall and come to rest against other
            // colliders.
            EXPECT_FALSE(body.sceneNode().GetComponent<Platform::Collider2D>()->isTrigger());
            EXPECT_EQ(Order(), Base - 100);
            // In the basket it takes no more touches.
            Click();
            Drop(true);
            // This also covers the first drop, whose PointerUp must not have counted as a tap.
            EXPECT_EQ(clicked, 0);
            EXPECT_EQ(added, 1);
            continue;
        }
        EXPECT_FALSE(basket->InZone);
        // Touches are locked during the half-second flight home: at 0.45 s the garment is still
        // under way, at 0.55 s it has arrived and can be touched again.
        EXPECT_FALSE(Pointer().enabled());
        bed->RunSeconds(0.45f);
        EXPECT_NE(Root().position(), home);
        bed->RunSeconds(0.1f);
        EXPECT_EQ(Root().position(), home);
        EXPECT_TRUE(Pointer().enabled());
        EXPECT_EQ(Order(), Base - 100);
    }
}

TEST_F(BasketDrop, ATapWobblesForOnePointOneTwoSecondsAndEndsAtTheExactScaleAlsoWhenCutShort) {
    const Vector3 scale = Root().localScale();
    Click();
    EXPECT_EQ(clicked, 1);
    bed->RunSeconds(0.3f);
    EXPECT_NE(Root().localScale(), scale);
    // The clock stands at 1.05 s, with the wobble still running, and then at 1.15 s, just past its
    // 1.12 s.
    bed->RunSeconds(0.75f);
    EXPECT_TRUE(basket->MoveTween.IsActive());
    bed->RunSeconds(0.1f);
    EXPECT_FALSE(basket->MoveTween.IsActive());
    EXPECT_EQ(Root().localScale(), scale);

    // A new touch mid-wobble puts the scale back first, so the next wobble keeps the same base.
    Click();
    bed->RunSeconds(0.2f);
    Platform::PointerEventData e;
    // The press alone has to restore the scale. If it did not, the wobble started by the release
    // would take the half-way scale as its base and the garment would slowly change size.
    Pointer().PointerDown.Invoke(e);
    EXPECT_EQ(Root().localScale(), scale);
    Pointer().PointerUp.Invoke(e);
    bed->RunSeconds(1.2f);
    EXPECT_EQ(Root().localScale(), scale);
}

// ---- The take stage in the sample laundry --------------------------------------------------------

const std::vector<std::string> SampleGarmentTids = {"Word_Shirt", "Word_Dress", "Word_Hat",   "Word_Shoe",
                                                    "Word_Sock",  "Word_Scarf", "Word_Towel", "Word_Glove"};

// Finishes at once: the run goes from the take stage to guess-and-dry whatever the wash brings.
class InstantWash final : public ILaundryStage {
public:
    // Completion is raised before this call returns, so whoever starts the stage must already be
    // listening.
    void StartStage() override { Completed.Invoke(0); }
    void Dispose() override {}
};

class TakeStageRun : public ItemGameTest {
protected:
    void SetUp() override {
        Prepare("laundry");
        // The replacement is registered before StartGame(), so it is in place when the game comes
        // to make its wash stage.
        LaundryStages::Register(LaundryStages::Kind::Wash, [](LaundryStageArgs&) { return std::make_shared<InstantWash>(); });
    }
    LaundryController& StartGame(int playerLevel) {
        SetPlayerLevel(playerLevel);
        game = &bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), Header("Laundry"), &MiniGameTestbed::AddProxy);
        // The stage args appear some frames after the start. The loop also ends if the game exits
        // early, and the check below turns that into a clear failure.
        for (int frame = 0; frame < 300 && game->StageArgs() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        if (game->StageArgs() == nullptr) throw std::runtime_error("The laundry did not start");
        return *game;
    }
    LaundryTakeStage* Take() const { return dynamic_cast<LaundryTakeStage*>(game->Stage()); }
    LaundryGuessAndDryStage* Dry() const { return dynamic_cast<LaundryGuessAndDryStage*>(game->Stage()); }
    static bool Unlocked(const LaundryItemController& item) { return item.Hierarchy()->PointerEventProxy->enabled(); }
    // The requested garment once its name has been said and the garments are free.
    LaundryItemController* WaitForRequest() {
        // One minute at 60 frames a second. Both running out of time and leaving the take stage
        // give null, so callers assert on the result.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            LaundryTakeStage* take = Take();
            if (take == nullptr) return nullptr;
            LaundryItemController* requested = take->Requested();
            if (requested != nullptr && LaundryTakeStage::BasketBehaviour(*requested) != nullptr && Unlocked(*requested)) return requested;
            bed->RunFrames(1);
        }
        return nullptr;
    }
    void Collect(LaundryItemController& item) {
        DragTo(*item.Hierarchy()->PointerEventProxy, *item.ItemRootTransform(), game->StageArgs()->Location->Basket->ActiveZone->transform().position());
        bed->RunFrames(2);
    }
    static int Played(const Platform::AudioLog& audio, const std::string& text) {
        return static_cast<int>(std::count_if(audio.entries().begin(), audio.entries().end(), [&text](const Platform::AudioLogEntry& e) {
            // Stop entries are left out so that a clip which played and ended counts once. The
            // text may be just a part of the clip name.
            return e.event != Platform::AudioLogEvent::Stop && e.clip.find(text) != std::string::npos;
        }));
    }

    LaundryController* game = nullptr;
};

TEST_F(TakeStageRun, TheNewWordIsPresentedFirstThroughAConversationThatStartsTwoSecondsIn) {
    for (const char* tid : {"Word_Hat", "Word_Shoe", "Word_Sock", "Word_Towel"}) Known(tid, 3);
    StartGame(3);
    LaundryTakeStage* take = Take();
    ASSERT_NE(take, nullptr);
    ASSERT_TRUE(bed->WordStatistics().IsNew(take->OrderedItems()[0]->Description()->Word->FirstNameTid()));
    ConversationController* conversation = take->CurrentConversation();
    ASSERT_NE(conversation, nullptr);
    // The conversation object exists from the start but has no step at 1.8 s; by 2.2 s it has one.
    bed->RunSeconds(1.8f);
    EXPECT_EQ(conversation->CurrentStep(), nullptr);
    bed->RunSeconds(0.4f);
    EXPECT_NE(conversation->CurrentStep(), nullptr);
}

// The hint after a request: the glow after HintDelayTimeout, the intro again after
// RepeatNativeIntroDelaySec only without the native intro; a touch cancels both.
struct HintCase {
    // Compared with UseNativeIntroLaunchCount in the game's description: a value below it turns
    // the native intro on.
    int startCounter;
    bool touch;
    bool glow;
    int introRepeats;
};

class TakeStageHint : public TakeStageRun, public ::testing::WithParamInterface<HintCase> {};

TEST_P(TakeStageHint, GlowsAndRepeatsTheIntroUnlessTouched) {
    const HintCase& c = GetParam();
    for (const std::string& tid : SampleGarmentTids) Known(tid, 3);
    // Set before the game starts, because the choice of the native intro depends on it.
    bed->GameCounters().SetCounterValue("Laundry", "Start", c.startCounter);
    LaundryController& laundry = StartGame(3);
    EXPECT_EQ(laundry.StageArgs()->UseNativeIntro, c.startCounter < laundry.Description()->UseNativeIntroLaunchCount);
    LaundryItemController* requested = WaitForRequest();
    ASSERT_NE(requested, nullptr);
    EXPECT_TRUE(Take()->HintPending());
    // Created after the request has been said, so that introRepeats stands for repeats and not for
    // the intro's first playing.
    Platform::AudioLog audio;
    if (c.touch) {
        LaundryItemController& other = *Take()->Items().back();
        Platform::PointerEventData e;
        // The press is enough to cancel the hint; no release or drag follows. It goes to the last
        // garment in the list, whichever one was requested.
        other.Hierarchy()->PointerEventProxy->PointerDown.Invoke(e);
        EXPECT_FALSE(Take()->HintPending());
    }
    const LaundryDescription& d = *laundry.Description();
    // Waiting for the longer of the two delays, plus 0.3 s, gives both the glow and the repeated
    // intro time to happen, so a 0 means it was really held back.
    bed->RunSeconds(std::max(d.HintDelayTimeout, d.RepeatNativeIntroDelaySec) + 0.3f);
    EXPECT_EQ(LaundryTakeStage::BasketBehaviour(*requested)->IsHintPlayed, c.glow);
    EXPECT_EQ(Played(audio, laundry.StageArgs()->LaundryTids->Intro), c.introRepeats);
}

INSTANTIATE_TEST_SUITE_P(LaundryHints, TakeStageHint,
                         ::testing::Values(HintCase{5, false, true, 1}, HintCase{5, true, false, 0}, HintCase{0, false, true, 0}));

TEST_F(TakeStageRun, AWordWithTwoCorrectAnswersIsNotAskedAtTheDryerOneWithThreeIs) {
    for (const std::string& tid : SampleGarmentTids) Known(tid, 3);
    LaundryController& laundry = StartGame(3);
    laundry.StageArgs()->Location->Dryer->ClothespinsSprites = {
        Platform::Ref<Platform::Sprite>(&Platform::Sprite::Create(Platform::Rect(0, 0, 16, 32), {0.5f, 0.5f}))};
    for (int i = 0; i < 3; ++i) {
        LaundryItemController* requested = WaitForRequest();
        ASSERT_NE(requested, nullptr);
        Collect(*requested);
    }
    // The wash ends at once, so 600 frames, ten seconds, are enough to reach the dryer.
    for (int frame = 0; frame < 600 && Dry() == nullptr; ++frame) bed->RunFrames(1);
    ASSERT_NE(Dry(), nullptr);
    const auto collected = laundry.StageArgs()->CollectedItems;
    ASSERT_EQ(collected.size(), 3u);
    // Lowers the second garment's word from three correct answers to two while the dryer stage has
    // only just begun, before that garment's turn.
    Known(collected[1]->Description()->Word->FirstNameTid(), 2);
    // Every question answered wrongly: the two asked garments fade, the unasked one hangs.
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Wrong);
    for (int frame = 0; frame < 60 * 120 && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
    EXPECT_EQ(bed->ExitCount(), 1);
    std::vector<bool> hanging;
    for (const auto& item : collected) hanging.push_back(item->Hierarchy()->sceneNode().activeSelf());
    // Index 1 stays visible because it was not asked about; the other two fade after their wrong
    // answers, and the message below counts those two.
    EXPECT_EQ(hanging, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(laundry.Window()->WinMessageText->text(), "Good 2");
}

}  // namespace
}  // namespace Parlorama::Testing
