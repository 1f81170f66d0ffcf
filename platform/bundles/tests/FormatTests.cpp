/*
 * Checks the tar reader and writer, the audio length reader and the hash parser on bytes held in
 * memory. The damaged archives all start from one good archive or from nothing; Edited changes a
 * header field and repairs the checksum, so that the reader gets past it to the field under test.
 * Each failure is matched by part of its message, which proves that it failed for the reason
 * meant.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundles/AudioFileLength.h"
#include "platform/bundles/ContentHash.h"
#include "platform/bundles/Tar.h"
#include "platform/bundles/tests/BundleTestFiles.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

// The size is passed beside the stream. Entry offsets count from the start of the archive, so
// tests can cut the data out of the same string.
std::vector<TarEntry> Entries(const std::string& archive) {
    std::istringstream in(archive);
    return Tar::ReadEntries(in, archive.size());
}

TEST(Tar, WrittenArchivesReadBackWithLongNamesSplitAtASlash) {
    // The name has 120 + 1 + 94 = 215 characters. A ustar header holds 100 in its name field and
    // 155 in its prefix, so it fits when divided at the slash.
    const std::string longName = std::string(120, 'd') + "/" + std::string(90, 'f') + ".txt";
    const std::vector<Tar::File> files{{"a.txt", "alpha"}, {longName, std::string(1500, 'x')}, {"empty", ""}};
    const std::string archive = Tar::Write(files);
    EXPECT_EQ(archive.size() % Tar::kBlock, 0u);
    const std::vector<TarEntry> entries = Entries(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(archive.substr(entries[0].offset, entries[0].size), "alpha");
    EXPECT_EQ(entries[1].name, longName);
    EXPECT_EQ(archive.substr(entries[1].offset, entries[1].size), std::string(1500, 'x'));
    EXPECT_EQ(entries[2].size, 0u);

    // 101 characters without a slash are one too many for the name field and cannot be divided.
    const std::vector<Tar::File> unfit{{std::string(101, 'n'), ""}};
    EXPECT_THROW(Tar::Write(unfit), ArgumentException);
}

// The first header with field replaced and its checksum made right again.
std::string Edited(std::string archive, std::size_t offset, std::string_view field) {
    // Overwrites in place: the field replaces as many bytes as it has, so later offsets stay
    // right.
    archive.replace(offset, field.size(), field);
    // The tar checksum is summed with its own eight bytes counted as spaces, so they are blanked
    // before the loop.
    archive.replace(148, 8, "        ");
    unsigned sum = 0;
    for (std::size_t i = 0; i < Tar::kBlock; ++i) sum += static_cast<unsigned char>(archive[i]);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06o", sum);
    // Six octal digits and a NUL are written; the eighth byte remains a space. The largest sum,
    // 512 * 255 = 130560, is 377000 in octal and still fits.
    archive.replace(148, 7, std::string(digits, 6) + std::string(1, '\0'));
    return archive;
}

TEST(Tar, DamagedArchivesAreRefusedWithTheirReason) {
    const std::vector<Tar::File> files{{"a.txt", std::string(700, 'a')}};
    const std::string good = Tar::Write(files);
    // Proves that Edited yields a readable header; badSum makes the same change without the
    // repair.
    ASSERT_EQ(Entries(Edited(good, 0, "b")).front().name, "b.txt");
    std::string badSum = good;
    badSum[0] = 'b';
    struct Case {
        std::string name;
        std::string archive;
        std::string reason;
    };
    // The good archive has a 512-byte header and 700 data bytes padded to 1024. A cut at 1024
    // therefore falls inside the data, and one at 1536 just after the padding, where the end block
    // is due.
    const std::vector<Case> cases{
        {"empty", "", "not a ustar archive (too short)"},
        {"bad checksum", badSum, "bad checksum in the header at byte 0"},
        {"the older GNU magic", Edited(good, 257, std::string_view("ustar  \0", 8)), "not a POSIX ustar header in the header at byte 0"},
        {"a size that is no number", Edited(good, 124, "12x"), "bad size"},
        {"a size past the end", Edited(good, 124, "77777777777"), "the data of \"a.txt\" go past the end of the archive"},
        {"cut in the data", good.substr(0, 1024), "the data of \"a.txt\" go past the end of the archive"},
        {"no end block", good.substr(0, 1536), "the archive ends without its end block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Entries(c.archive);
            ADD_FAILURE() << "read";
        } catch (const TarFormatException& error) {
            EXPECT_NE(error.Message().find(c.reason), std::string::npos) << error.Message();
        }
    }
}

TEST(AudioFileLength, HeadersGiveTheLengthOfEachFormat) {
    struct Case {
        std::string name;
        std::string bytes;
        double seconds;
    };
    // Opus positions count at 48 kHz whatever input rate the header gives, so (48000 + 312 - 312)
    // / 48000 is one second. The Vorbis file ends in a page whose position is all ones, meaning
    // none, so the length comes from the page before: 88200 / 44100 = 2.
    const std::vector<Case> cases{
        {"wave, 16-bit mono at 8 kHz", Testing::Wave(16000), 1.0},
        {"wave with an odd chunk before the data", Testing::Wave(8000, true), 0.5},
        {"mp3 after an ID3 tag", Testing::Mp3(38), 38 * 1152 / 44100.0},
        {"ogg vorbis", Testing::OggVorbis(88200), 2.0},
        {"ogg opus", Testing::OggOpus(48000 + 312, 312), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioFileLength length = AudioFileLength::Of(c.bytes);
        ASSERT_TRUE(length.ok) << length.problem;
        EXPECT_NEAR(length.seconds, c.seconds, 1e-9);
    }
    // Thirty bytes end the WAVE file inside its format chunk, and the last string lacks the fourth
    // byte of an MPEG frame header.
    for (const std::string& bad : {std::string("not audio"), Testing::Wave(16000).substr(0, 30), std::string("\xFF\xFB\x90", 3)}) {
        const AudioFileLength length = AudioFileLength::Of(bad);
        EXPECT_FALSE(length.ok);
        EXPECT_FALSE(length.problem.empty());
    }
}

TEST(ContentHash, ParsesThirtyTwoHexDigitsOfEitherCaseElseIsInvalid) {
    const ContentHash hash = ContentHash::Parse("00FF10aB00000000000000000000000c");
    EXPECT_TRUE(hash.isValid());
    EXPECT_EQ(hash.ToString(), "00ff10ab00000000000000000000000c");
    EXPECT_EQ(ContentHash::Parse(hash.ToString()), hash);
    EXPECT_EQ(hash.bytes()[1], 0xFF);
    // Wrong lengths and characters that are no hex digits give the default hash; so do 32 zeros,
    // which are well formed but equal to it.
    for (const char* bad : {"", "00ff10ab", "00ff10ab00000000000000000000000c0", "g0ff10ab00000000000000000000000c",
                            " 0ff10ab00000000000000000000000c", "00000000000000000000000000000000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ContentHash::Parse(bad).isValid());
        EXPECT_EQ(ContentHash::Parse(bad), ContentHash());
    }
}

}  // namespace
}  // namespace Platform
