// The localization settings, their texts providers and the version information as content
// files, with the references' former field names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/device/VersionInfo.h"
#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

// Runs the settings through the real content loader, with one temporary folder for the content and
// another for persistent data, so that no downloaded copy from elsewhere can take the place of the
// CSV files written here.
class LocalizationContent : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // Engine::Reset put the default sink back
        Platform::ResetModules();
        // The content files name their types as strings, so the modules have to be registered
        // before an asset is loaded.
        RegisterFoundationModules();
        Platform::AppPaths::SetPersistentDataPath(persistent.path());
    }
    void TearDown() override {
        // The reset also detaches the log sink, which is a member of this fixture and is destroyed
        // soon after.
        Platform::Engine::Reset();
        Platform::ResetModules();
    }

    // Paths are relative to "Resources/", the part of an asset path that Resources leaves out;
    // missing parent folders are created first.
    void Put(const std::string& relative, std::string_view text) const {
        const auto file = content / ("Resources/" + relative);
        Platform::Files::CreateFolders(file.parent_path());
        Platform::Files::WriteText(file, text);
    }

    Platform::Testing::TempFolder content;
    Platform::Testing::TempFolder persistent;
    Platform::RecordingLogSink log;
};

TEST_F(LocalizationContent, TheSettingsAndProvidersLoadFromContentFiles) {
    // Assets are referred to by their path below Resources without ".asset.json". The null between
    // the two providers stands for an empty slot in the list.
    Put("Localization/LocalizatorConfig.asset.json", R"({
        "type": "Kestrel.Engine.Localization.LocalizatorConfig",
        "fields": {
            "ShowDuplicates": true,
            "_localizatorTextsProviders": {"_items": [{"asset": "Localization/Providers/Local"}, null,
                                                      {"asset": "Localization/Providers/Extra"}]}
        }})");
    Put("Localization/Providers/Local.asset.json", R"({
        "type": "Kestrel.Engine.Localization.CsvLocalizatorTextsProvider",
        "fields": {"_updateDate": "2023-05-01T10:20:30.0000000Z",
                   "_textAssetReference": {"Name": "Local", "Guid": "3f1c", "Path": "Assets/Game/Resources/Localization/Local.csv"}}
        })");
    // This reference uses the field names "_name" and "_sceneNodePath" where Local uses "Name" and
    // "Path"; both spellings must load. The key column is set to "Id" to match the header of
    // Extra.csv, since a mismatch would make the provider fail.
    Put("Localization/Providers/Extra.asset.json", R"({
        "type": "Kestrel.Engine.Localization.CsvLocalizatorTextsProvider",
        "fields": {"_id": "Extra", "_keyColumnName": "Id",
                   "_textAssetReference": {"_name": "Extra", "_sceneNodePath": "Assets/Resources/Localization/Extra.csv"}}
        })");
    Put("Localization/Local.csv", "Key,English,Russian\n,en,ru\n,,\nhello,Hello,Привет\n");
    Put("Localization/Extra.csv", "Id,English,German\n,en,de\n,,\nbye,Bye,Tschüss\n");
    Put("VersionInfo.asset.json", R"({
        "type": "Kestrel.Engine.VersionInfo",
        "fields": {"VersionNumber": "1.4", "BuildNumber": 27, "RevisionVersion": {"Sha": "abc123", "BuildTimeUtcLong": 86400}}
        })");
    Platform::Resources::RegisterContentFolder(content.path());

    const LocalizatorConfig* config = LocalizatorConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->ShowDuplicates);
    const auto providers = config->LocalizatorTextsProviders();
    ASSERT_EQ(providers.size(), 3u);
    // The empty slot keeps its place, so Extra is at index 2, and Initialize below has to pass
    // over it.
    EXPECT_EQ(providers[1], nullptr);
    const auto* local = dynamic_cast<const CsvLocalizatorTextsProvider*>(providers[0]);
    const auto* extra = dynamic_cast<const CsvLocalizatorTextsProvider*>(providers[2]);
    ASSERT_TRUE(local && extra);
    EXPECT_EQ(local->TextAssetReference().Name(), "Local");
    EXPECT_EQ(local->TextAssetReference().Guid(), "3f1c");
    EXPECT_EQ(local->TextAssetReference().Path(), "Assets/Game/Resources/Localization/Local.csv");
    EXPECT_EQ(extra->TextAssetReference().Path(), "Assets/Resources/Localization/Extra.csv");
    EXPECT_EQ(extra->Id(), "Extra");

    Localizator::Initialize("Russian");
    // Languages are merged by name in provider order: Local gives English and Russian, then Extra
    // adds just German because English is already known.
    EXPECT_EQ(Localizator::LanguageNames(), (std::vector<std::string>{"English", "Russian", "German"}));
    EXPECT_EQ(Localizator::GetString("hello"), "Привет");
    // "bye" exists only in Extra.csv and "hello" only in Local.csv, so English gathers its texts
    // from both providers.
    Localizator::SetCurrentLanguage("English");
    EXPECT_EQ(Localizator::GetString("bye"), "Bye");

    const VersionInfo* version = VersionInfo::Instance();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->FullVersion(), "1.4.27");
    EXPECT_EQ(version->RevisionVersion.Sha, "abc123");
    // 86400 seconds after the Unix epoch is exactly 24 hours.
    EXPECT_EQ(version->RevisionVersion.BuildTimeUtc(), TimeUtil::UnixEpoch + std::chrono::hours(24));

    // Plain log lines are let through because loading writes some in normal use, such as the one
    // for a language without a column: Extra.csv has no Russian. Warnings and errors fail the
    // test.
    for (const auto& e : log.entries())
        if (e.type != Platform::LogType::Log) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
