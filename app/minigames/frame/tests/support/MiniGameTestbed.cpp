/*
 * Builds a running app for a mini-game test out of bundles on disk, a fake server and the real
 * service container. Ship, ShipFolder and ListUnreachable only collect names and files; Start
 * turns these lists into two manifests, starts the app, waits for the manifest check and then
 * fills the "Data" layer. The order is therefore fixed: content first, then Start, then games,
 * input and records. Input helpers advance frames themselves, and the record helpers read the log
 * or look services up in the container.
 */
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/recognition/RecognitionEmulatorScript.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/MainCamera.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/bundles/Tar.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/testing/FakeHttpService.h"

namespace Parlorama::Testing {

namespace {

using Kestrel::Service::ServiceContainer;

// ManifestPath repeats the path part of UpdateUrl, because the backend's routes are given as paths
// without a host. Change the folder in both or the routes no longer lie under the address that
// Start hands out.
constexpr std::string_view UpdateUrl = "https://cdn.test/bundles/1.0.0/Android/";
constexpr std::string_view ManifestPath = "/bundles/1.0.0/Android/Android.manifest.json";

// Has no behaviour of its own; Start needs some component on a scene node to run the manifest
// routine.
struct TestbedRoutineHost : Platform::ComponentT<TestbedRoutineHost> {};

// Joins name and hash pairs into the manifest's JSON. The single pair "general", "h1" gives
// {"Items": [{"Description": {"Name": "general", "Hash128": "h1"}}]}, and an empty list gives
// {"Items": []}. The texts are inserted without escaping, so names must not hold quotes or
// backslashes.
std::string Manifest(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string text = R"({"Items": [)";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += std::string(i ? ", " : "") + R"({"Description": {"Name": ")" + items[i].first + R"(", "Hash128": ")" +
                items[i].second + R"("}})";
    return text + "]}";
}

}  // namespace

MiniGameTestbed::MiniGameTestbed() { _app.SetRandomSeed(Seed); }

MiniGameTestbed::~MiniGameTestbed() = default;

// The bundle file is written at once, but the name reaches the manifests only when Start writes
// them, so a bundle shipped after Start is not listed. Each call appends an entry without looking
// for an earlier one of the same name.
void MiniGameTestbed::Ship(const std::string& name, const std::vector<BundleFile>& files) {
    std::vector<Platform::Tar::File> entries;
    entries.reserve(files.size());
    for (const BundleFile& file : files) entries.emplace_back(file.path, file.text);
    Platform::Files::WriteText(_app.DataFolder() / "streaming-assets" / (name + ".bundle"), Platform::Tar::Write(entries));
    // The hash is a running number and not computed from the content: the first bundle gets "h1",
    // the second "h2".
    _shipped.emplace_back(name, "h" + std::to_string(_shipped.size() + 1));
}

void MiniGameTestbed::ShipFolder(const std::string& name, const std::filesystem::path& folder) {
    std::vector<BundleFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            const Platform::Files::Bytes bytes = Platform::Files::ReadBytes(entry.path());
            // generic_string gives forward slashes on every platform, which keeps the paths in the
            // "Assets/Bundle/..." form. Building the string from a byte range keeps zero bytes, so
            // sounds and pictures survive in a field called text.
            files.push_back({std::filesystem::relative(entry.path(), folder).generic_string(), std::string(bytes.begin(), bytes.end())});
        }
    Ship(name, files);
}

void MiniGameTestbed::ListUnreachable(const std::string& name) {
    // No file is written. The "u" prefix keeps these hashes apart from the "h" ones of shipped
    // bundles.
    _unreachable.emplace_back(name, "u" + std::to_string(_unreachable.size() + 1));
}

void MiniGameTestbed::SeedPreference(std::string_view key, std::string value) { _app.SeedPreference(key, std::move(value)); }

// The two manifests differ only by the unreachable bundles. With "general" and "loc-general"
// shipped and "market" unreachable, the embedded manifest lists two names and the server's lists
// three, so "market" is known but cannot be had.
void MiniGameTestbed::WriteManifests() {
    Platform::Files::WriteText(_app.DataFolder() / "streaming-assets" / std::string(Corvane::UI::AssetsManager::EmbeddedManifestName),
                               Manifest(_shipped));
    std::vector<std::pair<std::string, std::string>> listed = _shipped;
    listed.insert(listed.end(), _unreachable.begin(), _unreachable.end());
    // The text is built now and moved into the handler, because the handler is called long after
    // the local list is gone.
    _app.Backend().Route(Platform::HttpMethod::Get, std::string(ManifestPath), [manifest = Manifest(listed)](const Platform::Testing::FakeRequest&) {
        return Platform::Testing::FakeResponse{200, "", {}, manifest};
    });
    // Keeps everything up to and including the last slash, "/bundles/1.0.0/Android/", so "market"
    // is answered at "/bundles/1.0.0/Android/market".
    const std::string_view folder = ManifestPath.substr(0, ManifestPath.rfind('/') + 1);
    for (const auto& [name, hash] : _unreachable)
        _app.Backend().Route(Platform::HttpMethod::Get, std::string(folder) + name, [](const Platform::Testing::FakeRequest&) {
            return Platform::Testing::FakeResponse{500, "", {}, "down"};
        });
}

