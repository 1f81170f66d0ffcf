/*
 * Fails each request it holds by comparing frame numbers: Begin stamps a request with the current
 * frame, and Pump fails those stamped in an earlier one.
 */
#include "platform/net/OfflineHttpTransport.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"

namespace Platform {

void OfflineHttpTransport::Begin(const std::shared_ptr<HttpRequest>& request) {
    pending_.push_back({request.get(), Time::frameCount()});
}

void OfflineHttpTransport::End(HttpRequest& request) noexcept {
    std::erase_if(pending_, [&](const Pending& p) { return p.request == &request; });
}

void OfflineHttpTransport::Pump() {
    // A request sent earlier in this frame's start waits for the next one.
    const int frame = Time::frameCount();
    std::vector<HttpRequest*> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.sentInFrame >= frame) return false;
        due.push_back(p.request);
        return true;
    });
    // Reporting waits until the erase is complete, so pending_ may change should a report lead
    // back into Begin or End.
    for (HttpRequest* request : due) request->ReportFailure(HttpRequestState::Error, kFailureMessage);
}

}  // namespace Platform
