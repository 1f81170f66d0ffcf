/*
 * Turns requests into answers from registered routes and keeps a log of what arrived. Handle makes
 * its decisions under one mutex (time, request count, route, next queued fault), then runs the
 * route and shapes the answer after releasing it. The fault factories each set one aspect of a
 * FakeFault; Handle uses it to replace the response, change its Date, or pass a flag on for the
 * mount to act on. Routes, faults, clock and log all share that mutex, so tests can change them
 * while requests come in.
 */
#include "platform/testing/FakeHttpService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iterator>

#include "platform/runtime/Exceptions.h"
#include "platform/testing/TextDecoding.h"

namespace Platform::Testing {

FakeRequest FakeRequest::FromTarget(HttpMethod method, std::string_view target, std::vector<HttpHeader> headers, std::string body) {
    FakeRequest request;
    request.method = method;
    const std::size_t question = target.find('?');
    // Without a "?" the position is npos, and substr then takes the whole target as the path.
    request.path = target.substr(0, question);
    if (question != std::string_view::npos) {
        request.rawQuery = target.substr(question + 1);
        std::string_view rest = request.rawQuery;
        // Splits before decoding, so an encoded "%26" or "%3D" stays inside its name or value. For
        // "a=1&&b&c=x=y" the result is a="1", b="" and c="x=y": empty pairs are skipped, a name
        // without "=" gets an empty value, and the first "=" divides the pair.
        while (!rest.empty()) {
            const std::size_t amp = rest.find('&');
            const std::string_view pair = rest.substr(0, amp);
            if (!pair.empty()) {
                const std::size_t eq = pair.find('=');
                request.query.emplace_back(PercentDecode(pair.substr(0, eq), true),
                                           eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1), true));
            }
            if (amp == std::string_view::npos) break;
            rest.remove_prefix(amp + 1);
        }
    }
    request.headers = std::move(headers);
    request.body = std::move(body);
    return request;
}

std::vector<std::string> FakeRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const HttpHeader& header : headers)
        if (HeaderNameEquals(header.name, name)) values.push_back(header.value);
    return values;
}

std::optional<std::string> FakeRequest::QueryValue(std::string_view name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return std::nullopt;
}

FakeResponse FakeResponse::Json(std::string body, int status) {
    return FakeResponse{status, {}, {{"Content-Type", "application/json"}}, std::move(body)};
}

FakeResponse FakeResponse::Text(int status, std::string body) {
    // An empty body gets no Content-Type, as there is nothing to describe. The reason stays empty
    // here and is filled in by Handle.
    return FakeResponse{status, {}, body.empty() ? std::vector<HttpHeader>{} : std::vector<HttpHeader>{{"Content-Type", "text/plain"}},
                        std::move(body)};
}

FakeFault FakeFault::Status(int status, std::string body) {
    FakeFault fault;
    fault.answer = FakeResponse::Text(status, std::move(body));
    return fault;
}

FakeFault FakeFault::NotJson(std::string body, int status) {
    FakeFault fault;
    fault.answer = FakeResponse{status, {}, {{"Content-Type", "text/html"}}, std::move(body)};
    return fault;
}

FakeFault FakeFault::NoDate() {
    FakeFault fault;
    fault.noDate = true;
    return fault;
}

FakeFault FakeFault::Date(std::string text) {
    FakeFault fault;
    fault.date = std::move(text);
    return fault;
}

FakeFault FakeFault::Delay(std::chrono::milliseconds delay) {
    FakeFault fault;
    fault.delay = delay;
    return fault;
}

FakeFault FakeFault::Truncated() {
    FakeFault fault;
    fault.truncated = true;
    return fault;
}

FakeFault FakeFault::NoContentLength() {
    FakeFault fault;
    fault.noContentLength = true;
    return fault;
}

FakeFault FakeFault::ConnectionFailed() {
    FakeFault fault;
    fault.connectionFailed = true;
    return fault;
}

