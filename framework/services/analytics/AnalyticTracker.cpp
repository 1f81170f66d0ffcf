/*
 * Static entry points for feature code, forwarding events and user properties to the one service
 * that was stored last. A tracker's Initialize stores it when the service starts; until then the
 * forwarding calls throw.
 */
#include "framework/services/analytics/AnalyticTracker.h"

#include "framework/services/analytics/AnalyticService.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Analytics {

namespace {
// Shared by all trackers, so initializing one of them makes the static calls work for the others.
Platform::Ref<AnalyticService> storedService;
}

void AnalyticTracker::Initialize(AnalyticService& service) { Store(service); }

void AnalyticTracker::Store(AnalyticService& service) {
    // A local static is initialized once, so the reset hook is added once however many trackers
    // call this. The comma expression adds the hook and then yields true.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { storedService = nullptr; }), true);
    static_cast<void>(forgetOnReset);
    storedService = &service;
}

bool AnalyticTracker::Initialized() noexcept { return static_cast<bool>(storedService); }

AnalyticService& AnalyticTracker::Service() {
    // Null before the first Store and again after a reset; Initialized lets callers ask without
    // risking the exception.
    AnalyticService* service = storedService.Get();
    if (service == nullptr) throw Platform::InvalidOperationException("AnalyticTracker is not initialized");
    return *service;
}

void AnalyticTracker::TrackEvent(const std::string& eventName, AnalyticPropertiesPtr properties) {
    Service().TrackEvent(eventName, std::move(properties));
}

void AnalyticTracker::SetUserProperty(const std::string& propertyKey, const std::string& propertyValue) {
    Service().SetUserProperty(propertyKey, propertyValue);
}

void AnalyticTracker::SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue) {
    Service().SetUserProperty(propertyKey, propertyValue);
}

void AnalyticTracker::AddUserProperty(const std::string& propertyName, std::int32_t value) {
    Service().AddUserProperty(propertyName, value);
}

}  // namespace Corvane::Analytics
