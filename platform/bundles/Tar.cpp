/*
 * Reads the entry list of a ustar archive and writes whole archives in memory. Both directions
 * share one table of header fields and work on 512-byte blocks: ReadEntries hops from header to
 * header, checking each before trusting its size, and returns data offsets without reading the
 * data. Write fills a zeroed block field by field, sums it last, then appends the data and its
 * padding.
 */
#include "platform/bundles/Tar.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Platform {

namespace {

using Block = std::array<char, Tar::kBlock>;

// Header fields: offset and width.
struct Field {
    std::size_t offset, width;
};
// Offsets and widths in bytes within the header block. Reader and writer both rely on them, so a
// change here alters both.
constexpr Field kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12}, kMtime{136, 12},
    kChecksum{148, 8}, kType{156, 1}, kLinkName{157, 100}, kMagic{257, 6}, kVersion{263, 2}, kPrefix{345, 155};

std::string_view Text(const Block& block, Field field) {
    const std::string_view raw(block.data() + field.offset, field.width);
    // A value that fills its field has no closing NUL; find then gives npos and min takes the full
    // width.
    return raw.substr(0, std::min(raw.find('\0'), raw.size()));
}

// An octal number: optional leading blanks, digits, then blanks or NULs to the field's end.
bool Octal(const Block& block, Field field, std::uint64_t& value) {
    const std::string_view raw(block.data() + field.offset, field.width);
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') ++i;
    const std::size_t first = i;
    value = 0;
    for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++i) {
        // Refuses the number while its top four bits are in use, before the shift below could push
        // any out.
        if (value >> 60 != 0) return false;
        value = value << 3 | static_cast<std::uint64_t>(raw[i] - '0');
    }
    // A field of blanks or NULs alone is an error, not zero. "0000644" and a NUL reads as 420.
    if (i == first) return false;
    for (; i < raw.size(); ++i)
        if (raw[i] != ' ' && raw[i] != '\0') return false;
    return true;
}

std::uint64_t UnsignedSum(const Block& block) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        // The checksum field counts as eight blanks whatever it holds, since the sum cannot
        // include itself. Writer and reader must agree on this.
        const bool inField = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
        sum += inField ? static_cast<std::uint64_t>(' ') : static_cast<unsigned char>(block[i]);
    }
    return sum;
}

// Old writers summed signed bytes; either sum is taken.
std::int64_t SignedSum(const Block& block) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const bool inField = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.width;
        sum += inField ? ' ' : static_cast<signed char>(block[i]);
    }
    return sum;
}

bool IsZero(const Block& block) {
    return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

// Rounds up to whole blocks: 0 stays 0, 1 and 512 give 512, and 513 gives 1024.
std::uint64_t Padded(std::uint64_t size) { return (size + Tar::kBlock - 1) / Tar::kBlock * Tar::kBlock; }

void Put(Block& block, Field field, std::string_view text) {
    if (text.empty()) return;
    // Text beyond the width is cut silently, so callers check lengths first. Shorter text leaves
    // the rest of the field as it was, NUL in a fresh block.
    std::memcpy(block.data() + field.offset, text.data(), std::min(text.size(), field.width));
}

// width - 1 octal digits and a NUL.
void PutOctal(Block& block, Field field, std::uint64_t value) {
    std::string digits(field.width - 1, '0');
    // Fills from the right and stops when value runs out. Anything left over did not fit: a
    // 12-byte field has 11 digits, so its largest value is 8589934591.
    for (std::size_t i = digits.size(); i-- > 0 && value != 0; value >>= 3) digits[i] = static_cast<char>('0' + (value & 7));
    if (value != 0) throw ArgumentException("A value does not fit its ustar field");
    Put(block, field, digits);
}

}  // namespace

