#pragma once
// The app's static entry to the long-lived services of the "Permanent" layer, and a few
// operations on user properties. It holds nothing itself: every getter asks the container again,
// and throws (KeyNotFoundException) when the service is not registered.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceContainer.h"
#include "platform/runtime/Dictionary.h"

namespace Corvane::UI {
class AudioService;
class CrossPromoAppsService;
}  // namespace Corvane::UI
namespace Corvane::Services {
class NotificationService;
}

namespace Parlorama {

class IStateMachine;
class ParloramaAccount;
class ParloramaRemoteService;
class UIController;

class AppContext {
public:
    AppContext() = delete;

    template <class T>
        requires std::derived_from<T, Kestrel::Service::IService>
    static T& GetService() {
        return Kestrel::Service::ServiceContainer::PermanentServices().GetService<T>();
    }
    // Into the "Permanent" layer under T (the layer is made when missing).
    template <class T>
        requires std::derived_from<T, Kestrel::Service::IService>
    static void AddService(std::shared_ptr<T> service) {
        Kestrel::Service::ServiceContainer::Add<T>(Kestrel::Service::ServiceContainer::PermanentLayerId, std::move(service));
    }

    static ParloramaAccount& Account();
    static Corvane::UI::AudioService& AudioService();
    static UIController& UI();
    static IStateMachine& SM();
    static ParloramaRemoteService& RemoteService();
    static Corvane::Services::NotificationService& NotificationService();
    static Corvane::UI::CrossPromoAppsService& CrossPromoAppsService();

    // True when the account holds the platform settings, the version settings and the server
    // user record of an earlier run that reached the backend.
    static bool CanStartOffline();
    // The debug switch between the live and the test backend: flips the account's stored flag and
    // the configuration's endpoint, resets the account and quits.
    static void SwitchServer();

    // "osFamily", "osVersion", "model", in this order; a new map each call.
    static Platform::Dictionary<std::string, std::string> DeviceProperties();

    // Sets the property in the account's user properties and schedules their upload; nothing
    // when the account holds no user properties.
    static void UserPropertyUpdate(std::string_view name, const std::string& value);
    // The property's text (absent or "" reads 0) plus the increment, written back as text. A
    // text that is not a whole invariant number (no group separators), or a sum out of range,
    // leaves the property as it is, with a warning naming it: these run inside recognizer
    // events, where nothing may throw.
    static void IncrementIntegerUserProperty(std::string_view propertyName, std::int32_t incrementByValue);
    static void IncrementFloatUserProperty(std::string_view propertyName, float incrementByValue);

    // The invariant texts of the increments: up to 7 significant digits, "E+XX" exponents.
    static std::string FormatFloat(float value);
};

}  // namespace Parlorama
