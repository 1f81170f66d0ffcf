/*
 * Turns the service's JSON answers into records, and records into the text and audio the viewer
 * shows. Reading is strict or lenient by layer: the Parse functions throw on the first needed
 * member that is missing or of the wrong kind, so a request fails as a whole, while the recorded
 * speech bodies are read leniently, with defaults for what is absent. Those bodies are JSON text
 * inside the JSON record, so Details and DecodeAudio parse them a second time. Nothing is kept
 * between calls.
 */
#include "app/shell/qa/RecognitionLogRecords.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/speech/SpeechAudio.h"
#include "platform/storage/Json.h"

namespace Parlorama::RecognitionLog {

namespace {

using Platform::Json::Value;

// Checks for an object before anything else, so the callers can use find on the result. An answer
// such as "[]" is valid JSON but is refused here.
Value ParseObject(std::string_view text) {
    Value json;
    if (!Platform::Json::TryParse(text, json)) throw RecognitionLogFormatError("the answer is not JSON");
    if (!json.is_object()) throw RecognitionLogFormatError("the answer is not a JSON object");
    return json;
}

std::optional<std::string> LastKey(const Value& json) {
    const auto key = json.find("last_key");
    // A missing key and a null one both mean the last page. An empty string is passed on as it is,
    // so the caller has to treat "" as an end too.
    if (key == json.end() || key->is_null()) return std::nullopt;
    if (!key->is_string()) throw RecognitionLogFormatError("\"last_key\" is not text");
    return key->get<std::string>();
}

// where names the record in the error text: "operation 0" for a list's first item, "the answer"
// for a single record. A bad record in a long page can be found from the log line.
OperationRecord ReadRecord(const Value& json, const std::string& where) {
    if (!json.is_object()) throw RecognitionLogFormatError(where + " is not an object");
    const auto key = json.find("key");
    if (key == json.end() || !key->is_string()) throw RecognitionLogFormatError(where + " has no \"key\"");
    const auto operation = json.find("operation");
    if (operation == json.end() || !operation->is_object()) throw RecognitionLogFormatError(where + " has no \"operation\"");
    return {key->get<std::string>(), Platform::Json::FromValue<RecognitionResultOperation>(*operation)};
}

// Text of a member, "" when it is absent or of another kind.
std::string TextOf(const Value& object, const char* name) {
    if (!object.is_object()) return {};
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// Takes integers from 1 to 1,000,000 and gives the fallback for anything else, so a rate of 0, a
// negative one or "8000" written as text never reaches the audio decoder.
int PositiveIntOf(const Value& object, const char* name, int fallback) {
    if (!object.is_object()) return fallback;
    const auto member = object.find(name);
    if (member == object.end() || !member->is_number_integer()) return fallback;
    const auto value = member->get<std::int64_t>();
    return value >= 1 && value <= 1'000'000 ? static_cast<int>(value) : fallback;
}

}  // namespace

GetUsersResponse ParseUsers(std::string_view text) {
    const Value json = ParseObject(text);
    const auto users = json.find("users");
    if (users == json.end() || !users->is_object()) throw RecognitionLogFormatError("the answer has no \"users\"");
    GetUsersResponse response;
    for (const auto& [id, count] : users->items()) {
        // The range is checked before the narrowing cast below: a count of 3,000,000,000 is
        // refused instead of turning negative.
        if (!count.is_number_integer() || !std::in_range<std::int32_t>(count.get<std::int64_t>()))
            throw RecognitionLogFormatError("the count of user " + id + " is not a number");
        response.Users.emplace_back(id, static_cast<std::int32_t>(count.get<std::int64_t>()));
    }
    response.LastKey = LastKey(json);
    return response;
}

GetOperationsResponse ParseOperations(std::string_view text) {
    const Value json = ParseObject(text);
    const auto operations = json.find("operations");
    if (operations == json.end() || !operations->is_array()) throw RecognitionLogFormatError("the answer has no \"operations\"");
    GetOperationsResponse response;
    // One unreadable record throws out of the loop, so the whole page fails and no partial list is
    // returned.
    for (std::size_t i = 0; i < operations->size(); ++i)
        response.Items.push_back(ReadRecord((*operations)[i], "operation " + std::to_string(i)));
    response.LastKey = LastKey(json);
    return response;
}

OperationRecord ParseOperation(std::string_view text) { return ReadRecord(ParseObject(text), "the answer"); }

std::string ForLog(std::string_view answer) {
    if (answer.size() <= LoggedAnswerLength) return std::string(answer);
    // The size check above makes answer[end] a valid index here. If a three-byte character starts
    // at 511, byte 512 is a continuation byte, end steps back to 511 and the character is dropped
    // whole. The result is at most 515 bytes with the dots.
    std::size_t end = LoggedAnswerLength;
    // Never split a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(answer[end]) & 0xC0) == 0x80) --end;
    return std::string(answer.substr(0, end)) + "...";
}

std::string FormatGeneral(std::int64_t unixMilliseconds) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds(unixMilliseconds)};
    // floor rounds towards the past, so the time of day stays non-negative even before 1970:
    // -60000 gives 12/31/1969 23:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()));
    return text;
}

