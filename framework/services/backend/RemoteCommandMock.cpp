/*
 * Runs a command entirely on the caller's stack, with no request and no retries. Init presets the
 * status to Done, Start lets ProcessCommand change it, and SendOnComplete then reports whatever it
 * holds.
 */
#include "framework/services/backend/RemoteCommandMock.h"

#include <exception>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

void RemoteCommandMock::Init(std::string serverUrl, RemoteService& remoteService, Callback onComplete) {
    status_ = CommandStatus::Done;
    remoteService_ = remoteService.WeakSelf();
    serverUrl_ = std::move(serverUrl);
    tries_ = 3;
    Completed.Add(std::move(onComplete));
}

// Completed is raised before this returns, so handlers and any state they use must be in place
// before the call.
void RemoteCommandMock::Start() {
    const std::shared_ptr<RemoteCommandMock> self = weak_from_this().lock();  // handlers may drop the last owner
    timeSinceStart_ = Platform::Time::realtimeSinceStartup();
    // There is no catch here: an exception from ProcessCommand reaches the caller of Start and
    // Completed is not raised.
    ProcessCommand();
    SendOnComplete();
}

void RemoteCommandMock::Stop() {
    const std::shared_ptr<RemoteCommandMock> self = weak_from_this().lock();
    status_ = CommandStatus::Canceled;
    SendOnComplete();
}

const std::optional<std::string>& RemoteCommandMock::ServerErrorMessage() const {
    static const std::optional<std::string> none = std::string();
    return none;
}

std::string RemoteCommandMock::Name() const {
    const std::string& name = GetType().Name();
    return name.substr(0, name.find('`'));
}

void RemoteCommandMock::SendOnComplete() {
    Kestrel::LogUtil::LogPrefix(LogPrefix, Name() + " complete with status " + Services::ToString(status_));
    // Exceptions from handlers go to the log instead of to the caller of Start or Stop.
    Completed.InvokeEach([](const std::exception_ptr& error) { Platform::Debug::LogException(error); },
                         static_cast<IRemoteCommand&>(*this));
}

int RemoteCommandDebug::GetErrorCodeByDebugResult(RemoteCommandDebugResult result) {
    switch (result) {
        // Zero matches what RemoteCommandBase::ErrorCode gives when no answer was kept.
        case RemoteCommandDebugResult::NetworkError: return 0;
        case RemoteCommandDebugResult::ServerInternalError: return 500;
        // DoNotChanged lands here too and throws, so callers must sort it out before asking for a
        // code.
        default: break;
    }
    throw Platform::ArgumentException("Error code not defined for " + ToString(result) + " value (Parameter 'result')");
}

}  // namespace Corvane::Services
