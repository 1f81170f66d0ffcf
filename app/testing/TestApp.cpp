/*
 * Runs the app inside a test process, with a temporary folder, a settable clock, a recording log
 * and a fake backend in place of the outside world. The constructor resets the process-wide state,
 * redirects it to these and builds the content the start-up looks up. A test then adjusts flags,
 * languages, preferences or the seed, calls Start, and moves time on with RunFrames or RunSeconds,
 * which step engine and clock together. What happened is read back from the log and from the
 * recorded analytics calls. The state is global, so two of these must not be alive at the same
 * time.
 */
#include "app/testing/TestApp.h"

#include <cmath>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/shell/AppModule.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/net/Http.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {

namespace {

using Kestrel::Service::ServiceContainer;

// Makes a template node with a RectTransform of size 800 by 600; a null parent makes it the root
// of its own tree. It returns the rect, from which callers reach the node to add further
// components.
Platform::RectTransform& TemplateRect(const std::string& name, Platform::Transform* parent) {
    Platform::SceneNode& node = Platform::SceneNode::CreateTemplate(name);
    Platform::RectTransform& rect = node.AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    rect.SetSizeDelta({800, 600});
    return rect;
}

// The framework UI tests' window templates.
struct UiTemplates : Corvane::UI::Testing::UiRootTest {
    using UiRootTest::ConfirmTemplate;
    using UiRootTest::NotificationTemplate;
};

template <class T>
T& TemplateChild(const std::string& name, Platform::Transform& parent) {
    // The component sits on the same node as the new rect, so its transform can serve as the
    // parent for further children.
    return TemplateRect(name, &parent).sceneNode().AddComponent<T>();
}

}  // namespace

// Builds the tree and sets the hierarchy's references by hand, since no editor asset supplies
// them. Children are made after their parents because each needs the parent's transform. The name
// goes to the root node.
DebugMenuHierarchy& MakeDebugPanelTemplate(const std::string& name) {
    Platform::RectTransform& root = TemplateRect(name, nullptr);
    DebugMenuHierarchy& hierarchy = root.sceneNode().AddComponent<DebugMenuHierarchy>();
    hierarchy.CanvasGroup = &root.sceneNode().AddComponent<Platform::CanvasGroup>();
    hierarchy.ShowButton = &TemplateChild<PointerEventProxyComponent>("ShowButton", root);
    PointerEventProxyComponent& console = TemplateChild<PointerEventProxyComponent>("ConsoleButton", root);
    // No field of the hierarchy is set to this label; it can be reached through the button's
    // children.
    TemplateChild<Platform::RichTextLabel>("Label", console.transform());
    hierarchy.ConsoleButton = &console;
    Platform::RectTransform& panel = TemplateRect("ButtonPanel", &root);
    hierarchy.ButtonPanel = &panel;
    Platform::Image& button = TemplateChild<Platform::Image>("ButtonBlueprint", panel);
    // The four channels all differ, so a swapped or lost one would show in a comparison.
    button.SetColor(Platform::Color(0.2f, 0.4f, 0.6f, 0.5f));
    button.sceneNode().AddComponent<Platform::Button>();
    TemplateChild<Platform::RichTextLabel>("Label", button.transform());
    // The blueprint is a node inside the panel itself, not a separate root, so a clone of the
    // whole panel brings its own copy.
    hierarchy.ButtonBlueprint = &button.sceneNode();
    Platform::RectTransform& grid = TemplateRect("Grid", &root);
    hierarchy.Grid = &grid.sceneNode();
    hierarchy.GridPanel = &TemplateRect("GridPanel", &grid);
    Platform::RectTransform& text = TemplateRect("TextPanel", &root);
    hierarchy.TextPanel = &text.sceneNode();
    hierarchy.TextPanelText = &TemplateChild<Platform::RichTextLabel>("Text", text);
    return hierarchy;
}

namespace {

// The button shares the node of the hierarchy component, while the title is a child of it.
AnswerButtonHierarchy& AnswerButtonTemplate(const std::string& name, Platform::Transform& parent) {
    AnswerButtonHierarchy& hierarchy = TemplateChild<AnswerButtonHierarchy>(name, parent);
    hierarchy.Button = &hierarchy.sceneNode().AddComponent<Platform::Button>();
    hierarchy.TitleText = &TemplateChild<Platform::RichTextLabel>("Title", hierarchy.transform());
    return hierarchy;
}

}  // namespace

