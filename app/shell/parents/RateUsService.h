#pragma once
// How the app asks to be rated. The settings window's rate button opens the app's store page at
// once; after an e-mail subscription the phone's own rate-the-app dialog shows when the server's
// rate-us settings ask for it (or when there are none). The dialog is configured at the first
// request of the run, with the store page of the stored platform settings taken then.

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class RateUsService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RateUsService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    enum class Source { ParentSectionButton = 0, LibraryEmailSharing = 1 };

    RateUsService();
    ~RateUsService() override;
    RateUsService(const RateUsService&) = delete;
    RateUsService& operator=(const RateUsService&) = delete;

    // The last one constructed while it lives; null otherwise.
    static RateUsService* Instance() noexcept;

    std::optional<std::string> LogName() const override { return "[RateUsService] "; }

    void ShowRateDialog(Source source);
    // Configures the phone's dialog; the first call of the run fixes the store page.
    void ActivateRateBox();
    // The stored platform settings carry rate-us settings.
    static bool RateUsSettingsLoaded();
    // "Account.NextTimeToShowRateUs" = now + days (never again when negative).
    static void SetNextShowDate(std::int32_t days);
    static bool IsTimeComeToShow();

    bool IsConfigured() const noexcept { return _configured; }
    const std::string& RateUsUrl() const noexcept { return _rateUsUrl; }

private:
    bool _configured = false;
    std::string _rateUsUrl;
};

}  // namespace Parlorama
