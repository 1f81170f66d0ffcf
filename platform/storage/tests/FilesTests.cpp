/*
 * Exercises the file helpers on a real disk and the registry of application folders. Tests built
 * on FilesTest work inside a temporary folder of their own, while the name checks of JoinInside
 * and SafeFileName need no disk and use plain tests. The AppPaths tests change process-wide
 * settings, so their fixture resets the engine after each one to keep a folder set by one test
 * from reaching the next.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

using Testing::TempFolder;
using Strings = std::vector<std::string>;

class FilesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees files left by another.
    TempFolder folder;
};

TEST_F(FilesTest, TextIsUtf8AndTheByteOrderMarkIsWrittenOnlyWhenAsked) {
    const auto plain = folder / "plain.txt";
    const auto marked = folder / "marked.txt";
    Files::WriteText(plain, "h\xC3\xA9llo");
    Files::WriteText(marked, "h\xC3\xA9llo", true);
    // The é takes two bytes, which makes six for five letters; the byte order mark adds three more
    // in the marked file, and ReadText drops them again.
    EXPECT_EQ(Files::ReadBytes(plain).size(), 6u);
    const Files::Bytes bytes = Files::ReadBytes(marked);
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(Files::ReadText(marked), "h\xC3\xA9llo");
    Files::AppendText(plain, "!");
    EXPECT_EQ(Files::ReadText(plain), "h\xC3\xA9llo!");
    // The explicit length keeps the zero byte, at which a plain C string would end. The blocks
    // hold 2 + 0 + 3 bytes, so the first file grows from 7 to 12 bytes and the new one, created by
    // the append, has 5.
    const std::vector<std::string> blocks = {"ab", "", std::string("c\0d", 3)};
    Files::AppendBlocks(plain, blocks);
    Files::AppendBlocks(folder / "new.bin", blocks);
    EXPECT_EQ(Files::ReadText(plain), std::string("h\xC3\xA9llo!abc\0d", 12));
    EXPECT_EQ(Files::ReadBytes(folder / "new.bin").size(), 5u);
}

TEST_F(FilesTest, FilesAndFoldersAreCopiedMovedListedAndDeleted) {
    Files::CreateFolders(folder / "a/b");
    Files::WriteBytes(folder / "a/b/one.bin", {1, 2, 3});
    Files::WriteText(folder / "a/two.txt", "2");
    Files::Copy(folder / "a/two.txt", folder / "a/three.txt");
    Files::Move(folder / "a/three.txt", folder / "a/b/three.txt");

    EXPECT_EQ(Files::ListFiles(folder / "a"), (Strings{"two.txt"}));
    // Recursive results are relative to the listed folder, use forward slashes and come in name
    // order.
    EXPECT_EQ(Files::ListFiles(folder / "a", true), (Strings{"b/one.bin", "b/three.txt", "two.txt"}));
    EXPECT_EQ(Files::ListFolders(folder / "a"), (Strings{"b"}));
    EXPECT_EQ(Files::ReadText(folder / "a/b/three.txt"), "2");

    EXPECT_TRUE(Files::Delete(folder / "a/two.txt"));
    // Deleting a missing file is reported by false, not by an exception.
    EXPECT_FALSE(Files::Delete(folder / "a/two.txt"));
    // The folder still holds one.bin and three.txt: Delete refuses it, whereas DeleteFolder below
    // removes a folder with its content.
    EXPECT_THROW(Files::Delete(folder / "a/b"), IOException);
    EXPECT_TRUE(Files::DeleteFolder(folder / "a"));
    EXPECT_FALSE(Files::FolderExists(folder / "a"));
}

TEST_F(FilesTest, FailuresNameThePath) {
    try {
        Files::ReadText(folder / "missing.txt");
        FAIL();
    } catch (const FileNotFoundException& error) {
        EXPECT_NE(error.Message().find("missing.txt"), std::string::npos);
    }
    // Writing and appending do not create missing parent folders.
    EXPECT_THROW(Files::WriteText(folder / "no/such/folder.txt", "x"), IOException);
    EXPECT_THROW(Files::AppendBlocks(folder / "no/such/folder.txt", std::vector<std::string>{"x"}), IOException);
    EXPECT_THROW(Files::ListFiles(folder / "none"), IOException);
    // The path exists but is a folder, so reading it as text must fail too.
    EXPECT_THROW(Files::ReadText(folder.path()), IOException);
}

TEST(FilesJoinInside, RefusesNamesThatLeaveTheFolder) {
    // The name must be a single path component: separators of both styles are refused, and so is a
    // zero byte, which needs the explicit length to get into the view.
    for (const std::string_view name : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                        std::string_view("/etc/passwd"), std::string_view("a/b"),
                                        std::string_view("..\\up"), std::string_view("a\0b", 3)})
        EXPECT_THROW(Files::JoinInside("/data", name), ArgumentException) << name;
    EXPECT_EQ(Files::JoinInside("/data", "store.json"), std::filesystem::path("/data/store.json"));
    // Two leading dots alone do no harm; just the exact name ".." is refused.
    EXPECT_EQ(Files::JoinInside("/data", "..x"), std::filesystem::path("/data/..x"));
}

TEST(FilesSafeFileName, KeepsOnlyTheSafeCharactersOneUnderscoreACodePoint) {
    EXPECT_EQ(Files::SafeFileName("Cat_1-a.png"), "Cat_1-a.png");
    // The slash, the space, the second slash and the backslash become one underscore each, while
    // dots stay.
    EXPECT_EQ(Files::SafeFileName("../a b/\\c"), ".._a_b__c");
    EXPECT_EQ(Files::SafeFileName("\xd0\x9a\xd0\xbe\xd1\x82.png"), "___.png");  // three Cyrillic letters
    // A zero byte and a byte that is not valid UTF-8 count as one character each.
    EXPECT_EQ(Files::SafeFileName(std::string_view("a\0\xff", 3)), "a__");
    // The result can still be "..", which JoinInside refuses, so this function does not replace
    // that check.
    EXPECT_EQ(Files::SafeFileName(".."), "..");
}

TEST_F(FilesTest, WriteAtomicallyReplacesTheWholeFile) {
    const auto target = folder / "store.json";
    // The old text is longer than the new one, so a write over it without truncation would leave a
    // visible tail.
    Files::WriteText(target, "old content that is longer");
    Files::WriteAtomically(target, "new");
    EXPECT_EQ(Files::ReadText(target), "new");
    EXPECT_EQ(Files::ListFiles(folder.path()), (Strings{"store.json"}));  // no temporary file left
}

TEST_F(FilesTest, AFailedAtomicWriteLeavesTheTargetUntouched) {
    const auto target = folder / "store.json";
    Files::WriteText(target, "old");
    Files::CreateFolders(folder / "store.json.tmp");  // the temporary file cannot be made
    EXPECT_THROW(Files::WriteAtomically(target, "new"), IOException);
    // The failure comes before the target is touched, so the old text is still complete.
    EXPECT_EQ(Files::ReadText(target), "old");
    EXPECT_THROW(Files::WriteAtomically(folder / "missing/store.json", "new"), IOException);
}

class AppPathsTest : public ::testing::Test {
protected:
    // Folder settings live in the engine's global state and would otherwise outlast the test.
    void TearDown() override { Engine::Reset(); }
};

TEST_F(AppPathsTest, AnUnsetFolderIsAnErrorThatNamesIt) {
    try {
        (void)AppPaths::PersistentDataPath();
        FAIL();
    } catch (const InvalidOperationException& error) {
        // The message must tell which folder was not set, since several can be missing.
        EXPECT_NE(error.Message().find("persistent data"), std::string::npos);
    }
    EXPECT_THROW((void)AppPaths::PreferencesPath(), InvalidOperationException);
    EXPECT_THROW((void)AppPaths::DataPath(), InvalidOperationException);
    EXPECT_THROW(AppPaths::SetDataPath(""), ArgumentException);
}

TEST_F(AppPathsTest, SetFoldersReadBackUntilTheEngineIsReset) {
    AppPaths::SetPersistentDataPath("/tmp/p");
    AppPaths::SetPreferencesPath("/tmp/q");
    AppPaths::SetDataPath("/tmp/d");
    EXPECT_EQ(AppPaths::PersistentDataPath(), "/tmp/p");
    EXPECT_EQ(AppPaths::PreferencesPath(), "/tmp/q");
    EXPECT_EQ(AppPaths::DataPath(), "/tmp/d");
    Engine::Reset();
    EXPECT_THROW((void)AppPaths::PersistentDataPath(), InvalidOperationException);
}

TEST_F(AppPathsTest, StreamingAssetsSitInTheDataFolderUnlessSetAndAreAFileAddress) {
    EXPECT_THROW((void)AppPaths::StreamingAssetsPath(), InvalidOperationException);
    AppPaths::SetDataPath("/tmp/content");
    // With no folder of its own set, the path is derived from the data folder.
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), "/tmp/content/streaming-assets");
    EXPECT_EQ(AppPaths::StreamingAssetsUrl(), "file:///tmp/content/streaming-assets");
    // The address is built from the normalized path: the "." step and the trailing slash
    // disappear.
    AppPaths::SetStreamingAssetsPath("/tmp/shipped/./assets/");
    EXPECT_EQ(AppPaths::StreamingAssetsUrl(), "file:///tmp/shipped/assets");
    AppPaths::SetStreamingAssetsPath("relative");
    // A relative folder is made absolute against the current directory, as a file address needs a
    // full path.
    EXPECT_EQ(AppPaths::StreamingAssetsUrl(), "file://" + (std::filesystem::current_path() / "relative").generic_string());
}

}  // namespace
}  // namespace Platform
