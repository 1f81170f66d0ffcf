// The choice of a run's words and how a completed run stores it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/WordDescription.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"

namespace Parlorama {

// Adds nothing to LevelItemWithWord; it is a concrete asset type that the tests can create and
// hand to the selection.
class PickItem final : public Platform::DataAssetT<PickItem, LevelItemWithWord> {
    PLATFORM_CLASS(PickItem, "Parlorama.Testing", PLATFORM_BASE(LevelItemWithWord))

public:
    PickItem() = default;
    PickItem(const PickItem&) = default;
};

// A game that hands its selection to the frame.
class PickGame final : public MiniGameController {
    PLATFORM_CLASS(PickGame, "Parlorama.Testing", PLATFORM_BASE(MiniGameController))

public:
    explicit PickGame(Platform::Ref<MiniGameHeaderDescription> header) : MiniGameController(std::move(header)) {}

protected:
    // Both button hooks stay empty because the test calls ApplySelection() itself.
    void OnCompleteButtonClicked() override {}
    void OnResetButtonClicked() override {}
};

namespace {

using Platform::Ref;
using Testing::MiniGameTestbed;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Builds items and their word statistics in a started testbed, runs the selection on them and
// turns the result into plain names and pairs for the matchers.
class ItemSelection : public ::testing::Test {
protected:
    void SetUp() override {
        bed = std::make_unique<MiniGameTestbed>();
        bed->Start();
    }

