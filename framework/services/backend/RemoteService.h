#pragma once
// The backend client: every backend command is created and run here. It holds the started, the
// delayed and the queued commands (V3 commands wait in the queue until access tokens are held,
// at most MaxExecutingCommandsAmount run at once) and runs four end-of-frame loops on a behaviour
// of its own: tokens (guest sign-up or refresh), the queue, delayed retries and the upload of the
// user record and properties. A failed command created on the default endpoint moves the client
// to the next endpoint. The app derives its backend service from this class.
//
// Only Done counts as success. A completed command leaves every list at once, so a queued
// command that was stopped is never started. Dispose stops every held command.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "framework/services/account/IUserUpdater.h"
#include "framework/services/backend/CustomPropertySourcesContainer.h"
#include "framework/services/backend/IRemoteCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class AuthInfoProvider;
class RemoteCommandV3Base;

// How the last command failed.
struct RemoteCommandErrorResult {
    // No HTTP status was received, or the command was cancelled.
    bool IsNetworkError = false;
    // The HTTP status; 0 for none.
    int ErrorCode = 0;
    std::string InternalErrorMessage;
    friend bool operator==(const RemoteCommandErrorResult&, const RemoteCommandErrorResult&) = default;
};

// What a retried loading step shares with StartAndWait; the failure is carried from step to step.
struct LoadingRemoteDataContext {
    std::optional<RemoteCommandErrorResult> CommandErrorResult;
    // Unset: loading may not go on without the data.
    std::function<bool()> AllowContinueAfterError;
    std::function<void(float)> Progress;
    std::function<void()> Completed;
    std::function<void(int)> ConnectionError;
    std::function<void()> HideConnectionError;

    bool HasConnectionError() const noexcept { return CommandErrorResult.has_value(); }
    bool AllowsContinue() const { return AllowContinueAfterError && AllowContinueAfterError(); }
};

// The behaviour the client's loops run on.
class RemoteServiceRoutines : public Platform::ComponentT<RemoteServiceRoutines> {
    PLATFORM_CLASS(RemoteServiceRoutines, "Corvane.Services", PLATFORM_BASE(Platform::Behaviour))

public:
    RemoteServiceRoutines() = default;
    RemoteServiceRoutines(const RemoteServiceRoutines& other) : ComponentT(other) {}
};

class RemoteService : public Kestrel::Service::ServiceBase,
                      public virtual Playforge::Account::IUserUpdater {
    PLATFORM_CLASS(RemoteService, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase),
                   PLATFORM_INTERFACES(Playforge::Account::IUserUpdater), PLATFORM_ABSTRACT)

