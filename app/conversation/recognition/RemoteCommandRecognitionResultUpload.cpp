/*
 * Turns one recognition record into the HTTP request that uploads it. CreateRequest takes the
 * record from the command's parameters, checks it and the server address, lets BuildRequestData
 * copy it into serializable structs and passes the finished request to the base class through
 * SetRequest. The same structs are serialized twice, in full for the request and then shortened
 * for the log, so the order of those steps matters.
 */
#include "app/conversation/recognition/RemoteCommandRecognitionResultUpload.h"

#include <charconv>
#include <utility>

#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Application.h"
#include "platform/net/Url.h"

namespace Parlorama {

namespace {

// from_chars stops at the first character that is no digit, so "12b" gives 12. A number too large
// for 32 bits is reported as an error and gives 0.
std::int32_t LeadingNumber(std::string_view part) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    static_cast<void>(end);
    return error == std::errc() ? value : 0;
}

std::optional<std::string> BodyOrNull(const std::string& body) {
    if (body.empty()) return std::nullopt;
    return body;
}

}  // namespace

VersionData VersionData::Parse(std::string_view version) {
    std::int32_t parts[3] = {0, 0, 0};
    for (std::int32_t& part : parts) {
        const auto dot = version.find('.');
        const std::string_view text = version.substr(0, dot);
        // from_chars takes a sign; a version part has none.
        part = !text.empty() && text.front() >= '0' && text.front() <= '9' ? LeadingNumber(text) : 0;
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

RecognitionResultUploadRequestData RemoteCommandRecognitionResultUpload::BuildRequestData(const RecognitionError& record) {
    using Kestrel::TimeUtil;
    RecognitionResultUploadRequestData data;
    RecognitionResultOperation& operation = data.Operation;
    operation.Client.Platform = std::string(Kestrel::Engine::EngineUtil::PlatformName());
    operation.Client.Version = VersionData::Parse(Platform::Application::version());
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    operation.Client.Language = language ? language->Name : std::string();
    // The client date is the time of the response, so it equals the time in operation.Response.
    operation.ResultProperties.ClientDate = TimeUtil::ToUnixInMs(record.ResponseTimeUtc);
    // Without recording arguments the answer ids stay empty and are written as null.
    if (record.StartRecordingArgs) operation.ResultProperties.AnswerTids = record.StartRecordingArgs->AnswerTids;
    operation.ResultProperties.Status = static_cast<std::int32_t>(record.ErrorType());
    operation.ResultProperties.CheckAnswerResult = static_cast<std::int32_t>(record.CheckAnswerResult);
    operation.Request = {TimeUtil::ToUnixInMs(record.RequestTimeUtc), BodyOrNull(record.RequestBody)};
    operation.Response = {TimeUtil::ToUnixInMs(record.ResponseTimeUtc), BodyOrNull(record.ResponseBody)};
    return data;
}

void RemoteCommandRecognitionResultUpload::CreateRequest() {
    const Platform::Any parameter = TryToGetParameter(std::string(RecognitionDataParameter));
    const RecognitionErrorPtr* record = parameter.TryAs<RecognitionErrorPtr>();
    // Two cases end here: no pointer from TryAs, and a pointer to an empty record. Dereferencing
    // **record further down relies on both checks.
    if (record == nullptr || !*record) {
        EndRefused("no recognition record to upload");
        return;
    }
    const auto server = Platform::Url::Parse(ServerUrl());
    if (!server) {
        EndRefused("the upload address is no absolute URL");
        return;
    }
    auto request = CreateHttpRequest(server->WithPath(Path), Platform::HttpMethod::Post, true, false);
    if (!request) return;
    RecognitionResultUploadRequestData data = BuildRequestData(**record);
    // The text to send is made before the bodies in data are replaced by their sizes. In the other
    // order the service would receive "<1234 bytes>" instead of the speech.
    const std::string json = Platform::Json::Serialize(data, Platform::Json::WriteOptions{.indented = true, .writeNulls = true});
    // The bodies hold the child's voice: the log shows their sizes only.
    for (DataWithTime* exchange : {&data.Operation.Request, &data.Operation.Response})
        if (exchange->Body) exchange->Body = "<" + std::to_string(exchange->Body->size()) + " bytes>";
    Log(Platform::LogType::Log, Name() + " RequestData: " + Platform::Json::Serialize(data, Platform::Json::WriteOptions{.writeNulls = true}));
    Log(Platform::LogType::Log, "RemoteCommandRecognitionResultUpload rawData.Size = " + std::to_string(json.size()));
    request->SetRawBody(json);
    SetRequest(std::move(request));
}

void RemoteCommandRecognitionResultUpload::ProcessCommand() {
    Log(Platform::LogType::Log, "RemoteCommandRecognitionResultUpload Processed " + GetJsonResult());
}

}  // namespace Parlorama
