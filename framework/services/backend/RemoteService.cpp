#include "framework/services/backend/RemoteService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"
#include "framework/services/backend/RemoteCommandBase.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/backend/UserCommands.h"
#include "framework/services/config/Config.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

namespace {

void LogLine(Platform::LogType type, const std::string& text) {
    switch (type) {
        case Platform::LogType::Warning: Kestrel::LogUtil::LogWarningPrefix(RemoteCommandBase::LogPrefix, text); break;
        case Platform::LogType::Error: Kestrel::LogUtil::LogErrorPrefix(RemoteCommandBase::LogPrefix, text); break;
        default: Kestrel::LogUtil::LogPrefix(RemoteCommandBase::LogPrefix, text); break;
    }
}

bool OfflineMode() {
    const Config* config = Config::Instance();
    const EnvSpecificConfig* env = config != nullptr ? config->EnvConfig() : nullptr;
    return env != nullptr && env->OfflineMode();
}

AuthInfoProvider* Auth() { return Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<AuthInfoProvider>(); }

void Erase(std::vector<RemoteService::CommandPtr>& list, const IRemoteCommand& command) {
    std::erase_if(list, [&](const RemoteService::CommandPtr& held) { return held.get() == &command; });
}

}  // namespace

RemoteService::RemoteService() : customPropertySources_(*this) {}

RemoteService::~RemoteService() { StopRoutines(); }

void RemoteService::StopRoutines() {
    // The loops refer to this service: they end now, the node at the end of the frame.
    if (RemoteServiceRoutines* routines = routines_.Get()) {
        routines->StopAllRoutines();
        Platform::EngineObject::Destroy(routines->sceneNode());
    }
    routines_ = nullptr;
}

std::weak_ptr<RemoteService> RemoteService::WeakSelf() {
    return std::dynamic_pointer_cast<RemoteService>(IObservableDisposable::weak_from_this().lock());
}

void RemoteService::Initialize() {
    utcServerTime_ = Platform::Clock::UtcNow();
    OnInitialize();
}

void RemoteService::OnDispose() {
    disposed_ = true;
    // Stopping completes each command, which takes it off the lists: work on a copy.
    std::vector<CommandPtr> held = started_;
    for (const auto& command : delayed_)
        if (std::find(held.begin(), held.end(), command) == held.end()) held.push_back(command);
    held.insert(held.end(), queue_.begin(), queue_.end());
    for (const auto& command : held) command->Stop();
    started_.clear();
    delayed_.clear();
    queue_.clear();
    StopRoutines();
}

std::string RemoteService::ServerUrl() {
    const std::vector<std::string> endPoints = Config::GetRemoteServiceEndPoint();
    if (endPoints.empty()) throw Platform::InvalidOperationException("No backend endpoint is configured");
    if (selectedEndPointIndex_ >= static_cast<int>(endPoints.size())) {
        selectedEndPointIndex_ = 0;
        connectionErrorCounter_ = 0;
    }
    return endPoints[static_cast<std::size_t>(selectedEndPointIndex_)];
}

void RemoteService::SetServerTime(TimePoint utcServerTime) {
    utcServerTime_ = utcServerTime;
    deltaTime_ = utcServerTime - Platform::Clock::UtcNow();
}

