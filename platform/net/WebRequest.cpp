/*
 * Runs web requests along two paths that meet at the end. A Get of a file URL waits in a static
 * list until a FrameStart hook reads it; other requests become an HttpRequest whose callback waits
 * for a final state. Both then reach the Finish that takes two strings, which stores the outcome,
 * runs the OnReceived hook and calls Complete. Until then the list or the callback shares
 * ownership of the operation.
 */
#include "platform/net/WebRequest.h"

#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/storage/Files.h"

namespace Platform {

namespace {

constexpr std::string_view FileScheme = "file://";

// Local reads wait for the next frame, as network answers do.
std::vector<std::shared_ptr<WebRequest>>& PendingFiles() {
    static std::vector<std::shared_ptr<WebRequest>> pending;
    return pending;
}

bool IsFileUrl(std::string_view url) noexcept {
    if (url.size() < FileScheme.size()) return false;
    for (std::size_t i = 0; i < FileScheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != FileScheme[i]) return false;
    }
    return true;
}

}  // namespace

WebRequest::WebRequest(Key, std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    auto op = std::make_shared<WebRequest>(Key{}, std::move(url));
    Start(op, HttpMethod::Get, {}, std::move(options));
    return op;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url, WebRequestOptions options) {
    auto op = std::make_shared<WebRequest>(Key{}, std::move(url));
    Start(op, HttpMethod::Head, {}, std::move(options));
    return op;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, WebRequestOptions options) {
    auto op = std::make_shared<WebRequest>(Key{}, std::move(url));
    Start(op, HttpMethod::Post, std::move(body), std::move(options));
    return op;
}

void WebRequest::Start(const std::shared_ptr<WebRequest>& op, HttpMethod method, std::string body, WebRequestOptions options) {
    if (method == HttpMethod::Get && IsFileUrl(op->url_)) {
        static const bool hooked = [] {
            FrameHooks::Add(FramePhase::FrameStart, [] {
                // The list is emptied before the walk, so a file read started from within Finish
                // joins the new list and cannot grow the vector being walked.
                for (const auto& pending : std::exchange(PendingFiles(), {})) {
                    const std::string path = pending->url_.substr(FileScheme.size());
                    try {
                        const Files::Bytes bytes = Files::ReadBytes(path);
                        pending->Finish({}, std::string(bytes.begin(), bytes.end()));
                    } catch (const IOException& error) {
                        pending->Finish(error.Message(), {});
                    } catch (...) {
                        Debug::LogException(std::current_exception());
                    }
                }
            });
            FrameHooks::AddReset([] { PendingFiles().clear(); });
            return true;
        }();
        (void)hooked;
        PendingFiles().push_back(op);
        return;
    }
    // The request's callback holds the operation until its answer came.
    auto request = HttpRequest::Create(op->url_, method, [op](HttpRequest& r) {
        // The callback can also run in states that are not final, and the operation must not
        // complete on those.
        if (IsFinal(r.State())) op->Finish(r);
    });
    for (HttpHeader& header : options.headers) request->AddHeader(std::move(header.name), std::move(header.value));
    if (options.timeout.count() > 0) request->SetTimeout(options.timeout);
    if (!body.empty()) request->SetRawBody(std::move(body));
    request->Send();
}

void WebRequest::Finish(HttpRequest& request) {
    responseCode_ = request.StatusCode();
    responseHeaders_ = request.ResponseHeaders();
    std::string error = request.FailureText();
    // The text is dropped only for a full success: a 404 is Finished yet keeps its text, and so
    // does a 200 whose body was cut off.
    if (request.State() == HttpRequestState::Finished && request.StreamComplete() && responseCode_ < 400) error.clear();
    Finish(std::move(error), request.Body());
}

void WebRequest::Finish(std::string error, std::string data) {
    // Both fields are set before OnReceived, which reads them and may still replace the error.
    error_ = std::move(error);
    data_ = std::move(data);
    try {
        OnReceived();
    } catch (...) {
        // An exception from the hook is logged and goes no further, so Complete still runs and
        // waiting routines go on.
        Debug::LogException(std::current_exception());
    }
    Complete();
}

}  // namespace Platform
