/*
 * Checks a store of string and int preferences that is saved as preferences.json in a given
 * folder. The store is reached through static calls and so outlives a single test, which is why
 * the fixture resets the engine before and after each one and gives each its own temporary folder.
 * Tests about the disk open the store on that folder, change values, save, then look at the file
 * or reopen the store. Where Open is expected to complain, a log sink records what it reports.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

using Testing::TempFolder;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { Engine::Reset(); }

    // Opens the store again on the same folder, as a new launch would.
    void Relaunch() {
        Engine::Reset();
        Preferences::Open(folder.path());
    }

    TempFolder folder;
    // Must stay declared after folder, since members are initialised in declaration order and this
    // path is built from it.
    std::filesystem::path file = folder / "preferences.json";
};

// Open is not called here: values can be set, read and deleted in memory without a folder.
TEST_F(PreferencesTest, AKeyHoldsOneKindAndTheOtherKindReadsAsTheDefault) {
    Preferences::SetString("k", "text");
    EXPECT_EQ(Preferences::GetString("k"), "text");
    EXPECT_EQ(Preferences::GetInt("k", 9), 9);
    Preferences::SetInt("k", 4);
    EXPECT_EQ(Preferences::GetInt("k"), 4);
    EXPECT_EQ(Preferences::GetString("k", "def"), "def");
    EXPECT_EQ(Preferences::GetString("absent"), "");
    EXPECT_EQ(Preferences::GetInt("absent"), 0);

    EXPECT_TRUE(Preferences::HasKey("k"));
    Preferences::DeleteKey("k");
    EXPECT_FALSE(Preferences::HasKey("k"));
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopening) {
    Preferences::Open(folder.path());
    Preferences::SetString("name", "x");
    Preferences::SetInt("count", 3);
    Preferences::Save();

    Relaunch();
    EXPECT_EQ(Preferences::GetString("name"), "x");
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetInt("name"), 0);
    // Both sides are parsed, so spacing and key order in the file do not matter.
    EXPECT_EQ(Json::Parse(Files::ReadText(file)), Json::Value::parse(R"({"name":"x","count":3})"));
}

TEST_F(PreferencesTest, SaveWritesOnlyAfterAChange) {
    Preferences::Open(folder.path());
    Preferences::Save();
    EXPECT_FALSE(Files::Exists(file));
    Preferences::SetInt("n", 1);
    Preferences::Save();
    Files::WriteText(file, R"({"n":2})");  // changed behind the store's back
    // The save before the outside edit left nothing unsaved, so this one must not write; if it
    // did, n would be 1 again.
    Preferences::Save();
    EXPECT_EQ(Files::ReadText(file), R"({"n":2})");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsBadAndTheStoreStartsEmpty) {
    Files::WriteText(file, "{bad");
    RecordingLogSink log;
    Preferences::Open(folder.path());

    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Error);
    EXPECT_TRUE(log.entries()[0].message.starts_with(
        "Preferences file preferences.json is unreadable, kept as preferences.json.bad: "));
    // The message may name the file but must not quote its content.
    EXPECT_EQ(log.entries()[0].message.find("{bad"), std::string::npos);
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_EQ(Files::ReadText(folder / "preferences.json.bad"), "{bad");
    EXPECT_EQ(Files::ReadText(file), "{bad");  // kept until the next save

    // Nothing was set, yet this save writes: after an unreadable file the empty store counts as
    // changed, unlike after a clean Open.
    Preferences::Save();
    EXPECT_EQ(Json::Parse(Files::ReadText(file)), Json::Value::object());
}

TEST_F(PreferencesTest, AFailedSaveThrowsKeepsTheOldFileAndTheValues) {
    Preferences::Open(folder.path());
    Preferences::SetInt("n", 1);
    Preferences::Save();
    Preferences::SetInt("n", 2);
    // A folder standing at the temporary file's name makes the save fail before preferences.json
    // is touched.
    Files::CreateFolders(folder / "preferences.json.tmp");
    EXPECT_THROW(Preferences::Save(), IOException);
    EXPECT_EQ(Json::Parse(Files::ReadText(file))["n"], 1);
    EXPECT_EQ(Preferences::GetInt("n"), 2);

    Files::DeleteFolder(folder / "preferences.json.tmp");
    Preferences::Save();  // still unsaved, so the next save writes
    EXPECT_EQ(Json::Parse(Files::ReadText(file))["n"], 2);
}

TEST_F(PreferencesTest, ValuesOfOtherKindsInTheFileAreLeftOutWithAWarning) {
    // 4000000000 is above 2147483647, the largest 32-bit int, so it is refused like the fraction
    // and the boolean: three warnings in all.
    Files::WriteText(file, R"({"t":"a","i":-5,"big":4000000000,"f":1.5,"b":true})");
    RecordingLogSink log;
    Preferences::Open(folder.path());
    EXPECT_EQ(Preferences::GetString("t"), "a");
    EXPECT_EQ(Preferences::GetInt("i"), -5);
    EXPECT_FALSE(Preferences::HasKey("big"));
    EXPECT_FALSE(Preferences::HasKey("f"));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
}

TEST_F(PreferencesTest, EngineResetClosesAndEmptiesTheStore) {
    Preferences::Open(folder.path());
    Preferences::SetInt("n", 1);
    Engine::Reset();
    EXPECT_FALSE(Preferences::HasKey("n"));
    // With the store closed, a value can still be set, but Save has no folder to write to and
    // creates no file.
    Preferences::SetInt("m", 1);
    Preferences::Save();
    EXPECT_FALSE(Files::Exists(file));
}

}  // namespace
}  // namespace Platform
