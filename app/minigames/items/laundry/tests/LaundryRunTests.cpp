/*
 * Plays the laundry game from start to exit on its sample content, with drags, taps and scripted
 * answers in place of a child. Tests first mark words as known, then call StartGame(), and
 * RunToExit() looks at the current stage on each turn to choose between collecting, washing and
 * just letting a frame pass. What the robot was asked for and what it washed is recorded in order,
 * to be compared with the game's own selection. That selection must be copied before collecting
 * starts, since the list in the stage args is empty once the requested garments are in the basket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/conversation/awards/UfoController.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/laundry/LaundryGuessAndDryStage.h"
#include "app/minigames/items/laundry/LaundryTakeStage.h"
#include "app/minigames/items/laundry/LaundryWashStage.h"
#include "app/minigames/items/laundry/WashingMachineController.h"
#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "platform/physics2d/Physics2D.h"

namespace Parlorama::Testing {
namespace {

using Platform::Vector3;

const std::vector<std::string> GarmentTids = {"Word_Shirt", "Word_Dress", "Word_Hat", "Word_Shoe",
                                              "Word_Sock",  "Word_Scarf", "Word_Towel", "Word_Glove"};

// A robot plays the sample laundry: it drags each requested garment into the basket once its
// request has been said, then each collected garment into the washing machine, taps the machine
// now and then while it washes, and the child's answers come from the script.
class LaundryRun : public ItemGameTest {
protected:
    void SetUp() override { Prepare("laundry"); }

    // Words must be marked as known before this call, as the game picks its garments while
    // starting. It waits up to 300 frames for the stage args and gives up early if the game exits.
    // It throws on failure because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    LaundryController& StartGame(int playerLevel) {
        SetPlayerLevel(playerLevel);
        game = &bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), Header("Laundry"), &MiniGameTestbed::AddProxy);
        for (int frame = 0; frame < 300 && game->StageArgs() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        if (game->StageArgs() == nullptr) throw std::runtime_error("The laundry did not start");
        return *game;
    }
    // These three casts give null while another stage is running, and the callers use that to tell
    // which stage is current. They need StartGame() first, as game is null until then.
    LaundryTakeStage* Take() const { return dynamic_cast<LaundryTakeStage*>(game->Stage()); }
    LaundryWashStage* Wash() const { return dynamic_cast<LaundryWashStage*>(game->Stage()); }
    LaundryGuessAndDryStage* Dry() const { return dynamic_cast<LaundryGuessAndDryStage*>(game->Stage()); }
    Vector3 BasketZone() const {
        return game->StageArgs()->Location->Basket->ActiveZone->transform().position();
    }
    static bool Unlocked(const LaundryItemController& item) { return item.Hierarchy()->PointerEventProxy->enabled(); }

    // Waits for the next request to be said and drags the requested garment into the basket.
    void CollectNext() {
        // At 60 frames a second this is one minute of play. Leaving the take stage is a normal way
        // out, while using up the minute fails the test.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            LaundryTakeStage* take = Take();
            if (take == nullptr) return;
            LaundryItemController* requested = take->Requested();
            // A request alone is not enough: the garment must also carry its basket behaviour and
            // accept touches, or the drag would come too early.
            if (requested != nullptr && LaundryTakeStage::BasketBehaviour(*requested) != nullptr && Unlocked(*requested)) {
                // Noted before the drag, because the drop can end this request.
                requests.push_back(requested->Description()->Word->FirstNameTid());
                DragTo(*requested->Hierarchy()->PointerEventProxy, *requested->ItemRootTransform(), BasketZone());
                // Two frames pass after the drop, so that the next call does not look at the stage
                // in the same frame.
                bed->RunFrames(2);
                return;
            }
            bed->RunFrames(1);
        }
        FAIL() << "no request came";
    }
    // One step of the wash stage: the next garment into the machine once it can be touched;
    // during the washing a tap on the start button every half second keeps it at full speed.
    void WashNext() {
        LaundryWashStage* wash = Wash();
        const auto& items = game->StageArgs()->CollectedItems;
        // The number of garments already in the machine is also the index of the next one. With
        // three collected, counts 0, 1 and 2 select a garment and 3 moves on to the tapping
        // branch.
        const auto next = static_cast<std::size_t>(wash->AddToContainerCount());
        WashingMachineHierarchy& machine = *game->StageArgs()->Location->Machine;
        if (next < items.size()) {
            LaundryItemController& item = *items[next];
            // A garment that is not ready is left alone; the frame below passes and the next call
            // tries again.
            if (LaundryWashStage::WashBehaviour(item) != nullptr && Unlocked(item)) {
                DragTo(*item.Hierarchy()->PointerEventProxy, *item.ItemRootTransform(), machine.ActiveZone->transform().position());
                washed.push_back(item.Description()->Word->FirstNameTid());
            }
        } else if (game->WashingMachine()->Started() && ++washFrames % 30 == 0) {
            // washFrames grows only while the machine is running, so the taps fall on its 30th,
            // 60th, 90th frame and so on, not on those of the whole game.
            Platform::PointerEventData e;
            machine.StartButton->PointerUp.Invoke(e);
            ++machineTaps;
        }
        bed->RunFrames(1);
    }
    int RunToExit(float seconds) {
        // The limit counts turns of this loop, not frames. CollectNext() may run many frames in
        // one turn, so a run can last longer than the seconds given. A result of 0 means the turns
        // ran out before the game exited.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && bed->ExitCount() == 0; ++frame) {
            if (Take() != nullptr) CollectNext();
            else if (Wash() != nullptr) WashNext();
            else bed->RunFrames(1);
        }
        return bed->ExitCount();
    }

    LaundryController* game = nullptr;
    std::vector<std::string> requests;
    std::vector<std::string> washed;
    int washFrames = 0;
    int machineTaps = 0;
};

TEST_F(LaundryRun, KnownGarmentsHangOnDistinctPlacesNewFirstThenByPlaceAndAreRequestedInSelectionOrder) {
    // Only four words are known, so the game still has a new one to introduce; with more known
    // words this mix would change.
    for (const char* tid : {"Word_Hat", "Word_Shoe", "Word_Sock", "Word_Towel"}) Known(tid, 3);
    LaundryController& laundry = StartGame(3);
    LaundryTakeStage* take = Take();
    ASSERT_NE(take, nullptr);
    const auto& items = take->Items();
    // One new word (at most) and two known ones selected, the two other known ones fill in.
    ASSERT_EQ(items.size(), 5u);
    std::set<int> places;
    for (const auto& item : items) places.insert(item->PlaceIndex);
    // Five garments giving five different indices means that no two share a place.
    EXPECT_EQ(places.size(), 5u);
    EXPECT_LT(*places.rbegin(), 6);
    const auto& ordered = take->OrderedItems();
    EXPECT_TRUE(bed->WordStatistics().IsNew(ordered[0]->Description()->Word->FirstNameTid()));
    // The new garment at index 0 may hang anywhere, so the comparison starts with the pair 1 and
    // 2.
    for (std::size_t i = 2; i < ordered.size(); ++i) EXPECT_LT(ordered[i - 1]->PlaceIndex, ordered[i]->PlaceIndex);
    std::vector<std::string> selection;
    for (const auto& d : laundry.StageArgs()->Items) selection.push_back(d->Word->FirstNameTid());
    EXPECT_EQ(take->RequestCount(), 3);
    EXPECT_EQ(bed->Lines("Laundry. Start TakeStage"), 1);

    // The list of single answers is empty, so the second argument decides every reply.
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    for (int i = 0; i < 3; ++i) CollectNext();
    EXPECT_EQ(requests, selection);
    EXPECT_EQ(bed->Lines("Add to cart"), 3);
    EXPECT_EQ(laundry.StageArgs()->CollectedItems.size(), 3u);
    EXPECT_TRUE(laundry.StageArgs()->Items.empty());
    EXPECT_EQ(RunToExit(120.0f), 1);
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 1);
}

TEST_F(LaundryRun, AWrongGarmentInTheBasketResetsTheRequestedWordsPicksAndFliesBack) {
    for (const std::string& tid : GarmentTids) Known(tid, 3);
    StartGame(3);
    LaundryTakeStage* take = Take();
    ASSERT_NE(take, nullptr);
    LaundryItemController* requested = nullptr;
    for (int frame = 0; frame < 60 * 60 && requested == nullptr; ++frame) {
        if (take->Requested() != nullptr && LaundryTakeStage::BasketBehaviour(*take->Requested()) != nullptr && Unlocked(*take->Requested()))
            requested = take->Requested();
        else bed->RunFrames(1);
    }
    ASSERT_NE(requested, nullptr);
    const std::string tid = requested->Description()->Word->FirstNameTid();
    // Two picks in a row are set by hand, so that the 0 after the wrong drop is a real reset and
    // not the starting value.
    bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::ContinuousCorrectPicks, 2);
    LaundryItemController* other = take->Items().back().get();
    // The garment dragged next must not be the requested one, which the basket would accept.
    ASSERT_NE(other, requested);
    const Vector3 home = other->ItemRootTransform()->position();
    DragTo(*other->Hierarchy()->PointerEventProxy, *other->ItemRootTransform(), BasketZone());
    EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::ContinuousCorrectPicks), 0);
    // The garment takes no touches while it flies back; by 0.6 s it is home and free again.
    EXPECT_FALSE(Unlocked(*other));
    bed->RunSeconds(0.6f);
    EXPECT_EQ(other->ItemRootTransform()->position(), home);
    EXPECT_TRUE(Unlocked(*other));
    EXPECT_TRUE(take->HintPending());

    // The glow comes after the hint delay; the requested garment then gets no correct pick.
    bed->RunSeconds(game->Description()->HintDelayTimeout + 0.2f);
    EXPECT_TRUE(LaundryTakeStage::BasketBehaviour(*requested)->IsHintPlayed);
    DragTo(*requested->Hierarchy()->PointerEventProxy, *requested->ItemRootTransform(), BasketZone());
    EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::TotalCorrectPicks), 0);
    // The glow costs the child the correct pick, yet the garment is still collected.
    EXPECT_EQ(game->StageArgs()->CollectedItems.size(), 1u);
}

TEST_F(LaundryRun, AFreshPlayersRunTakesOneGarmentAndPinsItUnaskedForTheBestResult) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    // No word is marked as known here, which leaves the selection with one new garment and nothing
    // to fill in.
    LaundryController& laundry = StartGame(2);
    LaundryTakeStage* take = Take();
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->Items().size(), 1u);
    EXPECT_EQ(take->RequestCount(), 1);
    EXPECT_GE(bed->Lines("garments to ask for"), 1);
    EXPECT_EQ(RunToExit(120.0f), 1);
    EXPECT_EQ(requests.size(), 1u);
    // In these runs the number in the message equals the garments lost at the dryer: 0 here, 1 in
    // the run with one wrong answer.
    EXPECT_EQ(laundry.Window()->WinMessageText->text(), "Best 0");
    EXPECT_EQ(bed->Results().size(), 1u);
}

TEST_F(LaundryRun, OfflineEveryGarmentGoesStraightToTheDryerWithoutErrors) {
    // SetUp() has already built a bed, so it is dropped before Prepare() builds the offline one.
    bed.reset();
    Prepare("laundry", true);
    for (const std::string& tid : GarmentTids) Known(tid, 3);
    LaundryController& laundry = StartGame(3);
    EXPECT_EQ(RunToExit(120.0f), 1);
    EXPECT_EQ(laundry.Window()->WinMessageText->text(), "Best 0");
    // No question: nothing listens (the washing machine's wake-up conversation only talks).
    EXPECT_EQ(bed->Lines("Start recording"), 0);
    // One warning for each of the three garments, which also shows that all three reached the
    // dryer.
    EXPECT_EQ(bed->Lines("The dryer has no clothespin sprites"), 3);
}

TEST_F(LaundryRun, ThreeAskedGarmentsOneNamedWronglyOneFadesTwoArePinnedOnDistinctPlaces) {
    for (const std::string& tid : GarmentTids) Known(tid, 3);
    LaundryController& laundry = StartGame(3);
    // The sample dryer has no pin pictures (each garment then hangs unpinned, with a warning).
    laundry.StageArgs()->Location->Dryer->ClothespinsSprites = {Platform::Ref<Platform::Sprite>(&Platform::Sprite::Create(Platform::Rect(0, 0, 16, 32), {0.5f, 0.5f}))};
    for (int i = 0; i < 3; ++i) CollectNext();
    // The loop stops as soon as the dryer stage appears, so the answers below are scripted before
    // it runs further.
    for (int frame = 0; frame < 60 * 60 && Dry() == nullptr; ++frame) {
        if (Wash() != nullptr) WashNext();
        else bed->RunFrames(1);
    }
    ASSERT_NE(Dry(), nullptr);
    bed->ScriptAnswers({MiniGameTestbed::Answer::Right, MiniGameTestbed::Answer::Wrong, MiniGameTestbed::Answer::Right});
    // This is a copy, and it shares ownership of the garments, so they can still be examined after
    // the game has exited.
    const auto collected = laundry.StageArgs()->CollectedItems;
    std::vector<int> places = Dry()->RandomPlaces();
    EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), places.size());
    EXPECT_EQ(RunToExit(120.0f), 1);
    int pinned = 0, hidden = 0;
    for (const auto& item : collected) {
        if (!item->Hierarchy()->sceneNode().activeSelf()) ++hidden;
        // Pins are recognised by node name and counted per garment, so one held by several pins
        // still adds just one to pinned.
        int pins = 0;
        for (auto* t : item->ItemTransform()->sceneNode().GetComponentsInChildren<Platform::Transform>(true))
            if (t->sceneNode().name() == "Clothespin") ++pins;
        if (pins > 0) ++pinned;
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(pinned, 2);
    EXPECT_EQ(laundry.Window()->WinMessageText->text(), "Best 1");
}

TEST_F(LaundryRun, TheChildPlaysAWholeRunThroughTakeWashAndGuessAndDryToExitWithTheCounters) {
    for (const std::string& tid : GarmentTids) Known(tid, 3);
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right);
    LaundryController& laundry = StartGame(3);
    laundry.StageArgs()->Location->Dryer->ClothespinsSprites = {Platform::Ref<Platform::Sprite>(&Platform::Sprite::Create(Platform::Rect(0, 0, 16, 32), {0.5f, 0.5f}))};
    // Gravity belongs to the whole physics engine. It is read before the run so that the end of
    // the test can show it was put back.
    const Platform::Vector2 gravity = Platform::Physics2D::gravity();
    std::vector<std::string> selection;
    for (const auto& d : laundry.StageArgs()->Items) selection.push_back(d->Word->FirstNameTid());
    ASSERT_EQ(selection.size(), 3u);

    EXPECT_EQ(RunToExit(150.0f), 1);
    EXPECT_EQ(requests, selection);
    // Garments are collected in request order and WashNext() goes through them by index, so both
    // records must match the selection.
    EXPECT_EQ(washed, selection);
    EXPECT_GT(machineTaps, 0);
    // Three garments go into the machine, but filling it completes once.
    EXPECT_EQ(bed->Lines("HandleDropInContainer: Completed"), 1);
    EXPECT_EQ(bed->Lines("OldGravity"), 1);
    // The sample room, machine and powder box load whole.
    EXPECT_EQ(bed->Lines("Content:"), 0);
    EXPECT_EQ(bed->Lines("no washing machine"), 0);
    EXPECT_EQ(Platform::Physics2D::gravity(), gravity);
    int pinned = 0;
    for (const auto& item : laundry.StageArgs()->CollectedItems) {
        for (const auto& dirt : item->Hierarchy()->DirtSprites) EXPECT_FALSE(dirt->sceneNode().activeSelf());
        for (auto* t : item->ItemTransform()->sceneNode().GetComponentsInChildren<Platform::Transform>(true))
            if (t->sceneNode().name() == "Clothespin") {
                ++pinned;
                // Stopping at the first pin makes this a count of garments, not of pins.
                break;
            }
    }
    EXPECT_EQ(pinned, 3);
    EXPECT_EQ(laundry.Window()->WinMessageText->text(), "Best 0");
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 1);
    EXPECT_EQ(bed->Results().size(), 1u);
    // Known() set three correct answers, and the one right answer at the dryer makes four.
    for (const std::string& tid : selection) EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::TotalCorrectAnswers), 4) << tid;
}

}  // namespace
}  // namespace Parlorama::Testing
