#pragma once
// A plain reachability probe: GETs one address again and again, a fixed pause after each probe,
// and reports after each whether the address answered. Any HTTP status counts as an answer; a
// failed connection, or none within 25 s, does not. A probe never throws to its owner: a failure
// is Completed(false) and one log line. Log lines name the address without its query and
// fragment (a speech address may carry a key there). Waits are on unscaled time. A "file://"
// address is read as a file: present is reachable.
//
//   auto checker = std::make_shared<Corvane::Core::ConnectionChecker>(url, 10.0f);
//   checker->Completed.Add([](bool reachable) { ... });
//   checker->BeginCheckConnection();
//   ...
//   checker->Dispose();  // aborts a request in flight; no report follows

#include <memory>
#include <string>

#include "foundation/core/services/IDisposable.h"
#include "platform/engine/Tween.h"
#include "platform/net/HttpRequest.h"
#include "platform/runtime/Event.h"

namespace Corvane::Core {

class ConnectionChecker : public virtual Kestrel::Disposable::IDisposable, public std::enable_shared_from_this<ConnectionChecker> {
public:
    static constexpr float RequestTimeoutSeconds = 25.0f;

    // After every probe: true when the request ended without a network error.
    Platform::Event<bool> Completed;

    ConnectionChecker(std::string url, float periodSeconds);
    ~ConnectionChecker() override;
    ConnectionChecker(const ConnectionChecker&) = delete;
    ConnectionChecker& operator=(const ConnectionChecker&) = delete;

    // Starts the probe loop (the first probe at once) and returns; the checker must be held by a
    // shared_ptr.
    void BeginCheckConnection();
    void Dispose() override;
    bool Disposed() const noexcept { return _disposed; }

    // The address as the log shows it: without query and fragment.
    static std::string LoggedUrl(const std::string& url);
    // "file://" in any case: probed as a local file, present or not.
    static bool IsFileUrl(const std::string& url);

private:
    void Probe();
    void Report(bool reachable, const std::string& line);
    void WaitForNextProbe();

    std::string _url;
    float _periodSeconds;
    bool _disposed = false;
    std::shared_ptr<Platform::HttpRequest> _request;
    Platform::Tween _wait;
};

}  // namespace Corvane::Core
