#pragma once
// The speech service of the tests: answers each request with the next scripted answer (or the
// default one once the script is used up) after its delay in unscaled seconds, in the FrameStart
// phase of a frame (a delay of 0: the next frame). Every request is recorded.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/FrameHooks.h"
#include "platform/speech/SpeechService.h"

namespace Platform {

struct ScriptedSpeechAnswer {
    enum class Kind { Answer, Failure };

    Kind kind = Kind::Answer;
    std::string text;  // Answer: the answer's text; Failure: the error text
    bool networkError = false;
    float delaySeconds = 0;

    // One result with these alternative transcripts, in order.
    static ScriptedSpeechAnswer Transcripts(std::vector<std::string> alternatives, float delaySeconds = 0);
    // Results, each with its alternative transcripts.
    static ScriptedSpeechAnswer Results(const std::vector<std::vector<std::string>>& results, float delaySeconds = 0);
    // An answer without a result list: the service heard no speech.
    static ScriptedSpeechAnswer NoResults(float delaySeconds = 0);
    // Any answer text, readable or not.
    static ScriptedSpeechAnswer Text(std::string text, float delaySeconds = 0);
    static ScriptedSpeechAnswer NetworkError(std::string error = "Cannot connect to the speech service", float delaySeconds = 0);
    // A failure of the service with that error text, which may be empty.
    static ScriptedSpeechAnswer Error(std::string error, float delaySeconds = 0);
};

class ScriptedSpeechService final : public ISpeechService {
public:
    struct Request {
        std::string url;
        std::string body;
    };

    ScriptedSpeechService();
    ScriptedSpeechService(const ScriptedSpeechService&) = delete;
    ScriptedSpeechService& operator=(const ScriptedSpeechService&) = delete;

    void Enqueue(ScriptedSpeechAnswer answer);
    // The answer once the script is used up: NoResults at first.
    void SetDefault(ScriptedSpeechAnswer answer);

    const std::vector<Request>& Requests() const noexcept { return requests_; }
    // Requests not answered yet.
    std::size_t Pending() const noexcept { return pending_.size(); }

    void Send(const std::string& url, const std::string& body, Done done) override;

private:
    struct Due {
        double at;  // unscaled seconds
        int frame;  // sent in; answered in a later one
        ScriptedSpeechAnswer answer;
        Done done;
    };
    void Deliver();

    std::deque<ScriptedSpeechAnswer> script_;
    ScriptedSpeechAnswer default_ = ScriptedSpeechAnswer::NoResults();
    std::vector<Request> requests_;
    std::vector<Due> pending_;
    ScopedFrameHook hook_;
};

}  // namespace Platform
