// The app's executable. By default it walks the headless run (HeadlessRun) from start-up to the
// open main menu and exits 0 when every checkpoint passed, 1 naming the first missed. With
// --frames N (or --scene PATH) it instead loads the scene, runs N frames and reports what
// happened. It never needs a display, network or audio device. With --data DIR it keeps what must
// survive launches under DIR ("persistent" and "preferences"); without, a temporary folder.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "app/shell/AppModule.h"
#include "app/shell/run/HeadlessRun.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "foundation/components/ComponentsModule.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace {

struct Options {
    std::filesystem::path content = "content";
    std::filesystem::path data;  // empty: nothing is kept after the run
    std::string scene = "Scenes/Start";
    int frames = 120;
    bool bounded = false;  // --frames or --scene: the plain bounded run
    Parlorama::ParloramaStarter::RecognizerKind recognizer = Parlorama::ParloramaStarter::RecognizerKind::Emulator;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            options.content = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
            options.bounded = true;
        } else if (arg == "--data" && i + 1 < argc) {
            options.data = argv[++i];
        } else if (arg == "--scene" && i + 1 < argc) {
            options.scene = argv[++i];
            options.bounded = true;
        } else if (arg == "--recognizer" && i + 1 < argc &&
                   Parlorama::ParloramaStarter::TryParseRecognizer(argv[i + 1], options.recognizer)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: parlorama [--content DIR] [--data DIR] [--scene PATH] [--frames N] [--recognizer emulator|cloud]\n");
            std::exit(2);
        }
    }
    if (options.frames < 0) options.frames = 0;
    return options;
}

// Registers every library's module in load order, then reports the totals.
void RegisterModules() {
    Kestrel::RegisterFoundationModules();
    Kestrel::RegisterComponentsModule();
    Corvane::RegisterFrameworkModules();
    Parlorama::RegisterAppModules();
    std::size_t types = 0;
    for (const Platform::Module* module : Platform::Modules()) types += module->Types().size();
    std::printf("parlorama: %zu modules, %zu types registered\n", Platform::Modules().size(), types);
}

