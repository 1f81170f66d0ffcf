/*
 * Queues bundle requests and opens them at a frame start instead of inside the call that asks. Get
 * appends to the pending list, a FrameStart hook empties that list and calls Run on each request,
 * and Run or Abort ends it through Complete. A failed open is kept as error text, not thrown on.
 */
#include "platform/bundles/BundleRequest.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/FrameHooks.h"

namespace Platform {

namespace {

std::vector<std::shared_ptr<BundleRequest>>& Pending() {
    static std::vector<std::shared_ptr<BundleRequest>> pending;
    // Runs once, on first use, so the two hooks are added a single time.
    static const bool hooked = [] {
        FrameHooks::Add(FramePhase::FrameStart, [] {
            // Requests made by a completion callback wait for the next frame.
            const std::vector<std::shared_ptr<BundleRequest>> due = std::exchange(pending, {});
            for (const auto& request : due) request->Run();
        });
        FrameHooks::AddReset([] { pending.clear(); });
        return true;
    }();
    (void)hooked;
    return pending;
}

}  // namespace

std::shared_ptr<BundleRequest> BundleRequest::Get(std::string url) {
    auto request = std::make_shared<BundleRequest>(Key(), std::move(url));
    Pending().push_back(request);
    return request;
}

void BundleRequest::Run() {
    // An aborted request stays in the list, so it must be passed over here or it would complete
    // twice.
    if (isDone()) return;
    constexpr std::string_view kScheme = "file://";
    if (!url_.starts_with(kScheme)) {
        error_ = "Cannot read bundle " + url_ + ": only file:// addresses can be read";
    } else {
        try {
            bundle_ = ContentBundle::Open(url_.substr(kScheme.size()), url_);
        } catch (const BundleException& refusal) {
            error_ = refusal.Message();
        } catch (const std::exception& failure) {  // never leave the request unfinished
            error_ = "Cannot read bundle " + url_ + ": " + failure.what();
        }
    }
    Complete();
}

void BundleRequest::Abort() {
    if (isDone()) return;
    error_ = "Request aborted";
    Complete();
}

}  // namespace Platform