void RemoteService::Adopt(const CommandPtr& command, IRemoteCommand::Callback onComplete, std::optional<std::string> serverUrl,
                          std::shared_ptr<Outcome> outcome) {
    const bool defaultEndpoint = !serverUrl.has_value();
    std::string url = defaultEndpoint ? ServerUrl() : std::move(*serverUrl);
    const std::weak_ptr<RemoteService> weak = WeakSelf();
    command->Init(std::move(url), *this,
                  [weak, defaultEndpoint, onComplete = std::move(onComplete), outcome = std::move(outcome)](IRemoteCommand& done) {
                      std::optional<RemoteCommandErrorResult> result;
                      const int code = done.ErrorCode();
                      switch (done.Status()) {
                          case CommandStatus::Error: result = RemoteCommandErrorResult{code == 0, code, done.Name() + ":" + std::to_string(code)}; break;
                          case CommandStatus::Canceled: result = RemoteCommandErrorResult{true, 0, done.Name() + ":Canceled"}; break;
                          case CommandStatus::ParsingError: result = RemoteCommandErrorResult{false, code, done.Name() + ":ParsingError"}; break;
                          default: break;
                      }
                      if (outcome) outcome->result = result;
                      if (auto self = weak.lock()) {
                          self->lastCommandErrorResult_ = result;
                          if (!result) self->warningAmount_ = 0;
                          if (done.Status() == CommandStatus::Error && defaultEndpoint) self->IncreaseConnectionError();
                      }
                      if (!onComplete) return;
                      // The client's own handling runs after this, whatever the creator's callback does.
                      try {
                          onComplete(done);
                      } catch (...) {
                          Platform::Debug::LogException(std::current_exception());
                      }
                  });
    command->Completed.Add([weak](IRemoteCommand& done) {
        if (auto self = weak.lock()) self->HandleOnCommandCompleted(done);
    });
    command->Delayed.Add([weak](IRemoteCommand& delayed) {
        if (auto self = weak.lock()) self->HandleCommandDelayed(delayed);
    });
    if (auto v3 = std::dynamic_pointer_cast<RemoteCommandV3Base>(command)) {
        v3->Suspended.Add([weak](RemoteCommandV3Base& suspended) {
            if (auto self = weak.lock()) self->HandleCommandSuspended(suspended);
        });
        queue_.push_back(command);
        return;
    }
    started_.push_back(command);
    command->Start();
    LogLine(Platform::LogType::Log, std::string(LogPrefix) + command->Name() + " Started");
}

void RemoteService::HandleOnCommandCompleted(IRemoteCommand& command) {
    Erase(started_, command);
    Erase(delayed_, command);
    std::erase_if(queue_, [&](const CommandPtr& held) { return held.get() == &command; });
    if (dynamic_cast<GuestSignUpRemoteCommandV3*>(&command) != nullptr) refreshTokenTimout_ = RequestSeriesTimout;
}

void RemoteService::HandleCommandDelayed(IRemoteCommand& command) {
    const auto it = std::find_if(started_.begin(), started_.end(), [&](const CommandPtr& held) { return held.get() == &command; });
    if (it == started_.end()) return;  // not ours to retry
    command.Delay = TryTimeout;
    delayed_.push_back(*it);
}

void RemoteService::HandleCommandSuspended(RemoteCommandV3Base& command) {
    LogLine(Platform::LogType::Warning, std::string(LogPrefix) + command.Name() + " Suspended");
    const auto it = std::find_if(started_.begin(), started_.end(), [&](const CommandPtr& held) { return held.get() == &command; });
    if (it == started_.end()) return;
    CommandPtr held = *it;
    started_.erase(it);
    queue_.push_back(std::move(held));
}

void RemoteService::GuestSignUpOrRefreshTokenCommandCompleted(IRemoteCommand& command) {
    if (command.IsDone()) {
        warningAmount_ = 0;
        return;
    }
    if (warningAmount_ <= 2) {
        const std::string reason = lastCommandErrorResult_ ? lastCommandErrorResult_->InternalErrorMessage : std::string();
        LogLine(Platform::LogType::Warning, command.Name() + " Completed with error " + reason + " clean up commands queue");
        ++warningAmount_;
    }
    // Each stopped command leaves the queue as it completes; commands queued by those callbacks stay.
    const std::deque<CommandPtr> queued = queue_;
    for (const auto& waiting : queued) waiting->Stop();
}

void RemoteService::IncreaseConnectionError() {
    ++connectionErrorCounter_;
    LogLine(Platform::LogType::Log, std::string(LogPrefix) + "Increase connection error " + std::to_string(connectionErrorCounter_));
    if (connectionErrorCounter_ < MaxErrorRequestsAmount) return;
    connectionErrorCounter_ = 0;
    const std::vector<std::string> endPoints = Config::GetRemoteServiceEndPoint();
    if (endPoints.empty()) return;
    const int next = selectedEndPointIndex_ + 1;
    selectedEndPointIndex_ = next >= static_cast<int>(endPoints.size()) ? 0 : next;
    LogLine(Platform::LogType::Log, std::string(LogPrefix) + "Switch to " + endPoints[static_cast<std::size_t>(selectedEndPointIndex_)]);
}

