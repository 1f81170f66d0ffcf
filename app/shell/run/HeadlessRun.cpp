/*
 * Drives the app frame by frame inside one process and checks that it gets through an ordered list
 * of checkpoints, from start-up through the welcome conversation to a visit of three sample games.
 * Prepare sets up storage, seeded preferences, an offline network, scripted permissions and the
 * emulated recognizer, and must come before the start scene loads. Run then alternates one engine
 * frame with Observe, which gathers states, steps and events into the shared Observations, and
 * tests the next checkpoint against them. The game checkpoints also act: they press and release a
 * simulated finger on icons and back buttons. The destructor releases the service layers and the
 * engine, so the run object has to outlive everything that reports to it.
 */
#include "app/shell/run/HeadlessRun.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "app/minigames/items/market/MarketDescription.h"
#include "app/shell/menu/MainMenuWindowController.h"
#include "app/shell/menu/WelcomeConversationController.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/states/LogoState.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/states/MiniGameState.h"
#include "app/shell/states/games/MiniGameStates.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/device/VersionInfo.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/config/Config.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/kits/ProductAnalyticsKit.h"
#include "platform/net/Http.h"
#include "platform/net/OfflineHttpTransport.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/speech/SpeechLanguageCode.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectConversions.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// Puts ", " between items by testing whether any text is there yet: {"a", "b"} gives "a, b" and an
// empty list gives "".
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

constexpr std::string_view MicrophonePermission = "android.permission.RECORD_AUDIO";
// The message of the window that explains the microphone request.
constexpr std::string_view MicrophoneExplanationTid = "General_MicrophoneNeed";

// The checkpoints search the recorded states for these exact names, so a change here must be made
// there too. A null state fails every cast and falls through to "none".
std::string StateName(IState* state) {
    if (dynamic_cast<LogoState*>(state) != nullptr) return "Parlorama.LogoState";
    if (dynamic_cast<LoadingState*>(state) != nullptr) return "Parlorama.LoadingState";
    if (dynamic_cast<MainMenuState*>(state) != nullptr) return "Parlorama.MainMenuState";
    if (const auto* game = dynamic_cast<MiniGameState*>(state)) return "the state of " + std::string(game->MiniGameLayerId());
    return state != nullptr ? "another state" : "none";
}

// How long a game's back button may show nothing to touch (the cover fading) before the run
// calls it untouchable.
constexpr float BackButtonPatience = 2.0f;

// The first header of the general description's games with the type, or null.
const MiniGameHeaderDescription* HeaderOf(MiniGameType type) {
    // Null as long as the accessor is not registered or has no description yet, so callers must
    // cope with an early call. The header stays owned by the description; the caller gets a plain
    // pointer.
    auto* accessor = ServiceContainer::DataServices().TryGetService<GeneralDescriptionAccessor>();
    const GeneralDescription* general = accessor != nullptr ? accessor->GetGeneralDescription() : nullptr;
    if (general == nullptr) return nullptr;
    for (const auto& header : general->MiniGames)
        if (header && header->MiniGameType() == type) return header.Get();
    return nullptr;
}

// The game's window, once made, with its back button (null when it has none).
struct GameWindow {
    // Null means the window has not been made yet, which the visits read as "keep waiting".
    const Platform::SceneNode* Window = nullptr;
    Platform::Button* Back = nullptr;
};

// Looks up the window by its hierarchy type below the UI informer and takes the first one found.
// It is asked again on each check instead of being kept, because the window appears some time
// after the tap and goes away again with the game.
template <class WindowHierarchy>
GameWindow GameWindowOf() {
    auto* ui = ServiceContainer::PermanentServices().TryGetService<UIController>();
    if (ui == nullptr || ui->Informer() == nullptr) return {};
    for (WindowHierarchy* window : ui->Informer()->sceneNode().template GetComponentsInChildren<WindowHierarchy>(false))
        return {&window->sceneNode(), window->BackButton.Get()};
    return {};
}

// The screen point at the centre of a UI element, through its canvas's camera.
Platform::Vector2 ScreenCentre(const Platform::Transform& element) {
    // The centre of the rectangle is taken, not the transform's own origin, since an element's
    // pivot may lie at an edge or a corner. An element without a rectangle falls back to its
    // origin.
    const auto* rect = dynamic_cast<const Platform::RectTransform*>(&element);
    const Platform::Vector2 local = rect != nullptr ? rect->rect().center() : Platform::Vector2{};
    // The camera comes from the root canvas, because a nested canvas is drawn as a part of its
    // root. Without a canvas the camera stays null and is passed on as such.
    const Platform::Canvas* canvas = Platform::Canvas::Find(element.sceneNode());
    const Platform::Camera* camera = canvas != nullptr ? canvas->rootCanvas().viewCamera() : nullptr;
    return Platform::RectConversions::WorldToScreenPoint(camera, element.TransformPoint(Platform::Vector3(local.x, local.y, 0.0f)));
}

// The node a finger at the point touches first, or null.
const Platform::SceneNode* FirstHit(Platform::Vector2 point) {
    Platform::EventSystem* events = Platform::EventSystem::current();
    if (events == nullptr) return nullptr;
    Platform::PointerEventData pointer(events);
    // The same finger number that the visits press and release with.
    pointer.pointerId = 0;
    pointer.position = point;
    std::vector<Platform::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    // An empty or invalid result counts as touching nothing. Only the front hit matters, as the
    // others lie behind it.
    return hits.empty() || !hits.front().isValid() ? nullptr : hits.front().node.Get();
}

// True when a finger at the point would touch the node (or a node under it) first: the node is
// shown, nothing covers it and the screen's cover has faded.
bool TouchedFirst(const Platform::SceneNode& node, Platform::Vector2 point) {
    // An inactive node is refused at once, before any raycast.
    if (!node.activeInHierarchy()) return false;
    // Climbs from the hit towards the root, because the graphic that takes the touch is often a
    // child of the button. With a label under the button hit first, the second round reaches the
    // button and answers true; a cover in front belongs to another branch, so the climb ends at
    // the root with false.
    for (const Platform::SceneNode* hit = FirstHit(point); hit != nullptr;
         hit = hit->transform().parent() != nullptr ? &hit->transform().parent()->sceneNode() : nullptr)
        if (hit == &node) return true;
    return false;
}

