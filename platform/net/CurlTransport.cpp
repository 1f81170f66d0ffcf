/*
 * Runs HTTP requests on one libcurl multi handle. Begin sets up an easy handle and adds it; Pump
 * then lets libcurl move the data, and the callbacks in Transfer pass status, headers and body on
 * to the request. Pump next turns libcurl's completion messages into a finish or a failure, fails
 * stalled transfers and lets go of ended ones. libcurl holds raw pointers to each Transfer, so it
 * must keep its address until its handle has left the multi handle.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

void GlobalInit() {
    static std::once_flag once;
    // If the start throws, call_once does not count it as done, and the next transport tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw InvalidOperationException("libcurl could not start.");
    });
}

// Time-outs are not sorted here: Pump reports them as states of their own. A code not listed
// becomes Other.
HttpErrorKind KindOf(CURLcode code) noexcept {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return HttpErrorKind::ConnectFailed;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpErrorKind::HostNotFound;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED: return HttpErrorKind::TlsFailed;
        case CURLE_SEND_ERROR: return HttpErrorKind::SendFailed;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return HttpErrorKind::ReceiveFailed;
        case CURLE_TOO_MANY_REDIRECTS: return HttpErrorKind::RedirectRefused;
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpErrorKind::ProtocolRefused;
        case CURLE_URL_MALFORMAT: return HttpErrorKind::BadUrl;
        case CURLE_FILESIZE_EXCEEDED: return HttpErrorKind::BodyTooLarge;
        default: return HttpErrorKind::Other;
    }
}

// The result points into the argument's characters and is valid only as long as they are. Line
// ends are cut at the back only.
std::string_view Trim(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

}  // namespace

// One running request with all that libcurl needs for it. Held by unique_ptr, so growth of the
// list moves the pointer and not the object that the callbacks receive.
struct CurlTransport::Transfer {
    // Shared ownership also keeps the url and the body alive; libcurl reads the body from the
    // request's own memory.
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // libcurl writes its detailed message here, so the buffer has to live as long as the handle.
    char error[CURL_ERROR_SIZE] = {};
    // The response being read; a redirect or an interim (1xx) answer starts it anew.
    int status = 0;
    std::string reason;
    std::vector<HttpHeader> headers;
    bool headersReported = false;
    // Set once and kept over a redirect. Chooses between the two time-out states and switches the
    // stall check on.
    bool connected = false;
    // Moved on by header lines, body data, the connection and changed byte counts; Pump measures a
    // stall from it.
    SteadyClock::time_point lastActivity = SteadyClock::now();
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;

    ~Transfer() {
        // The handle goes first, as it still refers to the header list, which libcurl does not
        // copy. It must have left the multi handle by now.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headerList != nullptr) curl_slist_free_all(headerList);
    }

    // Called at the first body data, or by Pump when an answer had no body. Waiting until then
    // lets the headers of a redirect or interim answer be replaced before anyone sees them.
    void ReportHeaders() {
        if (headersReported) return;
        headersReported = true;
        request->ReportHeaders(status, reason, headers);
    }

    // "HTTP/1.1 404 Not Found", then "Name: value" lines, then an empty line.
    void HeaderLine(std::string_view line) {
        lastActivity = SteadyClock::now();
        // "HTTP/1.1 404 Not Found": the rest after the first space is "404 Not Found", its digits
        // build 4, 40, 404, and the reason is "Not Found". Without a second space the digits end
        // at the line break and the reason stays empty.
        if (line.starts_with("HTTP/")) {
            status = 0;
            reason.clear();
            headers.clear();
            const std::size_t code = line.find(' ');
            if (code == std::string_view::npos) return;
            std::string_view rest = line.substr(code + 1);
            const std::size_t space = rest.find(' ');
            const std::string_view digits = rest.substr(0, space);
            for (const char c : digits) {
                // The bound stops after a value above 999, so a long run of digits cannot overflow
                // the int.
                if (c < '0' || c > '9' || status > 999) break;
                status = status * 10 + (c - '0');
            }
            if (space != std::string_view::npos) reason = Trim(rest.substr(space + 1));
            return;
        }
        const std::string_view text = Trim(line);
        if (text.empty()) return;
        // Tested on the untrimmed line, since the leading blank is what marks a continuation.
        // "X-A: one" followed by " two" gives the value "one two".
        if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {  // folded continuation
            headers.back().value += ' ';
            headers.back().value += text;
            return;
        }
        // Splits at the first colon only: "X-Time: 10:30" keeps "10:30" whole.
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return;
        headers.push_back({std::string(Trim(text.substr(0, colon))), std::string(Trim(text.substr(colon + 1)))});
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        // libcurl's data has no terminating zero; the length comes from size * count. Returning
        // any other number would abort the transfer.
        static_cast<Transfer*>(self)->HeaderLine(std::string_view(data, size * count));
        return size * count;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        t.lastActivity = SteadyClock::now();
        // Comes before the body, so the request knows the status and headers when the first data
        // arrives.
        t.ReportHeaders();
        // A short count makes libcurl stop the transfer; the request has failed already.
        return t.request->ReportBody(std::string_view(data, size * count)) ? size * count : 0;
    }

    // Once the connection (and its TLS handshake) is up, before the request goes out.
    static int OnConnected(void* self, char*, char*, int, int) {
        auto& t = *static_cast<Transfer*>(self);
        t.connected = true;
        t.lastActivity = SteadyClock::now();
        return CURL_PREREQFUNC_OK;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
        auto& t = *static_cast<Transfer*>(self);
        // libcurl also calls this while nothing moves, so only a changed count is activity. Sent
        // bytes count too, which keeps a long upload from looking stalled.
        if (down != t.lastDown || up != t.lastUp) {
            t.lastDown = down;
            t.lastUp = up;
            t.lastActivity = SteadyClock::now();
        }
        return 0;
    }
};

namespace {

// Sets every option; false with the reason in failure when libcurl refuses one.
bool Configure(CurlTransport::Transfer& t, const HttpRequest& request, const std::string& caFile, std::string& failure) {
    CURL* e = t.easy;
    CURLcode code = CURLE_OK;
    // The first refusal sticks and later options are skipped, so code names the one that failed.
    // The setter is variadic and converts nothing: numbers must be passed as long or curl_off_t,
    // hence the suffixes and casts.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(e, option, value);
    };
    set(CURLOPT_URL, request.Url().c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.error);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, request.FollowRedirects() ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) set(CURLOPT_CAINFO, caFile.c_str());
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeout().count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout().count()));
    if (request.MaxBodySize() > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxBodySize()));
    set(CURLOPT_HEADERFUNCTION, &CurlTransport::Transfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    set(CURLOPT_WRITEFUNCTION, &CurlTransport::Transfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_PREREQFUNCTION, &CurlTransport::Transfer::OnConnected);
    set(CURLOPT_PREREQDATA, static_cast<void*>(&t));
    set(CURLOPT_XFERINFOFUNCTION, &CurlTransport::Transfer::OnProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&t));
    set(CURLOPT_NOPROGRESS, 0L);

    const HttpMethod method = request.Method();
    // Post and Put send a body even when it is empty; Delete only when it has one.
    const bool withBody = method == HttpMethod::Post || method == HttpMethod::Put ||
                          (method == HttpMethod::Delete && !request.RawBody().empty());
    if (method == HttpMethod::Head) set(CURLOPT_NOBODY, 1L);
    if (withBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.RawBody().size()));
        set(CURLOPT_POSTFIELDS, request.RawBody().data());
    }
    // Setting the post fields turns the request into a POST, so the other two methods have to put
    // their own name back.
    if (method == HttpMethod::Put || method == HttpMethod::Delete) set(CURLOPT_CUSTOMREQUEST, MethodName(method).data());

    // Only what the caller asked for: no form content type, no "Expect: 100-continue" wait.
    auto append = [&](const std::string& line) {
        // A failed append returns null and leaves the old list intact; it stays in headerList for
        // the destructor to free.
        curl_slist* grown = curl_slist_append(t.headerList, line.c_str());
        if (grown == nullptr) code = CURLE_OUT_OF_MEMORY;
        else t.headerList = grown;
    };
    // In libcurl's list "X-A;" sends the header with an empty value, while "X-A:" suppresses it.
    // The two lines below use the second form to remove libcurl's own defaults.
    for (const HttpHeader& h : request.Headers()) append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
    if (withBody && !FindHeader(request.Headers(), "Content-Type")) append("Content-Type:");
    if (!FindHeader(request.Headers(), "Expect")) append("Expect:");
    set(CURLOPT_HTTPHEADER, t.headerList);
    if (code != CURLE_OK) failure = curl_easy_strerror(code);
    return code == CURLE_OK;
}

}  // namespace

CurlTransport::CurlTransport() {
    // Has to come before any other libcurl call.
    GlobalInit();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw InvalidOperationException("libcurl could not make a multi handle.");
}

// Every easy handle is detached and freed before the multi handle is cleaned up. Removing from the
// back shifts no other entry.
CurlTransport::~CurlTransport() {
    while (!transfers_.empty()) Remove(transfers_.size() - 1);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Begin(const std::shared_ptr<HttpRequest>& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    std::string failure = "libcurl could not make a handle.";
    // When no handle could be made, the text above is reported; a refused option replaces it.
    // Either way the request fails inside this call and the transfer is freed on return.
    if (transfer->easy == nullptr || !Configure(*transfer, *request, caFile_, failure)) {
        request->ReportFailure(HttpRequestState::Error, failure);
        return;
    }
    if (const CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy); code != CURLM_OK) {
        request->ReportFailure(HttpRequestState::Error, curl_multi_strerror(code));
        return;
    }
    // Added last, so every entry of transfers_ is known to the multi handle, which Remove relies
    // on.
    transfers_.push_back(std::move(transfer));
}

// Drops the transfer without reporting anything to the request; a request not in the list is
// ignored. Returns right after the removal, as the index no longer fits the list.
void CurlTransport::End(HttpRequest& request) noexcept {
    for (std::size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i]->request.get() == &request) return Remove(i);
}

void CurlTransport::Remove(std::size_t index) noexcept {
    // Detach first: the erase destroys the Transfer, which cleans up its easy handle.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfers_[index]->easy);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CurlTransport::SetPollWait(std::chrono::milliseconds wait) {
    if (wait.count() < 0) throw ArgumentOutOfRangeException("The poll wait must not be negative.");
    pollWait_ = wait;
}

void CurlTransport::SetCaFile(std::string path) { caFile_ = std::move(path); }

void CurlTransport::Pump() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    // The poll returns early when the network has something, and the second perform takes it up in
    // this same frame.
    if (running > 0 && pollWait_.count() > 0) {
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(pollWait_.count()), nullptr);
        curl_multi_perform(multi, &running);
    }

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* data = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
        auto& t = *static_cast<Transfer*>(data);
        // Copied, since the message belongs to libcurl. The handles are removed only after this
        // loop, so its data stays valid throughout.
        const CURLcode result = message->data.result;
        HttpRequest& request = *t.request;
        if (result == CURLE_OK) {
            // An answer without a body, such as a 204, never reached OnBody; its headers are
            // reported here, ahead of the finish.
            t.ReportHeaders();
            request.ReportFinished(true);
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            // Without a connection, even the total time-out counts as ConnectionTimedOut. The
            // detailed text is preferred when libcurl has written one.
            request.ReportFailure(t.connected ? HttpRequestState::TimedOut : HttpRequestState::ConnectionTimedOut,
                                  t.error[0] != '\0' ? t.error : curl_easy_strerror(result));
        } else {
            request.ReportFailure(HttpRequestState::Error, t.error[0] != '\0' ? t.error : curl_easy_strerror(result), KindOf(result));
        }
    }

    const auto now = SteadyClock::now();
    for (const auto& t : transfers_) {
        // With a stall time-out of 5000 ms and the last activity at 10 s, the first Pump after 15
        // s fails the request. Zero turns the check off, and before the connection is up only
        // libcurl's own time-outs apply.
        const auto stall = t->request->StallTimeout();
        if (stall.count() > 0 && t->connected && !t->request->HasEnded() && now - t->lastActivity > stall)
            t->request->ReportFailure(HttpRequestState::TimedOut,
                                      "No data for " + std::to_string(stall.count()) + " ms: the transfer stalled.");
    }
    // Ended requests leave at once; the engine drops them after their final callback.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request->HasEnded()) Remove(i);
}

}  // namespace Platform
