#pragma once
// File operations of the storage layer: one place where the disk is touched, so that every
// failure is reported the same way (IOException naming the path and the system's reason).
//
// Text is UTF-8. ReadText drops a leading byte-order mark; WriteText writes one only when asked.
// WriteAtomically replaces a file so that a crash or a full disk leaves either the old content or
// the new one, never a torn mix: the bytes go to a temporary file beside the target, are flushed
// to the device, the temporary file is renamed over the target and the folder is flushed.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform {

class IOException : public SystemException {
public:
    using SystemException::SystemException;
    std::string TypeName() const override { return "System.IO.IOException"; }
};

class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
    std::string TypeName() const override { return "System.IO.FileNotFoundException"; }
};

class Files {
public:
    using Path = std::filesystem::path;
    using Bytes = std::vector<std::uint8_t>;

    Files() = delete;

    // A regular file (or a link to one) exists at path.
    static bool Exists(const Path& path);
    static bool FolderExists(const Path& path);
    // Creates the folder and its missing parents; an existing folder is fine.
    static void CreateFolders(const Path& path);

    // FileNotFoundException when there is no file; IOException when it cannot be read.
    static std::string ReadText(const Path& path);
    static Bytes ReadBytes(const Path& path);
    // Replace the file's content (creating it); the folder must exist.
    static void WriteText(const Path& path, std::string_view text, bool byteOrderMark = false);
    static void WriteBytes(const Path& path, const Bytes& bytes);
    static void AppendText(const Path& path, std::string_view text);
    // Appends each block in order, opening the file (created when missing) once.
    static void AppendBlocks(const Path& path, std::span<const std::string> blocks);
    // Replaces path as described above; on a failure the target is untouched and the temporary
    // file ("<name>.tmp" beside it) removed.
    static void WriteAtomically(const Path& path, std::string_view bytes);

    // Copies a file over whatever is at to.
    static void Copy(const Path& from, const Path& to);
    // As Copy; false, with the reason in failure when given, instead of an IOException.
    static bool TryCopy(const Path& from, const Path& to, std::string* failure = nullptr);
    // Renames (moves) a file or folder, replacing a file at to.
    static void Move(const Path& from, const Path& to);
    // Deletes a file; false when there was none.
    static bool Delete(const Path& path);
    // Deletes a folder with everything in it; false when there was none.
    static bool DeleteFolder(const Path& path);

    // The files under folder (with recursive, in its subfolders too), as paths relative to it
    // with "/" separators, sorted by byte order. IOException for a missing folder.
    static std::vector<std::string> ListFiles(const Path& folder, bool recursive = false);
    // The names of the folder's subfolders, sorted.
    static std::vector<std::string> ListFolders(const Path& folder);

    // folder / name for a name that must stay directly inside folder: ArgumentException for "",
    // ".", "..", an absolute name or one holding a separator ("/" or "\") or a NUL.
    static Path JoinInside(const Path& folder, std::string_view name);
    // name made one safe segment: every code point (an invalid byte counting as one) outside
    // A-Z a-z 0-9 . _ - becomes "_". "", "." and ".." stay as they are, for callers to refuse.
    static std::string SafeFileName(std::string_view name);
};

}  // namespace Platform
