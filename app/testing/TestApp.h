#pragma once
// The app as its tests meet it: a fresh engine and service container, the modules registered,
// preferences in a temporary folder (seeded before the start), a scripted random seed and clock,
// the backend answered in-process by FakeBackend, recorders of the log, of analytics events and
// of analytics user properties, and a starter on a configuration built by code: a UI root with an
// orthographic camera, the sound player, the analytics hub, the toast window, the debug menu's
// panel and the recognizer's debug recording canvas as templates.
// Frames are 1/60 s.
//
//   Parlorama::Testing::TestApp app;
//   app.SeedPreference("Account.GameLanguage", "\"Portuguese\"");
//   app.Start();
//   app.RunSeconds(1);

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/views/ConversationServices.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/startup/AppConfig.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/ui/UIController.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "framework/services/config/ApplicationConfig.h"
#include "framework/services/config/Config.h"
#include "framework/services/testing/FakeBackend.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/storage/tests/TempFolder.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Parlorama::Testing {

// A root view template built by code: an 800 x 600 canvas with the three panels, the cover and
// a UI camera (orthographic, size 5, at (0, 0, -10)).
UIInformer& MakeUiRootTemplate(const std::string& name = "UIRoot");
// The debug menu's panel template built by code: the show and console buttons (proxies, the
// console's label), the button panel with the hidden button template (image, button, label), the
// grid with its panel and the text panel, all referenced by its hierarchy.
DebugMenuHierarchy& MakeDebugPanelTemplate(const std::string& name = "DebugPanel");
// The recognizer's debug recording canvas built by code: the result text, the emulator panel with
// the answer template and the wrong-answer button, the two error buttons (each button with its
// title label), the microphone image and level, all referenced by its RecordingCanvas.
RecordingCanvas& MakeRecordingCanvasTemplate(const std::string& name = "DebugRecordingCanvas");

class TestApp {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr std::string_view ApplicationId = "qzr-test";
    static constexpr std::string_view BackendUrl = "https://backend.test/api/";
    // The key the login's identifiers are encrypted with, on both sides.
    static constexpr std::string_view PassPhrase = "abcdef0123456789";

    TestApp();
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // ---- Before Start ---------------------------------------------------------------------------
    AppConfig& Config() noexcept { return *_appConfig; }
    Corvane::Services::Config& FrameworkConfig() noexcept { return *_config; }
    Corvane::Services::EnvSpecificConfig& Environment() noexcept { return *_environment; }
    // The language flags of the localization settings, in order.
    void SetFlags(const std::vector<std::string>& languages);
    // The languages the localizer knows (from a scripted texts provider), in order.
    void SetLanguages(std::vector<std::string> languages);
    void SeedPreference(std::string_view key, std::string value);
    void SetRandomSeed(int seed);
    Platform::ManualClock& Clock() noexcept { return _clock; }
    Corvane::Services::Testing::FakeBackend& Backend() noexcept { return *_backend; }
    const std::filesystem::path& DataFolder() const noexcept { return _folder.path(); }

    // A starter on the configuration (without one when withConfig is false) in a new node, and
    // the first frame, in which it starts.
    ParloramaStarter& Start(bool withConfig = true);
    ParloramaStarter* Starter() const noexcept { return _starter.Get(); }

    // ---- Running ------------------------------------------------------------------------------
    // Frames of 1/60 s; the scripted clock moves with them.
    void RunFrames(int count);
    void RunSeconds(float seconds);

    // ---- Recorders ----------------------------------------------------------------------------
    Platform::RecordingLogSink& Log() noexcept { return *_log; }
    // The log lines holding text.
    int Lines(std::string_view text) const;
    int Lines(Platform::LogType type) const;
    // "event Name {Key=text:value, ...}" lines, and "set Key=value" / "add Key=1" lines.
    std::vector<std::string> AnalyticsEvents() const;
    std::vector<std::string> AnalyticsUserProperties() const;

private:
    void BuildContent();

    Platform::Testing::TempFolder _folder;
    std::unique_ptr<Platform::RecordingLogSink> _log;
    Platform::ManualClock _clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    const Platform::IClock* _previousClock = nullptr;
    std::shared_ptr<Corvane::Services::Testing::FakeBackend> _backend;
    AppConfig* _appConfig = nullptr;
    Corvane::Services::Config* _config = nullptr;
    Corvane::Services::EnvSpecificConfig* _environment = nullptr;
    Brindlewick::Lib::Localization::LocalizationConfig* _flags = nullptr;
    Corvane::Testing::RecordingLogger* _analytics = nullptr;
    std::vector<std::string> _languages{"English"};
    Platform::Ref<ParloramaStarter> _starter;
    std::int64_t _frames = 0;
    std::chrono::milliseconds _advanced{0};
};

}  // namespace Parlorama::Testing