RecordingCanvas& MakeRecordingCanvasTemplate(const std::string& name) {
    Platform::RectTransform& root = TemplateRect(name, nullptr);
    RecordingCanvas& canvas = root.sceneNode().AddComponent<RecordingCanvas>();
    canvas.ResultText = &TemplateChild<Platform::RichTextLabel>("ResultText", root);
    Platform::RectTransform& panel = TemplateRect("EmulatorPanel", &root);
    canvas.EmulatorPanel = &panel.sceneNode();
    // The two answers lie under the emulator panel and the error buttons under the root, so
    // switching the panel off hides the answers and leaves the error buttons.
    canvas.CorrectAnswer = &AnswerButtonTemplate("CorrectAnswer", panel);
    canvas.NotCorrectAnswer = &AnswerButtonTemplate("NotCorrectAnswer", panel);
    canvas.NetworkErrorButton = &AnswerButtonTemplate("NetworkErrorButton", root);
    canvas.ServiceErrorButton = &AnswerButtonTemplate("ServiceErrorButton", root);
    canvas.MicrophoneImage = &TemplateChild<Platform::Image>("MicrophoneImage", root);
    canvas.MicrophoneLevel = &TemplateChild<Platform::RichTextLabel>("MicrophoneLevel", root);
    return canvas;
}

// Builds the root view bottom up: canvas, scaler, panels, cover and camera exist before the view
// component is given them in Set. Panels are siblings in the order HUD, foreground, front, cover,
// and a canvas draws later siblings on top.
UIInformer& MakeUiRootTemplate(const std::string& name) {
    Platform::RectTransform& root = TemplateRect(name, nullptr);
    Platform::SceneNode& node = root.sceneNode();
    node.AddComponent<Platform::Canvas>();
    Platform::CanvasScaler& scaler = node.AddComponent<Platform::CanvasScaler>();
    Platform::RectTransform& hud = TemplateRect("HUDPanel", &root);
    Platform::RectTransform& foreground = TemplateRect("ForegroundPanel", &root);
    Platform::RectTransform& front = TemplateRect("FrontPanel", &root);
    Platform::Image& cover = TemplateRect("Fadeout", &root).sceneNode().AddComponent<Platform::Image>();
    // A plain node and not a TemplateRect, as the camera needs no rect. Being a child of the root,
    // it is cloned along with the view.
    Platform::SceneNode& cameraNode = Platform::SceneNode::CreateTemplate("UICamera");
    cameraNode.transform().SetParent(&root, false);
    cameraNode.transform().SetLocalPosition({0, 0, -10});
    Platform::Camera& camera = cameraNode.AddComponent<Platform::Camera>();
    camera.SetOrthographic(true);
    // Half the visible height, so the camera shows 10 world units from top to bottom.
    camera.SetOrthographicSize(5);
    UIInformer& view = node.AddComponent<UIInformer>();
    view.Set(0.5f, hud, foreground, front, cover, scaler, &camera);
    return view;
}

TestApp::TestApp() {
    // Clears what an earlier test may have left in the process. The modules are registered after
    // their reset, which would otherwise drop them again.
    Platform::Engine::Reset();
    ServiceContainer::Reset();
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    RegisterAppModules();
    _log = std::make_unique<Platform::RecordingLogSink>();
    // The clock in use before is kept so that the destructor can put it back.
    _previousClock = Platform::Clock::Set(&_clock);
    // The paths have to point into the temporary folder before preferences are opened or content
    // is built, so that a test does not touch the user's own files.
    Platform::AppPaths::SetPersistentDataPath(_folder.path());
    Platform::AppPaths::SetPreferencesPath(_folder.path());
    // No shipped bundles: the embedded manifest is absent and counts as empty.
    Platform::Files::CreateFolders(_folder.path() / "streaming-assets");
    Platform::AppPaths::SetStreamingAssetsPath(_folder.path() / "streaming-assets");
    Platform::Preferences::Open(_folder.path());
    Platform::Application::SetVersion("1.2.3");
    _backend = std::make_shared<Corvane::Services::Testing::FakeBackend>(std::string(ApplicationId));
    // Client and fake backend must be given the same pass phrase, just as they share the
    // application id, or the login would not match.
    Corvane::Services::FrameworkSecrets::Set({std::string(PassPhrase)});
    _backend->SetLoginPassPhrase(std::string(PassPhrase));
    // Requests are answered by the fake backend within the process, so no network is needed.
    Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(*_backend));
    BuildContent();
    // Tests start the screens they look at; the logo state is started by those about it.
    ParloramaStarter::SetFirstStateFactory(nullptr);
}

