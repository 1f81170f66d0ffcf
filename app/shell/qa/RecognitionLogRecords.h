#pragma once
// The recognition-log service's read side as the QA viewer meets it: the users of a day, a user's
// operations page by page and one full operation, each in its wire form, and what the viewer
// reads out of an operation (its row, its details, its audio). An answer that is not JSON or
// lacks a member the viewer needs is a RecognitionLogFormatError with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/conversation/recognition/RemoteCommandRecognitionResultUpload.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
class AudioClip;
}

namespace Parlorama {

class RecognitionLogFormatError : public Platform::Exception {
public:
    using Exception::Exception;
};

struct OperationRecord {
    std::string Key;
    RecognitionResultOperation Operation;
};

struct GetUsersResponse {
    // User id and that user's number of records that day, in the answer's order.
    std::vector<std::pair<std::string, std::int32_t>> Users;
    std::optional<std::string> LastKey;  // none on the last page
};

struct GetOperationsResponse {
    std::vector<OperationRecord> Items;
    std::optional<std::string> LastKey;
};

namespace RecognitionLog {

constexpr std::size_t LoggedAnswerLength = 512;

GetUsersResponse ParseUsers(std::string_view text);
GetOperationsResponse ParseOperations(std::string_view text);
OperationRecord ParseOperation(std::string_view text);

// At most LoggedAnswerLength characters of an answer (they hold children's audio), "..." after a cut.
std::string ForLog(std::string_view answer);

// Unix milliseconds as UTC, written as the invariant culture's general short form "MM/dd/yyyy HH:mm".
std::string FormatGeneral(std::int64_t unixMilliseconds);

// The first expected answer id; "" without any.
std::string FirstAnswerTid(const RecognitionResultOperation& operation);
// The check result's name for a success, the error kind's otherwise; an unknown number as itself.
std::string OutcomeName(const RecognitionResultOperation& operation);

// What the cloud speech request held.
struct SpeechRequest {
    std::string LanguageCode;
    std::vector<std::string> AlternativeLanguageCodes;
    std::string AudioContent;  // Base64 of 16-bit PCM
    int SampleRate = 16000;
    int Channels = 1;
};
// A body that is not JSON reads as an empty request.
SpeechRequest ReadSpeechRequest(std::string_view body);
// Each transcript followed by a line break.
std::string ReadTranscripts(std::string_view responseBody);

// The details text of one operation.
std::string Details(const RecognitionResultOperation& operation);
// The recorded audio as a clip; null (and a warning) when the request holds none or it does not decode.
Platform::AudioClip* DecodeAudio(const RecognitionResultOperation& operation, const std::string& name);

}  // namespace RecognitionLog

}  // namespace Parlorama
