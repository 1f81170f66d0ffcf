/*
 * Brings the app up from its start scene and then passes quit and pause notices on for the rest of
 * the run. Start() sets up the device, initializes the configuration, fills the permanent service
 * layer, initializes that layer, picks the language and starts the first state; later steps use
 * what earlier ones made, so the order matters. The first state and the recognizer can be chosen
 * from outside, but the choice has to be made before Start() reads it. Both choices and the two
 * events are static and outlive a starter, so a reset hook puts them back.
 */
#include "app/shell/startup/ParloramaStarter.h"

#include <string>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/recognition/GoogleRecognitionManager.h"
#include "app/conversation/recognition/RecognitionAbTest.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/conversation/recognition/RecognitionResultUploader.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/debug/DebugSummaryInfo.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/loading/LocalizationService.h"
#include "app/shell/menu/MainMenuView.h"
#include "app/shell/parents/ParloramaCallParentsService.h"
#include "app/shell/parents/RateUsService.h"
#include "app/shell/settings/LanguageSelect.h"
#include "app/shell/settings/SettingsWindow.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/states/LogoState.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/config/Config.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/debug/DebugFlags.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/push/FirebaseService.h"
#include "framework/services/push/NotificationService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/crosspromo/CrossPromoAppWindow.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "framework/ui/localization/LocalizationsService.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;
using Kestrel::Service::ServiceContainerLayer;

// Unset: the logo state; set to an empty factory: nothing.
std::optional<ParloramaStarter::StateFactory>& FirstStateFactory() {
    static std::optional<ParloramaStarter::StateFactory> factory;
    return factory;
}

// Shared by the setter, the getter and, through the getter, the registration of the recognizer. It
// reads Emulator until something else is set.
ParloramaStarter::RecognizerKind& RecognizerSlot() {
    static ParloramaStarter::RecognizerKind kind = ParloramaStarter::RecognizerKind::Emulator;
    return kind;
}

// Puts back what outlives a starter. Without it, handlers added in one run would still be called
// in the next, perhaps for objects that are gone, and a factory or recognizer chosen for one run
// would carry over.
void ForgetStatics() {
    FirstStateFactory().reset();
    RecognizerSlot() = ParloramaStarter::RecognizerKind::Emulator;
    ParloramaStarter::ApplicationQuit.Clear();
    ParloramaStarter::ApplicationPause.Clear();
}

// The initializer of a local static runs once, so ForgetStatics is added a single time however
// often this is called. The comma expression is there to give that initializer a value, and the
// cast keeps the otherwise unread variable from raising a warning.
void HookReset() {
    static const bool hooked = (Platform::FrameHooks::AddReset(&ForgetStatics), true);
    static_cast<void>(hooked);
}

// The application id the framework account is made with; "" (with an error line) when the
// content has no framework configuration.
std::string ApplicationNewId() {
    // Either step can come up empty: there may be no configuration at all, or one without an
    // application part. Both end in the same error line and an empty id.
    const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
    const Corvane::Services::ApplicationConfig* application = config != nullptr ? config->GetApplicationConfig() : nullptr;
    if (application == nullptr) {
        Platform::Debug::LogError("ParloramaStarter: no application settings in " + std::string(Corvane::Services::Config::Filename));
        return {};
    }
    return application->ApplicationNewId;
}

}  // namespace

// Hooks the reset itself because it may be called before a starter has run Start(); a factory set
// that early is forgotten on reset too.
void ParloramaStarter::SetFirstStateFactory(StateFactory factory) {
    HookReset();
    // Assigning an empty function still gives the optional a value. Start() relies on this to tell
    // "start nothing" from "nothing was set", which starts the logo state.
    FirstStateFactory() = std::move(factory);
}

// Takes effect when the permanent services are registered. A later call changes what Recognizer()
// returns, but not the recognition manager already in the layer.
void ParloramaStarter::SetRecognizer(RecognizerKind kind) {
    HookReset();
    RecognizerSlot() = kind;
}

ParloramaStarter::RecognizerKind ParloramaStarter::Recognizer() { return RecognizerSlot(); }

