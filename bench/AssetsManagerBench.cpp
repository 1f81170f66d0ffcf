// The bundle manager's side: reading a manifest of 2,000 items, and LoadAsset over the 50 loaded
// bundles of a bundle cache, where only the last holds the asset.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/FoundationEngineModule.h"
#include "framework/services/files/AssetBundleFileHandler.h"
#include "framework/services/files/RemoteBundleStorage.h"
#include "framework/ui/bundles/AssetBundleJsonManifest.h"
#include "platform/bundles/Tar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextAsset.h"

namespace {

namespace fs = std::filesystem;

// The items differ only in their names, bundle-0 to bundle-1999. Each has one dependency, on the
// same general bundle, so the reader builds 2,000 items and 2,000 dependencies.
std::string ManifestOf2000Items() {
    std::string text = R"({"Items": [)";
    for (int i = 0; i < 2000; ++i) {
        if (i > 0) text += ",";
        text += R"({"Description": {"Name": "bundle-)" + std::to_string(i) +
                R"(", "Hash128": "0123456789abcdef0123456789abcdef"}, "Dependencies": [{"Name": "general", "Hash128": "fedcba9876543210fedcba9876543210"}], "MD5": "AAECAwQFBgcICQoLDA0ODw=="})";
    }
    return text + "]}";
}

void BM_ReadManifestOf2000Items(benchmark::State& state) {
    const std::string text = ManifestOf2000Items();
    for (auto _ : state) {
        const auto manifest = Corvane::UI::AssetBundleJsonManifest::Read(text);
        benchmark::DoNotOptimize(manifest.Items.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadManifestOf2000Items)->Unit(benchmark::kMillisecond);

// Writes 50 archives of 40 text assets each, loads them through the storage and then times only
// the lookup of one asset by its path.
void BM_StorageLoadAssetOver50Bundles(benchmark::State& state) {
    Kestrel::RegisterFoundationModules();
    Platform::Engine::Reset();
    // mkdtemp replaces the six X characters in place, so the path must be a writable string ending
    // in them. Afterwards pattern holds the name of the folder created.
    std::string pattern = (fs::temp_directory_path() / "parlorama-bench-assets-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    const fs::path root = pattern;
    {
        // The block ends the storage and the handlers before the engine is reset and their folder
        // is deleted.
        Corvane::Services::RemoteBundleStorage storage(root / "cache");
        // Shares ownership of every handler, so all 50 stay alive through the timed loop.
        std::vector<std::shared_ptr<Corvane::Services::AssetBundleFileHandler>> handlers;
        for (int b = 0; b < 50; ++b) {
            std::vector<Platform::Tar::File> files;
            for (int i = 0; i < 40; ++i)
                files.emplace_back("Assets/Game" + std::to_string(b) + "/Item" + std::to_string(i) + ".txt", "item");
            const fs::path file = root / ("game" + std::to_string(b) + ".bundle");
            // The stream is a temporary, closed at the end of this statement, so the archive is
            // complete on disk before the handler is started on it.
            std::ofstream(file, std::ios::binary) << Platform::Tar::Write(files);
            auto handler = storage.GetFile<Corvane::Services::AssetBundleFileHandler>("file://" + file.string());
            handler->Start(nullptr);
            handlers.push_back(handler);
        }
        // Gives the started handlers frames in which to finish loading. The check after it stops
        // the benchmark with an exception rather than timing lookups in a bundle that is not
        // ready.
        for (int frame = 0; frame < 3; ++frame) Platform::Engine::RunFrame(0.02f);
        if (!handlers.back()->IsReady()) throw std::runtime_error("bundles not loaded");
        // Bundles and items count from zero, so Game49/Item39 is the last item of the last archive
        // written.
        for (auto _ : state) benchmark::DoNotOptimize(storage.LoadAsset<Platform::TextAsset>("Assets/Game49/Item39.txt"));
    }
    Platform::Engine::Reset();
    fs::remove_all(root);
}
BENCHMARK(BM_StorageLoadAssetOver50Bundles);

}  // namespace
