#pragma once
// The base of trackers: data assets listed in the analytics service's template that give
// features static entry points. The first tracker the service initializes stores it for all;
// an entry point called before that is a programming error (InvalidOperationException
// "AnalyticTracker is not initialized"). Engine::Reset forgets the stored service.

#include <cstdint>
#include <string>

#include "framework/services/analytics/AnalyticLogger.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class AnalyticTracker : public Platform::DataAssetT<AnalyticTracker> {
    PLATFORM_CLASS(AnalyticTracker, "Corvane.Analytics")

public:
    AnalyticTracker() = default;
    AnalyticTracker(const AnalyticTracker&) = default;

    // Stores the service for every tracker's entry points.
    virtual void Initialize(AnalyticService& service);

    // A live service is stored.
    static bool Initialized() noexcept;

    static void TrackEvent(const std::string& eventName, AnalyticPropertiesPtr properties);
    static void SetUserProperty(const std::string& propertyKey, const std::string& propertyValue);
    static void SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue);
    static void AddUserProperty(const std::string& propertyName, std::int32_t value);

protected:
    // The stored service; InvalidOperationException when there is none.
    static AnalyticService& Service();

private:
    static void Store(AnalyticService& service);
};

}  // namespace Corvane::Analytics
