/*
 * Hands out conversation runners through one replaceable factory and supplies the default runner,
 * whose Start only schedules its own completion through a zero-delay tween. That runner never
 * raises MessageSent.
 */
#include "app/minigames/items/bathroom/GameConversation.h"

#include <utility>

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Tween.h"

namespace Parlorama {
namespace {

// Ends at the next tween update: the caller subscribes after Start.
class PassingConversation final : public IGameConversation, public std::enable_shared_from_this<PassingConversation> {
public:
    // Must be owned by a shared_ptr before Start, because weak_from_this finds no owner otherwise
    // and Completed would not be raised.
    explicit PassingConversation(GameConversationRequest request) : _request(std::move(request)) {}
    void Start() override {
        std::weak_ptr<PassingConversation> weak = weak_from_this();
        // The weak pointer keeps the pending call from prolonging the runner's life: once the
        // caller lets go, the call does nothing.
        _call = Platform::Tweens::DelayedCall(0.0f, [weak] {
            if (auto self = weak.lock(); self && !self->_disposed) self->Completed.Invoke();
        });
    }
    void Dispose() override {
        _disposed = true;
        if (_call.IsActive()) _call.Kill();
    }
    const GameConversationRequest& Request() const override { return _request; }

private:
    GameConversationRequest _request;
    Platform::Tween _call;
    bool _disposed = false;
};

GameConversations::Factory& Current() {
    static GameConversations::Factory factory;
    // The static initializer registers the reset hook once, on first use.
    static const bool hooked = [] {
        Platform::FrameHooks::AddReset([] { factory = nullptr; });
        return true;
    }();
    (void)hooked;
    return factory;
}

}  // namespace

std::shared_ptr<IGameConversation> GameConversations::Create(const GameConversationRequest& request) {
    if (const Factory& factory = Current()) return factory(request);
    return std::make_shared<PassingConversation>(request);
}

void GameConversations::SetFactory(Factory factory) { Current() = std::move(factory); }

}  // namespace Parlorama
