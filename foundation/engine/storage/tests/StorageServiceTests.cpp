/*
 * Checks two stores against the same interface: StorageService over the platform preferences and
 * FileStorageService over one JSON file. Each test runs in the temporary folder that StorageTest
 * sets as both data and preferences path, so file contents can be compared directly. The file
 * tests show when the disk is touched: the constructor loads the file, setters and Clear change
 * memory only, and Save writes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/StorageService.h"
#include "foundation/engine/storage/StorageUtil.h"
#include "foundation/engine/storage/tests/StorageTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace Kestrel::Storage::Testing {
namespace {

using Code::Lib::Kestrel::Storage::FileStorageService;
using Platform::Files;
using Platform::Json::Value;

class StorageServiceTest : public StorageTest {
protected:
    StorageService store;
};

TEST_F(StorageServiceTest, BoolsAreTheTextsOneAndZero) {
    store.SetBool("k", true);
    EXPECT_EQ(store.Get("k"), "1");
    EXPECT_TRUE(store.GetBool("k"));
    store.SetBool("k", false);
    EXPECT_EQ(store.Get("k"), "0");
    // Only the exact text "1" counts as true, so "true" reads as false.
    store.Set("k", "true");
    EXPECT_FALSE(store.GetBool("k"));
}

TEST_F(StorageServiceTest, FloatsAreInvariantTextWhateverTheCulture) {
    // Makes a culture with a decimal comma current; formatting by it would give "0,1" instead of
    // "0.1".
    const Platform::CultureScope russian(Platform::Culture("ru-RU", ",", "\u00a0", "-"));
    store.SetFloat("k", 0.1f);
    EXPECT_EQ(store.Get("k"), "0.1");
    EXPECT_EQ(store.GetFloat("k"), 0.1f);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    // The trailing f is not part of a number, so the parser throws instead of stopping after 0.5.
    store.Set("k", "0.5f");
    EXPECT_THROW(store.GetFloat("k"), Platform::FormatException);
}

TEST_F(StorageServiceTest, OperationsGoStraightToThePreferenceStore) {
    // Opens the preferences on the temporary folder, so that Save puts preferences.json where the
    // test reads it.
    Platform::Preferences::Open(folder.path());
    store.SetInt("n", 4);
    store.Set("t", "x");
    EXPECT_EQ(Platform::Preferences::GetInt("n"), 4);
    // A key that holds a text gives 0 as an int, not an error.
    EXPECT_EQ(store.GetInt("t"), 0);
    EXPECT_TRUE(store.Exists("t"));
    store.Remove("t");
    EXPECT_FALSE(store.Exists("t"));
    store.Save();
    EXPECT_EQ(Platform::Json::Parse(Files::ReadText(folder / "preferences.json")), Value::parse(R"({"n":4})"));
    store.Clear();
    EXPECT_FALSE(store.Exists("n"));
    EXPECT_EQ(store.LogName(), "[StorageService] ");
}

class FileStorageTest : public StorageTest {
protected:
    // The folder belongs to the base fixture, so it exists by the time this path is built.
    std::filesystem::path file = folder / "analytics.json";
};

TEST_F(FileStorageTest, WithoutAFileTheStoreIsEmptyAndNothingIsWrittenBeforeSave) {
    FileStorageService store("analytics.json");
    EXPECT_FALSE(store.Exists("a"));
    EXPECT_EQ(store.Get("a"), "");
    store.Set("a", "x");
    EXPECT_FALSE(Files::Exists(file));
    store.Save();
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(StorageUtil::GetPathInStorage("analytics.json"), file);
}

TEST_F(FileStorageTest, ValuesSurviveARestartInAnIndentedObject) {
    {
        FileStorageService store("analytics.json");
        store.Set("text", "x");
        store.SetBool("flag", true);
        store.SetInt("count", 3);
        store.SetFloat("ratio", 0.1f);
        store.Save();
    }
    // Bools and numbers are stored as JSON values of their own kind, not as text, and the keys
    // keep the order in which they were set.
    EXPECT_EQ(Files::ReadText(file), "{\n  \"text\": \"x\",\n  \"flag\": true,\n  \"count\": 3,\n  \"ratio\": 0.1\n}");
    FileStorageService store("analytics.json");
    EXPECT_EQ(store.Get("text"), "x");
    EXPECT_TRUE(store.GetBool("flag"));
    EXPECT_EQ(store.GetInt("count"), 3);
    EXPECT_EQ(store.GetFloat("ratio"), 0.1f);
}

TEST_F(FileStorageTest, ReadsOfAnotherKindGiveTheEmptyValue) {
    // One key for each JSON kind; 4294967296 is 2^32, beyond a 32-bit integer.
    Files::WriteText(file, R"({"t":"7","b":true,"i":7,"f":1.5,"big":4294967296,"o":{}})");
    FileStorageService store("analytics.json");
    EXPECT_EQ(store.Get("i"), "");
    EXPECT_EQ(store.GetInt("t"), 0);
    EXPECT_EQ(store.GetInt("f"), 0);
    EXPECT_EQ(store.GetInt("big"), 0);
    EXPECT_EQ(store.GetFloat("i"), 7.0f);  // an integer reads as a float
    EXPECT_EQ(store.GetFloat("b"), 0.0f);
    EXPECT_FALSE(store.GetBool("i"));
    EXPECT_TRUE(store.Exists("o"));
}

TEST_F(FileStorageTest, AnUnreadableFileIsReportedKeptAsBadAndReplacedByTheFirstSave) {
    Files::WriteText(file, "not json");
    // The sink has to be in place before the store is built, because the constructor reads the
    // file and logs the failure.
    Platform::RecordingLogSink log;
    FileStorageService store("analytics.json");

    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
    EXPECT_THAT(log.entries()[0].message,
                ::testing::StartsWith("[FileStorageService] Error reading FileStorageService file analytics.json. Exception: "));
    EXPECT_FALSE(store.Exists("not"));
    // Loading puts the rejected text in the .bad file and leaves the original untouched; only the
    // Save below replaces it with the empty object.
    EXPECT_EQ(Files::ReadText(folder / "analytics.json.bad"), "not json");
    EXPECT_EQ(Files::ReadText(file), "not json");

    store.Save();
    EXPECT_EQ(Files::ReadText(file), "{}");
}

TEST_F(FileStorageTest, AnEmptyFileIsAnEmptyStore) {
    Files::WriteText(file, "");
    Platform::RecordingLogSink log;
    FileStorageService store("analytics.json");
    // An empty file counts as no data rather than as bad JSON, so there is neither a log line nor
    // a .bad file.
    EXPECT_FALSE(store.Exists(""));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(Files::Exists(folder / "analytics.json.bad"));
}

TEST_F(FileStorageTest, ClearAndSaveLeaveAnEmptyObject) {
    FileStorageService store("analytics.json");
    store.Set("a", "1");
    store.Save();
    store.Clear();
    EXPECT_EQ(Files::ReadText(file), "{\n  \"a\": \"1\"\n}");  // only Save touches the file
    store.Save();
    EXPECT_EQ(Files::ReadText(file), "{}");
}

TEST_F(FileStorageTest, AFailedSaveLeavesTheOldFileWhole) {
    FileStorageService store("analytics.json");
    store.Set("a", "1");
    store.Save();
    store.Set("a", "2");
    // A folder that occupies this name makes Save throw. The second store loads from disk and
    // still finds "1", although the first one holds "2" in memory.
    Files::CreateFolders(folder / "analytics.json.tmp");
    EXPECT_THROW(store.Save(), Platform::IOException);
    EXPECT_EQ(FileStorageService("analytics.json").Get("a"), "1");
}

TEST_F(FileStorageTest, TheFileNameStaysInsideThePersistentFolder) {
    // The constructor itself rejects a name that climbs out of the folder with "..".
    EXPECT_THROW(FileStorageService("../escape.json"), Platform::ArgumentException);
}

}  // namespace
}  // namespace Kestrel::Storage::Testing
