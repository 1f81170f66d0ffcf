// Content files: loading 1,000 templates of 20 nodes each from their files, and copying one
// template 500 times.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "foundation/engine/FoundationEngineModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"

namespace {

namespace fs = std::filesystem;

// Generates JSON templates, writes them to a temporary content folder and measures the engine
// reading or copying them. The folder is a static built on the first call to Content(), which both
// benchmarks make before their loops, so file writing stays out of the times. Each iteration
// begins with Restart while the clock is stopped, so that earlier loads and copies do not carry
// over.
constexpr int kTemplates = 1000;

// 20 nodes: a root whose text effect refers to a label below it, six rows of two labelled
// cells, and a footer.
std::string TemplateText(int index) {
    // One root, six rows, twelve cells and one footer make up the 20 nodes.
    std::string rows;
    for (int row = 0; row < 6; ++row) {
        // JSON allows no trailing comma, so the separator goes before every element but the first.
        if (row > 0) rows += ',';
        // The raw literal stops inside the JSON quotes so that the number completes the name: row
        // 2 becomes "Row2" with y at 2.
        rows += R"({"name": "Row)" + std::to_string(row) + R"(", "transform": {"position": {"y": )" + std::to_string(row) +
                R"(}}, "children": [)";
        for (int cell = 0; cell < 2; ++cell) {
            if (cell > 0) rows += ',';
            // The cell number gives both the name and the x position, while the text carries the
            // template's index, so no two files are alike.
            rows += R"({"name": "Cell)" + std::to_string(cell) + R"(", "transform": {"position": {"x": )" +
                    std::to_string(cell) + R"(}, "rotation": {"z": 15}}, "components": [{"type": "Platform.TextMesh", "fields": {"text": "cell )" +
                    std::to_string(index) + R"(", "color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "fontSize": 24, "anchor": "MiddleCenter"}}]})";
        }
        rows += "]}";
    }
    // Row5/Cell1 is the last cell the loops produce. Lowering either loop count would leave this
    // reference naming a node that does not exist.
    return R"({"name": "Board", "components": [{"type": "Vask.FlyUpTextComponent", "fields": {"_distance": 1.5, "_duration": 0.8,
        "_text": {"component": {"node": "Row5/Cell1", "type": "Platform.TextMesh"}}}}],
        "children": [)" +
           rows + R"(, {"name": "Footer"}]})";
}

// The templates written once into a temporary content folder, removed at exit.
struct Folder {
    fs::path root;
    Folder() {
        Kestrel::RegisterFoundationModules();
        std::string pattern = (fs::temp_directory_path() / "parlorama-bench-content-XXXXXX").string();
        // The X characters are overwritten in place with a unique suffix. A failure throws before
        // any template is written.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
        fs::create_directories(root / "Resources" / "Boards");
        // Board7.template.json under Resources/Boards is later loaded as "Boards/Board7", without
        // the Resources folder or the extension, so names here and in the benchmarks must change
        // together.
        for (int i = 0; i < kTemplates; ++i)
            std::ofstream(root / "Resources" / "Boards" / ("Board" + std::to_string(i) + ".template.json")) << TemplateText(i);
    }
    ~Folder() { fs::remove_all(root); }
};

const Folder& Content() {
    static const Folder folder;
    return folder;
}

// A fresh engine with the folder registered, nothing loaded yet.
void Restart(const Folder& folder) {
    Platform::Engine::Reset();
    Platform::Resources::RegisterContentFolder(folder.root);
}

void LoadTemplates1000x20(benchmark::State& state) {
    const Folder& folder = Content();
    for (auto _ : state) {
        state.PauseTiming();
        Restart(folder);
        state.ResumeTiming();
        // Building the path string is part of the measured time.
        for (int i = 0; i < kTemplates; ++i)
            benchmark::DoNotOptimize(Platform::Resources::Load<Platform::SceneNode>("Boards/Board" + std::to_string(i)));
    }
    Platform::Engine::Reset();
    state.SetItemsProcessed(state.iterations() * kTemplates);
}
BENCHMARK(LoadTemplates1000x20)->Unit(benchmark::kMillisecond);

void InstantiateTemplate500(benchmark::State& state) {
    const Folder& folder = Content();
    for (auto _ : state) {
        state.PauseTiming();
        Restart(folder);
        // Loading happens before the clock resumes, so the figure covers copying alone. The
        // pointer is dereferenced below, hence the check.
        const Platform::SceneNode* board = Platform::Resources::Load<Platform::SceneNode>("Boards/Board0");
        if (board == nullptr) throw std::runtime_error("the template did not load");
        state.ResumeTiming();
        // The copies are not destroyed between calls, so they pile up until the next Restart.
        for (int i = 0; i < 500; ++i) benchmark::DoNotOptimize(&Platform::EngineObject::Instantiate(*board));
    }
    Platform::Engine::Reset();
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(InstantiateTemplate500)->Unit(benchmark::kMillisecond);

}  // namespace
