// Content bundles: opening an archive of 2,000 entries (50 MiB), and finding an asset by path over
// 50 loaded bundles, where only the last holds it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/FoundationEngineModule.h"
#include "platform/bundles/ContentBundle.h"
#include "platform/bundles/Tar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/TextAsset.h"

namespace {

namespace fs = std::filesystem;

// Writes the archives once into a temporary folder that is removed when the static object in
// Files() is destroyed at exit. Both benchmarks ask Files() for their paths before their timed
// loops, so the writing is never measured. One then opens and unloads the large archive again and
// again, while the other opens the small ones once and times only the search.
struct Archives {
    fs::path root;
    Archives() {
        Kestrel::RegisterFoundationModules();
        std::string pattern = (fs::temp_directory_path() / "parlorama-bench-bundles-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string. If it
        // fails, the throw leaves the static unbuilt and the next call to Files() tries again.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
        std::vector<Platform::Tar::File> large;
        // Entry i holds 25,600 + i bytes, so sizes run from 25,600 to 27,599 and the contents add
        // up to 53,199,000 bytes.
        for (int i = 0; i < 2000; ++i)
            large.emplace_back("Assets/Bundle/Words/Word" + std::to_string(i) + ".bin", std::string(25 * 1024 + i, 'w'));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a benchmark opens it.
        std::ofstream(root / "large.bundle", std::ios::binary) << Platform::Tar::Write(large);
        for (int b = 0; b < 50; ++b) {
            std::vector<Platform::Tar::File> small;
            for (int i = 0; i < 40; ++i)
                small.emplace_back("Assets/Game" + std::to_string(b) + "/Item" + std::to_string(i) + ".txt", "item");
            std::ofstream(root / ("game" + std::to_string(b) + ".bundle"), std::ios::binary) << Platform::Tar::Write(small);
        }
    }
    ~Archives() { fs::remove_all(root); }
};

Archives& Files() {
    static Archives archives;
    return archives;
}

void BM_OpenArchiveOf2000Entries(benchmark::State& state) {
    const fs::path file = Files().root / "large.bundle";
    for (auto _ : state) {
        Platform::ContentBundle& bundle = Platform::ContentBundle::Open(file);
        // Word1999 is the last entry written, so the lookup asks for the far end of the archive.
        benchmark::DoNotOptimize(bundle.Contains("Assets/Bundle/Words/Word1999.bin"));
        state.PauseTiming();
        // Unloading and resetting off the clock lets each iteration open the archive afresh.
        bundle.Unload(false);
        Platform::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenArchiveOf2000Entries)->Unit(benchmark::kMillisecond);

void BM_LoadAssetOver50Bundles(benchmark::State& state) {
    Platform::Engine::Reset();
    for (int b = 0; b < 50; ++b) Platform::ContentBundle::Open(Files().root / ("game" + std::to_string(b) + ".bundle"));
    const std::string path = "Assets/Game49/Item39.txt";
    for (auto _ : state) {
        Platform::EngineObject* found = nullptr;
        // The first non-null answer ends the search. Folder names carry the archive's number, so
        // no other bundle has a Game49 path.
        for (Platform::ContentBundle* bundle : Platform::ContentBundle::LoadedBundles())
            if ((found = bundle->Load<Platform::TextAsset>(path)) != nullptr) break;
        benchmark::DoNotOptimize(found);
    }
    Platform::Engine::Reset();
}
BENCHMARK(BM_LoadAssetOver50Bundles);

}  // namespace
