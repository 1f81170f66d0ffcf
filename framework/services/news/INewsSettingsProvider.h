#pragma once
// The news and update settings the app's account offers the news windows. The account is found
// under this interface in the "Permanent" layer, or as the AccountBase there when it implements
// it (Find).

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class INewsSettingsProvider : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(INewsSettingsProvider, "Corvane.Services", PLATFORM_INTERFACES(Kestrel::Service::IService))

    // Raised whenever the account's settings from the server change.
    virtual Platform::Event<>& NewsSettingsChanged() = 0;
    // A newer version of the app is in the store.
    virtual bool IsUpdateAvailable() const = 0;
    virtual std::string NewsServerUrl() const = 0;
    // The app's store page.
    virtual std::string UpdateUrl() const = 0;
    // Until the next announced update.
    virtual std::chrono::system_clock::duration TimeToNextUpdate() const = 0;
    // From this many days on the countdown is not shown.
    virtual std::int32_t MaxDayTillUpdateShown() const = 0;

    // The "Permanent" layer's provider; null without one.
    static INewsSettingsProvider* Find();
};

}  // namespace Corvane::Services