std::string HttpDate(std::chrono::system_clock::time_point time) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Floor drops the fraction, as the format has whole seconds: 22:13:20.999 is written as
    // 22:13:20. It also rounds down for times before 1970, where a plain cast would round up.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    // The names come from the tables above rather than strftime, so the text stays English
    // whatever the locale. tm_year counts from 1900, so 123 becomes 2023.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday, months[utc.tm_mon],
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string_view ReasonPhrase(int status) noexcept {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Unknown";
    }
}

void FakeHttpService::Route(HttpMethod method, std::string path, Handler handler) {
    const std::scoped_lock lock(mutex_);
    // operator[] reuses an existing entry, so replacing a route swaps the handler and leaves its
    // queued faults. The shared_ptr lets a call already running in Handle finish on the old
    // handler.
    exact_[{method, std::move(path)}].handler = std::make_shared<const Handler>(std::move(handler));
}

void FakeHttpService::RoutePrefix(HttpMethod method, std::string prefix, Handler handler) {
    const std::scoped_lock lock(mutex_);
    prefixes_[{method, std::move(prefix)}].handler = std::make_shared<const Handler>(std::move(handler));
}

void FakeHttpService::QueueFault(HttpMethod method, std::string_view route, FakeFault fault, int times) {
    const std::scoped_lock lock(mutex_);
    const RouteKey key{method, std::string(route)};
    auto found = exact_.find(key);
    if (found == exact_.end()) found = prefixes_.find(key);
    if (found == prefixes_.end())
        throw InvalidOperationException("No route " + std::string(MethodName(method)) + " " + std::string(route) + " to fail.");
    // Copies are appended behind faults already queued, and Handle takes them from the front; a
    // times of zero or less adds none.
    for (int i = 0; i < times; ++i) found->second.faults.push_back(fault);
}

std::size_t FakeHttpService::PendingFaults() const {
    const std::scoped_lock lock(mutex_);
    std::size_t count = 0;
    for (const auto* routes : {&exact_, &prefixes_})
        for (const auto& [key, entry] : *routes) count += entry.faults.size();
    return count;
}

void FakeHttpService::SetTime(std::chrono::system_clock::time_point now) {
    const std::scoped_lock lock(mutex_);
    fixedNow_ = now;
}

void FakeHttpService::AdvanceTime(std::chrono::milliseconds step) {
    const std::scoped_lock lock(mutex_);
    // The first advance on an unset clock starts from the current system time and freezes it
    // there; later steps add to the frozen value.
    fixedNow_ = fixedNow_.value_or(std::chrono::system_clock::now()) + step;
}

std::chrono::system_clock::time_point FakeHttpService::Now() const {
    const std::scoped_lock lock(mutex_);
    return fixedNow_.value_or(std::chrono::system_clock::now());
}

// The caller must hold mutex_ and use the returned entry only while holding it. This method does
// not lock, because the mutex is not recursive.
FakeHttpService::RouteEntry* FakeHttpService::Find(HttpMethod method, std::string_view path) {
    if (const auto exact = exact_.find({method, std::string(path)}); exact != exact_.end()) return &exact->second;
    RouteEntry* best = nullptr;
    std::size_t bestLength = 0;
    for (auto& [key, entry] : prefixes_) {
        if (key.first != method || !path.starts_with(key.second)) continue;
        // The null check lets an empty prefix match, since its length 0 is not above the starting
        // 0. With "/a" and "/a/b" registered, "/a/b/c" goes to "/a/b". Ties cannot happen: two
        // matching prefixes of equal length would be the same key.
        if (best == nullptr || key.second.size() > bestLength) {
            best = &entry;
            bestLength = key.second.size();
        }
    }
    return best;
}

