/*
 * Plays the speech service from a script: the factory methods build answers, Send pairs each
 * request with one, and Deliver hands them out later. Results, Transcripts and NoResults all end
 * in Text, so a scripted answer is plain JSON text that the receiver must parse itself. Send
 * records the request and queues its answer in pending_ but does not call the handler. The frame
 * hook runs Deliver at FrameStart, which takes the due entries out of pending_ and calls their
 * handlers in the order of sending.
 */
#include "platform/speech/ScriptedSpeechService.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/storage/Json.h"

namespace Platform {

namespace {

// A float sum of frame steps falls a little short of the delay it should reach.
constexpr double kDueSlack = 1e-4;

}  // namespace

ScriptedSpeechAnswer ScriptedSpeechAnswer::Transcripts(std::vector<std::string> alternatives, float delaySeconds) {
    return Results({std::move(alternatives)}, delaySeconds);
}

// Results {{"a","b"},{"c"}} become
// {"results":[{"alternatives":[{"transcript":"a"},{"transcript":"b"}]},{"alternatives":[{"transcript":"c"}]}]}.
// An empty list still writes a "results" key with an empty array, whereas NoResults has no such
// key.
ScriptedSpeechAnswer ScriptedSpeechAnswer::Results(const std::vector<std::vector<std::string>>& results, float delaySeconds) {
    Json::Value list = Json::Value::array();
    for (const auto& alternatives : results) {
        Json::Value alternativeList = Json::Value::array();
        for (const auto& transcript : alternatives) alternativeList.push_back({{"transcript", transcript}});
        list.push_back({{"alternatives", std::move(alternativeList)}});
    }
    return Text(Json::Write(Json::Value{{"results", std::move(list)}}), delaySeconds);
}

ScriptedSpeechAnswer ScriptedSpeechAnswer::NoResults(float delaySeconds) { return Text("{}", delaySeconds); }

ScriptedSpeechAnswer ScriptedSpeechAnswer::Text(std::string text, float delaySeconds) {
    return {.kind = Kind::Answer, .text = std::move(text), .delaySeconds = delaySeconds};
}

ScriptedSpeechAnswer ScriptedSpeechAnswer::NetworkError(std::string error, float delaySeconds) {
    return {.kind = Kind::Failure, .text = std::move(error), .networkError = true, .delaySeconds = delaySeconds};
}

// networkError keeps its default of false, which is what tells this failure from NetworkError.
ScriptedSpeechAnswer ScriptedSpeechAnswer::Error(std::string error, float delaySeconds) {
    return {.kind = Kind::Failure, .text = std::move(error), .delaySeconds = delaySeconds};
}

// The hook captures this, so the object must stay where it is. hook_ is the last member: it is
// built after the queues Deliver uses and destroyed before them.
ScriptedSpeechService::ScriptedSpeechService() : hook_(FramePhase::FrameStart, [this] { Deliver(); }) {}

void ScriptedSpeechService::Enqueue(ScriptedSpeechAnswer answer) { script_.push_back(std::move(answer)); }
void ScriptedSpeechService::SetDefault(ScriptedSpeechAnswer answer) { default_ = std::move(answer); }

void ScriptedSpeechService::Send(const std::string& url, const std::string& body, Done done) {
    requests_.push_back({url, body});
    // The default is copied because it may serve many requests; a scripted answer is moved out and
    // used once.
    ScriptedSpeechAnswer answer = default_;
    if (!script_.empty()) {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    // A negative delay counts as 0.
    const double at = Time::unscaledTimeAsDouble() + std::max(0.0f, answer.delaySeconds);
    pending_.push_back({at, Time::frameCount(), std::move(answer), std::move(done)});
}

void ScriptedSpeechService::Deliver() {
    // Taken out first: an answer's handler may send again, or drop this service.
    const double now = Time::unscaledTimeAsDouble() + kDueSlack;
    const int frame = Time::frameCount();
    // Entries that must wait move to the front and due ones to the back, both keeping their order.
    // An entry sent in frame 10 with delay 0 has reached its time at once, but its frame number
    // holds it until frame 11. Due answers go out in sending order, not by their due times.
    const auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                             [now, frame](const Due& d) { return d.at > now || d.frame >= frame; });
    std::vector<Due> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (Due& d : due) {
        NetworkResponse response;
        if (d.answer.kind == ScriptedSpeechAnswer::Kind::Answer) {
            response.text = std::move(d.answer.text);
        } else {
            response.isError = true;
            response.isNetworkError = d.answer.networkError;
            response.error = std::move(d.answer.text);
        }
        // Calling an empty std::function would throw, so a request without a handler is dropped
        // here.
        if (!d.done) continue;
        // A throwing handler is logged and the loop goes on; the other due answers have already
        // left pending_ and would otherwise be lost.
        try {
            d.done(std::move(response));
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Platform