bool RemoteService::HoldsAccessTokens() const {
    const AuthInfoProvider* auth = Auth();
    return auth != nullptr && auth->AccessTokens.has_value();
}

void RemoteService::ForceUpdateUserProperties() {
    haveToUpdateUserProperties_ = false;
    ProcessUserPropertiesUpdate();
}

void RemoteService::ForceUpdateUser(std::function<void()> done) {
    ForceUpdateUser(IRemoteCommand::Callback([done = std::move(done)](IRemoteCommand&) {
        if (done) done();
    }));
}

void RemoteService::SendSubscribeEmail(const std::string& mail, std::function<void(bool)> onEnd) {
    IRemoteCommand::ParameterMap parameters;
    parameters.Add(std::string(RemoteCommandEmailSharing::EmailParameterName), Platform::Any(mail));
    CreateAndStartRemoteCommand<RemoteCommandEmailSharing>(std::move(parameters), [onEnd = std::move(onEnd)](IRemoteCommand& command) {
        if (onEnd) onEnd(command.IsDone());
    });
}

// ---- Loops.

RemoteServiceRoutines* RemoteService::Routines() {
    if (RemoteServiceRoutines* routines = routines_.Get()) return routines;
    Platform::SceneNode& node = Platform::SceneNode::Create("RemoteService");
    Platform::EngineObject::KeepAcrossSceneLoads(node);
    routines_ = &node.AddComponent<RemoteServiceRoutines>();
    return routines_.Get();
}

void RemoteService::RunLoop(Platform::Routine loop) {
    if (disposed_ || OfflineMode()) return;
    Routines()->StartRoutine(std::move(loop));
}

void RemoteService::ProcessAccessTokenAsync() { RunLoop(Loop(&RemoteService::AccessTokenTurn, true)); }
void RemoteService::ProcessCommandQueueV3Async() { RunLoop(Loop(&RemoteService::CommandQueueTurn, true)); }
void RemoteService::ProcessDelayedCommandsAsync() { RunLoop(Loop(&RemoteService::DelayedCommandsTurn, true)); }
void RemoteService::ProcessUploadToServerUserDataAsync() { RunLoop(Loop(&RemoteService::UploadTurn, false)); }

Platform::Routine RemoteService::Loop(void (RemoteService::*turn)(), bool waitFirstFrame) {
    if (waitFirstFrame) {
        const Platform::WaitEndOfFrame first;
        co_yield first;
    }
    while (!disposed_) {
        // A failing turn is logged; the loop goes on.
        try {
            (this->*turn)();
        } catch (...) {
            Platform::Debug::LogException(std::current_exception());
        }
        if (disposed_) co_return;
        const Platform::WaitEndOfFrame next;
        co_yield next;
    }
}

void RemoteService::AccessTokenTurn() {
    AuthInfoProvider* auth = Auth();
    if (auth == nullptr || auth->AccessTokens) return;
    const bool refresh = auth->RefreshToken().has_value() && !auth->RefreshToken()->empty();
    if (refresh ? HasNotCompletedCommand<RefreshTokenRemoteCommand>() : HasNotCompletedCommand<GuestSignUpRemoteCommandV3>()) return;
    const float frame = Platform::Time::unscaledDeltaTime();
    if (refreshTokenTimout_ > frame) {
        refreshTokenTimout_ -= frame;
        return;
    }
    refreshTokenTimout_ = 0;
    const std::weak_ptr<RemoteService> weak = WeakSelf();
    IRemoteCommand::Callback completed = [weak](IRemoteCommand& command) {
        if (auto self = weak.lock()) self->GuestSignUpOrRefreshTokenCommandCompleted(command);
    };
    if (refresh) CreateAndStartRemoteCommand<RefreshTokenRemoteCommand>({}, std::move(completed));
    else CreateAndStartRemoteCommand<GuestSignUpRemoteCommandV3>({}, std::move(completed));
}