// The match is exact and case-sensitive, so "Cloud" is refused. On false, out keeps the value the
// caller gave it, which can therefore serve as a default.
bool ParloramaStarter::TryParseRecognizer(std::string_view text, RecognizerKind& out) {
    if (text == "emulator") {
        out = RecognizerKind::Emulator;
        return true;
    }
    if (text == "cloud") {
        out = RecognizerKind::Cloud;
        return true;
    }
    return false;
}

// Reports the request to analytics, then adds it to two running totals kept as text in the user
// properties. With stored totals "41" and "2.25", a request of duration 1.5 leaves "42" and
// "3.75". It runs inside a recognizer event, so it uses the increments that warn instead of
// throwing on unusable text.
void ParloramaStarter::HandleRecognitionStarted(float duration, const std::string& tag) {
    ParloramaAnalyticTracker::TrackGoogleSpeechApiRequested(duration, tag);
    AppContext::IncrementIntegerUserProperty("TotalNumberOfVoiceAPIRequestsSent", 1);
    AppContext::IncrementFloatUserProperty("TotalDurationOfVoiceRequestsSent", duration);
}

// Reads the configuration through AppConfig::Instance() and not through _appConfig, so Start()
// initializes the configuration first. Without an instance it hands over a null informer and goes
// on. Each registration ties a view's informer type to the path of its template; a new screen
// needs its own entry here.
std::shared_ptr<UIController> ParloramaStarter::CreateUiController() {
    const AppConfig* config = AppConfig::Instance();
    std::shared_ptr<UIController> ui = UiControllerCreator::FindOrCreate(config != nullptr ? config->UI().UIInformer.Get() : nullptr, transform());
    // The views of later screens join this list with their screens.
    ui->RegisterDefaultInformerSource<Corvane::UI::ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView")
        .RegisterDefaultInformerSource<Corvane::UI::EmailSharingViewInformer>("Blueprints/UI/Views/EmailSharingView")
        .RegisterDefaultInformerSource<Corvane::UI::CrossPromoAppWindowInformer>("Blueprints/UI/CrossPromoAppWindow");
    ui->RegisterDefaultInformerSource<LanguageSelectViewInformer>(std::string(LanguageSelectViewInformer::TemplatePath));
    ui->RegisterDefaultInformerSource<SettingsWindowInformer>(std::string(SettingsWindowInformer::TemplatePath));
    ui->RegisterDefaultInformerSource<LogoViewInformer>(std::string(LogoViewInformer::TemplatePath));
    ui->RegisterDefaultInformerSource<LoadingViewInformer>(std::string(LoadingViewInformer::TemplatePath));
    ui->RegisterDefaultInformerSource<MainMenuViewInformer>(std::string(MainMenuViewInformer::TemplatePath));
    return ui;
}

// Needs _appConfig, which Start() checks before it gets here. The clone's handle is dropped
// because the clone hangs under this starter's transform. A missing template costs the sound, not
// the start: the error is logged and the service is still returned for registration.
std::shared_ptr<Corvane::UI::AudioService> ParloramaStarter::CreateAudioPlayer() {
    auto audio = std::make_shared<Corvane::UI::AudioService>(_appConfig.Value().Audio());
    if (const Kestrel::Sound::SoundPlayer* blueprint = _soundPlayerBlueprint.Get())
        static_cast<void>(Kestrel::Engine::EngineUtil::Clone(*blueprint, &transform(), false));
    else
        Platform::Debug::LogError("ParloramaStarter: no sound player template; no sound plays");
    return audio;
}

std::shared_ptr<StateMachine> ParloramaStarter::CreateStateMachine() {
    return std::make_shared<StateMachine>(StateMachine::MakeConfigTable(_appConfig.Value().AppStatesConfig()));
}