std::string FirstAnswerTid(const RecognitionResultOperation& operation) {
    // The list may be absent or present but empty; front is reached only when neither is the case.
    const auto& tids = operation.ResultProperties.AnswerTids;
    return tids && !tids->empty() ? tids->front() : std::string();
}

std::string OutcomeName(const RecognitionResultOperation& operation) {
    const ResultProperties& properties = operation.ResultProperties;
    // Status says whether recognition itself worked; only then does the check result mean
    // anything. The bounds in both branches keep numbers without a name away from ToString: a
    // status of 9 comes out as "9".
    if (properties.Status == static_cast<std::int32_t>(RecognitionErrorType::None)) {
        const auto check = static_cast<CheckAnswerResult>(properties.CheckAnswerResult);
        return properties.CheckAnswerResult >= 0 && properties.CheckAnswerResult <= 3 ? ToString(check)
                                                                                     : std::to_string(properties.CheckAnswerResult);
    }
    return properties.Status >= 0 && properties.Status <= 4 ? ToString(static_cast<RecognitionErrorType>(properties.Status))
                                                            : std::to_string(properties.Status);
}

SpeechRequest ReadSpeechRequest(std::string_view body) {
    SpeechRequest request;
    Value json;
    // Returning the untouched request leaves the defaults in place: no languages, no audio, 16000
    // Hz and one channel.
    if (!Platform::Json::TryParse(body, json) || !json.is_object()) return request;
    if (const auto config = json.find("config"); config != json.end() && config->is_object()) {
        request.LanguageCode = TextOf(*config, "languageCode");
        if (const auto codes = config->find("alternativeLanguageCodes"); codes != config->end() && codes->is_array())
            for (const Value& code : *codes)
                if (code.is_string()) request.AlternativeLanguageCodes.push_back(code.get<std::string>());
        // The present value is the fallback, so an absent or odd rate keeps 16000.
        request.SampleRate = PositiveIntOf(*config, "sampleRate", request.SampleRate);
        request.Channels = PositiveIntOf(*config, "channels", request.Channels);
    }
    if (const auto audio = json.find("audio"); audio != json.end()) request.AudioContent = TextOf(*audio, "content");
    return request;
}

std::string ReadTranscripts(std::string_view responseBody) {
    std::string text;
    Value json;
    if (!Platform::Json::TryParse(responseBody, json) || !json.is_object()) return text;
    const auto results = json.find("results");
    if (results == json.end() || !results->is_array()) return text;
    for (const Value& result : *results) {
        if (!result.is_object()) continue;
        const auto alternatives = result.find("alternatives");
        if (alternatives == result.end() || !alternatives->is_array()) continue;
        // A transcript that is not text still adds its line break, while an alternative without
        // the member adds nothing.
        for (const Value& alternative : *alternatives)
            if (alternative.is_object() && alternative.contains("transcript")) text += TextOf(alternative, "transcript") + "\n";
    }
    return text;
}

std::string Details(const RecognitionResultOperation& operation) {
    const SpeechRequest request = ReadSpeechRequest(operation.Request.Body.value_or(std::string()));
    std::string alternatives;
    for (std::size_t i = 0; i < request.AlternativeLanguageCodes.size(); ++i)
        alternatives += (i > 0 ? "," : "") + request.AlternativeLanguageCodes[i];
    const std::string response = operation.Response.Body.value_or(std::string());
    // The transcripts bring their own line breaks, which is why no separator stands before
    // "Response:". Without transcripts it follows "Words: " on the same line.
    return "Language: " + operation.Client.Language + "\r\n" + "Time:" + FormatGeneral(operation.Request.Time) + "\r\n" +
           "Request.Language: " + request.LanguageCode + "\r\nRequest.Alternative " + alternatives + "\r\nWords: " +
           ReadTranscripts(response) + "Response:" + response;
}

Platform::AudioClip* DecodeAudio(const RecognitionResultOperation& operation, const std::string& name) {
    const SpeechRequest request = ReadSpeechRequest(operation.Request.Body.value_or(std::string()));
    if (request.AudioContent.empty()) {
        Platform::Debug::LogWarning("[RecognitionFails] operation " + name + " holds no audio");
        return nullptr;
    }
    // Base64 that does not decode is one record's problem, so it ends as a warning and null
    // instead of an exception in the caller. The name given here goes into the warning and onto
    // the clip.
    try {
        return &Platform::Pcm16Base64ToClip(request.AudioContent, request.Channels, request.SampleRate, name);
    } catch (const std::exception& error) {
        Platform::Debug::LogWarning("[RecognitionFails] the audio of operation " + name + " does not decode: " + error.what());
        return nullptr;
    }
}

}  // namespace Parlorama::RecognitionLog