void MiniGameTestbed::Start(bool initializeData) {
    if (_started) throw std::logic_error("The testbed has started already");
    // Set before any work is done, so a bed whose start threw cannot be started again; a test
    // needs a new one.
    _started = true;
    // The "Data" layer's general description needs both bundles.
    const std::filesystem::path shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets";
    // Looks at the names only. A test that shipped its own "general" keeps it and still gets the
    // sample "loc-general".
    for (const char* name : {"general", "loc-general"})
        if (std::ranges::find(_shipped, std::string(name), &std::pair<std::string, std::string>::first) == _shipped.end())
            ShipFolder(name, shipped / (std::string(name) + ".bundle"));
    // Has to follow the default bundles, which would otherwise be missing from the lists, and
    // precede the app's start, so the embedded manifest and the routes exist before any start-up
    // code can ask for them.
    WriteManifests();
    _app.Start();

    auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    // The bundles' address, as the settings the loading asks for would give it.
    auto settings = std::make_shared<Brindlewick::Core::VersionSettings>();
    // UpdateSettings starts out without a value and must be created before its address is set. The
    // settings are published before the check begins, since the check needs to know where the
    // server is.
    settings->UpdateSettings.emplace();
    settings->UpdateSettings->UpdateURL = std::string(UpdateUrl);
    ServiceContainer::GetService<ParloramaAccount>(ServiceContainer::PermanentLayerId).VersionSettings()->SetValue(settings);
    auto& host = Platform::SceneNode::Create("Testbed").AddComponent<TestbedRoutineHost>();
    // The flag is shared with the callback, which may outlive this function when the wait below
    // gives up and throws; a plain local would then be written after its end.
    auto checked = std::make_shared<bool>(false);
    auto task = assets.GetCheckManifestTask(Corvane::UI::NetworkTaskContext{});
    task->Finished().Add([checked](const auto&) { *checked = true; });
    host.StartRoutine(task->Process());
    // 300 frames of 1/60 s are five seconds of scripted time. The loop stops at the first frame
    // after which the check has reported.
    for (int frame = 0; frame < 300 && !*checked; ++frame) RunFrames(1);
    // A finished check is not enough, because it can end without leaving a manifest. The log is
    // added to the exception, as it is likely to hold the reason.
    if (!*checked || assets.CurrentManifest() == nullptr) {
        std::string lines;
        for (const auto& entry : Log().entries()) lines += "\n" + entry.message;
        throw std::runtime_error("The testbed's manifest check did not finish:" + lines);
    }

    auto& data = ServiceContainer::DataServices();
    // In the order loading adds them.
    data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
    data.Add<GameCountersProvider>(std::make_shared<GameCountersProvider>());
    data.Add<::Parlorama::PlayerModel>(std::make_shared<::Parlorama::PlayerModel>());
    data.Add<MiniGamesPlayHistoryModel>(std::make_shared<MiniGamesPlayHistoryModel>());
    data.Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
    data.Add<::Parlorama::WordStatisticProvider>(std::make_shared<::Parlorama::WordStatisticProvider>());
    data.Add<::Parlorama::RecognitionAvailabilityService>(std::make_shared<::Parlorama::RecognitionAvailabilityService>());
    // Passing false leaves a gap in which a test can change or add to the filled layer before its
    // services are initialized.
    if (initializeData) InitializeData();
}

void MiniGameTestbed::InitializeData() { ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId); }

void MiniGameTestbed::Attach(MiniGameController& game) {
    // StartGame calls this before it initializes the layer, so an Exit raised during
    // initialization is counted too. The handler holds this bed's address, so the bed must outlive
    // the game. The count runs on over several games and is not reset by StopGame.
    game.Exit.Add([this] { ++_exits; });
}

void MiniGameTestbed::AddProxy(Kestrel::Service::ServiceContainerLayer& layer) {
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
}

void MiniGameTestbed::StopGame() {
    // Only the id of the latest game's layer is kept. An empty id means no game is running, which
    // makes a second call, or a call without a game, do nothing.
    if (_gameLayer.empty()) return;
    ServiceContainer::Dispose(_gameLayer);
    _gameLayer.clear();
}

Platform::Ref<MiniGameHeaderDescription> MiniGameTestbed::Header(const std::string& miniGameName,
                                                                 std::vector<std::string> bundleNames) {
    auto& header = Platform::DataAsset::Create<MiniGameHeaderDescription>();
    header.SetName(miniGameName + "Header");
    header.MiniGameName = miniGameName;
    header.BundleNames = std::move(bundleNames);
    return Platform::Ref<MiniGameHeaderDescription>(&header);
}

