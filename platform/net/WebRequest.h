#pragma once
// Web requests as asynchronous operations: routines wait for them (co_yield op), callers read
// the outcome once isDone(). They complete in a later frame's FrameStart, never inside the call
// that makes them.
//
// "http://" and "https://" go through an HttpRequest. Get of "file://" + path reads that local
// file (the rest of the text is the path, taken literally). error() is "" on success; otherwise a
// short text: "HTTP 404 Not Found" for a status of 400 and above, the transport's message, or
// the file error.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/net/HttpRequest.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {

struct WebRequestOptions {
    std::vector<HttpHeader> headers;
    // The whole exchange; 0 keeps the HTTP request's default.
    std::chrono::milliseconds timeout{0};
};

class WebRequest : public Object, public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
    PLATFORM_CLASS(WebRequest, "Platform")

protected:
    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Head(std::string url, WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, WebRequestOptions options = {});

    WebRequest(Key, std::string url);

    const std::string& url() const noexcept { return url_; }
    bool succeeded() const noexcept { return isDone() && error_.empty(); }
    const std::string& error() const noexcept { return error_; }
    // The HTTP status; 0 for local files and for failures before any response.
    int responseCode() const noexcept { return responseCode_; }
    // The body (an error body too) or the file's bytes.
    const std::string& data() const noexcept { return data_; }
    const std::vector<HttpHeader>& responseHeaders() const noexcept { return responseHeaders_; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return FindHeader(responseHeaders_, name); }

protected:
    // Starts a prepared request (http, https, file) for op.
    static void Start(const std::shared_ptr<WebRequest>& op, HttpMethod method, std::string body, WebRequestOptions options);
    // Runs once the outcome is known, before completed is raised: subclasses read data() here.
    virtual void OnReceived() {}
    void SetError(std::string error) { error_ = std::move(error); }

private:
    void Finish(HttpRequest& request);
    void Finish(std::string error, std::string data);

    std::string url_;
    std::string error_;
    int responseCode_ = 0;
    std::string data_;
    std::vector<HttpHeader> responseHeaders_;
};

}  // namespace Platform
