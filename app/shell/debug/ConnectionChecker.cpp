#include "app/shell/debug/ConnectionChecker.h"

#include <cctype>
#include <filesystem>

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

bool ConnectionChecker::IsFileUrl(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

void ConnectionChecker::Probe() {
    if (_disposed || Platform::Application::isQuitRequested()) return;
    const std::weak_ptr<ConnectionChecker> self = weak_from_this();
    if (IsFileUrl(_url)) {
        // A local address (the headless run's offline probe): present is reachable. Reported in
        // a later frame, as a request would be.
        _wait = Platform::Tweens::DelayedCall(
            0.0f,
            [self] {
                const std::shared_ptr<ConnectionChecker> checker = self.lock();
                if (!checker || checker->_disposed) return;
                const std::string path = checker->_url.substr(7);
                std::error_code ignored;
                if (std::filesystem::is_regular_file(path, ignored))
                    checker->Report(true, "Finished " + LoggedUrl(checker->_url));
                else
                    checker->Report(false, "Finished " + LoggedUrl(checker->_url) + " with network error no such file");
            },
            true);
        return;
    }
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
