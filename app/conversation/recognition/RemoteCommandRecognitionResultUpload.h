#pragma once
// The upload of one recognition to the recognition-log service: a POST of one JSON operation to
// the server address with its path replaced by "/operations/save". The operation holds the
// client (platform, app version, interface language), the outcome (status, answer check,
// expected answer ids, client time) and the raw speech request and response with their times.
// Every field is written, nulls included; enumerations as numbers. The log shows the operation
// with the two bodies as their sizes (they hold the child's voice). The token headers go only to
// the backend's trusted hosts (the command base's rule), so the log service never gets them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/conversation/recognition/RecognitionRecords.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

struct VersionData {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Patch = 0;

    // The leading digits of each of the first three parts split at "." (0 for a part without
    // any, a missing one or one out of range): "1.2" → 1, 2, 0; "1.2.3-rc" → 1, 2, 3.
    static VersionData Parse(std::string_view version);

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("major", &VersionData::Major), Member("minor", &VersionData::Minor),
                          Member("patch", &VersionData::Patch)};
    }
};

struct ClientData {
    std::string Platform;
    VersionData Version;
    std::string Language;

    static constexpr auto JsonMembers() {
        using ::Platform::Json::Member;
        return std::tuple{Member("platform", &ClientData::Platform), Member("version", &ClientData::Version),
                          Member("language", &ClientData::Language)};
    }
};

struct ResultProperties {
    std::int64_t ClientDate = 0;  // Unix milliseconds
    std::optional<std::vector<std::string>> AnswerTids;
    std::int32_t Status = 0;              // RecognitionErrorType
    std::int32_t CheckAnswerResult = 0;   // CheckAnswerResult

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("clientDate", &ResultProperties::ClientDate), Member("answerTids", &ResultProperties::AnswerTids),
                          Member("status", &ResultProperties::Status), Member("checkAnswer", &ResultProperties::CheckAnswerResult)};
    }
};

struct DataWithTime {
    std::int64_t Time = 0;  // Unix milliseconds
    std::optional<std::string> Body;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("time", &DataWithTime::Time), Member("body", &DataWithTime::Body)};
    }
};

struct RecognitionResultOperation {
    ClientData Client;
    Parlorama::ResultProperties ResultProperties;
    DataWithTime Request;
    DataWithTime Response;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("client", &RecognitionResultOperation::Client),
                          Member("properties", &RecognitionResultOperation::ResultProperties),
                          Member("request", &RecognitionResultOperation::Request),
                          Member("response", &RecognitionResultOperation::Response)};
    }
};

struct RecognitionResultUploadRequestData {
    RecognitionResultOperation Operation;

    static constexpr auto JsonMembers() {
        return std::tuple{Platform::Json::Member("operation", &RecognitionResultUploadRequestData::Operation)};
    }
};

class RemoteCommandRecognitionResultUpload : public Corvane::Services::RemoteCommandV3Base {
    PLATFORM_CLASS(RemoteCommandRecognitionResultUpload, "Parlorama", PLATFORM_BASE(Corvane::Services::RemoteCommandV3Base))

public:
    static constexpr std::string_view RecognitionDataParameter = "recognitionData";
    static constexpr std::string_view Path = "/operations/save";

    RemoteCommandRecognitionResultUpload() = default;

    // The operation for a record (the client's platform, version and interface language now).
    static RecognitionResultUploadRequestData BuildRequestData(const RecognitionError& record);

protected:
    void CreateRequest() override;
    void ProcessCommand() override;
};

}  // namespace Parlorama