void MiniGameTestbed::RunFrames(int count) { _app.RunFrames(count); }

void MiniGameTestbed::RunSeconds(float seconds) { _app.RunSeconds(seconds); }

std::vector<std::string> MiniGameTestbed::Results() {
    // Must match the player model's log line exactly and from its start. What follows is returned
    // as text: "[PlayerModel] Try add experience 5" gives "5". If that wording changes, the list
    // comes back empty.
    constexpr std::string_view prefix = "[PlayerModel] Try add experience ";
    std::vector<std::string> results;
    for (const auto& entry : _app.Log().entries())
        if (entry.message.starts_with(prefix)) results.push_back(entry.message.substr(prefix.size()));
    return results;
}

// Needs a started bed, since the recognizer comes from the "Permanent" layer. Answers {Wrong,
// Silent} with the default otherwise give one wrong turn, one timeout and right answers from then
// on, each with the same delay.
void MiniGameTestbed::ScriptAnswers(const std::vector<Answer>& answers, Answer otherwise, float delaySeconds) {
    const auto turn = [delaySeconds](Answer answer) {
        RecognitionEmulatorTurn t;
        t.DelaySeconds = delaySeconds;
        switch (answer) {
            case Answer::Right: t.Action = RecognitionEmulatorAction::Answer; break;
            case Answer::Wrong: t.Action = RecognitionEmulatorAction::Wrong; break;
            case Answer::Silent: t.Action = RecognitionEmulatorAction::Timeout; break;
            case Answer::NetworkError: t.Action = RecognitionEmulatorAction::NetworkError; break;
        }
        return t;
    };
    auto& script = Platform::DataAsset::Create<RecognitionEmulatorScript>();
    for (Answer answer : answers) script.Turns.push_back(turn(answer));
    script.Default = turn(otherwise);
    // A pointer cast gives null for another kind of recognizer, so the check below can fail with a
    // clear message.
    auto* emulator = dynamic_cast<RecognitionManagerEmulator*>(
        &ServiceContainer::GetService<IRecognitionManager>(ServiceContainer::PermanentLayerId));
    if (emulator == nullptr) throw std::logic_error("The testbed's recognizer is not the emulator");
    emulator->SetScript(&script);
}

// Press and release fall in separate frames, so code that polls input sees the finger down for a
// frame. A tap takes two frames.
void MiniGameTestbed::Tap(Platform::Vector2 screenPosition) {
    Platform::InputDriver::Press(0, screenPosition);
    RunFrames(1);
    Platform::InputDriver::Release(0, screenPosition);
    RunFrames(1);
}

void MiniGameTestbed::Drag(Platform::Vector2 from, Platform::Vector2 to, int steps) {
    Platform::InputDriver::Press(0, from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Counting starts at 1 because the press already stands at from, and the last step has a
        // factor of exactly 1, so the finger arrives at to before it lifts. From x 0 to 100 in 10
        // steps it visits 10, 20 and so on to 100, in 12 frames with press and release.
        Platform::InputDriver::Move(0, Platform::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        RunFrames(1);
    }
    Platform::InputDriver::Release(0, to);
    RunFrames(1);
}

Platform::Vector2 MiniGameTestbed::ScreenOf(Platform::Vector3 worldPoint) {
    const Platform::Vector3 screen =
        ServiceContainer::GetService<MainCamera>(ServiceContainer::PermanentLayerId).WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

int MiniGameTestbed::Counter(const std::string& game, const std::string& counter) const {
    return GameCounters().GetCounterValue(game, counter);
}

int MiniGameTestbed::WordStatistic(const std::string& wordTid, WordStatisticParameterName parameter) const {
    return WordStatistics().GetParameter(wordTid, parameter);
}

// This one lives in the "Permanent" layer, while the accessors below read the "Data" layer; both
// are there once Start has run.
DebugMenuController& MiniGameTestbed::DebugMenu() const {
    return ServiceContainer::GetService<DebugMenuController>(ServiceContainer::PermanentLayerId);
}
::Parlorama::WordStatisticProvider& MiniGameTestbed::WordStatistics() const {
    return ServiceContainer::GetService<::Parlorama::WordStatisticProvider>(ServiceContainer::DataLayerId);
}
GameCountersProvider& MiniGameTestbed::GameCounters() const {
    return ServiceContainer::GetService<GameCountersProvider>(ServiceContainer::DataLayerId);
}
::Parlorama::PlayerModel& MiniGameTestbed::Player() const {
    return ServiceContainer::GetService<::Parlorama::PlayerModel>(ServiceContainer::DataLayerId);
}
::Parlorama::RecognitionAvailabilityService& MiniGameTestbed::Availability() const {
    return ServiceContainer::GetService<::Parlorama::RecognitionAvailabilityService>(ServiceContainer::DataLayerId);
}

}  // namespace Parlorama::Testing
