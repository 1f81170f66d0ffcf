// The customization model: awards by level, wearing, marking, resets and server copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/tests/ProgressTestSupport.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Supplies avatar content for the customization tests. Content comes first in each test, then the
// services are launched, with stored preferences and server properties put in place before the
// data layer starts.
class Customization : public ProgressTest {
protected:
    // Also records the part in the shared list, which is why Content can hand that list to the
    // category only after all three parts are made.
    AvatarPartDescription& Part(const std::string& name, AvatarPart slot) {
        auto& part = Platform::DataAsset::Create<AvatarPartDescription>();
        part.SetName(name);
        part.SetPart(slot);
        parts.push_back(part);
        return part;
    }
    // Level 1 awards Hat_Bow, 2 Hat_Cap, 3 Body_Coat; the category holds all three.
    void Content() {
        AvatarDescription& avatar = MakeAvatar({{1, 0}, {2, 100}, {3, 200}, {4, 500}});
        avatar.AvatarLevels[0].Awards = {Part("Hat_Bow", AvatarPart::Hat)};
        avatar.AvatarLevels[1].Awards = {Part("Hat_Cap", AvatarPart::Hat)};
        avatar.AvatarLevels[2].Awards = {Part("Body_Coat", AvatarPart::Body)};
        auto& category = Platform::DataAsset::Create<AvatarPartCategory>();
        category.SetAssets(parts);
        avatar.PartsCustomizations = category;
    }
    std::vector<std::string> AwardNames() {
        std::vector<std::string> names;
        for (AvatarPartDescription* part : customization->GetAwardParts()) names.push_back(part->PartName());
        return names;
    }
    std::vector<Platform::Ref<Platform::EngineObject>> parts;
};

TEST_F(Customization, PartsAreWonByLevelPresentedAndWornOnce) {
    Content();
    LaunchData();
    SetLoaded();
    // 300 covers the thresholds 100 and 200 even when they are paid one after the other, but not
    // the 500 of level 4, hence level 3.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 300});
    ASSERT_EQ(player->AvatarLevel(), 3);
    EXPECT_THAT(AwardNames(), ElementsAre("Hat_Bow", "Hat_Cap", "Body_Coat")) << "every level up to the current one";

    int changes = 0;
    customization->ModelChanged.Add([&] { ++changes; });
    // The part is won but not yet presented, so wearing it is refused: one log line, no change
    // event and nothing assigned.
    customization->SetCustomization("Hat", "Hat_Cap");
    EXPECT_EQ(Lines("Try to assign not opened customization Hat_Cap with state Award"), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(customization->AssignedParts()->Value()->Empty());

    // Marking moves the awards on to OpenedNew, the state from which a part can be worn.
    customization->MarkAwardParts();
    EXPECT_EQ(customization->GetPartState("Hat_Cap"), PartState::OpenedNew);
    EXPECT_TRUE(customization->HasNewElements());
    customization->SetCustomization("Hat", "Hat_Cap");
    customization->SetCustomization("Body", "Body_Coat");
    customization->SetCustomization("Hat", "Hat_Bow");
    EXPECT_EQ(customization->GetPartState("Hat_Cap"), PartState::Opened);
    EXPECT_FALSE(customization->HasNewElements());
    // Hat comes before Body although its part was set last: replacing a slot's part keeps the
    // slot's place in the text.
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.AssignedParts"), R"({"Hat":"Hat_Bow","Body":"Body_Coat"})");
    // State 3 is Opened. Hat_Cap keeps it after Hat_Bow takes the slot, since having been worn is
    // what counts.
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.OpenedParts"), R"({"Hat_Bow":3,"Hat_Cap":3,"Body_Coat":3})");
    EXPECT_EQ(Property("Qzr.OpenedParts"), "{\n  \"Hat_Bow\": 3,\n  \"Hat_Cap\": 3,\n  \"Body_Coat\": 3\n}");
    customization->SetCustomization("Items", std::nullopt);
    // The five are one for the marking, three for the parts worn and one for the empty slot; the
    // refused attempt added none.
    EXPECT_EQ(changes, 5) << "emptying an empty slot still stores and tells";

    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 10});
    EXPECT_EQ(customization->GetPartState("Hat_Cap"), PartState::Opened) << "a worn part never goes back to Award";

    customization->ResetAll();
    EXPECT_EQ(player->AvatarLevel(), 1);
    EXPECT_TRUE(customization->AssignedParts()->Value()->Empty());
    EXPECT_EQ(Property("Qzr.AssignedParts"), "{}");
    EXPECT_THAT(AwardNames(), ElementsAre("Hat_Bow")) << "the reset player's change awards level 1 again";
}

