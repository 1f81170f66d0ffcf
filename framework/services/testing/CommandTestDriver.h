#pragma once
// Plays the backend client for command tests: creates commands on one endpoint, restarts a
// delayed command 5 unscaled seconds later and a suspended one once access tokens are held
// again, obtaining them as the client does (a refresh, or a guest sign-up without a refresh
// token). It keeps every command it made until it is destroyed.
//
//   CommandTestDriver driver(service, backendUrl);
//   auto command = driver.Start<GuestSignUpRemoteCommandV3>();
//   ASSERT_TRUE(driver.RunUntilEnded(*command));

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/backend/RemoteCommandBase.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/FrameHooks.h"

namespace Corvane::Services::Testing {

class CommandTestDriver {
public:
    static constexpr float TryTimeout = 5.0f;

    CommandTestDriver(RemoteService& service, std::string serverUrl);
    CommandTestDriver(const CommandTestDriver&) = delete;
    CommandTestDriver& operator=(const CommandTestDriver&) = delete;

    // Made and initialized, not started.
    template <class T>
    std::shared_ptr<T> Create(IRemoteCommand::ParameterMap parameters = {}, IRemoteCommand::Callback onComplete = {}) {
        auto command = std::make_shared<T>();
        command->Parameters = std::move(parameters);
        Adopt(command, std::move(onComplete));
        return command;
    }
    template <class T>
    std::shared_ptr<T> Start(IRemoteCommand::ParameterMap parameters = {}, IRemoteCommand::Callback onComplete = {}) {
        auto command = Create<T>(std::move(parameters), std::move(onComplete));
        command->Start();
        return command;
    }

    // Frames of dt unscaled seconds until the command has ended; false when it has not within
    // maxFrames.
    bool RunUntilEnded(const IRemoteCommand& command, int maxFrames = 2000, float dt = 0.1f);

    // Whether suspended commands get new tokens from the driver (on by default).
    void SetRenewTokens(bool renew) noexcept { renewTokens_ = renew; }
    int Retries() const noexcept { return retries_; }
    int Suspensions() const noexcept { return suspensions_; }
    // The token commands the driver started.
    const std::vector<std::shared_ptr<RemoteCommandBase>>& TokenCommands() const noexcept { return tokenCommands_; }

private:
    void Adopt(const std::shared_ptr<RemoteCommandBase>& command, IRemoteCommand::Callback onComplete);
    void Pump();

    RemoteService& service_;
    std::string serverUrl_;
    bool renewTokens_ = true;
    int retries_ = 0;
    int suspensions_ = 0;
    std::vector<std::shared_ptr<RemoteCommandBase>> commands_;
    std::vector<std::weak_ptr<RemoteCommandBase>> delayed_;
    std::deque<std::weak_ptr<RemoteCommandV3Base>> suspended_;
    std::vector<std::shared_ptr<RemoteCommandBase>> tokenCommands_;
    std::shared_ptr<RemoteCommandBase> renewing_;
    Platform::ScopedFrameHook hook_;
};

}  // namespace Corvane::Services::Testing
