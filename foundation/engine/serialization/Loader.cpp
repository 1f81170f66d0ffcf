/*
 * Resolves callers' names to files under the save-data folder, or to packed text resources, and
 * reads, writes or deletes them. Names meant for the folder go through one check and join before
 * the disk is touched. Some operations add .txt to the name and others take it as it stands, so a
 * file must be reached with the matching form of its name.
 */
#include "foundation/engine/serialization/Loader.h"

#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Kestrel::Serialization {

namespace {

using Platform::Files;

// The save-data folder joined with a caller's name that must stay inside it.
Loader::Path InsideSaveData(std::string_view name) {
    const auto refuse = [name](const char* why) {
        throw Platform::ArgumentException("The name '" + std::string(name) + "' " + why +
                                          ": it must stay inside the save-data folder");
    };
    if (name.find('\0') != std::string_view::npos) refuse("holds a NUL");
    const Loader::Path relative(name);
    // Joining an absolute path with / would drop the save-data folder and keep the right side
    // alone, so a root is refused before the join.
    if (relative.has_root_name() || relative.has_root_directory()) refuse("is absolute");
    std::size_t start = 0;
    // Splits at both separators on every platform and compares whole parts: a/../b is refused,
    // while a..b passes. For the last part end is name.size(), so start becomes one more than that
    // and the loop stops.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") refuse("leaves its folder");
        start = end + 1;
    }
    return Platform::AppPaths::PersistentDataPath() / relative;
}

// The caller's name is checked before the extension joins it.
Loader::Path WithTxt(std::string_view fileName) {
    // If checked afterwards, a name of .. would already be ...txt and pass the comparison.
    Loader::Path path = InsideSaveData(fileName);
    path += ".txt";
    return path;
}

Platform::TextAsset* FindText(std::string_view name) { return Platform::Resources::Load<Platform::TextAsset>(name); }

}  // namespace

Loader::Path Loader::UserDataPath() { return Platform::AppPaths::PersistentDataPath(); }

Loader::Path Loader::GetSaveDataPath(std::string_view relativePath) { return InsideSaveData(relativePath); }

bool Loader::IsValidPath(std::string_view path) {
    if (path.empty()) return true;
    const Path withExtension(path);
    // a/b.json is looked up as the resource a/b, then as the file a/b.json.txt, which is not
    // joined to the save-data folder.
    const std::string withoutExtension = (withExtension.parent_path() / withExtension.stem()).generic_string();
    return FindText(withoutExtension) != nullptr || Files::Exists(Path(std::string(path) + ".txt"));
}

bool Loader::HasResource(std::string_view fileName) { return !fileName.empty() && FindText(fileName) != nullptr; }

std::optional<std::string> Loader::LoadTextFile(std::string_view fileName, PathType pathType, bool canNotBeNull) {
    static_cast<void>(pathType);
    static_cast<void>(canNotBeNull);
    // A resource with no text gives an empty string, which callers can tell from a missing one.
    if (const Platform::TextAsset* asset = FindText(fileName)) return std::string(asset->text());
    return std::nullopt;
}

std::optional<std::string> Loader::LoadTextFileFromUserFolder(std::string_view fileName) {
    // Takes the name with its extension: what SaveTextFileToSaveDataFolder stored as slot is read
    // here as slot.txt.
    const Path path = InsideSaveData(fileName);
    if (!Files::Exists(path)) return std::nullopt;
    return Files::ReadText(path);
}

std::string Loader::ReadAllText(const Path& path) { return Files::ReadText(path); }

void Loader::SaveTextFileToSaveDataFolder(std::string_view fileName, std::string_view text) {
    WriteAllText(WithTxt(fileName), text);
}

void Loader::WriteAllText(const Path& path, std::string_view text) { Files::WriteText(path, text, true); }

void Loader::SaveBinaryFileToSaveDataFolder(std::string_view fileName, const std::vector<std::uint8_t>& bytes) {
    WriteAllBytes(InsideSaveData(fileName), bytes);
}

void Loader::WriteAllBytes(const Path& path, const std::vector<std::uint8_t>& bytes) { Files::WriteBytes(path, bytes); }

void Loader::CheckIfSaveDataFolderDirectoryExists(std::string_view filePath) { Files::CreateFolders(InsideSaveData(filePath)); }

void Loader::SaveFileInUserFolder(std::string_view fileName, std::string_view text) {
    const Path path = InsideSaveData(fileName);
    if (path.has_parent_path()) Files::CreateFolders(path.parent_path());
    WriteAllText(path, text);
}

void Loader::DeleteFileInSaveDataFolder(std::string_view fileName) {
    // The name slot removes slot.txt; passing slot.txt would aim at slot.txt.txt.
    const Path path = WithTxt(fileName);
    if (Files::Exists(path)) Files::Delete(path);
}

}  // namespace Kestrel::Serialization
