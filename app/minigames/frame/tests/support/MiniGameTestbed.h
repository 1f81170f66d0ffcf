#pragma once
// What every mini-game's tests run on: the app's test start-up (TestApp: preferences in a
// temporary folder, the fake backend, a scripted clock) with its "Permanent" layer, the asset
// manager's manifests checked, and the "Data" layer the games use (game counters, word
// statistics, player model, speech availability), a seeded random and 1/60 s frames. Bundles
// are shipped from files given in code or from a content folder; the bundle server's current
// manifest lists them too. A game starts as its app state starts it:
// the controller made with its header, Exit subscribed, the controller and the game's extra
// services added to the game's layer, the layer initialized; Exit is counted.
//
//   MiniGameTestbed bed;
//   bed.Ship("bathroom", {{"Assets/Bundle/Bathroom/Description.asset", "..."}});
//   bed.Start();
//   auto& game = bed.StartGame<BathroomController>("BathroomLayer", header, &MiniGameTestbed::AddProxy);
//   bed.RunSeconds(2);
//   EXPECT_EQ(bed.ExitCount(), 1);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/minigames/frame/MiniGameController.h"
#include "foundation/core/services/IService.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "app/testing/TestApp.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {
class DebugMenuController;
class GameCountersProvider;
}  // namespace Parlorama

namespace Parlorama::Testing {

class MiniGameTestbed {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int Seed = 12345;

    // One file of a bundle: its asset path ("Assets/Bundle/...") and its text.
    struct BundleFile {
        std::string path;
        std::string text;
    };

    MiniGameTestbed();
    ~MiniGameTestbed();
    MiniGameTestbed(const MiniGameTestbed&) = delete;
    MiniGameTestbed& operator=(const MiniGameTestbed&) = delete;

    // ---- Before Start ---------------------------------------------------------------------------
    // A shipped bundle listed in both manifests.
    void Ship(const std::string& name, const std::vector<BundleFile>& files);
    // A shipped bundle made of every file under folder (asset paths relative to it).
    void ShipFolder(const std::string& name, const std::filesystem::path& folder);
    // A bundle only the server's manifest lists, whose every download the server answers with 500.
    void ListUnreachable(const std::string& name);
    void SeedPreference(std::string_view key, std::string value);

    // Fills both layers, checks the manifests and initializes the layers. Ships the app's sample
    // "general" and "loc-general" unless a test shipped its own. Without initializeData the
    // "Data" layer is filled but not initialized until InitializeData.
    void Start(bool initializeData = true);
    void InitializeData();

    // ---- Games ----------------------------------------------------------------------------------
    // As the game's app state: the controller with its header, Exit counted, then the extra
    // services, all in the game's layer, which is then initialized.
    // addExtras registers the game's extra services in its layer, after the controller.
    template <class Game>
    Game& StartGame(const std::string& layerId, Platform::Ref<MiniGameHeaderDescription> header,
                    const std::function<void(Kestrel::Service::ServiceContainerLayer&)>& addExtras = {}) {
        auto game = std::make_shared<Game>(std::move(header));
        Attach(*game);
        Kestrel::Service::ServiceContainer::Add<Game>(layerId, game);
        if (addExtras) addExtras(Kestrel::Service::ServiceContainer::GetLayerSafe(layerId));
        _gameLayer = layerId;
        Kestrel::Service::ServiceContainer::InitializeLayer(layerId);
        return *game;
    }
    // Registers a new engine-event proxy in a game's layer (the extras of most games).
    static void AddProxy(Kestrel::Service::ServiceContainerLayer& layer);
    // As the app state after its fade: the game's layer disposed.
    void StopGame();

    // A header made in code (its bundles as given).
    static Platform::Ref<MiniGameHeaderDescription> Header(const std::string& miniGameName,
                                                           std::vector<std::string> bundleNames = {});

    // ---- Running ------------------------------------------------------------------------------
    void RunFrames(int count);
    void RunSeconds(float seconds);

    // ---- The child's hands (the first finger, one frame per step) ------------------------------
    void Tap(Platform::Vector2 screenPosition);
    // From one screen point to another in `steps` moves.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 10);
    // The screen point of a world point through the UI root's camera.
    static Platform::Vector2 ScreenOf(Platform::Vector3 worldPoint);

    // The child's voice, one answer per recording in order, then `otherwise` (through the
    // recognition emulator's script; the testbed's start-up uses the emulator).
    enum class Answer { Right, Wrong, Silent, NetworkError };
    void ScriptAnswers(const std::vector<Answer>& answers, Answer otherwise = Answer::Right, float delaySeconds = 1.0f);

    // ---- Records --------------------------------------------------------------------------------
    int ExitCount() const noexcept { return _exits; }
    // The experience of each result handed to the player model, in order (its "Try add
    // experience" lines).
    std::vector<std::string> Results();
    int Counter(const std::string& game, const std::string& counter) const;
    int WordStatistic(const std::string& wordTid, WordStatisticParameterName parameter) const;
    Platform::RecordingLogSink& Log() noexcept { return _app.Log(); }
    // The log lines holding text.
    int Lines(std::string_view text) const { return _app.Lines(text); }
    TestApp& App() noexcept { return _app; }

    DebugMenuController& DebugMenu() const;
    ::Parlorama::WordStatisticProvider& WordStatistics() const;
    GameCountersProvider& GameCounters() const;
    ::Parlorama::PlayerModel& Player() const;
    ::Parlorama::RecognitionAvailabilityService& Availability() const;

private:
    void Attach(MiniGameController& game);
    void WriteManifests();

    TestApp _app;
    std::vector<std::pair<std::string, std::string>> _shipped;  // name, hash
    std::vector<std::pair<std::string, std::string>> _unreachable;  // name, hash
    std::string _gameLayer;
    int _exits = 0;
    bool _started = false;
};

}  // namespace Parlorama::Testing
