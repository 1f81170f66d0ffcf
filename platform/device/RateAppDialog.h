#pragma once
// The phone's rate-the-app dialog: configured once with its display conditions, texts and the
// address its rate button opens, then shown when the app asks. Headless nothing appears: the
// configurations and shows are recorded, and tests press the dialog's buttons while it is shown.
// Engine::Reset forgets all of it.

#include <string>
#include <vector>

namespace Platform {

struct RateAppDialogSettings {
    bool debugMode = false;
    // Conditions before the dialog may appear.
    float postponeCooldownSeconds = 0.0f;
    int minimumLaunches = 0;
    int minimumCustomEvents = 0;
    float delayAfterInstallSeconds = 0.0f;
    float delayAfterLaunchSeconds = 0.0f;
    bool internetRequired = false;
    // Texts.
    std::string title;
    std::string message;
    std::string rateText;
    std::string postponeText;
    bool showRejectButton = false;
    std::string rejectText;
    // The system's own review prompt where the platform has one.
    bool useSystemReviewPrompt = false;
};

class RateAppDialog {
public:
    struct Configuration {
        RateAppDialogSettings settings;
        std::string rateUrl;
    };

    RateAppDialog() = delete;

    // Replaces the configuration.
    static void Configure(RateAppDialogSettings settings, std::string rateUrl);
    // Shows the dialog unless it is shown already (the show is recorded either way).
    static void Show();

    // ---- For tests ----
    static bool IsConfigured() noexcept;
    // Every Configure, oldest first.
    static const std::vector<Configuration>& Configurations() noexcept;
    static int ShowCount() noexcept;
    static bool IsShown() noexcept;
    // The rate button: opens the configured address through UrlOpener (an empty one opens
    // nothing, with a warning) and closes the dialog. Later and reject close it. Each throws
    // InvalidOperationException while the dialog is not shown, and reject also without a reject
    // button.
    static void PressRate();
    static void PressLater();
    static void PressReject();

    static void Reset();
};

}  // namespace Platform
