/*
 * Checks how Loader writes, reads and deletes files below the save-data folder, refuses names that
 * lead out of it, and finds packed text resources. Each test works in its own temporary folder
 * with the persistent data path pointed at a subfolder, and looks at the disk through Files as
 * well as through Loader. The data path and the registered resources are shared by the whole
 * process, so the engine is reset before and after each test.
 */
#include "foundation/engine/serialization/Loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Serialization {
namespace {

using Platform::Files;

// The save-data folder is "save" inside a temporary folder, so that a name escaping it would land
// beside it.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Files::CreateFolders(save);
        Platform::AppPaths::SetPersistentDataPath(save);
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Gives the raw bytes, so that the byte order mark, which Loader skips when reading, can be
    // checked.
    std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) const { return Files::ReadBytes(path); }

    Platform::Testing::TempFolder folder;
    // Built from folder, so it has to be declared after it: members are initialized in the order
    // of their declaration.
    std::filesystem::path save = folder / "save";
};

TEST_F(LoaderTest, TextFilesCarryAByteOrderMarkThatReadingSkips) {
    // Saving a text file adds ".txt" to the name, while loading takes the full file name. The
    // bytes are the three of the mark followed by 0x68 and 0x69 for "hi".
    Loader::SaveTextFileToSaveDataFolder("a", "hi");
    EXPECT_EQ(Bytes(save / "a.txt"), (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 0x68, 0x69}));
    EXPECT_EQ(Loader::LoadTextFileFromUserFolder("a.txt"), "hi");
    EXPECT_EQ(Loader::LoadTextFileFromUserFolder("missing.txt"), std::nullopt);

    // This call uses the name as given, extension included, and creates the folders sub and dir on
    // the way.
    Loader::SaveFileInUserFolder("sub/dir/b.json", "{}");
    EXPECT_EQ(Loader::ReadAllText(save / "sub/dir/b.json"), "{}");
    // Binary content is written without a mark and without an added extension.
    Loader::SaveBinaryFileToSaveDataFolder("c.bin", {1, 2});
    EXPECT_EQ(Bytes(save / "c.bin"), (std::vector<std::uint8_t>{1, 2}));
    Loader::CheckIfSaveDataFolderDirectoryExists("made/here");
    EXPECT_TRUE(Files::FolderExists(save / "made/here"));

    // Deleting adds ".txt" just as saving does, so the same short name works for both.
    Loader::DeleteFileInSaveDataFolder("a");
    EXPECT_FALSE(Files::Exists(save / "a.txt"));
    Loader::DeleteFileInSaveDataFolder("a");  // nothing to delete

    // WriteAllText takes a full path and is not tied to the save-data folder. The text is already
    // UTF-8, so its two bytes follow the mark unchanged.
    Loader::WriteAllText(folder / "full.txt", "\xC3\xA9");
    EXPECT_EQ(Bytes(folder / "full.txt"), (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}));
    EXPECT_EQ(Loader::ReadAllText(folder / "full.txt"), "\xC3\xA9");
    EXPECT_EQ(Loader::UserDataPath(), save);
    EXPECT_EQ(Loader::GetSaveDataPath("x/y"), save / "x/y");
    EXPECT_EQ(Loader::VersionControlRootPath(), "");
}

// Names from callers stay inside the save-data folder; the refused ones touch nothing.
TEST_F(LoaderTest, NamesThatLeaveTheSaveDataFolderAreRefused) {
    // An absolute path replaces the left side when two paths are joined, so joining alone would
    // not keep this name inside the folder.
    const std::string outside = (folder / "x").string();
    // The second name first steps into a folder and only then climbs out. The last one is built
    // with an explicit length of 3, because a plain literal would end at the null character and
    // leave just "a".
    for (const std::string& name : {std::string("../x"), std::string("a/../../x"), std::string(".."), std::string("..\\x"),
                                   outside, std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Loader::SaveFileInUserFolder(name, "t"), Platform::ArgumentException);
        EXPECT_THROW(Loader::SaveTextFileToSaveDataFolder(name, "t"), Platform::ArgumentException);
        EXPECT_THROW(Loader::SaveBinaryFileToSaveDataFolder(name, {1}), Platform::ArgumentException);
        EXPECT_THROW(Loader::CheckIfSaveDataFolderDirectoryExists(name), Platform::ArgumentException);
        EXPECT_THROW(Loader::DeleteFileInSaveDataFolder(name), Platform::ArgumentException);
        EXPECT_THROW(Loader::LoadTextFileFromUserFolder(name), Platform::ArgumentException);
        EXPECT_THROW(Loader::GetSaveDataPath(name), Platform::ArgumentException);
    }
    // After all the refused calls there is no file, and the folder from SetUp is still the only
    // one.
    EXPECT_EQ(Files::ListFiles(folder.path(), true), std::vector<std::string>{});
    EXPECT_EQ(Files::ListFolders(folder.path()), std::vector<std::string>{"save"});
    Loader::SaveFileInUserFolder("a..b/..c", "t");  // dots inside names are fine
    EXPECT_TRUE(Files::Exists(save / "a..b/..c"));
}

TEST_F(LoaderTest, PackedTextResources) {
    Platform::Resources::Register("Texts/Intro", Platform::TextAsset::Create("Intro", "hello"));
    EXPECT_TRUE(Loader::HasResource("Texts/Intro"));
    EXPECT_FALSE(Loader::HasResource("Texts/Missing"));
    EXPECT_FALSE(Loader::HasResource(""));
    EXPECT_EQ(Loader::LoadTextFile("Texts/Intro"), "hello");
    EXPECT_EQ(Loader::LoadTextFile("Texts/Missing", Loader::PathType::Absolute, true), std::nullopt);

    EXPECT_TRUE(Loader::IsValidPath(""));
    // The resource was registered without an extension, so the extension is left out of the
    // lookup, but the rest of the name has to match.
    EXPECT_TRUE(Loader::IsValidPath("Texts/Intro.csv"));
    EXPECT_FALSE(Loader::IsValidPath("Texts/Other.csv"));
    Files::WriteText(folder / "notes.txt", "n");
    // A file on disk is found as well, here by its path without the ".txt".
    EXPECT_TRUE(Loader::IsValidPath((folder / "notes").string()));
}

}  // namespace
}  // namespace Kestrel::Serialization
