#pragma once
// What every backend command shares: one HTTP exchange per attempt, three attempts, the server
// time of each answer, logging ("[Remote] " + the command's class name + ...) and the
// "ConnectionError" event of a final failure.
//
// A concrete command builds its request in CreateRequest (leaving Request null when it cannot)
// and reads a successful answer in ProcessCommand. Whatever it throws from either is caught: a
// request that throws is not created, an answer that throws is a ParsingError. Every line and
// every analytics value passes SecretMask.

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/backend/IRemoteCommand.h"
#include "framework/services/backend/SecretMask.h"
#include "platform/engine/Debug.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Url.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

class RemoteCommandBase : public Platform::Object,
                          public IRemoteCommand,
                          public std::enable_shared_from_this<RemoteCommandBase> {
    PLATFORM_CLASS(RemoteCommandBase, "Corvane.Services", PLATFORM_INTERFACES(IRemoteCommand), PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view LogPrefix = "[Remote] ";
    static constexpr std::string_view DatePropertyName = "date";
    static constexpr int Attempts = 3;
    // The request-data line shows at most this many UTF-16 units of the (masked) JSON text.
    static constexpr int MaxLoggedJsonLength = 30000;

    RemoteCommandBase(const RemoteCommandBase&) = delete;
    RemoteCommandBase& operator=(const RemoteCommandBase&) = delete;

    void Init(std::string serverUrl, RemoteService& remoteService, Callback onComplete) override;
    // Nothing once the command has ended.
    void Start() override;
    // Cancels and completes; aborts a request in flight without hearing from it again. Nothing
    // once the command has ended.
    void Stop() override;

    CommandStatus Status() const override { return status_; }
    int ErrorCode() const override;
    const std::optional<std::string>& ServerErrorMessage() const override { return serverErrorMessage_; }
    std::string Error() const override;
    // The class's registered name, without type arguments.
    std::string Name() const override;

    // Seconds from the latest Start to the latest successful answer.
    float Ping() const noexcept { return ping_; }
    int TriesLeft() const noexcept { return tries_; }
    // The request of the latest attempt (null before the first Start or when none was built).
    const std::shared_ptr<Platform::HttpRequest>& Request() const noexcept { return request_; }
    // The answer kept when the command ended Done, or Error after an answer.
    const std::shared_ptr<Platform::HttpRequest>& Response() const noexcept { return response_; }
    const std::string& ServerUrl() const noexcept { return serverUrl_; }

    // The parameter's value; empty when absent.
    Platform::Any TryToGetParameter(const std::string& key) const;
    // A text parameter; nothing when absent or not a text.
    std::optional<std::string> TextParameter(const std::string& key) const;

    // "------ Begin Dump ------", method and URI, header lines, body, "------ End Dump ------".
    static std::string DumpRequest(const Platform::HttpRequest& request);

protected:
    RemoteCommandBase() = default;

    // Builds Request for a new attempt; leaves it null when it cannot.
    virtual void CreateRequest() = 0;
    // Reads a successful answer (Status is Done); SetParsingError when it cannot.
    virtual void ProcessCommand() = 0;
    // A failed attempt: retried while attempts remain (Delayed), else EndWithError.
    virtual void TryEndWithError(const std::shared_ptr<Platform::HttpRequest>& response);
    void EndWithError(const std::shared_ptr<Platform::HttpRequest>& response);
    // A request refused before it is sent: the command ends with Error and no answer.
    void EndRefused(std::string_view reason);

    // Status ParsingError and the error line Name + " ParsingError: " + reason.
    void SetParsingError(std::string_view reason);
    void SetRequest(std::shared_ptr<Platform::HttpRequest> request) { request_ = std::move(request); }
    void SetServerErrorMessage(std::optional<std::string> message) { serverErrorMessage_ = std::move(message); }
    // The client that runs the command; null once it is gone.
    std::shared_ptr<RemoteService> Service() const noexcept { return remoteService_.lock(); }

    // The endpoint with the path replaced (a leading "/" added); nothing when the endpoint is
    // not an absolute URL.
    std::optional<Platform::Url> EndpointWithPath(std::string_view path) const;
    // The application id that user-service paths begin with.
    static std::string ServicePrefix();

    // Indented JSON of data (nulls written); logs Name + " RequestData: " + the text.
    template <class T>
    std::string SerializeJson(const T& data) {
        std::string text = Platform::Json::Serialize(data, Platform::Json::WriteOptions{.indented = true, .writeNulls = true});
        LogRequestData(text);
        return text;
    }
    // Logs Name + " Json received " + the text and reads it (JsonException when it is no JSON).
    template <class T>
    T DeserializeJson(std::string_view text) {
        Log(Platform::LogType::Log, Name() + " Json received " + std::string(text));
        return Platform::Json::Deserialize<T>(text);
    }
    // The kept answer's body.
    std::string GetJsonResult() const;

    // One line with the command prefix; the text passes SecretMask.
    void Log(Platform::LogType type, std::string_view text) const;
    // The error line of a failure caught at `where`.
    void LogFailure(std::string_view where, const std::exception_ptr& error) const;

private:
    void DownloadProgress(Platform::HttpRequest& request);
    void DownloadComplete(const std::shared_ptr<Platform::HttpRequest>& response);
    void RunProcessCommand();
    void SendOnComplete();
    void LogRequestData(std::string_view json) const;

    std::optional<std::string> serverErrorMessage_;
    float ping_ = 0;
    std::shared_ptr<Platform::HttpRequest> request_;
    std::shared_ptr<Platform::HttpRequest> response_;
    std::weak_ptr<RemoteService> remoteService_;
    std::string serverUrl_;
    int tries_ = Attempts;
    float timeSinceStart_ = 0;
    CommandStatus status_ = CommandStatus::Unknown;
};

}  // namespace Corvane::Services
