#pragma once
// Uncompressed POSIX ustar archives, read and written here (no library): 512-byte headers, each
// followed by its data padded to whole blocks, and a zero block at the end.
//
// The reader checks the form only: each header's checksum, the "ustar" magic and version "00",
// the octal numbers, and that every entry's data lie inside the archive and the end block is
// there. What the entries may be (files only, their names) is for the caller to decide.

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform {

// A damaged or foreign archive; the message is the reason.
class TarFormatException : public Exception {
public:
    using Exception::Exception;
    std::string TypeName() const override { return "System.FormatException"; }
};

struct TarEntry {
    std::string name;       // prefix + "/" + name when the header has a prefix
    char type = '0';        // '0' (or NUL) regular file, '1' hard link, '2' symbolic link, '5' folder...
    std::uint64_t offset = 0;  // of the data, from the archive's start
    std::uint64_t size = 0;
};

class Tar {
public:
    static constexpr std::size_t kBlock = 512;

    Tar() = delete;

    // The entries of the archive that in holds, size bytes long. TarFormatException with the reason.
    static std::vector<TarEntry> ReadEntries(std::istream& in, std::uint64_t size);

    struct File {
        File(std::string name, std::string data, char type = '0', std::string linkName = {})
            : name(std::move(name)), data(std::move(data)), type(type), linkName(std::move(linkName)) {}

        std::string name;
        std::string data;
        char type;  // tests write links and folders too
        std::string linkName;
    };
    // The archive of files, in order (uid, gid and times 0, mode 644). ArgumentException for a
    // name that does not fit the header (100 bytes, or a prefix of 155 and a name of 100 split
    // at a "/").
    static std::string Write(std::span<const File> files);
};

}  // namespace Platform