// The path of the node a finger at the point touches first, for a failure's report.
std::string FirstTouched(Platform::Vector2 point) {
    // Built from the hit upwards with each parent put in front: a hit on "Icon" in "Panel" in
    // "Canvas" gives "Canvas/Panel/Icon".
    std::string path;
    for (const Platform::SceneNode* hit = FirstHit(point); hit != nullptr;
         hit = hit->transform().parent() != nullptr ? &hit->transform().parent()->sceneNode() : nullptr)
        path = hit->name() + (path.empty() ? "" : "/" + path);
    // A real path is quoted and the word for no hit is not, so the back step can compare with
    // "nothing" even if a node should have that name.
    return path.empty() ? std::string("nothing") : "\"" + path + "\"";
}

// The concrete type behind a service registration, for the reports. A null service and one that is
// no Platform::Object both give "none".
std::string RowName(const Kestrel::Service::IService* service) {
    if (const auto* object = dynamic_cast<const Platform::Object*>(service)) return object->GetType().FullName();
    return "none";
}

// As the account reads it: the version asset's, else the engine's version text.
std::string ThisBuildsFullVersion() {
    if (const Kestrel::Engine::VersionInfo* info = Kestrel::Engine::VersionInfo::Instance()) return info->FullVersion();
    return Platform::Application::version();
}

// Two decimals at most, in the invariant culture, so that the printed lines do not change with the
// machine's locale: (1, 0.5, 0) prints as "(1, 0.5, 0)".
std::string Vector(Platform::Vector3 v) {
    return Platform::Format(Platform::Culture::Invariant(), "({0:0.##}, {1:0.##}, {2:0.##})", v.x, v.y, v.z);
}

}  // namespace

// A game of the sample menu the run enters and leaves, as the child does: its icon tapped, its
// back button tapped once the game's window is up.
struct HeadlessRun::GameVisit {
    // Names the checkpoint in the printed lines, and stands in for the game's name when its menu
    // item has no header.
    std::string Checkpoint;
    MiniGameType Type = MiniGameType::Unknown;
    // A view and no copy: the text it points to, the state's layer id, must outlive the
    // checkpoint.
    std::string_view Layer;
    // The asset bundle that has to be ready before the game counts as entered.
    std::string Bundle;
    // A function, since the window does not exist yet when the visit is described.
    std::function<GameWindow()> Window;
};

// What the run has heard so far: log lines, sounds, analytics, states, the recognizer's events.
struct HeadlessRun::Observations final : Platform::ILogSink {
    // Every message logged while this is the sink, of any type and in order.
    std::vector<std::string> lines;
    // Changes only: a state that lasts for many frames is entered once, but coming back to it
    // later adds it again.
    std::vector<std::string> states;
    std::vector<std::string> loadingTasks;
    std::vector<std::string> recognizer;
    // The arguments of each recording as they stood when it started; filled by the handler that
    // Run attaches.
    std::vector<StartRecordingArgsPtr> requests;
    // It only grows, so a visit can remember its size and later tell whether an error came in
    // between.
    std::vector<std::string> errors;
    std::vector<std::string> conversationSteps;
    std::vector<std::string> completions;
    // Weak, so that watching a conversation does not keep it alive after the menu has dropped it.
    std::weak_ptr<ConversationController> conversation;
    // These flags latch: once true they stay true, because what they stand for may be gone again
    // by the time a checkpoint asks.
    bool logoViewShown = false;
    bool loadingSubscribed = false;
    bool recognizerSubscribed = false;
    bool volumeWarning = false;
    bool microphoneExplained = false;
    // Game time at which the "menu open" checkpoint first found the menu open; negative means not
    // yet.
    float menuOpenedAt = -1.0f;
    // The three recorders are made together with the run object, before Prepare loads the start
    // scene, so the first sounds, events and animator calls are already caught.
    std::unique_ptr<Platform::AudioLog> audio = std::make_unique<Platform::AudioLog>();
    std::shared_ptr<Platform::RecordingProductAnalyticsKit> analytics = Platform::RecordingProductAnalyticsKit::Install();
    std::unique_ptr<Platform::AnimatorRecording> animators = std::make_unique<Platform::AnimatorRecording>();
    // The sink that was in place before Prepare, put back at the end of Run or, when the run
    // stopped earlier, in the destructor.
    Platform::ILogSink* previous = nullptr;

