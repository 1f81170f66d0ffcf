// The shared content records as content files describe them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/conversation/ConversationModule.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/minigames/MiniGamesModule.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/tests/TempFolder.h"

namespace Parlorama::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // later load reads it.
    std::ofstream(file) << text;
}

// Gives each test reset engine, service and module state, an own content folder and a log that
// starts empty.
class ContentRecords : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
        Platform::ResetModules();
        // Registration follows the resets, so each test begins with the same modules whatever ran
        // before it.
        Corvane::RegisterFrameworkModules();
        RegisterConversationModule();
        RegisterMiniGamesModule();
        // Created last, so the log holds what the test body causes and nothing from the set-up
        // above.
        log = std::make_unique<Platform::RecordingLogSink>();
    }
    void TearDown() override {
        log.reset();
        Platform::Engine::Reset();
    }

    Platform::Testing::TempFolder folder;
    std::unique_ptr<Platform::RecordingLogSink> log;
};

// Loads one linked set of assets from files and checks three things along the way: values given in
// the files, defaults for fields left out, and references resolved to other assets.
TEST_F(ContentRecords, TheGeneralDescriptionReadsItsGamesWordsAndAvatarWithTheirDefaults) {
    const fs::path resources = folder.path() / "Resources";
    // References name assets by their path below Resources without the ending: "Words/Cat" is the
    // file Resources/Words/Cat.asset.json.
    Write(resources / "General.asset.json", R"({"type": "Parlorama.GeneralDescription", "fields": {
        "AvatarDescription": {"asset": "Avatar"}, "MiniGames": [{"asset": "Bathroom"}],
        "Words": [{"asset": "Words/Cat"}, {"asset": "Words/Dog"}], "TidBestResult": "Say_Best"}})");
    // The level rows stand out of order as 1, 3, 2, so that the last row's level (2) differs from
    // the highest level (3) and the MaxLevel check below can tell them apart.
    Write(resources / "Avatar.asset.json", R"({"type": "Parlorama.AvatarDescription", "fields": {
        "AvatarLevels": [{"Level": 1, "Experience": 0}, {"Level": 3, "Experience": 200},
                         {"Level": 2, "Experience": 100, "Awards": [{"asset": "Parts/Cap"}, {"asset": "Parts/Boots"}]}],
        "PartColors": [{"Part": "Howerboard", "BorderColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}}]}})");
    // The cap carries only an asset name and the boots only a custom name, so the two together
    // cover both sources of PartName().
    Write(resources / "Parts/Cap.asset.json", R"({"type": "Parlorama.AvatarPartDescription", "name": "Hat_Cap", "fields": {"_part": "Hat"}})");
    Write(resources / "Parts/Boots.asset.json",
          R"({"type": "Parlorama.AvatarPartDescription", "fields": {"_part": "Body", "_customName": "Body_Boots"}})");
    Write(resources / "Bathroom.asset.json", R"({"type": "Parlorama.MiniGameHeaderDescription", "fields": {
        "MiniGameName": "Bathroom", "miniGameType": "Bathroom", "MinimalAvatarLevel": 2, "BundleNames": ["bathroom"],
        "DisableForLanguages": ["Arabic"]}})");
    Write(resources / "Words/Cat.asset.json", R"({"type": "Parlorama.WordDescription", "fields": {
        "EnglishName": "cat", "NameTextIds": ["Word_Cat", "Word_Kitty"], "DisableInLanguages": ["Arabic"],
        "NativeWordsSoundLike": [{"Language": "Russian", "Words": ["кэт"]}]}})");
    // With no "fields" at all, this word shows the defaults of WordDescription.
    Write(resources / "Words/Dog.asset.json", R"({"type": "Parlorama.WordDescription"})");
    // The registered folder is the parent of Resources, not Resources itself.
    Platform::Resources::RegisterContentFolder(folder.path());

    const auto* general = Platform::Resources::Load<GeneralDescription>("General");
    ASSERT_NE(general, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_EQ(log->entries().size(), 0u) << log->entries().front().message;
    EXPECT_EQ(general->TidBestResult, "Say_Best");
    // TidRight and the four values after it are missing from General.asset.json, so these are the
    // defaults of the class.
    EXPECT_EQ(general->TidRight, "Say_General_Right");
    EXPECT_EQ(general->MainMenuHintDelaySeconds, 30.0f);
    EXPECT_EQ(general->MainMenuHintRepeatDelaySeconds, 10.0f);
    EXPECT_EQ(general->MaxAvatarLevelForNativeIntro, 3);

    ASSERT_EQ(general->MiniGames.size(), 1u);
    // The index and the dereference rely on the ASSERT_EQ above, which ends the test if the list
    // has another size.
    const MiniGameHeaderDescription& header = *general->MiniGames[0];
    EXPECT_EQ(header.MiniGameType(), MiniGameType::Bathroom);
    EXPECT_TRUE(header.HasBundles());
    EXPECT_TRUE(header.IsDisabledForLanguage("Arabic"));
    EXPECT_FALSE(header.IsDisabledForLanguage("arabic")) << "ordinal";

    ASSERT_EQ(general->Words.size(), 2u);
    const WordDescription& cat = *general->Words[0];
    const WordDescription& dog = *general->Words[1];
    EXPECT_EQ(cat.FirstNameTid(), "Word_Cat");
    EXPECT_FALSE(cat.IsAvailableForLanguage("Arabic"));
    EXPECT_TRUE(dog.IsAvailableForLanguage("Arabic"));
    EXPECT_THAT(cat.NativeWordsSoundLike[0].Words, ElementsAre("кэт"));
    // The default list holds one empty string, so this word has the key "" without an error line,
    // unlike a word whose list is empty.
    EXPECT_THAT(dog.NameTextIds, ElementsAre("")) << "a new word has one empty name";
    EXPECT_TRUE(dog.NativeWordsSoundLike.empty());

    const AvatarDescription& avatar = *general->AvatarDescription;
    EXPECT_EQ(avatar.MaxLevel(), 2) << "the last row's level, whatever the order";
    // Index 2 is the third row in the file, the one for level 2, so the rows keep the file's order
    // and are not sorted by level.
    const auto& awards = avatar.AvatarLevels[2].Awards;
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(awards[0]->PartName(), "Hat_Cap") << "the asset's own name without a custom one";
    EXPECT_EQ(awards[1]->PartName(), "Body_Boots");
    EXPECT_EQ(awards[1]->Part(), AvatarPart::Body);
    EXPECT_EQ(avatar.PartColors[0].Part, AvatarPart::Howerboard);
    EXPECT_EQ(AvatarPartName(AvatarPart::Howerboard), "Howerboard");
}

