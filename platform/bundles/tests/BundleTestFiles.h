#pragma once
// Audio files made byte by byte for the bundle tests: only their headers matter.

#include <cstdint>
#include <string>

namespace Platform::Testing {

inline void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// 16-bit mono PCM at 8 kHz with dataBytes of silence; oddChunk puts a chunk of odd size first.
inline std::string Wave(std::uint32_t dataBytes, bool oddChunk = false) {
    std::string w = "RIFF";
    PutLe(w, 0, 4);
    w += "WAVE";
    if (oddChunk) {
        w += "LIST";
        PutLe(w, 3, 4);
        w += std::string("abc\0", 4);  // padded to an even size
    }
    w += "fmt ";
    PutLe(w, 16, 4);
    PutLe(w, 1, 2);      // PCM
    PutLe(w, 1, 2);      // mono
    PutLe(w, 8000, 4);   // rate
    PutLe(w, 16000, 4);  // bytes per second
    PutLe(w, 2, 2);
    PutLe(w, 16, 2);
    w += "data";
    PutLe(w, dataBytes, 4);
    w += std::string(dataBytes, '\0');
    return w;
}

// frames MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz after an ID3v2 tag.
inline std::string Mp3(int frames) {
    std::string m = "ID3";
    m += std::string("\x04\x00\x00\x00\x00\x00\x0a", 7);  // version, flags, a 10-byte tag body
    m += std::string(10, '\0');
    for (int i = 0; i < frames; ++i) {
        std::string frame(417, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        m += frame;
    }
    return m + "TAG";
}

inline std::string OggPage(std::uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';
    p += '\0';
    PutLe(p, granule, 8);
    PutLe(p, 1, 4);  // serial
    PutLe(p, 0, 4);  // sequence
    PutLe(p, 0, 4);  // checksum (not checked)
    p += static_cast<char>(packet.empty() ? 0 : 1);
    if (!packet.empty()) p += static_cast<char>(packet.size());
    return p + packet;
}

inline std::string OggVorbis(std::uint64_t lastGranule) {
    std::string id = "\x01vorbis";
    PutLe(id, 0, 4);
    id += '\x01';
    PutLe(id, 44100, 4);
    id += std::string(15, '\0');
    return OggPage(0, id) + OggPage(lastGranule / 2, "x") + OggPage(lastGranule, "y") + OggPage(~std::uint64_t{0}, "");
}

inline std::string OggOpus(std::uint64_t lastGranule, std::uint16_t preSkip) {
    std::string head = "OpusHead";
    head += '\x01';
    head += '\x02';
    PutLe(head, preSkip, 2);
    PutLe(head, 16000, 4);
    PutLe(head, 0, 3);
    return OggPage(0, head) + OggPage(lastGranule, "z");
}

}  // namespace Platform::Testing