    // An item of a word named "Word_<name>"; skip < 0 leaves the word new, else it is known
    // with that skip count.
    Ref<PickItem> Item(const std::string& name, int skip = -1, std::vector<std::string> names = {}) {
        auto& word = Platform::DataAsset::Create<WordDescription>();
        word.SetName(name + "Word");
        // An empty list falls back to one key made from the item's name: Item("A") gets "Word_A".
        word.NameTextIds = names.empty() ? std::vector<std::string>{"Word_" + name} : std::move(names);
        auto& item = Platform::DataAsset::Create<PickItem>();
        item.SetName(name);
        item.Word = Ref<WordDescription>(&word);
        // A skip count of 0 is written too, and having that entry is what makes the word known; -1
        // writes nothing. The key is the first name, the same one FirstNameTid() returns.
        if (skip >= 0) bed->WordStatistics().SetParameter(word.NameTextIds.front(), WordStatisticParameterName::SkipCount, skip);
        return Ref<PickItem>(&item);
    }
    // need is the number of words wanted, last the position where the walk over the known words
    // starts, and maxNew the limit on new words.
    ItemSelectResult<PickItem> Select(const std::vector<Ref<PickItem>>& items, int need, int last, int maxNew) const {
        return ItemSelectHelper().Select(items, bed->WordStatistics(), need, last, maxNew);
    }
    static std::vector<std::string> Names(const std::vector<Ref<PickItem>>& items) {
        std::vector<std::string> names;
        // A null item becomes "(none)", so a wrong result shows up as a mismatch instead of a
        // crash.
        for (const auto& item : items) names.push_back(item ? item->name() : "(none)");
        return names;
    }
    // Copies the entries in the container's own order into pairs, which ElementsAre and Pair can
    // match.
    static std::vector<std::pair<std::string, int>> Skips(const ItemSelectResult<PickItem>& result) {
        std::vector<std::pair<std::string, int>> skips;
        for (const auto& [tid, value] : result.NewSkipValue) skips.emplace_back(tid, value);
        return skips;
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

// Runs the selection on new words alone, on known words with mixed skip counts, on a single word,
// and with start positions out of range.
TEST_F(ItemSelection, NewWordsComeFirstUpToTheirLimitThenKnownWordsInRotation) {
    {
        // Three words are wanted but only one new word is allowed and none is known, so the result
        // holds one item. The new words over the limit stay in NewItems.
        const auto r = Select({Item("A"), Item("B"), Item("C")}, 3, 0, 1);
        EXPECT_THAT(Names(r.SelectedItems), ElementsAre("A"));
        EXPECT_THAT(Names(r.NewItems), ElementsAre("B", "C"));
        EXPECT_EQ(r.NextIndex, 0);
    }
    {
        // Position 1 (B) is lowered, C and then A are chosen.
        const auto r = Select({Item("KA", 0), Item("KB", 2), Item("KC", 0)}, 2, 1, 0);
        // The walk goes from position 1 to 2 and wraps to 0, so KC comes before KA.
        EXPECT_THAT(Names(r.SelectedItems), ElementsAre("KC", "KA"));
        EXPECT_THAT(Names(r.UpdateSkipValueItems), ElementsAre("KC", "KA"));
        // The last choice was at position 0, so the next run starts at 1, with KB again.
        EXPECT_EQ(r.NextIndex, 1);
        // One visit lowered KB from 2 to 1. Only words that were passed over report a new skip
        // value here; the chosen ones are in UpdateSkipValueItems.
        EXPECT_THAT(Skips(r), ElementsAre(Pair("Word_KB", 1)));
        EXPECT_THAT(Names(r.OtherItems), ElementsAre("KB"));
    }
    {
        // Visited three times (2, 1, 0) and chosen on the third visit.
        const auto r = Select({Item("Alone", 2)}, 1, 0, 0);
        EXPECT_THAT(Names(r.SelectedItems), ElementsAre("Alone"));
        // The count was lowered on the way, but the word ended up chosen, so no lowered value is
        // left to store.
        EXPECT_THAT(Skips(r), IsEmpty());
    }
    {
        // A stored position past the known words, or below 0, starts the walk at 0.
        const std::vector<Ref<PickItem>> four{Item("P0", 0), Item("P1", 0), Item("P2", 0), Item("P3", 0)};
        EXPECT_THAT(Names(Select(four, 1, 7, 0).SelectedItems), ElementsAre("P0"));
        EXPECT_THAT(Names(Select(four, 1, -3, 0).SelectedItems), ElementsAre("P0"));
        // With no words wanted the walk takes no step, and the start position 2 comes back
        // unchanged.
        const auto none = Select(four, 0, 2, 0);
        EXPECT_THAT(none.SelectedItems, IsEmpty());
        EXPECT_EQ(none.NextIndex, 2);
    }
}

// Each visit lowers a count by 1, so going from 60000 to 10000 takes 50000 visits per word, 100000
// for both. The walk then stops with nothing chosen, but the lowered counts are still reported.
TEST_F(ItemSelection, HighSkipCountsEndTheWalkAfterItsLimitWithAPartialChoice) {
    const auto r = Select({Item("HA", 60000), Item("HB", 60000)}, 1, 0, 0);
    EXPECT_THAT(r.SelectedItems, IsEmpty());
    EXPECT_THAT(Skips(r), ElementsAre(Pair("Word_HA", 10000), Pair("Word_HB", 10000)));
    // An even number of steps over two words ends where it began, at position 0.
    EXPECT_EQ(r.NextIndex, 0);
    EXPECT_EQ(bed->Lines("Infinitive loop detected"), 1);
}

// Of two items with the same first name the earlier one stays. Items with an empty name list or no
// word are dropped too.
TEST_F(ItemSelection, RepeatedWordsAndItemsWithoutANameAreLeftOutWithALine) {
    auto first = Item("First", -1, {"Word_Same"});
    auto second = Item("Second", -1, {"Word_Same"});
    auto nameless = Item("Nameless", -1, {"x"});
    // Cleared only after the item is built, because Item() would turn an empty list into
    // "Word_Nameless".
    nameless->Word->NameTextIds.clear();
    auto wordless = Item("Wordless");
    wordless->Word = nullptr;
    // Five wanted and five new words allowed for five items, so neither limit can be the reason
    // that an item is missing.
    const auto r = Select({first, nameless, second, wordless, Item("Other")}, 5, 0, 5);
    EXPECT_THAT(Names(r.SelectedItems), ElementsAre("First", "Other"));
    EXPECT_EQ(bed->Lines("Remove duplicate Second"), 1);
    EXPECT_EQ(bed->Lines("Nameless"), 1);
    EXPECT_EQ(bed->Lines("Wordless"), 1);
    EXPECT_EQ(bed->Lines("ItemSelectHelper. Add new Word_Other"), 1);
}

// Follows a selection through ApplySelection(): the next position goes to the game's counter, the
// lowered count of the skipped word is stored, and the chosen words get newly computed counts.
TEST_F(ItemSelection, ACompletedRunStoresThePositionTheLoweredCountsAndFreshCounts) {
    PickGame& game = bed->StartGame<PickGame>("PickLayer", MiniGameTestbed::Header("Pick"));
    const auto r = Select({Item("SA", 0), Item("SB", 2), Item("SC", 0)}, 2, 1, 0);
    // Set after the selection but before it is applied, so the 2 expected below shows that the
    // fresh count is worked out from the statistics at apply time.
    bed->WordStatistics().SetParameter("Word_SC", WordStatisticParameterName::ContinuousCorrectPicks, 1);
    game.ApplySelection(r);
    EXPECT_EQ(game.NextItemIndex(), 1);
    // SB was passed over once, so its count goes from 2 to 1 and that value is stored as it is.
    EXPECT_EQ(bed->WordStatistic("Word_SB", WordStatisticParameterName::SkipCount), 1);
    // Fresh counts from the statistics: a correct pick gives 2, nothing else 0.
    EXPECT_EQ(bed->WordStatistic("Word_SC", WordStatisticParameterName::SkipCount), 2);
    EXPECT_EQ(bed->WordStatistic("Word_SA", WordStatisticParameterName::SkipCount), 0);
}

}  // namespace
}  // namespace Parlorama