TestApp::~TestApp() {
    // Services go while log, engine and clock are still in place, so lines they write on disposal
    // are still recorded. The clock is put back before the members are destroyed, since the global
    // one points at a member of this object.
    ServiceContainer::Reset();
    _log.reset();
    Platform::Engine::Reset();
    Platform::Clock::Set(_previousClock);
    Platform::ResetModules();
}

// Creates the configuration assets and registers them under the paths that the starter and the
// services define as constants, so the normal lookups find them. Assets that tests change later
// are kept in members.
void TestApp::BuildContent() {
    using namespace Corvane::Services;
    auto& application = Platform::DataAsset::Create<ApplicationConfig>();
    application.ApplicationId = std::string(ApplicationId);
    application.ApplicationNewId = std::string(ApplicationId);
    _environment = &Platform::DataAsset::Create<EnvSpecificConfig>();
    _environment->remoteServiceEndPoints = {std::string(BackendUrl)};
    // Leaves the fake backend's address as the one endpoint in this configuration.
    _environment->additionalRemotePointSettings.remoteServiceEndPoints.clear();
    // One flag list for the framework's configuration and the app's.
    _flags = &Platform::DataAsset::Create<Brindlewick::Lib::Localization::LocalizationConfig>();
    // Needs the flag asset made just above. It is shared by pointer, so a later SetFlags reaches
    // both configurations.
    SetFlags({"English"});
    _config = &Platform::DataAsset::Create<Corvane::Services::Config>();
    _config->localizationConfig = _flags;
    _config->applicationConfig = &application;
    // Both environments are the same object, so whichever is picked leads to the fake backend.
    _config->envConfigSettings.Release = _environment;
    _config->envConfigSettings.Develpment = _environment;
    _config->SetCurrentEnvConfig(_environment);
    Platform::Resources::Register(std::string(Corvane::Services::Config::Filename), *_config);

    // The analytics hub with one recording logger, the standard tracker and the app's speech tracker.
    _analytics = &Platform::DataAsset::Create<Corvane::Testing::RecordingLogger>();
    _analytics->SetName("Recorder");
    auto& hub = Platform::SceneNode::CreateTemplate("AnalyticService").AddComponent<Corvane::Analytics::AnalyticService>();
    // The recorder is the hub's one logger, so the calls it notes are what AnalyticsEvents and
    // AnalyticsUserProperties read.
    hub.SetLoggers({_analytics});
    hub.SetTrackers({&Platform::DataAsset::Create<Corvane::Analytics::StandardAnalyticTracker>(),
                     &Platform::DataAsset::Create<ParloramaAnalyticTracker>()});
    Platform::Resources::Register(std::string(ParloramaStarter::AnalyticServicePath), hub.sceneNode());

    auto& localizator = Platform::DataAsset::Create<Kestrel::Engine::Localization::LocalizatorConfig>();
    Platform::Resources::Register(std::string(Kestrel::Engine::Localization::LocalizatorConfig::AssetFileName), localizator);

    UiTemplates::NotificationTemplate(std::string(ParloramaStarter::UiNotificationViewPath));
    Platform::Resources::Register(std::string(DebugMenuController::PanelTemplatePath), MakeDebugPanelTemplate().sceneNode());
    Platform::Resources::Register(std::string(RecordingCanvas::TemplatePath), MakeRecordingCanvasTemplate().sceneNode());
    UiTemplates::ConfirmTemplate("Blueprints/UI/Views/ConfirmView");

    _appConfig = &Platform::DataAsset::Create<AppConfig>();
    _appConfig->_uiSettings.UIInformer = &MakeUiRootTemplate();
    _appConfig->_localizationSettings.Localization = _flags;
    // The same object as the one registered above, so the text provider that Start puts in is seen
    // by both routes.
    _appConfig->_localizationSettings.Localizator = &localizator;
    _appConfig->_audioSettings = {0.5f, 0.25f, 1.0f};
}