// Without --data the run's files (caches, downloaded texts) go to a temporary folder, removed
// when the run ends.
class RunFolder {
public:
    RunFolder() = default;
    explicit RunFolder(std::filesystem::path path) : path_(std::move(path)) {}
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    RunFolder(RunFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    RunFolder& operator=(RunFolder&&) = delete;
    ~RunFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

// The app's folders: its content, and under the data folder what survives launches.
RunFolder OpenStorage(const Options& options) {
    Platform::AppPaths::SetDataPath(options.content);
    if (options.data.empty()) {
        const std::filesystem::path run =
            std::filesystem::temp_directory_path() / ("parlorama-run-" + std::to_string(getpid()));
        Platform::Files::CreateFolders(run);
        Platform::AppPaths::SetPersistentDataPath(run);
        return RunFolder(run);
    }
    const std::filesystem::path persistent = options.data / "persistent";
    const std::filesystem::path preferences = options.data / "preferences";
    Platform::Files::CreateFolders(persistent);
    Platform::Files::CreateFolders(preferences);
    Platform::AppPaths::SetPersistentDataPath(persistent);
    Platform::AppPaths::SetPreferencesPath(preferences);
    Platform::Preferences::Open(preferences);
    std::printf("parlorama: data kept in %s\n", options.data.string().c_str());
    return {};
}

// A node with its components, then its children indented below it.
void PrintNode(const Platform::SceneNode& node, int depth) {
    std::string components;
    for (int i = 0; i < node.componentCount(); ++i) {
        if (i > 0) components += ", ";
        components += node.GetComponentAtIndex(i).GetType().FullName();
    }
    std::printf("parlorama:   %*s%s: %s\n", depth * 2, "", node.name().c_str(), components.c_str());
    for (int i = 0; i < node.transform().childCount(); ++i) PrintNode(node.transform().GetChild(i).sceneNode(), depth + 1);
}

// Loads the start scene from the content and prints what it holds.
bool LoadStartScene(const std::string& path) {
    if (path.empty()) return true;
    Platform::Scene scene;
    try {
        scene = Platform::SceneManager::LoadScene(path);
    } catch (const Platform::Exception& error) {
        std::fprintf(stderr, "parlorama: %s\n", error.Message().c_str());
        return false;
    }
    std::printf("parlorama: scene %s (%s), %d roots\n", scene.name().c_str(), scene.path().c_str(), scene.rootCount());
    for (const Platform::SceneNode* root : scene.GetRootSceneNodes()) PrintNode(*root, 0);
    return true;
}

// The sound player the starter cloned, with its mixer's groups.
void PrintSoundPlayer() {
    if (!Kestrel::Sound::SoundPlayer::IsInstantiated()) {
        std::printf("parlorama: no sound player; no sound plays\n");
        return;
    }
    std::string groups;
    if (const Platform::AudioMixer* mixer = Kestrel::Sound::SoundPlayer::Instance().AudioMixer()) {
        for (const Platform::AudioMixerGroup* group : mixer->groups()) {
            if (!groups.empty()) groups += ", ";
            groups += group->path();
        }
    }
    std::printf("parlorama: sound player, mixer groups: %s\n", groups.empty() ? "none" : groups.c_str());
}

// The "Permanent" layer's services in registration order, each under the type it was added as.
void PrintPermanentServices() {
    const auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    std::printf("parlorama: \"Permanent\" services (%zu, %s):\n", layer.Services().size(),
                layer.IsInitialized() ? "initialized" : "not initialized");
    int row = 0;
    for (const auto& registration : layer.Services())
        std::printf("parlorama:   %2d %s\n", ++row, registration.Type->FullName().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    RegisterModules();
    const Options options = ParseOptions(argc, argv);
    if (!std::filesystem::is_directory(options.content)) {
        std::fprintf(stderr, "parlorama: content folder %s not found\n", options.content.string().c_str());
        return 1;
    }
    std::printf("parlorama: headless run on %s\n", options.content.string().c_str());
    if (!options.bounded) {
        Parlorama::HeadlessRunOptions run;
        run.Content = options.content;
        run.Data = options.data;
        int status = 1;
        {
            Parlorama::HeadlessRun headless(run);
            status = headless.Run();
        }
        return status;
    }
    std::optional<RunFolder> runFolder;
    try {
        runFolder.emplace(OpenStorage(options));
    } catch (const Platform::Exception& error) {
        std::fprintf(stderr, "parlorama: %s\n", error.Message().c_str());
        return 1;
    }
    const int resources = Platform::Resources::RegisterContentFolder(options.content);
    std::printf("parlorama: %d content resources and scenes\n", resources);
    Parlorama::ParloramaStarter::SetRecognizer(options.recognizer);
    if (!LoadStartScene(options.scene)) return 1;

    // Free pooled components wait under a root that survives scene loads.
    Kestrel::Pooling::StaticPool::Initialize();

    constexpr float kFrame = 1.0f / 60.0f;
    Platform::Engine::RunFrames(options.frames, kFrame);

    std::printf("parlorama: ran %d frames, %.2f s of game time at %d frames per second\n", options.frames,
                static_cast<double>(Platform::Time::time()), Platform::Application::targetFrameRate());
    PrintSoundPlayer();
    PrintPermanentServices();
    int status = 0;
    try {
        Platform::Preferences::Save();
    } catch (const Platform::Exception& error) {
        std::fprintf(stderr, "parlorama: %s\n", error.Message().c_str());
        status = 1;
    }
    // The services and engine objects go while the engine's own registries still exist: left to
    // the exit handlers, a bundle handler would unload into an already destroyed bundle list.
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
    return status;
}
