/*
 * Holds one request from set-up to its last callback. Setters work until Send, which hands the
 * request to Http; from then on the transport's Report calls fill in the response. A reported end
 * is first parked in final_, and Deliver, called by Http once per frame, moves it to state_ and
 * runs the callback. Abort alone sets both at once. Once either marks an end, HasEnded makes later
 * reports do nothing, so the first outcome stands.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/net/Http.h"
#include "platform/net/IHttpTransport.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// Independent of the locale; bytes outside A to Z, including those of UTF-8 text, pass unchanged.
constexpr char LowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// RFC 9110 token characters.
constexpr bool IsTokenChar(char c) noexcept {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

void CheckHeader(std::string_view name, std::string_view value) {
    // The empty name needs its own test, as all_of is true for an empty range.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
        throw ArgumentException("Invalid HTTP header name '" + std::string(name) + "'.");
    // The length 3 is given because the literal would otherwise end at its NUL, which would then
    // not be searched for.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw ArgumentException("The value of HTTP header '" + std::string(name) + "' holds a line break or NUL.");
}

}  // namespace

std::string_view MethodName(HttpMethod method) noexcept {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Head: return "HEAD";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumerators.
    return "GET";
}

bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::optional<std::string> FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    for (const HttpHeader& header : headers)
        if (HeaderNameEquals(header.name, name)) return header.value;
    return std::nullopt;
}

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string url, HttpMethod method, Callback callback) {
    if (url.empty()) throw ArgumentException("An HTTP request needs a URL.");
    // Shared ownership is required: Send calls shared_from_this, which throws for an object no
    // shared_ptr owns.
    return std::make_shared<HttpRequest>(Key{}, std::move(url), method, std::move(callback));
}

HttpRequest::HttpRequest(Key, std::string url, HttpMethod method, Callback callback)
    : url_(std::move(url)),
      method_(method),
      callback_(std::move(callback)),
      connectTimeout_(Http::DefaultTimeouts().connect),
      timeout_(Http::DefaultTimeouts().total),
      stallTimeout_(Http::DefaultTimeouts().stall) {}

void HttpRequest::CheckNotSent() const {
    // The message shows the URL only up to "?" or "#", which keeps query values out of it. Without
    // either, find_first_of gives npos and the whole URL is shown.
    if (state_ != HttpRequestState::Initial)
        throw InvalidOperationException("The HTTP request to " + std::string(url_.substr(0, url_.find_first_of("?#"))) +
                                        " was sent already; set it up before Send.");
}

void HttpRequest::AddHeader(std::string name, std::string value) {
    CheckNotSent();
    // Checked before the list is touched, so a rejected header leaves it as it was.
    CheckHeader(name, value);
    headers_.push_back({std::move(name), std::move(value)});
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    CheckNotSent();
    CheckHeader(name, value);
    const auto first = std::find_if(headers_.begin(), headers_.end(), [&](const HttpHeader& h) { return HeaderNameEquals(h.name, name); });
    if (first == headers_.end()) {
        headers_.push_back({std::move(name), std::move(value)});
        return;
    }
    *first = {std::move(name), std::move(value)};
    // Compares with first->name because name has been moved from by now. Setting "x-a" in the list
    // X-A, B, x-a replaces the first entry and removes the third, leaving x-a, B.
    headers_.erase(std::remove_if(first + 1, headers_.end(), [&](const HttpHeader& h) { return HeaderNameEquals(h.name, first->name); }),
                   headers_.end());
}

void HttpRequest::SetRawBody(std::string bytes) {
    CheckNotSent();
    rawBody_ = std::move(bytes);
}

void HttpRequest::SetConnectTimeout(Milliseconds timeout) {
    CheckNotSent();
    if (timeout.count() <= 0) throw ArgumentOutOfRangeException("The connect time-out must be positive.");
    connectTimeout_ = timeout;
}

void HttpRequest::SetTimeout(Milliseconds timeout) {
    CheckNotSent();
    if (timeout.count() < 0) throw ArgumentOutOfRangeException("The time-out must not be negative.");
    timeout_ = timeout;
}

void HttpRequest::SetStallTimeout(Milliseconds timeout) {
    CheckNotSent();
    if (timeout.count() < 0) throw ArgumentOutOfRangeException("The stall time-out must not be negative.");
    stallTimeout_ = timeout;
}

void HttpRequest::SetFollowRedirects(bool follow) {
    CheckNotSent();
    followRedirects_ = follow;
}

void HttpRequest::SetStreaming(bool streaming) {
    CheckNotSent();
    streaming_ = streaming;
}

void HttpRequest::SetFragmentSize(std::size_t bytes) {
    CheckNotSent();
    if (bytes == 0) throw ArgumentOutOfRangeException("The fragment size must be positive.");
    fragmentSize_ = bytes;
}

void HttpRequest::SetMaxBodySize(std::int64_t bytes) {
    CheckNotSent();
    if (bytes < 0) throw ArgumentOutOfRangeException("The largest body size must not be negative.");
    maxBodySize_ = bytes;
}

void HttpRequest::SetCallback(Callback callback) { callback_ = std::move(callback); }

void HttpRequest::Send() {
    CheckNotSent();
    // Set before Start, so setters and a second Send already throw while the transport begins. The
    // list in Http then keeps the request alive even if the caller drops its pointer.
    state_ = HttpRequestState::Queued;
    Http::Start(shared_from_this());
}

void HttpRequest::Abort() {
    if (state_ == HttpRequestState::Initial || HasEnded()) return;
    // Pump calls End once more when it retires the request, so a transport gets End twice for an
    // aborted one.
    if (transport_) transport_->End(*this);
    state_ = HttpRequestState::Aborted;
    // state_ is final already, but Deliver runs the last callback only when final_ is set.
    final_ = HttpRequestState::Aborted;
    errorKind_ = HttpErrorKind::Aborted;
}

std::vector<std::string> HttpRequest::ResponseHeaders(std::string_view name) const {
    std::vector<std::string> values;
    for (const HttpHeader& header : responseHeaders_)
        if (HeaderNameEquals(header.name, name)) values.push_back(header.value);
    return values;
}

std::optional<std::int64_t> HttpRequest::ContentLength() const {
    const auto text = FirstHeader("content-length");
    // The digit test also rejects "-5", which from_chars would accept. A number too large for 64
    // bits passes it and is turned down by the error check below.
    if (!text || text->empty() || !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::vector<std::string> HttpRequest::TakeFragments() noexcept { return std::exchange(fragments_, {}); }

std::string HttpRequest::FailureText() const {
    // Goes by state_, so an end that is reported but not yet delivered still reads as not
    // finished. A cut-off body is named before the status, even for a 404.
    switch (state_) {
        case HttpRequestState::Finished:
            if (!streamComplete_) return "Response body incomplete";
            if (IsSuccess()) return {};
            return "HTTP " + std::to_string(statusCode_) + (reason_.empty() ? "" : " " + reason_);
        case HttpRequestState::ConnectionTimedOut: return "Connection timed out";
        case HttpRequestState::TimedOut: return "Request timed out";
        case HttpRequestState::Aborted: return "Request aborted";
        case HttpRequestState::Error: return errorMessage_.empty() ? "Request failed" : errorMessage_;
        default: return "Request not finished";
    }
}

void HttpRequest::ReportHeaders(int statusCode, std::string reason, std::vector<HttpHeader> headers) {
    // Reports can still arrive after Abort or a failure; dropping them keeps the recorded outcome.
    if (HasEnded()) return;
    statusCode_ = statusCode;
    reason_ = std::move(reason);
    responseHeaders_ = std::move(headers);
    state_ = HttpRequestState::Processing;
}

bool HttpRequest::ReportBody(std::string_view bytes) {
    if (HasEnded()) return false;
    state_ = HttpRequestState::Processing;
    received_ += static_cast<std::int64_t>(bytes.size());
    // The count includes this piece before any of it is stored. With a limit of 10 and 8 bytes
    // held, 5 more make 13 and fail, and none of the 5 is kept; exactly 10 passes.
    if (maxBodySize_ > 0 && received_ > maxBodySize_) {
        FailOnce(HttpRequestState::Error, "The response body is larger than " + std::to_string(maxBodySize_) + " bytes.",
                 HttpErrorKind::BodyTooLarge);
        return false;
    }
    // Depends on the status from ReportHeaders. Body bytes that come before any headers see status
    // 0 and are kept whole, even when streaming.
    if (!streaming_ || !IsSuccess()) {
        body_.append(bytes);
        return true;
    }
    while (!bytes.empty()) {
        // partial_ is always shorter than a fragment here, so take is at least 1 and the loop
        // ends. With fragments of 4 and 1 byte waiting, 10 new bytes are taken as 3, 4 and 3: two
        // full fragments and 3 bytes left over.
        const std::size_t take = std::min(bytes.size(), fragmentSize_ - partial_.size());
        partial_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (partial_.size() == fragmentSize_) {
            fragments_.push_back(std::move(partial_));
            // A moved-from string has unspecified content, and the next take is computed from its
            // size.
            partial_.clear();
            partial_.reserve(fragmentSize_);
        }
    }
    return true;
}

void HttpRequest::ReportFinished(bool streamComplete) {
    if (HasEnded()) return;
    // The rest, shorter than a full fragment, must be queued before the end is delivered, as no
    // later call would flush it.
    if (!partial_.empty()) fragments_.push_back(std::exchange(partial_, {}));
    streamComplete_ = streamComplete;
    final_ = HttpRequestState::Finished;
}

void HttpRequest::ReportFailure(HttpRequestState state, std::string message, HttpErrorKind kind) {
    if (HasEnded()) return;
    if (!IsFinal(state) || state == HttpRequestState::Finished)
        throw ArgumentException("A failure is Error, Aborted, ConnectionTimedOut or TimedOut, not " + Platform::ToString(state) + ".");
    // Without a kind, the state supplies one: TimedOut gives TimedOut, and Error gives Other, as
    // when Begin throws in Http::Start.
    if (kind == HttpErrorKind::None) {
        kind = state == HttpRequestState::Aborted              ? HttpErrorKind::Aborted
               : state == HttpRequestState::ConnectionTimedOut ? HttpErrorKind::ConnectionTimedOut
               : state == HttpRequestState::TimedOut           ? HttpErrorKind::TimedOut
                                                               : HttpErrorKind::Other;
    }
    FailOnce(state, std::move(message), kind);
}

// Callers check HasEnded first. The message and kind are readable at once, while state_ waits for
// Deliver. The unfinished fragment is dropped, but full ones stay available to TakeFragments.
void HttpRequest::FailOnce(HttpRequestState state, std::string message, HttpErrorKind kind) {
    errorMessage_ = std::move(message);
    errorKind_ = kind;
    partial_.clear();
    final_ = state;
}

bool HttpRequest::Deliver() {
    // Fragments still queued at the end get no Processing call of their own; the final callback
    // has to take them.
    if (final_) {
        state_ = *final_;
        final_.reset();
        // Moved out first: the final callback runs once, and may drop the last owner of what it captured.
        Callback callback = std::exchange(callback_, nullptr);
        if (callback) callback(*this);
        return true;
    }
    // Fragments that the callback does not take stay queued, so it is called again next frame.
    if (!fragments_.empty() && callback_) {
        state_ = HttpRequestState::Processing;
        Callback callback = callback_;  // the callback may clear or replace itself
        callback(*this);
    }
    // If the callback aborted the request, final_ is set and this is false, which keeps the
    // request listed so that the next frame delivers Aborted.
    return HasEnded() && !final_;
}

}  // namespace Platform
