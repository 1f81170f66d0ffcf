/*
 * Answers requests to rate the app and keeps the date of the next prompt. The first request runs
 * ActivateRateBox, which copies the store address out of the account's platform settings and
 * configures the phone's dialog; later requests reuse both, so newer settings do not change the
 * address. Whether the dialog shows after an e-mail subscription is read afresh each time. The
 * date lives in the account, not in the service, so its functions are static.
 */
#include "app/shell/parents/RateUsService.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/menu/StoreAddress.h"
#include "app/shell/parents/NextShowDate.h"
#include "app/shell/startup/AppContext.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/device/RateAppDialog.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/engine/Time.h"

namespace Parlorama {

namespace {

// Does not own the service; the constructor sets it and the destructor clears it.
RateUsService* g_instance = nullptr;

std::string Trimmed(std::string text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks only gives an empty string; substr would throw on npos. For "  Rate us \n"
    // first is 2 and last is 8, so 7 characters remain.
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string Text(std::string_view tid) { return Trimmed(Kestrel::Engine::Localization::Localizator::GetString(tid)); }

}  // namespace

RateUsService::RateUsService() { g_instance = this; }

RateUsService::~RateUsService() {
    // An older instance that dies after a newer one was made must not clear the newer one's
    // pointer.
    if (g_instance == this) g_instance = nullptr;
}

RateUsService* RateUsService::Instance() noexcept { return g_instance; }

void RateUsService::ShowRateDialog(Source source) {
    if (!_configured) ActivateRateBox();
    switch (source) {
        case Source::ParentSectionButton:
            StoreAddress::TryOpen(_rateUsUrl, "[RateUsService] ");
            break;
        case Source::LibraryEmailSharing:
            // No rate-us settings means the dialog shows. The check also covers the chain of
            // dereferences in the next branch, which needs every level present.
            if (!RateUsSettingsLoaded()) {
                Platform::RateAppDialog::Show();
            } else if (AppContext::Account().PlatformSettings()->Value()->GlobalPlatformSettings->RateUsSettings->AskAfterEmailSharing) {
                Platform::RateAppDialog::Show();
            }
            break;
    }
}

void RateUsService::ActivateRateBox() {
    // The flag is tested in ShowRateDialog, not here: a direct call reads the address and
    // configures the dialog again.
    _configured = true;
    const auto settings = AppContext::Account().PlatformSettings()->Value();
    _rateUsUrl = settings && settings->UpdatePlatformSettings ? settings->UpdatePlatformSettings->GetUrl() : std::string();

    Platform::RateAppDialogSettings dialog;
    dialog.debugMode = false;
    // The zero waits and counts put no condition of the dialog's own in the way, so ShowRateDialog
    // alone decides when it shows.
    dialog.postponeCooldownSeconds = 0.0f;
    dialog.minimumLaunches = 0;
    dialog.minimumCustomEvents = 0;
    dialog.delayAfterInstallSeconds = 0.0f;
    dialog.delayAfterLaunchSeconds = 0.0f;
    dialog.internetRequired = false;
    dialog.title = Text("Settings_Rate_Us_Title");
    dialog.message = Text("Settings_Rate_Us_Message");
    dialog.rateText = Text("Settings_Rate_Us_Agree");
    dialog.postponeText = Text("Settings_Rate_Us_Later");
    dialog.showRejectButton = false;
    dialog.useSystemReviewPrompt = true;
    // The dialog's rate button opens what it is given; an address the app would not open is
    // not handed on (the dialog then opens nothing).
    const bool openable = StoreAddress::IsOpenable(_rateUsUrl);
    // An empty address just means none is stored and is passed over without a warning. The query
    // is cut off before logging, as it may carry private values.
    if (!openable && !_rateUsUrl.empty())
        Platform::Debug::LogWarning("[RateUsService] Address refused: " + std::string(Platform::WithoutQuery(_rateUsUrl)));
    Platform::RateAppDialog::Configure(std::move(dialog), openable ? _rateUsUrl : std::string());
}

bool RateUsService::RateUsSettingsLoaded() {
    const auto settings = AppContext::Account().PlatformSettings()->Value();
    return settings && settings->GlobalPlatformSettings && settings->GlobalPlatformSettings->RateUsSettings;
}

void RateUsService::SetNextShowDate(std::int32_t days) { AppContext::Account().NextTimeToShowRateUs()->SetValue(NextShowDate(days)); }

// The largest date, stored for "never", is not below any current time, so this stays false for it.
bool RateUsService::IsTimeComeToShow() { return AppContext::Account().NextTimeToShowRateUs()->Value() < Platform::Clock::UtcNow(); }

}  // namespace Parlorama
