#pragma once
// Probes a list of URLs with small HTTP HEAD requests on a fixed rhythm and announces when they
// start failing and when one succeeds again. A pass tries the URLs in order until one answers
// 200; one failure already announces "unavailable", the first success "available" again. Passes
// are 30 s apart while all is well, 10 s while failing, on unscaled time; the probes carry no
// credentials. Dispose stops the loop before its next pass (a running probe or wait finishes).
//
//   auto checker = std::make_shared<ConnectionChecker>();
//   checker->AvailableChanged.Add([](bool available) { ... });
//   checker->Init({"https://example.org/ping"});

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/IDisposable.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class ConnectionChecker : public Platform::Object,
                          public virtual Kestrel::Disposable::IDisposable,
                          public std::enable_shared_from_this<ConnectionChecker> {
    PLATFORM_CLASS(ConnectionChecker, "Corvane.Services", PLATFORM_INTERFACES(Kestrel::Disposable::IDisposable))

public:
    static constexpr int FailuresUntilOffline = 3;
    static constexpr float PassDelayWhileOnline = 30.0f;
    static constexpr float PassDelayWhileFailing = 10.0f;
    static constexpr int ProbeTimeoutMilliseconds = 10000;

    Platform::Event<bool> AvailableChanged;

    // Failed probes since the last successful one.
    std::int32_t ErrorCounter() const noexcept { return _errorCounter; }
    bool HasInternet() const noexcept { return _errorCounter < FailuresUntilOffline; }
    bool Stopped() const noexcept { return _stopped; }

    // Stores the URLs and starts the probe loop; the checker must be held by a shared_ptr.
    void Init(std::vector<std::string> urls);
    void Dispose() override { _stopped = true; }

    // "OK", "NoContent", "InternalServerError"... for the standard statuses, else the number.
    static std::string StatusName(int status);

private:
    void StartPass();
    void Probe(std::size_t index);
    void Finish(std::size_t index, bool success);
    void ScheduleNextPass();

    std::int32_t _errorCounter = 0;
    std::vector<std::string> _urls;
    bool _stopped = false;
    Platform::Tween _wait;
};

}  // namespace Corvane::Services