FakeAnswer FakeHttpService::Handle(FakeRequest request) {
    std::shared_ptr<const Handler> handler;
    FakeFault fault;
    std::chrono::system_clock::time_point now;
    bool overLimit = false;
    bool firstOverLimit = false;
    {
        const std::scoped_lock lock(mutex_);
        // Reads the field directly because Now() would lock the mutex this thread already holds.
        now = fixedNow_.value_or(std::chrono::system_clock::now());
        ++count_;
        overLimit = count_ > RequestLimit;
        // True for one request, number 1001, so the test failure is reported once and not for each
        // further call. ClearRequests sets the count back to zero and starts the limit anew.
        firstOverLimit = count_ == RequestLimit + 1;
        if (!overLimit) {
            RouteEntry* route = Find(request.method, request.path);
            // Falls back only when neither an exact route nor a prefix takes HEAD. The GET route's
            // faults are then used up by HEAD requests too.
            if (route == nullptr && request.method == HttpMethod::Head) route = Find(HttpMethod::Get, request.path);
            if (route != nullptr) {
                // Handler and fault are taken out under the lock, so nothing below touches the
                // route entry once the lock is gone.
                handler = route->handler;
                if (!route->faults.empty()) {
                    fault = std::move(route->faults.front());
                    route->faults.erase(route->faults.begin());
                }
            }
            // Stored as a copy, since the handler still needs the request below. It is recorded
            // before the handler runs, so a handler that calls Requests() finds its own request
            // there.
            requests_.push_back(request);
        }
    }
    if (firstOverLimit)
        ADD_FAILURE() << "The fake HTTP service got more than " << RequestLimit << " requests: a client that never stops calling.";

    FakeAnswer answer;
    // The order decides who answers: the limit first, then a fault's ready response, then the
    // route, and 404 last. Past the limit no route was looked up, so queued faults stay queued.
    if (overLimit) {
        answer.response = FakeResponse::Text(503, "Too many requests for a test.");
    } else if (fault.answer) {
        answer.response = std::move(*fault.answer);
    } else if (handler) {
        // An exception from a route becomes a test failure and a 500, so the client under test
        // still gets an answer.
        try {
            answer.response = (*handler)(request);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "The route for " << MethodName(request.method) << " " << request.path << " threw: " << error.what();
            answer.response = FakeResponse::Text(500, "The route threw.");
        }
    } else {
        answer.response = FakeResponse::Text(404, "No route for " + std::string(MethodName(request.method)) + " " + request.path);
    }
    FakeResponse& response = answer.response;
    if (response.reason.empty()) response.reason = ReasonPhrase(response.status);
    // A Date set by the route is removed when the fault leaves it out or replaces it; without such
    // a fault the route's own Date is kept and none is added below. If both fields are set, noDate
    // wins.
    if (fault.noDate || fault.date)
        std::erase_if(response.headers, [](const HttpHeader& h) { return HeaderNameEquals(h.name, "Date"); });
    if (!fault.noDate && !FindHeader(response.headers, "Date")) response.headers.push_back({"Date", fault.date.value_or(HttpDate(now))});
    answer.delay = fault.delay;
    answer.truncated = fault.truncated;
    answer.contentLength = !fault.noContentLength;
    answer.connectionFailed = fault.connectionFailed;
    return answer;
}

std::vector<FakeRequest> FakeHttpService::Requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

std::vector<FakeRequest> FakeHttpService::RequestsTo(HttpMethod method, std::string_view path) const {
    const std::scoped_lock lock(mutex_);
    std::vector<FakeRequest> found;
    // Compares the path without its query and matches it exactly, so a registered prefix finds
    // nothing unless a request had that very path.
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(found),
                 [&](const FakeRequest& r) { return r.method == method && r.path == path; });
    return found;
}

std::size_t FakeHttpService::RequestCount() const {
    const std::scoped_lock lock(mutex_);
    // May be larger than Requests().size(), as requests past the limit raise the count without
    // being stored.
    return count_;
}

void FakeHttpService::ClearRequests() {
    const std::scoped_lock lock(mutex_);
    requests_.clear();
    count_ = 0;
}

}  // namespace Platform::Testing
