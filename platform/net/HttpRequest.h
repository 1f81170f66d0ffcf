#pragma once
// One HTTP exchange, made and read on the main thread. The caller sets it up, calls Send, and
// hears from it through its callback, which runs in the FrameStart phase of a later frame: with
// Processing whenever streamed fragments are ready, then once with the final state (Finished,
// Error, Aborted, ConnectionTimedOut or TimedOut). ClearCallbacks stops every later call.
//
// The transport that carries it (Http::SetTransport) reports through the Report* functions;
// the request cuts the body into fragments, enforces the size limit and keeps the response.
//
//   auto request = HttpRequest::Create("https://api.test/v1/login", HttpMethod::Post,
//                                      [](HttpRequest& r) { if (r.IsSuccess()) Use(r.Body()); });
//   request->AddHeader("Content-Type", "application/json");
//   request->SetRawBody(json);
//   request->Send();

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {

class IHttpTransport;

enum class HttpMethod { Get, Head, Post, Put, Delete };
PLATFORM_ENUM(HttpMethod, "Platform", Get, Head, Post, Put, Delete)

enum class HttpRequestState { Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };
PLATFORM_ENUM(HttpRequestState, "Platform", Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut)

// What kind of failure ended a request that got no usable answer; None when it finished (any
// status) or has not ended. Its name is the failure's type in logs ("ConnectFailed").
enum class HttpErrorKind {
    None,
    ConnectFailed,       // refused or unreachable
    HostNotFound,        // the name did not resolve
    TlsFailed,           // handshake or certificate check
    ConnectionTimedOut,  // not connected within the connect time-out
    TimedOut,            // the total or the stall time-out
    SendFailed,
    ReceiveFailed,       // the connection broke or closed mid-answer
    RedirectRefused,     // too many, or to a scheme other than http and https
    ProtocolRefused,     // a scheme other than http and https
    BadUrl,
    BodyTooLarge,        // over SetMaxBodySize
    Aborted,
    Other,
};
PLATFORM_ENUM(HttpErrorKind, "Platform", None, ConnectFailed, HostNotFound, TlsFailed, ConnectionTimedOut, TimedOut, SendFailed,
              ReceiveFailed, RedirectRefused, ProtocolRefused, BadUrl, BodyTooLarge, Aborted, Other)

// "GET", "HEAD", ...
std::string_view MethodName(HttpMethod method) noexcept;
// The four states after which nothing more happens.
constexpr bool IsFinal(HttpRequestState state) noexcept {
    return state != HttpRequestState::Initial && state != HttpRequestState::Queued && state != HttpRequestState::Processing;
}

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

// Header names compare without regard to ASCII case.
bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept;
// The value of the first header of that name, in list order.
std::optional<std::string> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name);

class HttpRequest : public Object, public std::enable_shared_from_this<HttpRequest> {
    PLATFORM_CLASS(HttpRequest, "Platform")

    struct Key {
        explicit Key() = default;
    };

public:
    using Callback = std::function<void(HttpRequest&)>;
    using Milliseconds = std::chrono::milliseconds;

    static constexpr std::size_t DefaultFragmentSize = 64 * 1024;

    // ArgumentException for an empty URL. The time-outs start as Http::DefaultTimeouts().
    static std::shared_ptr<HttpRequest> Create(std::string url, HttpMethod method = HttpMethod::Get, Callback callback = {});
    HttpRequest(Key, std::string url, HttpMethod method, Callback callback);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // --- Set-up: InvalidOperationException once sent.
    const std::string& Url() const noexcept { return url_; }
    HttpMethod Method() const noexcept { return method_; }
    // Appends a header (order kept). ArgumentException for a name that is not an HTTP token or
    // a value holding a line break or NUL, which would let text forge headers.
    void AddHeader(std::string name, std::string value);
    // Replaces every header of that name by this one, at the place of the first.
    void SetHeader(std::string name, std::string value);
    const std::vector<HttpHeader>& Headers() const noexcept { return headers_; }
    void SetRawBody(std::string bytes);
    const std::string& RawBody() const noexcept { return rawBody_; }
    // Until connected (including a TLS handshake); > 0.
    void SetConnectTimeout(Milliseconds timeout);
    Milliseconds ConnectTimeout() const noexcept { return connectTimeout_; }
    // The whole exchange; 0 means none.
    void SetTimeout(Milliseconds timeout);
    Milliseconds Timeout() const noexcept { return timeout_; }
    // Once connected, the longest time without a byte moving; 0 means none.
    void SetStallTimeout(Milliseconds timeout);
    Milliseconds StallTimeout() const noexcept { return stallTimeout_; }
    // On (the default): redirects are followed and the final answer is reported. Off: a
    // redirect is the answer, its "location" a header like any other.
    void SetFollowRedirects(bool follow);
    bool FollowRedirects() const noexcept { return followRedirects_; }
    // Streaming hands a successful (2xx) body out in fragments of FragmentSize bytes (the last
    // may be shorter) instead of keeping it in Body; other bodies are always kept whole.
    void SetStreaming(bool streaming);
    bool Streaming() const noexcept { return streaming_; }
    void SetFragmentSize(std::size_t bytes);  // > 0
    std::size_t FragmentSize() const noexcept { return fragmentSize_; }
    // A body beyond this many bytes fails the request (Error); 0 means no limit.
    void SetMaxBodySize(std::int64_t bytes);
    std::int64_t MaxBodySize() const noexcept { return maxBodySize_; }
    void SetCallback(Callback callback);

