/*
 * Wraps POSIX calls and std::filesystem so that failures come out as IOException with the path and
 * the system's reason. Reads go through ReadAll and plain writes through WriteFile, both built on
 * OpenOrFail and a Descriptor that closes itself when an exception passes. WriteAtomically instead
 * fills a temporary file and renames it, in an order that must be kept: write, flush, close,
 * rename, flush the folder. Operations on whole files and folders use the std::filesystem
 * overloads that return an error code, which is then turned into the same exception.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/runtime/Utf16.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// The error is taken as a number at the call, so building the message cannot change it through
// errno.
[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
    std::string message = std::string(what) + " " + path.string() + ": " + Reason(error);
    throw IOException(std::move(message));
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, const std::error_code& error) {
    Fail(what, path, error.value());
}

// Closes its descriptor unless released; the close error of a released one is the caller's.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then that number might belong to another
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const noexcept { return fd_; }
    // Leaves -1 behind, which the destructor takes as nothing to close.
    int Release() noexcept { return std::exchange(fd_, -1); }

private:
    int fd_;
};

int OpenOrFail(const fs::path& path, int flags, std::string_view what) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from passing to programs the process starts. The mode
        // 0644 matters only when the file is created and is narrowed by the umask.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // When creating, ENOENT means that a parent folder is missing rather than the file, so
        // that case is left to the general IOException.
        if (error == ENOENT && (flags & O_CREAT) == 0)
            throw FileNotFoundException("Cannot find the file " + path.string());
        Fail(what, path, error);
    }
    return fd;
}

void WriteFully(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked. The part taken is cut off the front and the loop
        // goes on with the rest, so 10 bytes of which 4 were written leave 6.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void CloseOrFail(Descriptor& file, const fs::path& path) {
    // Released before closing, so that the destructor does not close it again if Fail throws. A
    // close error matters because some file systems report a failed write only then. EINTR is
    // passed over: on Linux the descriptor is already gone by then, and a retry could close
    // someone else's.
    if (::close(file.Release()) != 0 && errno != EINTR) Fail("Cannot write", path, errno);
}

std::string ReadAll(const fs::path& path) {
    Descriptor file(OpenOrFail(path, O_RDONLY, "Cannot open"));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) Fail("Cannot read", path, errno);
    // Opening a folder read-only succeeds, so it has to be refused here to get a clear reason.
    if (S_ISDIR(info.st_mode)) Fail("Cannot read", path, EISDIR);
    std::string data;
    // The size is only a hint for reserving memory. The loop reads until the end, so files that
    // grow or report a size of 0, as those in /proc do, are still read whole.
    if (info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

// mode is O_TRUNC to replace the content or O_APPEND to add to it. The prefix is written
// separately so that the text need not be copied to put a mark in front.
void WriteFile(const fs::path& path, std::string_view prefix, std::string_view bytes, int mode) {
    Descriptor file(OpenOrFail(path, O_WRONLY | O_CREAT | mode, "Cannot open"));
    WriteFully(file.get(), prefix, path);
    WriteFully(file.get(), bytes, path);
    CloseOrFail(file, path);
}

std::string_view AsText(const Files::Bytes& bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Makes a finished rename survive a power loss; file systems that cannot sync a folder say so
// with EINVAL, which is no failure of ours.
void SyncFolder(const fs::path& folder) {
    Descriptor dir(OpenOrFail(folder, O_RDONLY | O_DIRECTORY, "Cannot open the folder"));
    if (::fsync(dir.get()) != 0 && errno != EINVAL) Fail("Cannot flush the folder", folder, errno);
}

}  // namespace

bool Files::Exists(const Path& path) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as not existing instead
    // of throwing.
    return fs::is_regular_file(path, error);
}

bool Files::FolderExists(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void Files::CreateFolders(const Path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("Cannot create the folder", path, error);
}

std::string Files::ReadText(const Path& path) {
    std::string data = ReadAll(path);
    // A shorter view means that a mark was found, and the UTF-8 mark is three bytes long.
    if (SkipByteOrderMark(data).size() != data.size()) data.erase(0, 3);
    return data;
}

Files::Bytes Files::ReadBytes(const Path& path) {
    const std::string data = ReadAll(path);
    return Bytes(data.begin(), data.end());
}

void Files::WriteText(const Path& path, std::string_view text, bool byteOrderMark) {
    WriteFile(path, byteOrderMark ? "\xEF\xBB\xBF" : "", text, O_TRUNC);
}

void Files::WriteBytes(const Path& path, const Bytes& bytes) { WriteFile(path, {}, AsText(bytes), O_TRUNC); }

void Files::AppendText(const Path& path, std::string_view text) { WriteFile(path, {}, text, O_APPEND); }

void Files::AppendBlocks(const Path& path, std::span<const std::string> blocks) {
    Descriptor file(OpenOrFail(path, O_WRONLY | O_CREAT | O_APPEND, "Cannot open"));
    for (const std::string& block : blocks) WriteFully(file.get(), block, path);
    CloseOrFail(file, path);
}

void Files::WriteAtomically(const Path& path, std::string_view bytes) {
    Path temp = path;
    // The suffix is added to the whole name, so a.json becomes a.json.tmp in the same folder.
    // Being on the same file system is what lets rename replace the target in one step.
    temp += ".tmp";
    // Opened outside the try block: if this fails, there is no temporary file of this call to
    // remove.
    Descriptor file(OpenOrFail(temp, O_WRONLY | O_CREAT | O_TRUNC, "Cannot create the temporary file"));
    try {
        WriteFully(file.get(), bytes, temp);
        // Must come before the rename. Otherwise a power loss could leave the target's name on a
        // file whose bytes never reached the disk.
        if (::fsync(file.get()) != 0) Fail("Cannot flush", temp, errno);
        CloseOrFail(file, temp);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
    } catch (...) {
        // A failure to remove the file is dropped so that the caller gets the error that started
        // it.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    const Path folder = path.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    SyncFolder(folder.empty() ? Path(".") : folder);
}

void Files::Copy(const Path& from, const Path& to) {
    if (!Exists(from)) throw FileNotFoundException("Cannot find the file " + from.string());
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) Fail("Cannot copy " + from.string() + " to", to, error);
}

bool Files::TryCopy(const Path& from, const Path& to, std::string* failure) {
    try {
        Copy(from, to);
        return true;
    } catch (const IOException& error) {
        // FileNotFoundException derives from IOException, so a missing source also ends here;
        // exceptions of other kinds pass through.
        if (failure != nullptr) *failure = error.Message();
        return false;
    }
}

void Files::Move(const Path& from, const Path& to) {
    std::error_code error;
    // A rename cannot cross file systems; such a move is reported as a failure, with no fallback
    // to copying.
    fs::rename(from, to, error);
    if (error) Fail("Cannot move " + from.string() + " to", to, error);
}

bool Files::Delete(const Path& path) {
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link can be deleted and deleting a
    // link to a folder leaves the folder alone.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return false;
    // Needed because fs::remove would delete an empty folder without complaint.
    if (fs::is_directory(status)) Fail("Cannot delete", path, EISDIR);
    fs::remove(path, error);
    if (error) Fail("Cannot delete", path, error);
    return true;
}

bool Files::DeleteFolder(const Path& path) {
    if (!FolderExists(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Fail("Cannot delete the folder", path, error);
    return true;
}

std::vector<std::string> Files::ListFiles(const Path& folder, bool recursive) {
    if (!FolderExists(folder)) Fail("Cannot list", folder, ENOENT);
    std::vector<std::string> names;
    std::error_code error;
    const auto take = [&](const fs::directory_entry& entry) {
        // Has its own error code, so an entry whose type cannot be read is left out without ending
        // the listing.
        std::error_code kind;
        if (entry.is_regular_file(kind)) names.push_back(entry.path().lexically_relative(folder).generic_string());
    };
    if (recursive) {
        // A failed increment sets the error and ends the loop; the check after it then throws, so
        // a partial list is never returned.
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            take(*it);
    } else {
        for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
            take(*it);
    }
    if (error) Fail("Cannot list", folder, error);
    // Directories are read in no set order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Files::ListFolders(const Path& folder) {
    if (!FolderExists(folder)) Fail("Cannot list", folder, ENOENT);
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind)) names.push_back(it->path().filename().string());
    }
    if (error) Fail("Cannot list", folder, error);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Files::SafeFileName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    // Goes by code points, not bytes, so "Zoë 1" becomes "Zo__1" with one mark for the two-byte
    // letter. Different names can end up the same: "a b" and "a_b" both give "a_b".
    for (const char32_t c : CodePoints(name)) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        safe += kept ? static_cast<char>(c) : '_';
    }
    return safe;
}

Files::Path Files::JoinInside(const Path& folder, std::string_view name) {
    // The length is given because the NUL would otherwise end the literal and be missing from the
    // set.
    constexpr std::string_view separators("/\\\0", 3);
    if (name.empty() || name == "." || name == ".." || name.find_first_of(separators) != std::string_view::npos)
        throw ArgumentException("'" + std::string(name) + "' is not a file name inside a folder");
    // Refusing "/" also rules out absolute names, which operator/ would put in place of the folder
    // instead of appending.
    return folder / Path(name);
}

}  // namespace Platform