    void Write(Platform::LogType type, const std::string& message, const Platform::EngineObject*) override {
        lines.push_back(message);
        // Errors stay visible: broken content names itself.
        if (type == Platform::LogType::Error) {
            errors.push_back(message);
            std::fprintf(stderr, "parlorama: %s\n", message.c_str());
        }
    }
    // Steps live in their conversation's description: none once it is gone.
    void StepOf(const ConversationController& runner) {
        // The description is tested first, since the current step must not be asked for without
        // it.
        const IConversationStep* step = runner.Description() != nullptr ? runner.CurrentStep() : nullptr;
        if (step == nullptr) return;
        std::string name = step->Name();
        // Called on each frame, so an unchanged step is skipped: frames showing A, A, B, A are
        // kept as A, B, A.
        if (conversationSteps.empty() || conversationSteps.back() != name) conversationSteps.push_back(std::move(name));
    }
    // A substring search over log lines alone; analytics calls are looked up with Events instead.
    bool Heard(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    bool Played(std::string_view clip) const {
        // An entry that records a stop names its clip as well, and must not count as the clip
        // having played.
        for (const auto& entry : audio->entries())
            if (entry.event != Platform::AudioLogEvent::Stop && entry.clip == clip) return true;
        return false;
    }
    // Whether an animator's "Talk" was set true and then false.
    bool TalkedThenStopped() const {
        bool talked = false;
        // Order matters: "Talk" set to 1 and then 0 gives true, while 0 and then 1 gives false,
        // because the first 0 comes before any talking.
        for (const Platform::AnimatorCall& call : animators->calls()) {
            if (call.kind != Platform::AnimatorCallKind::SetBool || call.name != "Talk") continue;
            if (call.value != 0.0) talked = true;
            else if (talked) return true;
        }
        return false;
    }
    // The recorded analytics calls, as text and in order, that contain the name. The match is a
    // substring one, so parameters in the text can be matched too.
    std::vector<std::string> Events(std::string_view name) const {
        std::vector<std::string> found;
        for (const std::string& call : analytics->CallTexts())
            if (call.find(name) != std::string::npos) found.push_back(call);
        return found;
    }
};

// Options without a printer get one that writes to standard output, so Say can call it without a
// test.
HeadlessRun::HeadlessRun(HeadlessRunOptions options) : _options(std::move(options)), _seen(std::make_unique<Observations>()) {
    if (!_options.Print) _options.Print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
}

HeadlessRun::~HeadlessRun() {
    // What the services log as they go stays the run's.
    Platform::ILogSink* const previous = Platform::Debug::SetSink(_seen.get());
    // The newer layers' services use the older ones' as they go: released first, in order.
    for (const std::string_view layer : {MainMenuState::MainMenuLayerId, ServiceContainer::DataLayerId}) {
        // A layer that was never made, or has already gone, makes GetLayer throw. That is normal
        // after a run that stopped early, so it is passed over in silence.
        try {
            ServiceContainer::GetLayer(layer);
        } catch (const std::exception&) {
            continue;
        }
        // A failed release is reported and the next layer still gets its turn. An exception that
        // left the destructor would end the process.
        try {
            ServiceContainer::Dispose(layer);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "parlorama: the layer %s did not dispose: %s\n", std::string(layer).c_str(), error.what());
        }
    }
    // Comes after the two newer layers, whose services may still use the permanent ones while they
    // go.
    ServiceContainer::Reset();
    Platform::Engine::Reset();
    // Two cases: after a full Run the sink found on entry is the one to restore; when Prepare
    // failed after installing this run's sink, the one found is this run's own, and the one
    // remembered in Prepare goes back. Either way no pointer to the Observations about to be
    // destroyed is left behind.
    Platform::Debug::SetSink(previous == _seen.get() ? _seen->previous : previous);
    // Set only when Prepare made up the folder itself, so a data folder given in the options is
    // never deleted here.
    if (!_temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_temporary, ignored);
    }
}

void HeadlessRun::Say(const std::string& line) const { _options.Print(line); }

const std::vector<std::string>& HeadlessRun::Errors() const noexcept { return _seen->errors; }
const std::vector<std::string>& HeadlessRun::ConversationSteps() const noexcept { return _seen->conversationSteps; }
const std::vector<std::string>& HeadlessRun::ConversationCompletions() const noexcept { return _seen->completions; }

// Counts log lines and analytics calls together. A line that holds the text twice still counts
// once.
int HeadlessRun::Heard(std::string_view text) const {
    int count = 0;
    for (const auto& line : _seen->lines) count += line.find(text) != std::string::npos;
    for (const std::string& call : _seen->analytics->CallTexts()) count += call.find(text) != std::string::npos;
    return count;
}

// Reads the seed that ships with the content and turns it into preference keys and values. A file
// that parses to something other than an object throws, which Run reports as a run that could not
// start.
std::vector<std::pair<std::string, std::string>> HeadlessRun::SeedPreferences(const std::filesystem::path& content) {
    const std::filesystem::path file = content / "seed" / "preferences.json";
    std::string text = Platform::Files::ReadText(file);
    const std::string absolute = std::filesystem::absolute(content).lexically_normal().generic_string();
    // Trailing slashes go, so that "{content}/x" with the folder "/data/content/" becomes
    // "/data/content/x" without a double slash. A lone "/" is left as it is.
    std::string folder = absolute;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The 9 is the length of "{content}". The search goes on behind the inserted folder, so the
    // inserted text is never scanned again and the loop ends even if the path itself holds the
    // marker.
    for (std::size_t at = text.find("{content}"); at != std::string::npos; at = text.find("{content}", at + folder.size()))
        text.replace(at, 9, folder);
    const Platform::Json::Value seed = Platform::Json::Parse(text);
    if (!seed.is_object()) throw Platform::FormatException(file.string() + ": the seed is no object");
    std::vector<std::pair<std::string, std::string>> values;
    // Each value is stored as JSON text, not as its bare content: the string English is written
    // with its quotes, the same form that the version gets from Serialize in Prepare.
    for (auto it = seed.begin(); it != seed.end(); ++it) values.emplace_back(it.key(), Platform::Json::Write(it.value()));
    return values;
}

