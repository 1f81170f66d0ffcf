/*
 * Finds how long an audio file plays by walking its container structure in memory.
 * AudioFileLength::Of picks the parser by the leading bytes, and each parser ends in Length or in
 * Fail with a text for the caller. Le and Le64 read without bounds checks, so the parsers compare
 * offsets with the size first.
 */
#include "platform/bundles/AudioFileLength.h"

#include <cstdint>

namespace Platform {

namespace {

// Reads from the last byte down, so the bytes 44 AC give 0xAC44 = 44100; the cast to unsigned char
// keeps bytes over 0x7F from sign-extending.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint64_t Le64(std::string_view b, std::size_t at) { return static_cast<std::uint64_t>(Le(b, at + 4, 4)) << 32 | Le(b, at, 4); }

AudioFileLength Fail(std::string problem) { return AudioFileLength{false, 0.0, std::move(problem)}; }
AudioFileLength Length(double seconds) { return AudioFileLength{true, seconds, {}}; }

AudioFileLength Wave(std::string_view b) {
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return Fail("a WAVE file with a short format chunk");
            byteRate = Le(b, body + 8, 4);
            if (byteRate == 0) return Fail("a WAVE file with a byte rate of 0");
        } else if (id == "data") {
            if (byteRate == 0) return Fail("a WAVE file without a format chunk before its data");
            // A header may claim more data than is there, so the smaller count is used: 352800
            // bytes at 176400 per second are 2 s.
            const std::uint64_t available = b.size() - body;
            return Length(static_cast<double>(size < available ? size : available) / byteRate);
        }
        if (size > b.size() - body) break;
        // Chunks are padded to an even length: a size of 5 takes 6 bytes.
        at = body + size + (size & 1);
    }
    return Fail("a WAVE file without data");
}

AudioFileLength Ogg(std::string_view b) {
    // The first page holds the codec's identification header.
    if (b.size() < 27) return Fail("a cut Ogg file");
    // Byte 26 counts the segment table's entries, one byte each, and the first packet starts
    // behind that table.
    const std::size_t segments = static_cast<unsigned char>(b[26]);
    const std::size_t packet = 27 + segments;
    double rate = 0.0;
    std::uint64_t skip = 0;
    if (b.size() >= packet + 16 && b.substr(packet, 7) == "\x01vorbis") {
        rate = Le(b, packet + 12, 4);
    } else if (b.size() >= packet + 12 && b.substr(packet, 8) == "OpusHead") {
        rate = 48000.0;  // Opus counts granules at 48 kHz whatever the input rate
        // Samples to drop at the start, which the granule position includes: 96312 with a skip of
        // 312 is 96000, or 2 s.
        skip = Le(b, packet + 10, 2);
    } else {
        return Fail("an Ogg file of neither Vorbis nor Opus");
    }
    if (rate <= 0.0) return Fail("an Ogg file with a rate of 0");
    // The last page that ends a packet has the position of the last sample.
    for (std::size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
        if (at + 14 > b.size() || b[at + 4] != 0) continue;  // a page header starts with version 0
        const std::uint64_t granule = Le64(b, at + 6);
        if (granule == ~std::uint64_t{0}) continue;
        return Length(static_cast<double>(granule > skip ? granule - skip : 0) / rate);
    }
    return Length(0.0);
}

// MPEG audio frame header facts; bitrate 0 for a header that is none.
struct Frame {
    int bytes = 0;
    int samples = 0;
    int rate = 0;
};

// Returns a Frame with bytes 0 when there is no usable header, which ends the loop in Mpeg.
Frame ReadFrame(std::string_view b, std::size_t at) {
    static constexpr int kBitrates[5][16] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG 1, layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG 1, layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG 2 and 2.5, layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG 2 and 2.5, layers II, III
    };
    static constexpr int kRates[3] = {44100, 48000, 32000};
    if (at + 4 > b.size()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[at + i]); };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) return {};
    const int version = (byte(1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    // The bits count backwards: 3 is layer 1 and 1 is layer 3.
    const int layer = 4 - ((byte(1) >> 1) & 3);  // 1, 2, 3 (4: reserved)
    const int bitrateIndex = byte(2) >> 4, rateIndex = (byte(2) >> 2) & 3, padding = (byte(2) >> 1) & 1;
    if (version == 1 || layer == 4 || rateIndex == 3) return {};
    const bool mpeg1 = version == 3;
    const int kbps = kBitrates[mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4)][bitrateIndex];
    if (kbps == 0) return {};  // free format or bad index: not counted
    // 44100 halves to 22050 for MPEG 2 and quarters to 11025 for 2.5.
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    Frame frame;
    frame.rate = rate;
    if (layer == 1) {
        frame.samples = 384;
        frame.bytes = (12 * kbps * 1000 / rate + padding) * 4;
    } else {
        frame.samples = layer == 3 && !mpeg1 ? 576 : 1152;
        // Layer III of MPEG 1 at 128 kbps and 44100 Hz: 144 * 128000 / 44100 rounds down to 417,
        // or 418 with padding.
        frame.bytes = frame.samples / 8 * kbps * 1000 / rate + padding;
    }
    return frame;
}

AudioFileLength Mpeg(std::string_view b) {
    std::size_t at = 0;
    if (b.substr(0, 3) == "ID3" && b.size() >= 10) {
        const auto syncsafe = [&](std::size_t i) { return static_cast<std::size_t>(b[i] & 0x7F); };
        // Each size byte carries seven bits: 0 0 2 1 is 257, so the frames begin at 267, after the
        // 10-byte header.
        at = 10 + (syncsafe(6) << 21 | syncsafe(7) << 14 | syncsafe(8) << 7 | syncsafe(9));
        if ((b[5] & 0x10) != 0) at += 10;  // a footer
    }
    std::uint64_t samples = 0;
    int rate = 0, frames = 0;
    for (Frame frame = ReadFrame(b, at); frame.bytes > 0; frame = ReadFrame(b, at)) {
        // One rate divides the whole sample sum, so counting stops where the rate changes.
        if (rate != 0 && frame.rate != rate) break;
        rate = frame.rate;
        if (at + static_cast<std::size_t>(frame.bytes) > b.size()) break;  // a cut last frame is not counted
        samples += static_cast<std::uint64_t>(frame.samples);
        ++frames;
        at += static_cast<std::size_t>(frame.bytes);
    }
    if (frames == 0) return Fail("no MPEG audio frame");
    return Length(static_cast<double>(samples) / rate);
}

}  // namespace

AudioFileLength AudioFileLength::Of(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return Wave(bytes);
    if (bytes.substr(0, 4) == "OggS") return Ogg(bytes);
    // A first byte of 0xFF is only a hint; ReadFrame checks the full sync.
    if (bytes.substr(0, 3) == "ID3" || (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF)) return Mpeg(bytes);
    return Fail("not a WAVE, Ogg or MPEG audio file");
}

}  // namespace Platform
