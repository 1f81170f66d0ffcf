// The remote file cache: handlers looked up (and made on the first pass) for 10,000 addresses,
// and the MD5 of a 64 MiB downloaded file read back in pieces.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/services/files/BinaryFileHandler.h"
#include "framework/services/files/FileDigest.h"
#include "framework/services/files/RemoteFileStorage.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// Times handler lookup in the remote file storage and the hashing of a large file on disk. Both
// benchmarks work in a folder of their own under the system's temporary directory, made by
// BenchFolder before the loop and removed after it. A folder that already exists is simply used
// again.
fs::path BenchFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("parlorama-bench-" + name);
    fs::create_directories(folder);
    return folder;
}

void BM_GetFileOver10000Addresses(benchmark::State& state) {
    Platform::Engine::Reset();
    std::vector<std::string> urls;
    // Path and query both carry the number, as in news/7/picture.png?v=7, so no two addresses are
    // equal.
    for (int i = 0; i < 10000; ++i) urls.push_back("https://cdn.test/news/" + std::to_string(i) + "/picture.png?v=" + std::to_string(i));
    const fs::path folder = BenchFolder("remote-files");
    Corvane::Services::RemoteFileStorage storage(folder);
    for (auto _ : state)
        for (const std::string& url : urls) benchmark::DoNotOptimize(storage.GetFile<Corvane::Services::BinaryFileHandler>(url, "h1"));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(urls.size()));
    fs::remove_all(folder);
}
BENCHMARK(BM_GetFileOver10000Addresses)->Unit(benchmark::kMillisecond);

void BM_Md5OfA64MiBFile(benchmark::State& state) {
    constexpr std::size_t kTotal = 64 * 1024 * 1024;
    const fs::path folder = BenchFolder("md5");
    const fs::path file = folder / "file.bin";
    {
        std::vector<char> piece(1024 * 1024);
        // The cast keeps the low eight bits: i = 8 gives 255 and i = 9 gives 286, stored as 30.
        // The pattern repeats every 256 bytes.
        for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>(i * 31 + 7);
        // The stream lives only in this block. Its destructor flushes and closes the file, so the
        // hash below reads all the bytes and not just those already written out.
        std::ofstream out(file, std::ios::binary);
        // The total is a whole multiple of the 1 MiB piece, so 64 writes give exactly kTotal
        // bytes, the figure reported as processed.
        for (std::size_t done = 0; done < kTotal; done += piece.size()) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    for (auto _ : state) benchmark::DoNotOptimize(Corvane::Services::Md5OfFile(file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kTotal));
    fs::remove_all(folder);
}
BENCHMARK(BM_Md5OfA64MiBFile)->Unit(benchmark::kMillisecond);

}  // namespace