// Compares words that share only their first name, words that differ in it, and null pointers in
// one or both places.
TEST_F(ContentRecords, WordsCompareByTheirFirstNameAndAMissingWordEqualsNothing) {
    auto& a = Platform::DataAsset::Create<WordDescription>();
    auto& b = Platform::DataAsset::Create<WordDescription>();
    auto& c = Platform::DataAsset::Create<WordDescription>();
    a.NameTextIds = {"Word_Cat"};
    b.NameTextIds = {"Word_Cat", "Word_Kitty"};
    c.NameTextIds = {"Word_Dog"};
    const CompareWordDescriptionByName compare;
    EXPECT_TRUE(compare(&a, &b));
    // Equal words must give equal hashes, or a hashed container would keep both; the extra name
    // "Word_Kitty" must not count.
    EXPECT_EQ(compare(&a), compare(&b));
    EXPECT_FALSE(compare(&a, &c));
    EXPECT_FALSE(compare(nullptr, nullptr));
    EXPECT_FALSE(compare(&a, nullptr));

    // Clearing also removes the single empty name a new word starts with, and only a truly empty
    // list is logged. The count of 1 below also shows that none of the comparisons above wrote a
    // line.
    c.NameTextIds.clear();
    EXPECT_EQ(c.FirstNameTid(), "");
    EXPECT_EQ(log->entries().size(), 1u) << "a word without names is reported";
}

}  // namespace
}  // namespace Parlorama::Testing
