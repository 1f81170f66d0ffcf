/*
 * Keeps the rate dialog as a small record in memory: Configure appends to a list whose last entry
 * counts, Show raises the shown flag, and a button press goes through Close, which demands that
 * flag and lowers it. A rate press then passes the last configured address on to UrlOpener.
 */
#include "platform/device/RateAppDialog.h"

#include <utility>

#include "platform/device/DeviceReset.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct DialogState {
    std::vector<RateAppDialog::Configuration> configurations;
    int shows = 0;
    bool shown = false;
};

DialogState g_dialog;

void Close(const char* button) {
    if (!g_dialog.shown) throw InvalidOperationException(std::string("The rate dialog is not shown: '") + button + "' cannot be pressed");
    g_dialog.shown = false;
}

}  // namespace

void RateAppDialog::Configure(RateAppDialogSettings settings, std::string rateUrl) {
    Detail::HookDeviceReset();
    g_dialog.configurations.push_back({std::move(settings), std::move(rateUrl)});
}

void RateAppDialog::Show() {
    Detail::HookDeviceReset();
    ++g_dialog.shows;
    g_dialog.shown = true;
}

bool RateAppDialog::IsConfigured() noexcept { return !g_dialog.configurations.empty(); }
const std::vector<RateAppDialog::Configuration>& RateAppDialog::Configurations() noexcept { return g_dialog.configurations; }
int RateAppDialog::ShowCount() noexcept { return g_dialog.shows; }
bool RateAppDialog::IsShown() noexcept { return g_dialog.shown; }

void RateAppDialog::PressRate() {
    Close("rate");
    // A dialog shown without any configuration counts as one with an empty address. Both end in
    // the warning, since UrlOpener::Open throws on an empty string. The dialog is closed by then
    // either way.
    const std::string url = g_dialog.configurations.empty() ? std::string() : g_dialog.configurations.back().rateUrl;
    if (url.empty()) {
        Debug::LogWarning("The rate dialog has no address to open");
        return;
    }
    UrlOpener::Open(url);
}

void RateAppDialog::PressLater() { Close("later"); }

void RateAppDialog::PressReject() {
    // Looks at the button only while the dialog is shown, so a hidden one gets the error from
    // Close instead. Throwing here leaves the dialog open.
    if (g_dialog.shown && (g_dialog.configurations.empty() || !g_dialog.configurations.back().settings.showRejectButton))
        throw InvalidOperationException("The rate dialog has no reject button");
    Close("reject");
}

void RateAppDialog::Reset() { g_dialog = DialogState{}; }

}  // namespace Platform
