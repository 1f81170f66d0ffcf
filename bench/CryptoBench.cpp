// Cryptography: an MD5 digest of 64 MiB fed in the 128 KiB pieces files are read in, and the
// AES-128-CBC encryption of a short identifier.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace {

// Runs the streaming hasher and the one-shot cipher over fixed inputs in memory, prepared before
// the loops so that only the cryptographic calls are timed.
void BM_Md5Of64MiBIn128KiBPieces(benchmark::State& state) {
    constexpr std::size_t kPiece = 128 * 1024;
    constexpr std::size_t kTotal = 64 * 1024 * 1024;
    std::vector<std::uint8_t> piece(kPiece);
    // Multiplying by an odd number modulo 256 visits every byte value before repeating: 7, 38, 69
    // and so on, with 255 at index 8 wrapping to 30 at index 9.
    for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<std::uint8_t>(i * 31 + 7);
    Platform::Md5Hasher hasher;
    for (auto _ : state) {
        // This makes 512 updates. The total must stay a multiple of the piece, or the reported
        // byte count would be wrong.
        for (std::size_t done = 0; done < kTotal; done += kPiece) hasher.Update(Platform::ByteSpan(piece));
        benchmark::DoNotOptimize(hasher.Finish());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kTotal));
}
BENCHMARK(BM_Md5Of64MiBIn128KiBPieces)->Unit(benchmark::kMillisecond);

void BM_Aes128CbcEncryptOfAnIdentifier(benchmark::State& state) {
    // An MD5 digest is 16 bytes, exactly the length of an AES-128 key.
    const Platform::Md5Digest key = Platform::Md5(std::string_view("abcdef0123456789"));
    const std::string_view iv = "abcdef0123456789";
    const std::string_view id = "7f3c2a9e-1b4d-4e8f-9a6b-2c5d8e1f0a3b";
    const Platform::ByteSpan ivBytes(reinterpret_cast<const std::uint8_t*>(iv.data()), iv.size());
    // The spans borrow the literals' bytes without copying. The 36 characters fill two AES blocks
    // and leave four bytes over.
    const Platform::ByteSpan idBytes(reinterpret_cast<const std::uint8_t*>(id.data()), id.size());
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes128CbcEncrypt(key, ivBytes, idBytes));
}
BENCHMARK(BM_Aes128CbcEncryptOfAnIdentifier);

}  // namespace
