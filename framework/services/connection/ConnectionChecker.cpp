/*
 * Watches the connection with an endless chain of HEAD requests. A pass probes the URLs in order
 * until one answers 200 or the list ends, then a timer starts the next pass. Control runs from
 * StartPass through Probe to Finish, which either probes the next URL or schedules the next pass,
 * so within a chain one request or one timer is pending at a time. The shared _errorCounter
 * decides both when AvailableChanged is raised and how long the wait is.
 */
#include "framework/services/connection/ConnectionChecker.h"

#include <array>
#include <chrono>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Corvane::Services {

namespace {

struct NamedStatus {
    int status;
    const char* name;
};

// The names the status codes have in the original runtime's status enumeration.
constexpr std::array kStatusNames{
    NamedStatus{100, "Continue"}, NamedStatus{101, "SwitchingProtocols"}, NamedStatus{200, "OK"},
    NamedStatus{201, "Created"}, NamedStatus{202, "Accepted"}, NamedStatus{203, "NonAuthoritativeInformation"},
    NamedStatus{204, "NoContent"}, NamedStatus{205, "ResetContent"}, NamedStatus{206, "PartialContent"},
    NamedStatus{300, "MultipleChoices"}, NamedStatus{301, "MovedPermanently"}, NamedStatus{302, "Found"},
    NamedStatus{303, "SeeOther"}, NamedStatus{304, "NotModified"}, NamedStatus{305, "UseProxy"},
    NamedStatus{306, "Unused"}, NamedStatus{307, "TemporaryRedirect"}, NamedStatus{400, "BadRequest"},
    NamedStatus{401, "Unauthorized"}, NamedStatus{402, "PaymentRequired"}, NamedStatus{403, "Forbidden"},
    NamedStatus{404, "NotFound"}, NamedStatus{405, "MethodNotAllowed"}, NamedStatus{406, "NotAcceptable"},
    NamedStatus{407, "ProxyAuthenticationRequired"}, NamedStatus{408, "RequestTimeout"}, NamedStatus{409, "Conflict"},
    NamedStatus{410, "Gone"}, NamedStatus{411, "LengthRequired"}, NamedStatus{412, "PreconditionFailed"},
    NamedStatus{413, "RequestEntityTooLarge"}, NamedStatus{414, "RequestUriTooLong"},
    NamedStatus{415, "UnsupportedMediaType"}, NamedStatus{416, "RequestedRangeNotSatisfiable"},
    NamedStatus{417, "ExpectationFailed"}, NamedStatus{426, "UpgradeRequired"}, NamedStatus{500, "InternalServerError"},
    NamedStatus{501, "NotImplemented"}, NamedStatus{502, "BadGateway"}, NamedStatus{503, "ServiceUnavailable"},
    NamedStatus{504, "GatewayTimeout"}, NamedStatus{505, "HttpVersionNotSupported"},
};

}  // namespace

std::string ConnectionChecker::StatusName(int status) {
    for (const NamedStatus& entry : kStatusNames)
        if (entry.status == status) return entry.name;
    // A code outside the table is given as its number: 418 becomes "418".
    return std::to_string(status);
}

void ConnectionChecker::Init(std::vector<std::string> urls) {
    // The checker runs on the main thread only, whose managed id is 1.
    Platform::Debug::Log("[1] Internet checker. Init");
    _urls = std::move(urls);
    StartPass();
}

void ConnectionChecker::StartPass() {
    // Ends the chain after a stop: a timer that still fires gets here, and nothing further is
    // scheduled.
    if (_stopped) return;
    // With no URLs there is nothing to probe and the counter stays as it is, but the timer keeps
    // running.
    if (_urls.empty()) {
        ScheduleNextPass();
        return;
    }
    Probe(0);
}

void ConnectionChecker::Probe(std::size_t index) {
    // Callers must pass an index below the size of the list; at() throws otherwise.
    const std::string& url = _urls.at(index);
    // No credential or token header: a probe asks only whether the host answers.
    std::shared_ptr<Platform::WebRequest> request =
        Platform::WebRequest::Head(url, {.headers = {}, .timeout = std::chrono::milliseconds(ProbeTimeoutMilliseconds)});
    // The request must not keep the checker alive. If the checker is gone when the answer comes,
    // the result is logged and dropped.
    std::weak_ptr<ConnectionChecker> self = weak_from_this();
    request->completed.Add([self, index, url](Platform::AsyncOperation& operation) {
        const auto& answer = dynamic_cast<const Platform::WebRequest&>(operation);
        bool success = false;
        if (answer.succeeded()) {
            Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "CheckConnection. Finished {0} with result {1}", url,
                                                  StatusName(answer.responseCode())));
            // Only 200 counts as success; a 204, say, is logged by name but handled as a failure.
            success = answer.responseCode() == 200;
        } else {
            Platform::Debug::Log("CheckConnection. Finished " + url + " with error " + answer.error());
        }
        if (const std::shared_ptr<ConnectionChecker> checker = self.lock()) checker->Finish(index, success);
    });
}

// Announces changes only, not every result. With two URLs while online: the first fails, the
// counter goes from 0 to 1 and false is raised; the second answers 200, the counter returns to 0
// and true is raised. Had the second failed too, the counter would be 2 with no further event.
void ConnectionChecker::Finish(std::size_t index, bool success) {
    if (success) {
        const bool wasFailing = _errorCounter > 0;
        _errorCounter = 0;
        if (wasFailing) AvailableChanged.Invoke(true);
        ScheduleNextPass();
        return;
    }
    // Read before the increment, since only the step from 0 to 1 is a change to offline.
    const bool wasOnline = _errorCounter == 0;
    ++_errorCounter;
    if (wasOnline) AvailableChanged.Invoke(false);
    if (index + 1 < _urls.size()) Probe(index + 1);
    else ScheduleNextPass();
}

void ConnectionChecker::ScheduleNextPass() {
    // The counter still holds the outcome of the pass just ended, so the wait depends on whether
    // that pass succeeded.
    const float delay = _errorCounter == 0 ? PassDelayWhileOnline : PassDelayWhileFailing;
    std::weak_ptr<ConnectionChecker> self = weak_from_this();
    _wait = Platform::Tweens::DelayedCall(
        delay,
        [self] {
            if (const std::shared_ptr<ConnectionChecker> checker = self.lock()) checker->StartPass();
        },
        true);
}

}  // namespace Corvane::Services
