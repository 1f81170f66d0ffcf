#pragma once
// The backend client. For now it holds what every command reports back: the server's clock as
// seen in the latest successful answer.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class RemoteService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RemoteService, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    static constexpr std::string_view LogPrefix = "[RemoteService] ";

    RemoteService() = default;

    // Takes the local UTC time as the server's until an answer tells otherwise.
    void Initialize() override;
    std::optional<std::string> LogName() const override { return std::string(LogPrefix); }

    // The server's time from the latest successful answer.
    TimePoint UtcServerTime() const noexcept { return utcServerTime_; }
    // UtcServerTime minus the local UTC time, measured then; zero until then.
    Duration DeltaTime() const noexcept { return deltaTime_; }
    // A successful answer's server time.
    void SetServerTime(TimePoint utcServerTime);

private:
    TimePoint utcServerTime_{};
    Duration deltaTime_{};
};

}  // namespace Corvane::Services