std::vector<TarEntry> Tar::ReadEntries(std::istream& in, std::uint64_t size) {
    std::vector<TarEntry> entries;
    Block block{};
    for (std::uint64_t at = 0;;) {
        // at never exceeds size, so the subtraction cannot wrap. An archive that stops right after
        // its last data is refused here, because a zero block must follow.
        if (size - at < kBlock) throw TarFormatException(at == 0 ? "not a ustar archive (too short)" : "the archive ends without its end block");
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(block.data(), static_cast<std::streamsize>(kBlock))) throw TarFormatException("the archive cannot be read");
        // One zero block is enough to end the list; whatever comes after it is not looked at.
        if (IsZero(block)) break;
        const std::string where = " in the header at byte " + std::to_string(at);

        std::uint64_t checksum = 0;
        if (!Octal(block, kChecksum, checksum) ||
            (checksum != UnsignedSum(block) && static_cast<std::int64_t>(checksum) != SignedSum(block)))
            throw TarFormatException("bad checksum" + where);
        if (Text(block, kMagic) != "ustar" || std::string_view(block.data() + kVersion.offset, 2) != "00")
            throw TarFormatException("not a POSIX ustar header" + where);
        TarEntry entry;
        if (!Octal(block, kSize, entry.size)) throw TarFormatException("bad size" + where);
        const std::string_view prefix = Text(block, kPrefix);
        entry.name = prefix.empty() ? std::string(Text(block, kName)) : std::string(prefix) + "/" + std::string(Text(block, kName));
        entry.type = block[kType.offset];
        entry.offset = at + kBlock;
        // Only files carry data in a ustar archive; other kinds' sizes are read and passed over.
        const bool carriesData = entry.type == '0' || entry.type == '\0' || entry.type == '7';
        const std::uint64_t span = carriesData ? Padded(entry.size) : 0;
        // Both tests are needed: the first also holds a kind without data to a size that fits, the
        // second asks for the padding to be present too.
        if (entry.size > size - entry.offset || span > size - entry.offset)
            throw TarFormatException("the data of \"" + entry.name + "\" go past the end of the archive");
        // A 600-byte file with its header at 0 has data at 512 and a span of 1024, so the next
        // header is at 1536.
        at = entry.offset + span;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string Tar::Write(std::span<const File> files) {
    std::string archive;
    for (const File& file : files) {
        Block block{};
        std::string_view name = file.name, prefix;
        if (name.size() > kName.width) {
            std::size_t cut = std::string_view::npos;
            // Searches from the end, so the last slash that suits both fields is taken. A 120-byte
            // name with its only slash at 30 splits into a prefix of 30 and a name of 89; the
            // slash is not stored, and the reader puts it back.
            for (std::size_t i = name.size(); i-- > 0;)
                if (name[i] == '/' && i <= kPrefix.width && name.size() - i - 1 <= kName.width && i + 1 < name.size()) {
                    cut = i;
                    break;
                }
            if (cut == std::string_view::npos) throw ArgumentException("The name \"" + file.name + "\" does not fit a ustar header");
            prefix = name.substr(0, cut);
            name = name.substr(cut + 1);
        }
        if (name.empty()) throw ArgumentException("A ustar entry needs a name");
        if (file.linkName.size() > kLinkName.width) throw ArgumentException("The link \"" + file.linkName + "\" does not fit a ustar header");
        Put(block, kName, name);
        Put(block, kMode, "0000644");
        PutOctal(block, kUid, 0);
        PutOctal(block, kGid, 0);
        PutOctal(block, kSize, file.data.size());
        PutOctal(block, kMtime, 0);
        block[kType.offset] = file.type;
        Put(block, kLinkName, file.linkName);
        // The length is given because the NUL belongs to the field and a plain literal would stop
        // before it.
        Put(block, kMagic, std::string_view("ustar\0", 6));
        Put(block, kVersion, "00");
        Put(block, kPrefix, prefix);
        // Six digits, a NUL and a blank, as the format's writers put it.
        std::string sum(6, '0');
        // Must come after all other fields are set, or the sum would not match the finished
        // header. Six octal digits suffice: 512 bytes of 255 add up to 130560, below 262144.
        std::uint64_t value = UnsignedSum(block);
        for (std::size_t i = sum.size(); i-- > 0; value >>= 3) sum[i] = static_cast<char>('0' + (value & 7));
        Put(block, kChecksum, std::string_view(sum + std::string("\0 ", 2)));
        archive.append(block.data(), block.size());
        archive += file.data;
        archive.append(Padded(file.data.size()) - file.data.size(), '\0');
    }
    // Two zero blocks close the archive, even one without files; ReadEntries stops at the first.
    archive.append(2 * kBlock, '\0');
    return archive;
}

}  // namespace Platform