// Runs the whole start-up once. The reset hook goes in before the early returns, so it is in place
// even when a second starter or a missing configuration ends the method there.
void ParloramaStarter::Start() {
    HookReset();
    // A second starter (of a scene loaded later) goes away at the end of its first frame.
    if (IsInstantiated() && &Instance() != this) return;
    // Stops before anything is registered: the audio service and the state machine are both built
    // from this configuration.
    if (!_appConfig) {
        Platform::Debug::LogError("ParloramaStarter: AppConfig is not set");
        return;
    }
    Corvane::Services::DebugFlagsUtils::InitDebugFlags(Corvane::Services::DebugFlagsUtils::GenerateFlagFieldList());
    Platform::Application::SetTargetFrameRate(60);
    Platform::Input::SetMultiTouch(false);
    Platform::PhoneBridge::SetupAudioSession();
    Platform::Screen::SetSleepTimeout(Platform::SleepTimeout::NeverSleep);
    // Has to come before ChooseGameLanguage(), which falls back on the localizator's current
    // language when the account has none stored.
    Kestrel::Engine::Localization::Localizator::Initialize(std::nullopt);
    // Loading another scene would otherwise destroy this node, and with it the forwarding of quit
    // and pause and the sound player cloned under it.
    Platform::EngineObject::KeepAcrossSceneLoads(sceneNode());
    _appConfig->Init();

    // All services are added first and the layer is initialized afterwards, so during
    // initialization the complete set is registered, whatever the order of the Add calls.
    RegisterPermanentServices();
    ServiceContainer::InitializeLayer(ServiceContainer::PermanentLayerId);
    // A user who allowed pushes in an earlier run gets the token and message handlers again.
    AppContext::GetService<Corvane::Services::FirebaseService>().InitPushNotifications();
    // Looked up by interface, so the handler is attached to whichever recognizer was chosen. It is
    // added before the first state starts, so requests made by a state are counted from the first
    // one.
    ServiceContainer::PermanentServices().GetService<IRecognitionManager>().RecognitionStarted().Add(&ParloramaStarter::HandleRecognitionStarted);

    // Comes before the first state, so that its views already find the chosen language.
    ChooseGameLanguage();
    // No factory set gives the logo state, a callable one gives the state it returns, and one that
    // was set but is empty gives a log line and no state.
    if (!FirstStateFactory()) {
        AppContext::SM().StartState(std::make_shared<LogoState>());
    } else if (const StateFactory& factory = *FirstStateFactory()) {
        AppContext::SM().StartState(factory());
    } else {
        Platform::Debug::Log("ParloramaStarter: no first state to start");
    }
}

// The onboarding pages this app has (no 9).
Corvane::UI::OnBoardingService::PageIds ParloramaStarter::OnBoardingPageIds() {
    // Ids are written out because they don't follow from the position: "Language" is the tenth
    // entry, at index 9, but has id 10.
    return {{0, "Undefined"}, {1, "Welcome"}, {2, "Age"},   {3, "Email"}, {4, "Skill"},
            {5, "Apps"},      {6, "Ending"},  {7, "Push"},  {8, "Level"}, {10, "Language"}};
}

