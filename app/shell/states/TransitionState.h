#pragma once
// A pause between two states without music of its own: stops whatever other state still runs,
// waits one second of real time and starts the state it was given. The main menu restarts
// itself through it after account changes.

#include <memory>

#include "app/shell/state/IState.h"
#include "platform/engine/Tween.h"

namespace Parlorama {

class TransitionState final : public StateBase, public std::enable_shared_from_this<TransitionState> {
public:
    static constexpr float DelaySeconds = 1.0f;

    explicit TransitionState(std::shared_ptr<IState> nextState) : _nextState(std::move(nextState)) {}
    ~TransitionState() override { _delay.Kill(); }
    TransitionState(const TransitionState&) = delete;
    TransitionState& operator=(const TransitionState&) = delete;

    const std::shared_ptr<IState>& NextState() const noexcept { return _nextState; }

protected:
    void OnStart() override;
    void OnStop() override;

private:
    std::shared_ptr<IState> _nextState;
    Platform::Tween _delay;
    bool _stopped = false;
};

}  // namespace Parlorama
