/*
 * Turns the Delayed and Suspended events of commands into queue entries and works those queues off
 * in a frame hook, so restarts happen only while frames run. Adopt subscribes to the events; Pump
 * restarts what is due and keeps at most one token command going in renewing_. Token commands are
 * made through Create as well, so their own delays and retries take the same path.
 */
#include "framework/services/testing/CommandTestDriver.h"

#include <algorithm>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"
#include "platform/engine/Time.h"
#include "platform/testing/Frames.h"

namespace Corvane::Services::Testing {

CommandTestDriver::CommandTestDriver(RemoteService& service, std::string serverUrl)
    : service_(service), serverUrl_(std::move(serverUrl)), hook_(Platform::FramePhase::Tweens, [this] { Pump(); }) {}

void CommandTestDriver::Adopt(const std::shared_ptr<RemoteCommandBase>& command, IRemoteCommand::Callback onComplete) {
    command->Init(serverUrl_, service_, std::move(onComplete));
    // The handlers hold weak pointers: the command owns its events, so a strong one would keep it
    // alive through itself. commands_ has the owning reference.
    std::weak_ptr<RemoteCommandBase> weak = command;
    command->Delayed.Add([this, weak](IRemoteCommand& delayed) {
        delayed.Delay = TryTimeout;
        delayed_.push_back(weak);
    });
    if (auto v3 = std::dynamic_pointer_cast<RemoteCommandV3Base>(command)) {
        std::weak_ptr<RemoteCommandV3Base> weakV3 = v3;
        v3->Suspended.Add([this, weakV3](RemoteCommandV3Base&) {
            ++suspensions_;
            suspended_.push_back(weakV3);
        });
    }
    commands_.push_back(command);
}

bool CommandTestDriver::RunUntilEnded(const IRemoteCommand& command, int maxFrames, float dt) {
    return Platform::Testing::RunFramesUntil([&] { return IsEnded(command.Status()); }, maxFrames, dt);
}

void CommandTestDriver::Pump() {
    const float dt = Platform::Time::unscaledDeltaTime();
    // Due commands are started only after the sweep, because Start may raise Delayed again and
    // append to delayed_ while erase_if walks it. With frames of 0.1 s a Delay of 5 lasts about 50
    // frames.
    std::vector<std::shared_ptr<RemoteCommandBase>> due;
    std::erase_if(delayed_, [&](const std::weak_ptr<RemoteCommandBase>& weak) {
        auto command = weak.lock();
        if (!command) return true;
        command->Delay -= dt;
        if (command->Delay > 0) return false;
        due.push_back(std::move(command));
        return true;
    });
    for (const auto& command : due) {
        ++retries_;
        command->Start();
    }

    if (suspended_.empty()) return;
    auto* auth = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<AuthInfoProvider>();
    if (auth == nullptr) return;
    if (auth->AccessTokens) {
        while (!suspended_.empty()) {
            // Popped before Start, so a command that suspends again joins the back of the queue.
            auto command = suspended_.front().lock();
            suspended_.pop_front();
            if (command) command->Start();
        }
        return;
    }
    if (!renewTokens_) return;
    // A running renewal is waited for. One that is done but left no access tokens falls through,
    // and another is started.
    if (renewing_) {
        if (!IsEnded(renewing_->Status())) return;
        const bool failed = renewing_->Status() != CommandStatus::Done;
        renewing_.reset();
        if (failed) {
            // As the client does: a failed token command cancels what waits for tokens.
            while (!suspended_.empty()) {
                auto command = suspended_.front().lock();
                suspended_.pop_front();
                if (command) command->Stop();
            }
            return;
        }
    }
    if (auth->RefreshToken()) renewing_ = Create<RefreshTokenRemoteCommand>();
    else renewing_ = Create<GuestSignUpRemoteCommandV3>();
    tokenCommands_.push_back(renewing_);
    renewing_->Start();
}

}  // namespace Corvane::Services::Testing