// Sets up everything the start scene reads and then loads that scene. False means the scene threw
// a platform exception; other exceptions pass on to Run, which ends with the same exit code.
bool HeadlessRun::Prepare() {
    std::filesystem::path data = _options.Data;
    if (data.empty()) {
        // The process id keeps runs at the same time apart. A folder left by an earlier process
        // with the same id is removed first, or its stored preferences would pass for a kept
        // folder.
        data = std::filesystem::temp_directory_path() / ("parlorama-run-" + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        _temporary = data;
    }
    const std::filesystem::path persistent = data / "persistent";
    const std::filesystem::path preferences = data / "preferences";
    Platform::Files::CreateFolders(persistent);
    Platform::Files::CreateFolders(preferences);
    // The paths have to be set before the preferences are opened and before any content is read.
    Platform::AppPaths::SetDataPath(_options.Content);
    Platform::AppPaths::SetPersistentDataPath(persistent);
    Platform::AppPaths::SetPreferencesPath(preferences);
    Platform::Preferences::Open(preferences);
    // A fresh folder gets the seed; a kept one keeps what earlier runs stored.
    const bool fresh = !Platform::Preferences::HasKey("Account.VersionSettingsV5");
    if (fresh)
        for (const auto& [key, value] : SeedPreferences(_options.Content)) Platform::Preferences::SetString(key, value);
    // Registered before the configuration and the start scene are asked for below.
    Platform::Resources::RegisterContentFolder(_options.Content);
    // The seed is this build's: an absent or other version would make the account drop the
    // seeded settings as a previous version's (and with them the bundle address).
    if (fresh)
        Platform::Preferences::SetString("Account.ApplicationVersion",
                                         Platform::Json::Serialize(std::optional<std::string>(ThisBuildsFullVersion())));
    // Installed before the start scene, so no request of the app goes out to a real network.
    Platform::Http::SetTransport(std::make_shared<Platform::OfflineHttpTransport>());
    // The shipped environment talks to the backend; without a network its loops stay off.
    if (Corvane::Services::Config* config = Corvane::Services::Config::Instance(); config != nullptr && config->EnvConfig() != nullptr)
        config->EnvConfig()->offlineMode = true;
    // Granted beforehand, unlike the microphone, so these two need no scripted answer.
    for (const char* permission : {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"})
        Platform::RuntimePermissions::SetGranted(permission, true);
    // The microphone is asked for by the menu's start queue, and the child allows it.
    Platform::RuntimePermissions::ScriptNextRequest({{std::string(MicrophonePermission), Platform::PermissionAnswer::Grant}});
    Platform::PhoneBridge::SetMusicStreamVolume(15);
    // Run's hook for the requests casts to the emulator; with another recognizer it would record
    // none, and the "welcome" checkpoint would never pass.
    ParloramaStarter::SetRecognizer(ParloramaStarter::RecognizerKind::Emulator);
    // From here on log messages reach the Observations. The scene is loaded afterwards, so errors
    // during loading are kept too.
    _seen->previous = Platform::Debug::SetSink(_seen.get());
    // The caller's last chance to change the setup: paths, preferences, permissions and sink are
    // in place, and nothing of the app has started yet.
    if (_options.BeforeStart) _options.BeforeStart();
    try {
        Platform::SceneManager::LoadScene("Scenes/Start");
    } catch (const Platform::Exception& error) {
        Say("[run] the start scene did not load: " + error.Message());
        return false;
    }
    Kestrel::Pooling::StaticPool::Initialize();
    return true;
}

// Polls the app once after each frame. What lasts less than a frame would be missed that way, so
// tasks, completions and recognizer events come through handlers attached here. Each of those
// captures the Observations by reference, which is why the services have to go before the run
// object does.
void HeadlessRun::Observe() {
    Observations& seen = *_seen;
    auto* machine = ServiceContainer::PermanentServices().TryGetService<IStateMachine>();
    // The state machine appears during start-up; until then there is nothing to look at.
    if (machine == nullptr) return;
    if (IState* current = machine->CurrentState()) {
        const std::string name = StateName(current);
        if (seen.states.empty() || seen.states.back() != name) seen.states.push_back(name);
    }
    if (auto* logo = machine->GetState<LogoState>(); logo != nullptr && logo->View() != nullptr) seen.logoViewShown = true;
    if (auto* loading = machine->GetState<LoadingState>(); loading != nullptr && loading->Queue() && !seen.loadingSubscribed) {
        // The flag is set once for the whole run. Without it each further frame would attach
        // another handler and every task would be listed many times.
        seen.loadingSubscribed = true;
        loading->Queue()->Started().Add([&seen](const Kestrel::Engine::Tasks::ProgressReport& report) {
            if (report) seen.loadingTasks.push_back(report->FullName);
        });
    }
    // The welcome's conversation: its steps each frame, the last one and its result when it completes.
    if (auto* menu = machine->GetState<MainMenuState>(); menu != nullptr && menu->Window() != nullptr && menu->Window()->Welcome() != nullptr)
        if (const std::shared_ptr<ConversationController>& running = menu->Window()->Welcome()->Running()) {
            // Attaches once per conversation. When the watched one is gone, lock gives null, which
            // differs from the new one, so a repeated welcome is watched as well.
            if (running != seen.conversation.lock()) {
                seen.conversation = running;
                // The handler lives inside the conversation it watches, so it holds a weak
                // pointer: a shared one would make the conversation own itself and never be
                // released.
                running->Completed.Add([&seen, watched = seen.conversation](const ConversationCompleteResult& result) {
                    // The last step is taken here, because a step that ends the conversation
                    // within one frame would never be seen by the polling below.
                    if (const auto runner = watched.lock()) seen.StepOf(*runner);
                    // The "completion" checkpoint compares these texts literally: a right answer
                    // reads Completed(true, "Word_Hello").
                    seen.completions.push_back(result.IsSuccess ? "Completed(true, \"" + result.AnswerTid.value_or("") + "\")"
                                                                : std::string("Completed(false)"));
                });
            }
            if (!running->Finished()) seen.StepOf(*running);
        }
    // The recognizer is a permanent service, so one subscription lasts for the whole run.
    if (!seen.recognizerSubscribed)
        if (auto* recognizer = ServiceContainer::PermanentServices().TryGetService<IRecognitionManager>()) {
            seen.recognizerSubscribed = true;
            recognizer->RecordingFinished().Add([&seen] { seen.recognizer.push_back("RecordingFinished"); });
            recognizer->RecognitionStarted().Add([&seen](float length, const std::string& tag) {
                seen.recognizer.push_back(Platform::Format(Platform::Culture::Invariant(), "RecognitionStarted({0}, \"{1}\")", length, tag));
            });
        }
    if (auto* ui = ServiceContainer::PermanentServices().TryGetService<UIController>(); ui != nullptr && ui->Informer() != nullptr)
        for (auto* window : ui->Informer()->sceneNode().GetComponentsInChildren<Corvane::UI::ConfirmWindowInformer>(true)) {
            // A window without its controller has no message to compare yet and is looked at again
            // on the next frame.
            if (!window->Controller()) continue;
            const std::optional<std::string>& message = window->Controller()->ConfirmMessageTid;
            if (message == std::string(MainMenuStarter::CheckDynamicsMessageTid)) seen.volumeWarning = true;
            // The child taps on through the microphone's explanation, once.
            if (!seen.microphoneExplained && message == std::string(MicrophoneExplanationTid) && window->sceneNode().activeInHierarchy()) {
                // Set before the click, so that the explanation is confirmed only once whatever
                // the click leads to.
                seen.microphoneExplained = true;
                window->OnConfirmButtonClicked();
            }
        }
}

// Lists the checkpoints in the order in which they must pass. Each one gives the detail to print
// once it is reached and an empty result before that. Only the next one is ever tested, so a
// condition that may be over by its turn has to be read from the Observations and not from the
// live app.
void HeadlessRun::BuildCheckpoints() {
    Observations& seen = *_seen;
    const auto menu = []() -> MainMenuState* {
        auto* machine = ServiceContainer::PermanentServices().TryGetService<IStateMachine>();
        return machine != nullptr ? machine->GetState<MainMenuState>() : nullptr;
    };
    // Null until the menu has both its window and the window's hierarchy. It is asked anew at each
    // check, because the menu goes away during a game.
    const auto window = [menu]() -> MainMenuWindowController* {
        MainMenuState* state = menu();
        return state != nullptr && state->Window() != nullptr && state->Window()->Hierarchy() != nullptr ? state->Window() : nullptr;
    };
    _checkpoints.push_back({"start-up", [&seen]() -> std::optional<std::string> {
        const auto& permanent = ServiceContainer::PermanentServices();
        if (!permanent.IsInitialized() || std::find(seen.states.begin(), seen.states.end(), "Parlorama.LogoState") == seen.states.end())
            return std::nullopt;
        const auto& services = permanent.Services();
        // The size is tested before row 34 is read, which is index 33 of the list.
        if (services.size() < 34) return std::nullopt;
        const std::string row34 = services[33].Type->FullName();
        // Either the interface's name or a type name containing "Emulator" is accepted for the
        // row.
        if (row34 != "Parlorama.IRecognitionManager" && row34.find("Emulator") == std::string::npos) return std::nullopt;
        const auto& language = AppContext::Account().GameLanguage()->Value();
        if (language.value_or("") != "English") return std::nullopt;
        return Platform::Format(Platform::Culture::Invariant(), "{0} \"Permanent\" services, row 34 {1}, \"Account.GameLanguage\" English, LogoState",
                                services.size(), RowName(services[33].Service.get()));
    }});
    _checkpoints.push_back({"logo", [&seen]() -> std::optional<std::string> {
        // Looks only at latched or recorded facts, as the logo state is over by the time the
        // loading state has been seen.
        if (!seen.logoViewShown || !seen.Heard("MarkUnused. Start") || !seen.Heard("MarkUnused. End")) return std::nullopt;
        if (std::find(seen.states.begin(), seen.states.end(), "Parlorama.LoadingState") == seen.states.end()) return std::nullopt;
        return std::string("view shown, \"MarkUnused. Start\", \"MarkUnused. End\", LoadingState");
    }});
    _checkpoints.push_back({"loading", [&seen]() -> std::optional<std::string> {
        const auto& data = ServiceContainer::DataServices();
        // Eleven task reports are the least accepted; the printed line gives the real number and
        // their names.
        if (!data.IsInitialized() || seen.loadingTasks.size() < 11) return std::nullopt;
        auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
        for (const char* bundle : {"loc-english", "customization"})
            if (!assets.GetAssetBundleHandler(bundle)->IsReady()) return std::nullopt;
        // The event may show up as an analytics call or as a log line; either will do.
        if (seen.Events("LoadingFinished").empty() && !seen.Heard("LoadingFinished")) return std::nullopt;
        return Platform::Format(Platform::Culture::Invariant(), "{0} tasks ({1}), \"loc-english\" and \"customization\" loaded, \"LoadingFinished\", {2} \"Data\" services",
                                seen.loadingTasks.size(), Join(seen.loadingTasks), data.Services().size());
    }});
    _checkpoints.push_back({"menu", [&seen, window]() -> std::optional<std::string> {
        MainMenuWindowController* menuWindow = window();
        // The avatar is made after the window, and its model root is read below, so both have to
        // be there.
        if (menuWindow == nullptr || !menuWindow->Avatar()) return std::nullopt;
        std::vector<std::string> layer;
        for (const auto& registration : ServiceContainer::GetLayer(MainMenuState::MainMenuLayerId).Services())
            layer.push_back(registration.Type->Name());
        // Tested before the line is put together, since front() below needs at least one event.
        if (seen.Events("MicrophoneAccessRequested").empty()) return std::nullopt;
        const Platform::Transform& avatar = *menuWindow->Avatar()->ModelRoot();
        return Platform::Format(Platform::Culture::Invariant(), "\"MainMenuLayer\" = {0}; {1} items; avatar at {2} x {3:0.##}; {4}; {5}",
                                Join(layer), menuWindow->Items().size(), Vector(avatar.position()), avatar.localScale().x,
                                seen.Events("MicrophoneAccessRequested").front(), seen.volumeWarning ? "volume warning" : "no volume warning");
    }});
    _checkpoints.push_back({"welcome", [&seen]() -> std::optional<std::string> {
        constexpr std::string_view clip = "Say_Welcome_SayHello_Gizmotalk";
        // The request itself comes from Run's recording handler, so this passes only after the app
        // has started to listen. The clip and the "Talk" pair show that the avatar spoke and fell
        // silent before or by then.
        if (!seen.Played(clip) || seen.requests.empty() || !seen.TalkedThenStopped()) return std::nullopt;
        const StartRecordingArgs& request = *seen.requests.front();
        using Languages = Platform::EnumTraits<Platform::SpeechLanguageCode>;
        return Platform::Format(Platform::Culture::Invariant(), "\"{0}\" played; \"Talk\" true then false; request [{1}], [{2}], sent as {3}, {4}, \"{5}\", {6} s", clip,
                                Join(request.Answers), Join(request.AnswerTids), Languages::ToString(request.Language),
                                Languages::ToString(request.RequestAlternativeLanguage()), request.Tag, request.VoiceDetectingTimeout);
    }});
    // The scripted first start has one of two outcomes, and the next two checkpoints expect
    // different results for each.
    const bool recognized = _options.FirstStart == HeadlessRunFirstStart::Recognized;
    _checkpoints.push_back({"answer", [&seen, recognized]() -> std::optional<std::string> {
        // Only the scripted outcome passes: a wrong answer where a right one was due leads back to the question.
        const std::string_view result = recognized ? "Result=Success" : "Result=FailedWordNotRecognized";
        std::vector<std::string> attempts = seen.Events("AttemptToSayWord");
        // With a right answer scripted, an attempt whose text holds
        // "Result=FailedWordNotRecognized" is dropped and the checkpoint goes on waiting for one
        // with "Result=Success".
        std::erase_if(attempts, [result](const std::string& call) { return call.find(result) == std::string::npos; });
        // The voice requests' counters are the child's user properties.
        auto* account = ServiceContainer::PermanentServices().TryGetService<Corvane::Playforge::Account::IAccountWithUserProperties>();
        const std::shared_ptr<Corvane::Playforge::Account::UserProperties> properties =
            account != nullptr && account->UserProperties() ? account->UserProperties()->Value() : nullptr;
        // An empty text stands for a counter that has not been written yet, and keeps the
        // checkpoint waiting.
        const std::string requests = properties ? properties->GetString("TotalNumberOfVoiceAPIRequestsSent") : std::string();
        const std::string durations = properties ? properties->GetString("TotalDurationOfVoiceRequestsSent") : std::string();
        constexpr std::string_view skipped = "RemoteCommandRecognitionResultUpload Skipped";
        if (attempts.empty() || seen.recognizer.empty() || requests.empty() || durations.empty() || !seen.Heard(skipped)) return std::nullopt;
        return Platform::Format(Platform::Culture::Invariant(), "{0}; \"TotalNumberOfVoiceAPIRequestsSent\" {1}, \"TotalDurationOfVoiceRequestsSent\" {2}; {3}; {4}",
                                Join(seen.recognizer), requests, durations, attempts.front(), skipped);
    }});
    _checkpoints.push_back({"completion", [&seen, recognized]() -> std::optional<std::string> {
        auto* player = ServiceContainer::DataServices().TryGetService<PlayerModel>();
        if (player == nullptr || seen.completions.empty()) return std::nullopt;
        // Only the first completion counts; a later conversation cannot make up for a wrong first
        // result.
        const std::string& completed = seen.completions.front();
        const std::string steps = "steps " + Join(seen.conversationSteps) + "; ";
        if (recognized) {
            // All three must agree: the result, the stored player flag and the spoken praise. In
            // the other branch the flag must still be false and the wrong answer must have been
            // noted.
            if (completed != "Completed(true, \"Word_Hello\")" || !player->StartConversationPlayed() || !seen.Heard("Say_General_Right"))
                return std::nullopt;
            return steps + completed + "; \"Say_General_Right\" said; \"Qzr.StartConversationPlayed\" true";
        }
        if (completed != "Completed(false)" || player->StartConversationPlayed() || !seen.Heard("AddErrorAnswer Word_Hello")) return std::nullopt;
        return steps + completed + "; AddErrorAnswer Word_Hello; \"Qzr.StartConversationPlayed\" false";
    }});
    _checkpoints.push_back({"menu open", [&seen, window]() -> std::optional<std::string> {
        MainMenuWindowController* menuWindow = window();
        if (menuWindow == nullptr || !menuWindow->InitializedAfterWelcome() || menuWindow->SwipePanel() == nullptr) return std::nullopt;
        // Noted at the first check that finds the menu open, before the hint is tested. Open at 20
        // s with the arrows at 25 s is thus reported as 5 s later.
        if (seen.menuOpenedAt < 0.0f) seen.menuOpenedAt = Platform::Time::time();
        MainMenuHintController* hint = menuWindow->Hint();
        if (hint == nullptr || !hint->ArrowsShown() || !seen.Played("Say_Drawing_LetsTryThis_Gizmotalk")) return std::nullopt;
        MainMenuItemController* centred = menuWindow->SwipePanel()->GetNearestToCenterItem();
        const Platform::Transform& avatar = *menuWindow->Avatar()->ModelRoot();
        return Platform::Format(Platform::Culture::Invariant(), "buttons in, \"{0}\" centred, avatar at {1} x {2:0.##}; {3:0.#} s later the arrows and \"Say_Drawing_LetsTryThis_Gizmotalk\"",
                                centred && centred->MiniGameHeaderHeader() ? centred->MiniGameHeaderHeader()->MiniGameName : std::string("none"),
                                Vector(avatar.position()), avatar.localScale().x, Platform::Time::time() - seen.menuOpenedAt);
    }});
    const std::vector<GameVisit> games = GameVisits();
    // Each visit is told which game follows, so that it can raise the player's level for it in
    // time: bathroom gets laundry, laundry gets market, and the last gets Unknown.
    for (std::size_t i = 0; i < games.size(); ++i)
        _checkpoints.push_back(VisitOf(games[i], i + 1 < games.size() ? games[i + 1].Type : MiniGameType::Unknown, window));
}

std::vector<HeadlessRun::GameVisit> HeadlessRun::GameVisits() {
    return {
        {"bathroom", MiniGameType::Bathroom, BathroomMiniGameState::LayerId, "bathroom", GameWindowOf<BathroomWindowHierarchy>},
        {"laundry", MiniGameType::Laundry, LaundryMiniGameState::LayerId, "laundry", GameWindowOf<LaundryWindowHierarchy>},
        {"market", MiniGameType::Market, MarketMiniGameState::LayerId, "market", GameWindowOf<MarketWindowHierarchy>},
    };
}

// Makes the checkpoint for one game out of a small state machine that moves on by at most one step
// per check. The progress is held by a shared pointer, because both the test and the text of what
// it waits for use it, and copies of either must see the same progress.
HeadlessRun::Checkpoint HeadlessRun::VisitOf(const GameVisit& game, MiniGameType next, std::function<MainMenuWindowController*()> window) {
    struct Progress {
        // Icon taps the game's icon, Game waits until the game is fully up, Back leaves it, and
        // Menu waits for the open menu and gives the final detail.
        enum class Step { Icon, Game, Back, Menu } step = Step::Icon;
        // A finger held since the last frame: released in this one.
        std::optional<Platform::Vector2> finger;
        // The number of errors at the moment of the tap; an error at or beyond this index belongs
        // to the visit.
        std::size_t errorsBefore = 0;
        std::string name;
        std::string entered;
        std::string waiting = "the open menu";
        std::string left;
        std::string grown;
        // When the back button was first found with nothing to touch at it.
        std::optional<float> backSeenAt;
    };
    Observations& seen = *_seen;
    auto progress = std::make_shared<Progress>();
    const auto reached = [&seen, game, next, window = std::move(window), progress]() -> std::optional<std::string> {
        using Step = Progress::Step;
        Progress& visit = *progress;
        // A tap takes two checks with one engine frame between them, so the app sees the finger
        // down before it goes up. Pressed after frame 100, it is released after frame 101, and the
        // next step starts after frame 102.
        if (visit.finger) {
            Platform::InputDriver::Release(0, *visit.finger);
            visit.finger.reset();
            // Only the icon and the back step press, so the step that held the finger tells where
            // to go next.
            visit.step = visit.step == Step::Icon ? Step::Game : Step::Menu;
            return std::nullopt;
        }
        auto* machine = ServiceContainer::PermanentServices().TryGetService<IStateMachine>();
        if (machine == nullptr) return std::nullopt;
        const auto press = [&visit](Platform::Vector2 at) {
            Platform::InputDriver::Press(0, at);
            visit.finger = at;
        };
        switch (visit.step) {
            case Step::Icon: {
                // The icon may be tapped only when the menu is the current state and its buttons
                // have come in after the welcome.
                MainMenuWindowController* menuWindow = window();
                if (menuWindow == nullptr || dynamic_cast<MainMenuState*>(machine->CurrentState()) == nullptr ||
                    !menuWindow->InitializedAfterWelcome() || menuWindow->SwipePanel() == nullptr)
                    return std::nullopt;
                visit.waiting = "an active icon of the game in the menu";
                for (const auto& item : menuWindow->Items()) {
                    // Inactive items are passed over; if the game has no active one, the wait goes
                    // on until the time limit.
                    if (item->MiniGameType() != game.Type || !item->IsActive()) continue;
                    PointerEventProxyComponent* icon = item->Hierarchy().Button.Get();
                    if (icon == nullptr) return std::nullopt;
                    const Platform::Vector2 at = ScreenCentre(icon->transform());
                    visit.waiting = Platform::Format(Platform::Culture::Invariant(), "the icon to be what a finger at ({0:0}, {1:0}) touches first, not {2}",
                                                     at.x, at.y, FirstTouched(at));
                    // The tap has to arrive as a real finger's would. While something covers the
                    // icon, the visit waits and the reason above names what is in the way.
                    if (!TouchedFirst(icon->sceneNode(), at)) return std::nullopt;
                    // Taken just before the press, so errors from earlier checkpoints are not
                    // charged to this game.
                    visit.errorsBefore = seen.errors.size();
                    visit.name = item->MiniGameHeaderHeader() != nullptr ? item->MiniGameHeaderHeader()->MiniGameName : game.Checkpoint;
                    press(at);
                    visit.waiting = "the game's state";
                    return std::nullopt;
                }
                return std::nullopt;
            }
            case Step::Game: {
                // An error on the way in: the game did not start cleanly, the checkpoint stays missed.
                if (seen.errors.size() != visit.errorsBefore) {
                    // The first error since the tap. The error list never shrinks, so the visit
                    // stays at this point until the time runs out.
                    visit.waiting = "a start without an error, not \"" + seen.errors[visit.errorsBefore] + "\"";
                    return std::nullopt;
                }
                const auto* state = dynamic_cast<MiniGameState*>(machine->CurrentState());
                // Another game's state is not enough: the layer id has to match the game that was
                // tapped.
                if (state == nullptr || state->MiniGameLayerId() != game.Layer) return std::nullopt;
                visit.waiting = "the game's layer, bundle and window";
                // The state can be current before its layer exists. GetLayer then throws, which
                // Run takes as "not reached yet", and the check is repeated after the next frame.
                const auto& layer = ServiceContainer::GetLayer(game.Layer);
                if (!layer.IsInitialized()) return std::nullopt;
                auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
                // The layer, the bundle and the window may become ready on different frames, so
                // all of them are asked for each time until they hold together.
                if (!assets.GetAssetBundleHandler(game.Bundle)->IsReady() || game.Window().Window == nullptr) return std::nullopt;
                std::vector<std::string> services;
                for (const auto& registration : layer.Services()) services.push_back(registration.Type->Name());
                visit.entered = Platform::Format(Platform::Culture::Invariant(), "\"{0}\" tapped; \"{1}\" = {2}; \"{3}\" loaded", visit.name,
                                                 game.Layer, Join(services), game.Bundle);
                visit.step = Step::Back;
                return std::nullopt;
            }
            case Step::Back: {
                const GameWindow shown = game.Window();
                if (shown.Window == nullptr) return std::nullopt;
                // A fresh child has not reached every game: before the menu that offers the next
                // one is made, the child grows to its level as the testers' "Level+" does.
                if (const MiniGameHeaderDescription* header = HeaderOf(next); header != nullptr && !header->ComingSoon)
                    if (auto* player = ServiceContainer::DataServices().TryGetService<PlayerModel>();
                        player != nullptr && player->AvatarLevel() < header->MinimalAvatarLevel) {
                        while (player->AvatarLevel() < header->MinimalAvatarLevel && !player->MaxLevelReached()) player->DebugLevelUp();
                        visit.grown = Platform::Format(Platform::Culture::Invariant(), "; the child grown to level {0} for \"{1}\"", player->AvatarLevel(),
                                                       header->MiniGameName);
                    }
                if (shown.Back != nullptr) {
                    const Platform::Vector2 at = ScreenCentre(shown.Back->transform());
                    // Read once, so that the decision below and the reported reason speak of the
                    // same hit.
                    const std::string touched = FirstTouched(at);
                    if (TouchedFirst(shown.Back->sceneNode(), at)) {
                        // The step does not change here; the release on the next check moves it on
                        // to Menu.
                        press(at);
                        visit.left = "back tapped";
                        visit.waiting = "the open menu again";
                        return std::nullopt;
                    }
                    // Wait for the cover to fade before calling the button untouchable.
                    if (touched == "nothing" && !visit.backSeenAt) visit.backSeenAt = Platform::Time::time();
                    // Something else in front means waiting without a limit of its own. With
                    // nothing there, found first at 10.0 s, the visit waits until 12.0 s and then
                    // clicks in code. The time is read only in the second case, when the line
                    // above has already set it.
                    if (touched != "nothing" || Platform::Time::time() - *visit.backSeenAt < BackButtonPatience) {
                        visit.waiting = Platform::Format(Platform::Culture::Invariant(), "the back button to be what a finger at ({0:0}, {1:0}) touches first, not {2}",
                                                         at.x, at.y, touched);
                        return std::nullopt;
                    }
                    // A button no finger can touch (no graphic or rectangle under it) still leaves the
                    // game by its own click, so the run goes on; the gap is reported.
                    visit.left = "back clicked in code: a finger touches nothing at the button";
                    shown.Back->onClick.Invoke();
                } else {
                    visit.left = "left through the state: the window has no back button";
                    // The state is asked to leave directly, as there is no button whose click
                    // could do it.
                    if (auto* state = dynamic_cast<MiniGameState*>(machine->CurrentState())) state->BackToMainMenu();
                }
                std::fprintf(stderr, "parlorama: %s: %s\n", game.Checkpoint.c_str(), visit.left.c_str());
                // Set here because no finger is down on these two ways out, so there is no release
                // to move the step on.
                visit.step = Step::Menu;
                visit.waiting = "the open menu again";
                return std::nullopt;
            }
            case Step::Menu: {
                MainMenuWindowController* menuWindow = window();
                // The same test as before the tap: the menu has to be ready for the next visit's
                // icon.
                if (menuWindow == nullptr || dynamic_cast<MainMenuState*>(machine->CurrentState()) == nullptr ||
                    !menuWindow->InitializedAfterWelcome() || menuWindow->SwipePanel() == nullptr)
                    return std::nullopt;
                // The game's layer went with it.
                try {
                    // Getting past this call means that the layer still exists, so the visit
                    // waits; the exception is the wanted outcome.
                    ServiceContainer::GetLayer(game.Layer);
                    return std::nullopt;
                } catch (const std::exception&) {
                }
                // Covers the whole visit from the tap on, including errors logged while the game
                // was being left.
                if (seen.errors.size() != visit.errorsBefore) {
                    visit.waiting = "a way back without an error, not \"" + seen.errors[visit.errorsBefore] + "\"";
                    return std::nullopt;
                }
                MainMenuItemController* centred = menuWindow->SwipePanel()->GetNearestToCenterItem();
                return Platform::Format(Platform::Culture::Invariant(), "{0}; no error; {1}{2}; menu open again, \"{3}\" centred", visit.entered, visit.left, visit.grown,
                                        centred && centred->MiniGameHeaderHeader() ? centred->MiniGameHeaderHeader()->MiniGameName : std::string("none"));
            }
        }
        return std::nullopt;
    };
    // The text is read when the run is missed, so it names the last thing the visit was waiting
    // for.
    return {game.Checkpoint, reached, [progress] { return progress->waiting; }};
}

// Gives 0 when every checkpoint passed and 1 for a failed start or a missed checkpoint.
// Checkpoints are built after Prepare and tested strictly in order.
int HeadlessRun::Run() {
    try {
        if (!Prepare()) return 1;
    } catch (const std::exception& error) {
        Say(std::string("[run] the run could not start: ") + error.what());
        return 1;
    }
    BuildCheckpoints();
    // The recognizer's requests, once it exists.
    bool requestsHooked = false;
    std::size_t next = 0;
    // The limit is in game time, which moves on by a fixed step with each frame, so a slow machine
    // does not make the run miss a checkpoint.
    while (next < _checkpoints.size() && Platform::Time::time() < _options.TimeLimitSeconds) {
        Platform::Engine::RunFrame(Frame);
        // Before the checkpoints, so that they judge by what this very frame has brought.
        Observe();
        if (!requestsHooked)
            if (auto* recognizer = ServiceContainer::PermanentServices().TryGetService<IRecognitionManager>()) {
                requestsHooked = true;
                // The arguments are fetched while the recording starts, since the emulator holds
                // only its current ones. The recognizer's raw pointer can be kept here because the
                // handler belongs to that same recognizer.
                recognizer->RecordingStarted().Add([this, recognizer] {
                    if (auto* emulator = dynamic_cast<RecognitionManagerEmulator*>(recognizer); emulator != nullptr && emulator->CurrentArgs())
                        _seen->requests.push_back(emulator->CurrentArgs());
                });
            }
        // Several checkpoints can pass after a single frame; the first one that is not reached
        // ends the loop until the next frame.
        while (next < _checkpoints.size()) {
            std::optional<std::string> detail;
            try {
                detail = _checkpoints[next].Reached();
            } catch (const std::exception&) {
                // A service or layer that is not there yet throws. That counts as not reached, and
                // the check is made again after the next frame.
                detail.reset();
            }
            if (!detail) break;
            const std::string line = Platform::Format(Platform::Culture::Invariant(), "[run] {0} {1}: ok ({2})", next + 1, _checkpoints[next].Name, *detail);
            _passed.push_back(line);
            Say(line);
            ++next;
        }
    }
    try {
        // Written after a missed run too, so that a kept data folder carries its state into the
        // next run. A failure to write is reported but does not change the exit code.
        Platform::Preferences::Save();
    } catch (const std::exception& error) {
        Say(std::string("[run] the preferences were not saved: ") + error.what());
    }
    // Given back before the report, as the run object may live on after Run; the destructor takes
    // it again only while the services go.
    Platform::Debug::SetSink(_seen->previous);
    if (next == _checkpoints.size()) {
        Say(Platform::Format(Platform::Culture::Invariant(), "[run] all {0} checkpoints passed in {1:0.##} s of game time", next, Platform::Time::time()));
        return 0;
    }
    // The index is valid here: the loop ended on the time limit with at least one checkpoint left.
    _firstMissed = _checkpoints[next].Name;
    Say(Platform::Format(Platform::Culture::Invariant(), "[run] {0} {1}: missed after {2:0.#} s of game time", next + 1, _firstMissed,
                         Platform::Time::time()));
    // Only the game visits set this text; the other checkpoints leave it empty.
    if (_checkpoints[next].Waiting) Say("[run] it waited for " + _checkpoints[next].Waiting());
    // What was seen, for whoever reads the failure.
    const auto& permanent = ServiceContainer::PermanentServices();
    // Start-up may have stopped at any point, so the size is tested before row 34 is read.
    Say(Platform::Format(Platform::Culture::Invariant(), "[run] seen: states [{0}], {1} \"Permanent\" services ({2}), row 34 {3}, {4} loading tasks",
                         Join(_seen->states), permanent.Services().size(), permanent.IsInitialized() ? "initialized" : "not initialized",
                         permanent.Services().size() >= 34 ? RowName(permanent.Services()[33].Service.get()) : std::string("none"),
                         _seen->loadingTasks.size()));
    return 1;
}

}  // namespace Parlorama
