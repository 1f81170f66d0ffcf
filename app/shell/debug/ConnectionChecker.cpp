#include "app/shell/debug/ConnectionChecker.h"

#include <chrono>
#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace Corvane::Core {

ConnectionChecker::ConnectionChecker(std::string url, float periodSeconds) : _url(std::move(url)), _periodSeconds(periodSeconds) {}

ConnectionChecker::~ConnectionChecker() {
    _wait.Kill();
    if (_request) {
        _request->ClearCallbacks();
        _request->Abort();
    }
}

std::string ConnectionChecker::LoggedUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

void ConnectionChecker::BeginCheckConnection() { Probe(); }

void ConnectionChecker::Dispose() {
    _disposed = true;
    _wait.Kill();
    if (std::shared_ptr<Platform::HttpRequest> request = std::move(_request)) {
        request->ClearCallbacks();
        request->Abort();
    }
}

void ConnectionChecker::Probe() {
    if (_disposed || Platform::Application::isQuitRequested()) return;
    const std::weak_ptr<ConnectionChecker> self = weak_from_this();
    try {
        _request = Platform::HttpRequest::Create(_url, Platform::HttpMethod::Get, [self](Platform::HttpRequest& request) {
            const std::shared_ptr<ConnectionChecker> checker = self.lock();
            if (!checker || checker->_disposed) return;
            const Platform::HttpRequestState state = request.State();
            if (state == Platform::HttpRequestState::Queued || state == Platform::HttpRequestState::Processing) return;
            const std::string url = LoggedUrl(checker->_url);
            // An HTTP status, an error status included, is an answer.
            if (state == Platform::HttpRequestState::Finished) {
                checker->Report(true, "Finished " + url);
            } else {
                const std::string reason = request.ErrorMessage().empty() ? request.FailureText() : request.ErrorMessage();
                checker->Report(false, "Finished " + url + " with network error " + reason);
            }
        });
        _request->SetTimeout(std::chrono::milliseconds(static_cast<long long>(RequestTimeoutSeconds * 1000)));
        _request->Send();
    } catch (const std::exception& error) {
        Report(false, "Finished " + LoggedUrl(_url) + " with error " + error.what());
    }
}

void ConnectionChecker::Report(bool reachable, const std::string& line) {
    _request.reset();
    Platform::Debug::Log(line);
    // A listener that throws stops neither the others nor the loop.
    Completed.InvokeEach([](std::exception_ptr error) { Platform::Debug::LogException(error); }, reachable);
    WaitForNextProbe();
}

void ConnectionChecker::WaitForNextProbe() {
    if (_disposed) return;
    const std::weak_ptr<ConnectionChecker> self = weak_from_this();
    _wait = Platform::Tweens::DelayedCall(
        _periodSeconds,
        [self] {
            if (const std::shared_ptr<ConnectionChecker> checker = self.lock()) checker->Probe();
        },
        true);
}

}  // namespace Corvane::Core
