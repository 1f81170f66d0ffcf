#pragma once
// Small file operations on the app's save-data folder (the engine's persistent data folder,
// asked for on every call) and on the text resources packed with the app.
//
// Text is written as UTF-8 with a byte-order mark; reading skips one when present. Every
// operation that joins a name onto the save-data folder refuses an absolute name or one with a
// ".." part (sub-folders are fine) with an ArgumentException, touching nothing; ReadAllText,
// WriteAllText and WriteAllBytes take full paths. File-system failures are IOExceptions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Serialization {

class Loader {
public:
    using Path = std::filesystem::path;

    enum class PathType : std::int32_t { Resource = 0, Absolute = 1, Relative = 2 };

    Loader() = delete;

    static Path UserDataPath();
    // The save-data folder joined with relativePath.
    static Path GetSaveDataPath(std::string_view relativePath);
    static std::string VersionControlRootPath() { return {}; }

    // True for an empty path, when a packed text resource exists under the path without its
    // extension, or when the file path + ".txt" exists.
    static bool IsValidPath(std::string_view path);
    // Whether a packed text resource of that name exists; false for an empty name.
    static bool HasResource(std::string_view fileName);
    // The packed text resource's text, or nothing; pathType and canNotBeNull are not used.
    static std::optional<std::string> LoadTextFile(std::string_view fileName, PathType pathType = PathType::Resource,
                                                   bool canNotBeNull = false);
    // The text of save-data folder / fileName, or nothing when there is no such file.
    static std::optional<std::string> LoadTextFileFromUserFolder(std::string_view fileName);
    static std::string ReadAllText(const Path& path);

    // Writes save-data folder / (fileName + ".txt").
    static void SaveTextFileToSaveDataFolder(std::string_view fileName, std::string_view text);
    static void WriteAllText(const Path& path, std::string_view text);
    // Writes save-data folder / fileName.
    static void SaveBinaryFileToSaveDataFolder(std::string_view fileName, const std::vector<std::uint8_t>& bytes);
    static void WriteAllBytes(const Path& path, const std::vector<std::uint8_t>& bytes);
    // Creates save-data folder / filePath and its parents when missing.
    static void CheckIfSaveDataFolderDirectoryExists(std::string_view filePath);
    // Writes save-data folder / fileName, creating its folder when needed.
    static void SaveFileInUserFolder(std::string_view fileName, std::string_view text);
    // Deletes save-data folder / (fileName + ".txt") when it exists.
    static void DeleteFileInSaveDataFolder(std::string_view fileName);
};

}  // namespace Kestrel::Serialization