    // Hands it to the current transport; the state becomes Queued. Once only.
    void Send();
    // Stops it: the state becomes Aborted at once and the callback, unless cleared, hears it in
    // the next FrameStart. Nothing for a request never sent or already ended.
    void Abort();
    // No callback runs after this.
    void ClearCallbacks() noexcept { callback_ = nullptr; }

    // --- State and response.
    HttpRequestState State() const noexcept { return state_; }
    // Why it failed (Error, time-outs); "" otherwise.
    const std::string& ErrorMessage() const noexcept { return errorMessage_; }
    HttpErrorKind ErrorKind() const noexcept { return errorKind_; }
    // 0 until a response arrives.
    int StatusCode() const noexcept { return statusCode_; }
    const std::string& Reason() const noexcept { return reason_; }
    // As received, in order (names as the server wrote them).
    const std::vector<HttpHeader>& ResponseHeaders() const noexcept { return responseHeaders_; }
    // Every value of the response headers of that name (any case), in order.
    std::vector<std::string> ResponseHeaders(std::string_view name) const;
    std::optional<std::string> FirstHeader(std::string_view name) const { return FindHeader(responseHeaders_, name); }
    // The first "content-length" as a non-negative decimal integer (digits only); nothing when
    // it is absent or not one.
    std::optional<std::int64_t> ContentLength() const;
    // Status 200 to 299.
    bool IsSuccess() const noexcept { return statusCode_ >= 200 && statusCode_ <= 299; }
    // The body kept whole: any body when not streaming, an error body always.
    const std::string& Body() const noexcept { return body_; }
    // The fragments ready so far, oldest first; they are the caller's from now on.
    std::vector<std::string> TakeFragments() noexcept;
    // Finished with the whole body (not cut off).
    bool StreamComplete() const noexcept { return streamComplete_; }
    // Body bytes received so far.
    std::int64_t ReceivedBytes() const noexcept { return received_; }
    // "" when it finished whole with a 2xx status; otherwise a short text of what went wrong:
    // "HTTP 404 Not Found", "Response body incomplete", "Connection timed out", "Request timed
    // out", "Request aborted" or the transport's message.
    std::string FailureText() const;

    // --- Transport side (main thread, inside the transport's Pump).
    // A response's status line and headers; a later call (after a redirect) replaces them.
    void ReportHeaders(int statusCode, std::string reason, std::vector<HttpHeader> headers);
    // Body bytes; false when the request refuses them (over its size limit: it has failed and
    // the transport should stop the transfer).
    bool ReportBody(std::string_view bytes);
    void ReportFinished(bool streamComplete);
    // Error, Aborted, ConnectionTimedOut or TimedOut, with a message and the kind (None: the
    // state's own kind, Other for Error).
    void ReportFailure(HttpRequestState state, std::string message, HttpErrorKind kind = HttpErrorKind::None);
    // True once the request has ended, so reports are ignored.
    bool HasEnded() const noexcept { return final_.has_value() || IsFinal(state_); }

private:
    friend class Http;

    void CheckNotSent() const;
    void FailOnce(HttpRequestState state, std::string message, HttpErrorKind kind);
    // Runs its callback for what happened since the last frame; true once it has ended.
    bool Deliver();

    std::string url_;
    HttpMethod method_;
    Callback callback_;
    std::vector<HttpHeader> headers_;
    std::string rawBody_;
    Milliseconds connectTimeout_;
    Milliseconds timeout_;
    Milliseconds stallTimeout_;
    bool followRedirects_ = true;
    bool streaming_ = false;
    std::size_t fragmentSize_ = DefaultFragmentSize;
    std::int64_t maxBodySize_ = 0;

    std::shared_ptr<IHttpTransport> transport_;
    HttpRequestState state_ = HttpRequestState::Initial;
    std::optional<HttpRequestState> final_;  // reached, not yet delivered
    std::string errorMessage_;
    HttpErrorKind errorKind_ = HttpErrorKind::None;
    int statusCode_ = 0;
    std::string reason_;
    std::vector<HttpHeader> responseHeaders_;
    std::string body_;
    std::string partial_;  // the fragment being filled
    std::vector<std::string> fragments_;
    std::int64_t received_ = 0;
    bool streamComplete_ = false;
};

}  // namespace Platform
