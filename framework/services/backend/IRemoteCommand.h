#pragma once
// A backend command as the backend client and callers see it. Commands are held as shared_ptrs;
// the client owns each from its creation until it completes.

#include <functional>
#include <optional>
#include <string>

#include "framework/services/backend/CommandStatus.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class RemoteService;

class IRemoteCommand {
public:
    PLATFORM_INTERFACE(IRemoteCommand, "Corvane.Services")

    using ParameterMap = Platform::Dictionary<std::string, Platform::Any>;
    using Callback = std::function<void(IRemoteCommand&)>;

    virtual ~IRemoteCommand() = default;

    // Raised once per ending (Done, Error, ParsingError or Canceled).
    Platform::Event<IRemoteCommand&> Completed;
    // Raised instead of completing when a failed attempt is to be retried.
    Platform::Event<IRemoteCommand&> Delayed;

    // The command holds the service weakly.
    virtual void Init(std::string serverUrl, RemoteService& remoteService, Callback onComplete) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;

    virtual CommandStatus Status() const = 0;
    bool IsDone() const { return Status() == CommandStatus::Done; }
    bool IsError() const { return Status() == CommandStatus::Error; }
    virtual int ErrorCode() const = 0;
    virtual const std::optional<std::string>& ServerErrorMessage() const = 0;
    virtual std::string Error() const = 0;
    virtual std::string Name() const = 0;

    // Seconds left before a delayed retry; the backend client counts it down.
    float Delay = 0;
    // The command's input, set by whoever creates it.
    ParameterMap Parameters;
};

}  // namespace Corvane::Services