TEST_F(Customization, AnAwardNoDescriptionBearsIsLeftOutButStillMarked) {
    Content();
    // State 1 is Award, so both parts wait to be presented, one of them under a name no
    // description has.
    Platform::Preferences::SetString("Qzr.OpenedParts", R"({"Gone":1,"Hat_Cap":1})");
    LaunchData();
    SetLoaded();
    // Hat_Bow is not in the list although level 1 awards it: loading the description awards
    // nothing by itself here, with no change to the player.
    EXPECT_THAT(AwardNames(), ElementsAre("Hat_Cap"));
    EXPECT_EQ(Lines("Gone"), 1);
    customization->MarkAwardParts();
    EXPECT_EQ(customization->GetPartState("Gone"), PartState::OpenedNew);
}

TEST_F(Customization, ServerStatesMergeKeepingTheFurtherStateAndEachPropertyIsJudgedAlone) {
    Content();
    Platform::Preferences::SetString("Qzr.OpenedParts", R"({"Hat_Cap":3,"Hat_Bow":1})");
    Platform::Preferences::SetString("Qzr.AssignedParts", R"({"Hat":"Hat_Cap"})");
    LaunchPermanent();
    // Each part ends with the higher state: Hat_Cap 3 against 2 stays 3, Hat_Bow 1 against 2
    // becomes 2, and Body_Coat, unknown to the device, comes in as 3.
    ServerProperty("Qzr.OpenedParts", R"({"Hat_Cap":2,"Body_Coat":3,"Hat_Bow":2})");
    // This text fails to parse, which must not stop the other property from being merged.
    ServerProperty("Qzr.AssignedParts", "{bad");
    LaunchData();
    EXPECT_EQ(customization->GetPartState("Hat_Cap"), PartState::Opened);
    EXPECT_EQ(customization->GetPartState("Hat_Bow"), PartState::OpenedNew);
    EXPECT_EQ(customization->GetPartState("Body_Coat"), PartState::Opened);
    EXPECT_EQ(Lines("[CustomizationModel] Unreadable server copy of Qzr.AssignedParts: "), 1);
    EXPECT_EQ(customization->AssignedParts()->Value()->Count(), 1) << "the local worn parts stay";
    EXPECT_TRUE(UploadScheduled()) << "the merge differs from the server's copy";
    // The order is that of the server's text, with Body_Coat before Hat_Bow, not that of the local
    // one.
    EXPECT_EQ(Property("Qzr.OpenedParts"), "{\n  \"Hat_Cap\": 3,\n  \"Body_Coat\": 3,\n  \"Hat_Bow\": 2\n}");

    // A later copy that holds everything the device has is taken without an upload, and told.
    remote->ForceUpdateUserProperties();
    int changes = 0;
    customization->ModelChanged.Add([&] { ++changes; });
    ServerProperty("Qzr.OpenedParts", R"({"Hat_Cap":3,"Body_Coat":3,"Hat_Bow":3})");
    ServerProperty("Qzr.AssignedParts", R"({"Body":"Body_Coat"})");
    // The new texts reach the model through this event; the one change expected below covers both
    // properties.
    account->UserPropertiesLoadedInvoke();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(UploadScheduled());
    EXPECT_EQ(customization->GetPartState("Hat_Bow"), PartState::Opened);
    EXPECT_EQ(*customization->AssignedParts()->Value()->TryGet("Body"), "Body_Coat");
    // Worn parts are replaced as a whole, not merged like the states: the local Hat slot is gone
    // because the server's copy lacks it.
    EXPECT_EQ(customization->AssignedParts()->Value()->TryGet("Hat"), nullptr);
}

TEST_F(Customization, WithoutAServerCopyLocalStatesAreSentAtOnce) {
    Content();
    Platform::Preferences::SetString("Qzr.OpenedParts", R"({"Hat_Cap":2})");
    LaunchPermanent();
    // The text "null" means no server copy, so the local states are mirrored and an upload is
    // asked for without waiting for a change.
    ServerProperty("Qzr.OpenedParts", "null");
    LaunchData();
    EXPECT_TRUE(UploadScheduled());
    EXPECT_EQ(Property("Qzr.OpenedParts"), "{\n  \"Hat_Cap\": 2\n}");
}

}  // namespace
}  // namespace Parlorama::Testing
