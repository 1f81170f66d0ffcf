#pragma once
// The seam between the cloud speech client and whatever carries its requests. No speech
// service is reachable from this build, so only the scripted stand-in of the tests exists; a
// network adapter plugs in here.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// One request to the speech service and what came of it.
struct NetworkResponse {
    using TimePoint = std::chrono::system_clock::time_point;

    // The request: the service address (without the key), when it was sent and finished (UTC),
    // and the body as sent.
    std::string url;
    TimePoint startTimeUtc{};
    TimePoint finishTimeUtc{};
    std::vector<std::uint8_t> uploadBody;

    // The answer: its text, or a failure with its error text (which may be empty); a failure to
    // reach the service at all is a network error.
    std::string text;
    bool isError = false;
    bool isNetworkError = false;
    std::string error;
};

class ISpeechService {
public:
    using Done = std::function<void(NetworkResponse)>;

    virtual ~ISpeechService() = default;

    // Sends body (UTF-8 JSON) by POST to url and calls done once, on the main thread, with the
    // answer's text and failure fields set (the caller fills the request's).
    virtual void Send(const std::string& url, const std::string& body, Done done) = 0;
};

}  // namespace Platform