// Replaces the whole list, keeping order and duplicates; an empty argument leaves no flags. Just
// the language is filled in.
void TestApp::SetFlags(const std::vector<std::string>& languages) {
    _flags->_flagsSprites.clear();
    for (const std::string& language : languages) {
        Brindlewick::Lib::Localization::LocalizedFlags flags;
        flags.Language = language;
        _flags->_flagsSprites.push_back(flags);
    }
}

// Merely stored: Start copies the list into the text provider, so a call after Start does not
// change the running app.
void TestApp::SetLanguages(std::vector<std::string> languages) { _languages = std::move(languages); }

// Goes to the preferences opened in the temporary folder; call it before Start for values that the
// start-up reads.
void TestApp::SeedPreference(std::string_view key, std::string value) { Platform::Preferences::SetString(key, std::move(value)); }

// The generator is shared by the whole engine, so each draw made in between shifts the values that
// follow.
void TestApp::SetRandomSeed(int seed) { Platform::Random::InitState(seed); }

// Adds the starter to a new scene node, hands it what the editor would otherwise set, and runs one
// frame. Passing false leaves the config unset, for tests of a start without one.
ParloramaStarter& TestApp::Start(bool withConfig) {
    using Kestrel::Engine::Localization::Testing::ScriptedProvider;
    auto& provider = Platform::DataAsset::Create<ScriptedProvider>();
    provider.names = _languages;
    auto* localizator = _appConfig->Localization().Localizator.Get();
    // Replaces the provider list, so the languages come from the scripted provider alone.
    localizator->_localizatorTextsProviders.SetItems({&provider});

    Kestrel::Sound::SoundPlayer& soundPlayer = Kestrel::Sound::Testing::MakeSoundPlayerTemplate();
    Platform::SceneNode& node = Platform::SceneNode::Create("Starter");
    ParloramaStarter& starter = node.AddComponent<ParloramaStarter>();
    if (withConfig) starter.SetAppConfig(_appConfig);
    // Config and sound player have to be set before the frame below, in which the starter's own
    // start can use them.
    starter.SetSoundPlayerBlueprint(&soundPlayer);
    _starter = &starter;
    RunFrames(1);
    return starter;
}

// Runs the engine frame first and moves the clock afterwards, so code in a frame sees the time
// that the frames before it added up to. Zero or a negative count does nothing.
void TestApp::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Platform::Engine::RunFrame(Frame);
        // Whole milliseconds that add up to the frames' time.
        ++_frames;
        // Counts sixty frames to the second, which Frame has to match. The total is rounded down
        // and the difference added: the totals 16, 33 and 50 ms give steps of 16, 17 and 17, and
        // frame 60 lands on exactly 1000. A fixed step of 16 would reach just 960.
        const auto due = std::chrono::milliseconds(_frames * 1000 / 60);
        _clock.Advance(due - _advanced);
        _advanced = due;
    }
}

// Rounds to the nearest frame, because a float quotient just under a whole number would lose a
// frame if cut off. Less than half a frame's time runs none.
void TestApp::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / Frame))); }

// Counts entries and not occurrences: a message holding the text twice counts once. The match is
// case-sensitive, and an empty text matches each entry.
int TestApp::Lines(std::string_view text) const {
    int count = 0;
    for (const auto& entry : _log->entries())
        if (entry.message.find(text) != std::string::npos) ++count;
    return count;
}

int TestApp::Lines(Platform::LogType type) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& entry : _log->entries()) count += entry.type == type;
    return count;
}

// Returns the recorded calls in order with their "event " prefix still on, so expected values must
// include it.
std::vector<std::string> TestApp::AnalyticsEvents() const {
    std::vector<std::string> events;
    for (const std::string& call : _analytics->calls)
        if (call.starts_with("event ")) events.push_back(call);
    return events;
}

std::vector<std::string> TestApp::AnalyticsUserProperties() const {
    std::vector<std::string> properties;
    // Both ways of changing a property are kept in call order; one that is set twice appears
    // twice, not just with its last value.
    for (const std::string& call : _analytics->calls)
        if (call.starts_with("set ") || call.starts_with("add ")) properties.push_back(call);
    return properties;
}

}  // namespace Parlorama::Testing