void RemoteService::CommandQueueTurn() {
    if (!HoldsAccessTokens()) return;
    for (int started = 0; started < MaxStartsPerTurn && started_.size() < static_cast<std::size_t>(MaxExecutingCommandsAmount) &&
                          !queue_.empty() && !disposed_;
         ++started) {
        CommandPtr command = queue_.front();
        queue_.pop_front();
        if (IsEnded(command->Status())) continue;
        started_.push_back(command);
        command->Start();
    }
}

void RemoteService::DelayedCommandsTurn() {
    if (delayed_.empty()) return;
    const float frame = Platform::Time::unscaledDeltaTime();
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        delayed_[i]->Delay -= frame;
        if (delayed_[i]->Delay <= 0) last = static_cast<std::ptrdiff_t>(i);
    }
    if (last < 0) return;
    // Off the list before starting: a start that fails at once is delayed anew.
    const std::vector<CommandPtr> due(delayed_.begin(), delayed_.begin() + last + 1);
    delayed_.erase(delayed_.begin(), delayed_.begin() + last + 1);
    for (const auto& command : due) {
        if (IsEnded(command->Status()) || disposed_) continue;
        if (dynamic_cast<RemoteCommandV3Base*>(command.get()) != nullptr && !HoldsAccessTokens()) {
            // Without tokens it would go out without its headers: it waits for them in the queue.
            Erase(started_, *command);
            queue_.push_back(command);
            continue;
        }
        command->Start();
    }
}

void RemoteService::UploadTurn() {
    if (!HoldsAccessTokens()) return;
    if (haveToUpdateUser_) {
        haveToUpdateUser_ = false;
        ForceUpdateUser(IRemoteCommand::Callback{});
    }
    if (haveToUpdateUserProperties_) {
        haveToUpdateUserProperties_ = false;
        ProcessUserPropertiesUpdate();
    }
}

// ---- Waiting routines.

Platform::Routine RemoteService::WaitForCommand(std::weak_ptr<RemoteService> weak,
                                                std::function<CommandPtr(RemoteService&, const std::shared_ptr<Outcome>&)> create) {
    const auto outcome = std::make_shared<Outcome>();
    CommandPtr command;
    {
        const std::shared_ptr<RemoteService> self = weak.lock();
        if (!self) co_return;
        command = create(*self, outcome);
    }
    while (!IsEnded(command->Status())) co_yield nullptr;
    if (const std::shared_ptr<RemoteService> self = weak.lock()) self->lastCommandErrorResult_ = outcome->result;
}

Platform::Routine RemoteService::StartAndWait(std::shared_ptr<LoadingRemoteDataContext> context, std::function<Platform::Routine()> command) {
    Platform::ThrowIfNull(context, "context");
    Platform::ThrowIfNull(command, "command");
    return StartAndWaitRun(WeakSelf(), std::move(context), std::move(command));
}

Platform::Routine RemoteService::StartAndWaitRun(std::weak_ptr<RemoteService> weak, std::shared_ptr<LoadingRemoteDataContext> context,
                                                 std::function<Platform::Routine()> command) {
    if (context->HasConnectionError() && context->AllowsContinue()) co_return;
    while (true) {
        co_yield nullptr;
        if (context->HasConnectionError() && !context->AllowsContinue()) context->CommandErrorResult.reset();
        {
            const Platform::Routine run = command();
            co_yield run;
        }
        {
            const std::shared_ptr<RemoteService> self = weak.lock();
            if (!self) co_return;
            context->CommandErrorResult = self->LastCommandErrorResult();
        }
        if (!context->HasConnectionError() || context->AllowsContinue()) {
            if (context->HideConnectionError) context->HideConnectionError();
            if (!context->HasConnectionError()) co_return;
        } else {
            if (context->ConnectionError) context->ConnectionError(context->CommandErrorResult->ErrorCode);
            const Platform::WaitSeconds pause(10.0f);
            co_yield pause;
            if (!context->HasConnectionError()) co_return;
        }
        if (context->AllowsContinue()) co_return;
    }
}

}  // namespace Corvane::Services