// Adds through the layer and through AppContext::AddService() end up in the same permanent layer.
// The type in angle brackets is the key a service is looked up by, so changing it breaks lookups
// even if the object stays the same. Some entries need objects made earlier: the camera comes from
// the UI controller, and analytics needs the account.
void ParloramaStarter::RegisterPermanentServices() {
    using namespace Corvane;
    ServiceContainerLayer& layer = ServiceContainer::PermanentServices();
    layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
    layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
    std::shared_ptr<UIController> ui = CreateUiController();
    layer.Add<UIController>(ui);
    layer.Add<Services::AuthInfoProvider>(std::make_shared<Services::AuthInfoProvider>());
    // When the configuration gives no id, the account is still made, with an empty one.
    layer.Add<Playforge::Account::AccountV3>(std::make_shared<Playforge::Account::AccountV3>(ApplicationNewId()));

    const auto account = std::make_shared<ParloramaAccount>();
    AppContext::AddService<ParloramaAccount>(account);
    AppContext::AddService<UI::AudioService>(CreateAudioPlayer());
    AppContext::AddService<StateMachine>(CreateStateMachine());
    AppContext::AddService<ParloramaRemoteService>(std::make_shared<ParloramaRemoteService>());
    AppContext::AddService<Services::InternetReachabilityCheckerService>(std::make_shared<Services::InternetReachabilityCheckerService>());
    // Analytics is a scene singleton, not an object made here with make_shared. EnsureInstance()
    // has to run before Instance() is used, and the account is set as its user info before the
    // service is registered.
    Kestrel::SceneSingleton<Analytics::AnalyticService>::EnsureInstance(AnalyticServicePath);
    Analytics::AnalyticService& analytics = Analytics::AnalyticService::Instance();
    analytics.UserInfo = account;
    AppContext::AddService<Analytics::AnalyticService>(analytics.AsService());
    AppContext::AddService<Services::FirebaseService>(std::make_shared<Services::FirebaseService>());
    AppContext::AddService<Services::NotificationService>(std::make_shared<Services::NotificationService>());
    AppContext::AddService<RateUsService>(std::make_shared<RateUsService>());
    AppContext::AddService<UI::CrossPromoAppsService>(std::make_shared<UI::CrossPromoAppsService>());

    layer.Add<MainCamera>(std::make_shared<MainCamera>(ui->Camera()));
    layer.Add<UiManager>(std::make_shared<UiManager>());
    layer.Add<UI::AssetsManager>(std::make_shared<UI::AssetsManager>(std::string(RemoteBundlesFolder)));
    layer.Add<SoundsManager>(std::make_shared<SoundsManager>());
    layer.Add<DebugMenuController>(std::make_shared<DebugMenuController>());
    layer.Add<UI::UiNotificationService>(std::make_shared<UI::UiNotificationService>(std::string(UiNotificationViewPath)));
    layer.Add<ParloramaCallParentsService>(std::make_shared<ParloramaCallParentsService>());
    layer.Add<DebugSummaryInfo>(std::make_shared<DebugSummaryInfo>());
    layer.Add<DebugLanguageSelector>(std::make_shared<DebugLanguageSelector>());
    layer.Add<UI::LocalizationsService>(std::make_shared<UI::LocalizationsService>());
    layer.Add<UI::OnBoardingService>(std::make_shared<UI::OnBoardingService>(OnBoardingPageIds()));
    layer.Add<RecognitionAbTest>(std::make_shared<RecognitionAbTest>());
    layer.Add<DebugOnBoarding>(std::make_shared<DebugOnBoarding>());
    layer.Add<DebugAccount>(std::make_shared<DebugAccount>());
    // A different service from LocalizationsService above, despite the similar name: this one is
    // the app's own class, found by its interface.
    layer.Add<UI::ILocalizationService>(std::make_shared<LocalizationService>());
    layer.Add<RecognitionResultUploader>(std::make_shared<RecognitionResultUploader>());
    layer.Add<ConversationPlayerLocator>(std::make_shared<ConversationPlayerLocator>());
    layer.Add<UI::UiOrientationService>(std::make_shared<UI::UiOrientationService>());
    // Both recognizers go in under the same interface, so callers such as Start() need not know
    // which one they get.
    if (Recognizer() == RecognizerKind::Cloud)
        layer.Add<IRecognitionManager>(std::make_shared<GoogleRecognitionManager>());
    else
        layer.Add<IRecognitionManager>(std::make_shared<RecognitionManagerEmulator>());
}

// Uses the account's language if there is one; otherwise it corrects the device-side current
// language, stores it and uses it. It needs the account in the layer and the localizator
// initialized.
void ParloramaStarter::ChooseGameLanguage() {
    using Kestrel::Engine::Localization::Localizator;
    ParloramaAccount& account = AppContext::Account();
    const std::optional<std::string>& stored = account.GameLanguage()->Value();
    // An empty text counts as no choice, just like an absent value.
    if (stored && !stored->empty()) {
        // Used corrected; what is stored stays as it was.
        Localizator::SetCurrentLanguage(ParloramaAccount::GetCorrectedLanguage(*stored));
        return;
    }
    const auto current = Localizator::CurrentLanguage();
    // Without a current language, the correction gets an empty text and decides the result alone.
    const std::string language = ParloramaAccount::GetCorrectedLanguage(current ? current->Name : std::string());
    // Stored in corrected form, so a later start that finds it takes the branch above and no
    // longer looks at the current language.
    account.SetGameLanguage(language);
    Localizator::SetCurrentLanguage(language);
}

void ParloramaStarter::OnApplicationQuit() { ApplicationQuit.Invoke(); }

// One event serves both directions; handlers must check the flag, as false means the app resumed.
void ParloramaStarter::OnApplicationPause(bool paused) { ApplicationPause.Invoke(paused); }

// Sets the audio session up again when focus returns, repeating the call made in Start(). Losing
// focus changes nothing.
void ParloramaStarter::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    Platform::Debug::Log("Set audio playback mode");
    Platform::PhoneBridge::SetupAudioSession();
}

}  // namespace Parlorama
