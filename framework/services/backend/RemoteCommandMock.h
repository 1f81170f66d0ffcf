#pragma once
// A command that answers locally: run by the backend client like any other, it sends nothing and
// completes inside Start with whatever ProcessCommand leaves as its Status (Done unless it says
// otherwise). Debug helpers turn a forced outcome into the error code a command would report.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/backend/IRemoteCommand.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class RemoteCommandMock : public Platform::Object,
                          public IRemoteCommand,
                          public std::enable_shared_from_this<RemoteCommandMock> {
    PLATFORM_CLASS(RemoteCommandMock, "Corvane.Services", PLATFORM_INTERFACES(IRemoteCommand), PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view LogPrefix = "[RemoteMock] ";

    RemoteCommandMock(const RemoteCommandMock&) = delete;
    RemoteCommandMock& operator=(const RemoteCommandMock&) = delete;

    // Status becomes Done.
    void Init(std::string serverUrl, RemoteService& remoteService, Callback onComplete) override;
    // ProcessCommand, then the completion, all before it returns.
    void Start() override;
    void Stop() override;

    CommandStatus Status() const override { return status_; }
    void SetStatus(CommandStatus status) noexcept { status_ = status; }
    int ErrorCode() const override { return 0; }
    const std::optional<std::string>& ServerErrorMessage() const override;
    std::string Error() const override { return "Unknown"; }
    std::string Name() const override;
    const std::string& ServerUrl() const noexcept { return serverUrl_; }

protected:
    RemoteCommandMock() = default;

    virtual void ProcessCommand() = 0;
    void SendOnComplete();
    std::shared_ptr<RemoteService> Service() const noexcept { return remoteService_.lock(); }

private:
    std::weak_ptr<RemoteService> remoteService_;
    std::string serverUrl_;
    int tries_ = 0;
    float timeSinceStart_ = 0;
    CommandStatus status_ = CommandStatus::Unknown;
};

enum class RemoteCommandDebugResult { DoNotChanged = 0, NetworkError = 1, ServerInternalError = 500 };
PLATFORM_ENUM(RemoteCommandDebugResult, "Corvane.Services", DoNotChanged, NetworkError, ServerInternalError)

class RemoteCommandDebug {
public:
    RemoteCommandDebug() = delete;

    // 0 for NetworkError, 500 for ServerInternalError; ArgumentException for any other value.
    static int GetErrorCodeByDebugResult(RemoteCommandDebugResult result);
};

}  // namespace Corvane::Services