public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;
    using CommandPtr = std::shared_ptr<IRemoteCommand>;

    static constexpr int MaxErrorRequestsAmount = 1;
    static constexpr int MaxExecutingCommandsAmount = 5;
    static constexpr float TryTimeout = 5.0f;
    static constexpr float RequestSeriesTimout = 10.0f;
    // Queued commands started in one turn of the queue loop, at most.
    static constexpr int MaxStartsPerTurn = 100;
    static constexpr std::string_view LogPrefix = "[RemoteService] ";

    RemoteService();
    ~RemoteService() override;

    // Takes the AuthInfoProvider of the "Permanent" layer, the local UTC time as the server's, then
    // OnInitialize.
    void Initialize() override;
    std::optional<std::string> LogName() const override { return std::string(LogPrefix); }
    // Empty unless the service is owned by a shared_ptr.
    std::weak_ptr<RemoteService> WeakSelf();

    // The selected URL of the endpoint list in force (the test list while the test-server switch
    // is on); an index past its end starts again at the first. InvalidOperationException for an
    // empty list.
    std::string ServerUrl();
    int SelectedEndPointIndex() const noexcept { return selectedEndPointIndex_; }

    // A new T with the parameters, on serverUrl or else the default endpoint. A V3 command is
    // queued (Unknown until the queue loop starts it); any other is started at once.
    template <class T>
    std::shared_ptr<T> CreateAndStartRemoteCommand(IRemoteCommand::ParameterMap parameters, IRemoteCommand::Callback onComplete,
                                                   std::optional<std::string> serverUrl = std::nullopt) {
        auto command = std::make_shared<T>();
        command->Parameters = std::move(parameters);
        Adopt(command, std::move(onComplete), std::move(serverUrl), nullptr);
        return command;
    }
    // Runs CreateAndStartRemoteCommand at its first step and ends once the command has ended,
    // leaving LastCommandErrorResult as that command's outcome.
    template <class T>
    Platform::Routine CreateStartAndWaitRemoteCommand(IRemoteCommand::ParameterMap parameters, IRemoteCommand::Callback onComplete) {
        return WaitForCommand(WeakSelf(),
                              [parameters = std::move(parameters), onComplete = std::move(onComplete)](
                                  RemoteService& service, const std::shared_ptr<Outcome>& outcome) mutable -> CommandPtr {
                                  auto command = std::make_shared<T>();
                                  command->Parameters = std::move(parameters);
                                  service.Adopt(command, std::move(onComplete), std::nullopt, outcome);
                                  return command;
                              });
    }
    // Runs the routine command() returns until it succeeds or loading may go on without it; a
    // failure shows ConnectionError and is retried every 10 seconds of scaled time.
    Platform::Routine StartAndWait(std::shared_ptr<LoadingRemoteDataContext> context, std::function<Platform::Routine()> command);

    // A started or delayed command is a T or derives from it.
    template <class T>
    bool HasNotCompletedCommand() const {
        const auto isT = [](const CommandPtr& command) { return dynamic_cast<const T*>(command.get()) != nullptr; };
        for (const auto& command : started_)
            if (isT(command)) return true;
        for (const auto& command : delayed_)
            if (isT(command)) return true;
        return false;
    }

    // Marks for the upload loop's next turn with tokens; several marks give one upload.
    void ScheduleUserUpdate() noexcept { haveToUpdateUser_ = true; }
    void ScheduleUserPropertiesUpdate() noexcept { haveToUpdateUserProperties_ = true; }
    bool IsUserPropertiesUpdateScheduled() const noexcept { return haveToUpdateUserProperties_; }
    void ForceUpdateUserProperties();
    // RemoteCommandEmailSharing with "email" on the default endpoint; onEnd(true) only for Done.
    virtual void SendSubscribeEmail(const std::string& mail, std::function<void(bool)> onEnd);

    // Each starts its endless loop on the client's behaviour (none in offline mode).
    void ProcessAccessTokenAsync();
    void ProcessCommandQueueV3Async();
    void ProcessDelayedCommandsAsync();
    void ProcessUploadToServerUserDataAsync();

    const std::optional<RemoteCommandErrorResult>& LastCommandErrorResult() const noexcept { return lastCommandErrorResult_; }
    // The server's time from the latest successful answer.
    TimePoint UtcServerTime() const noexcept { return utcServerTime_; }
    // UtcServerTime minus the local UTC time, measured then; zero until then.
    Duration DeltaTime() const noexcept { return deltaTime_; }
    // A successful answer's server time.
    void SetServerTime(TimePoint utcServerTime);
    Services::CustomPropertySourcesContainer& CustomPropertySourcesContainer() noexcept { return customPropertySources_; }

    // The lists, for the app's diagnostics.
    const std::vector<CommandPtr>& StartedCommands() const noexcept { return started_; }
    const std::vector<CommandPtr>& DelayedCommands() const noexcept { return delayed_; }
    const std::deque<CommandPtr>& QueuedCommands() const noexcept { return queue_; }

    // ---- Supplied by the app's backend service.
    virtual void OnInitialize() {}
    // Starts the user record's upload; onComplete gets the command when it completes.
    virtual void ForceUpdateUser(IRemoteCommand::Callback onComplete) = 0;
    virtual Platform::Routine ForceUpdateUserAndWait(IRemoteCommand::Callback onComplete) = 0;
    virtual void ProcessUserPropertiesUpdate() = 0;
    virtual void SendCustomProperty(const std::string& key, const std::string& value) = 0;
    virtual void SendUserProperty(const std::string& key, const std::string& value) = 0;

    // The account's A/B reset: done runs when the update has completed, successful or not.
    void ForceUpdateUser(std::function<void()> done) override;

protected:
    void OnDispose() override;

private:
    struct Outcome {
        std::optional<RemoteCommandErrorResult> result;
    };

    void Adopt(const CommandPtr& command, IRemoteCommand::Callback onComplete, std::optional<std::string> serverUrl,
               std::shared_ptr<Outcome> outcome);
    void StartCommand(const CommandPtr& command);
    void HandleOnCommandCompleted(IRemoteCommand& command);
    void HandleCommandDelayed(IRemoteCommand& command);
    void HandleCommandSuspended(RemoteCommandV3Base& command);
    void GuestSignUpOrRefreshTokenCommandCompleted(IRemoteCommand& command);
    void IncreaseConnectionError();
    bool HoldsAccessTokens() const;
    bool Running() const noexcept { return !disposed_; }
    RemoteServiceRoutines* Routines();
    void StopRoutines();
    void RunLoop(Platform::Routine loop);

    void AccessTokenTurn();
    void CommandQueueTurn();
    void DelayedCommandsTurn();
    void UploadTurn();

    Platform::Routine Loop(void (RemoteService::*turn)(), bool waitFirstFrame);
    static Platform::Routine WaitForCommand(std::weak_ptr<RemoteService> weak,
                                            std::function<CommandPtr(RemoteService&, const std::shared_ptr<Outcome>&)> create);
    static Platform::Routine StartAndWaitRun(std::weak_ptr<RemoteService> weak, std::shared_ptr<LoadingRemoteDataContext> context,
                                             std::function<Platform::Routine()> command);

    std::vector<CommandPtr> started_;
    std::vector<CommandPtr> delayed_;
    std::deque<CommandPtr> queue_;
    Services::CustomPropertySourcesContainer customPropertySources_;
    std::optional<RemoteCommandErrorResult> lastCommandErrorResult_;
    TimePoint utcServerTime_{};
    Duration deltaTime_{};
    Platform::Ref<RemoteServiceRoutines> routines_;
    float refreshTokenTimout_ = 0;
    int selectedEndPointIndex_ = 0;
    int connectionErrorCounter_ = 0;
    int warningAmount_ = 0;
    bool haveToUpdateUser_ = false;
    bool haveToUpdateUserProperties_ = false;
    bool disposed_ = false;
};

}  // namespace Corvane::Services
