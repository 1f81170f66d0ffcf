#pragma once
// The start-up component of the app's start scene. When the engine first runs it, it sets up the
// device, publishes the application configuration, makes and registers the "Permanent" services
// in their fixed order, initializes that layer, chooses the game language and starts the first
// state. For the rest of the run it stays across scene loads and republishes the app's quit and
// pause notifications as two static events.

#include <functional>
#include <memory>

#include "app/shell/startup/AppConfig.h"
#include "app/shell/state/IState.h"
#include "app/shell/state/StateMachine.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/services/SceneSingleton.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

class ParloramaStarter : public Kestrel::SceneSingleton<ParloramaStarter> {
    PLATFORM_CLASS(ParloramaStarter, "Parlorama", PLATFORM_FIELD(_soundPlayerBlueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_appConfig, PLATFORM_PRIVATE))

public:
    using StateFactory = std::function<std::shared_ptr<IState>()>;

    // The remote-bundle folder and the toast window's template.
    static constexpr std::string_view RemoteBundlesFolder = "Qzr_RemoteBundles";
    static constexpr std::string_view UiNotificationViewPath = "Blueprints/UI/UiNotificationView";
    static constexpr std::string_view AnalyticServicePath = "Analytic/AnalyticService";

    // Raised when the app quits, and when it is paused (true) or resumed (false). Engine::Reset
    // clears them.
    static inline Platform::Event<> ApplicationQuit;
    static inline Platform::Event<bool> ApplicationPause;

    // Which recognizer the "Permanent" layer gets: the emulator (the default; no speech service
    // is reachable headless) or the cloud recognizer. Engine::Reset goes back to the emulator.
    enum class RecognizerKind { Emulator, Cloud };
    static void SetRecognizer(RecognizerKind kind);
    static RecognizerKind Recognizer();
    // "emulator" or "cloud"; false for any other text.
    static bool TryParseRecognizer(std::string_view text, RecognizerKind& out);

    // What the start-up starts last: a LogoState unless a factory was set; an empty factory
    // starts nothing and says so. Engine::Reset forgets it.
    static void SetFirstStateFactory(StateFactory factory);

    ParloramaStarter() = default;
    ParloramaStarter(const ParloramaStarter&) = default;

    AppConfig* GetAppConfig() const noexcept { return _appConfig.Get(); }
    Kestrel::Sound::SoundPlayer* GetSoundPlayerBlueprint() const noexcept { return _soundPlayerBlueprint.Get(); }
    // What the editor sets, for starters made by code.
    void SetAppConfig(AppConfig* config) { _appConfig = config; }
    void SetSoundPlayerBlueprint(Kestrel::Sound::SoundPlayer* blueprint) { _soundPlayerBlueprint = blueprint; }

    // The UI root controller over the scene's root view (or a clone of the configured one) with
    // the app's window templates.
    std::shared_ptr<UIController> CreateUiController();
    // The audio service on the configured settings; the sound player is cloned under the starter.
    std::shared_ptr<Corvane::UI::AudioService> CreateAudioPlayer();
    // The state machine with the configured states' configurations.
    std::shared_ptr<StateMachine> CreateStateMachine();

protected:
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void RegisterPermanentServices();
    static Corvane::UI::OnBoardingService::PageIds OnBoardingPageIds();
    void ChooseGameLanguage();
    // Counts every request sent to the speech service.
    static void HandleRecognitionStarted(float duration, const std::string& tag);

    Platform::Ref<Kestrel::Sound::SoundPlayer> _soundPlayerBlueprint;
    Platform::Ref<AppConfig> _appConfig;
};

}  // namespace Parlorama
