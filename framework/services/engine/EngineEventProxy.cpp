/*
 * Relays the frame and focus events of a scene component to the proxy's own subscribers, and hands
 * out periodic timers that end with it. Initialize creates the node and keeps a token for each
 * handler. Since the handlers capture this, StopListening must remove them before the object dies,
 * by way of disposal or else the destructor. Disposing reaches the timers, which hold only a weak
 * link back.
 */
#include "framework/services/engine/EngineEventProxy.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

EngineEventProxy::EngineEventProxy() : _self(std::make_shared<EngineEventProxy*>(this)) {}

EngineEventProxy::~EngineEventProxy() { StopListening(); }

void EngineEventProxy::Initialize() {
    Platform::SceneNode& node = Platform::SceneNode::Create("EngineEventProxy_" + Layer());
    EngineEventProxyComponent& proxy = node.AddComponent<EngineEventProxyComponent>();
    _proxySceneNode = &node;
    _proxy = &proxy;
    _updatedToken = proxy.Updated.Add([this] {
        if (!Updated.Empty()) Updated.Invoke();
    });
    _fixedUpdatedToken = proxy.FixedUpdated.Add([this] {
        if (!FixedUpdated.Empty()) FixedUpdated.Invoke();
    });
    _lateUpdatedToken = proxy.LateUpdated.Add([this] {
        if (!LateUpdated.Empty()) LateUpdated.Invoke();
    });
    _focusToken = proxy.ApplicationFocused.Add([this](bool hasFocus) {
        if (!ApplicationFocused.Empty()) ApplicationFocused.Invoke(hasFocus);
    });
    // Disposed last added first: Disposing, then the node goes; the node is destroyed at the end
    // of a frame, so the handlers leave the component at once.
    AddDisposable([this] { StopListening(); });
    AddDisposable(_proxySceneNode);
    AddDisposable([this] { Disposing.Invoke(); });
}

std::shared_ptr<EngineEventProxy::PeriodicalUpdater> EngineEventProxy::CreatePeriodicalUpdater(float period,
                                                                                            std::function<void()> callback) {
    // isfinite has to be asked as well: NaN <= 0 is false, so the second test alone would let NaN
    // through.
    if (!std::isfinite(period) || period <= 0.0f)
        throw Platform::ArgumentOutOfRangeException("period must be finite and above 0, not " + std::to_string(period));
    Platform::ThrowIfNull(callback, "callback");
    auto updater = std::make_shared<PeriodicalUpdater>();
    updater->_proxy = _self;
    // The handler shares ownership of the updater, so letting go of the returned pointer does not
    // end the calls; they go on until Stop or Dispose, or until the proxy is disposed.
    updater->_stopToken = Disposing.Add([updater] { updater->Stop(); });
    updater->_updateTween = Platform::Tweens::DelayedCall(period, std::move(callback), true).SetLoops(-1);
    return updater;
}

void EngineEventProxy::StopListening() {
    EngineEventProxyComponent* proxy = _proxy.Get();
    // Null before Initialize and after an earlier call, so the destructor's call does nothing once
    // disposal has run.
    if (proxy == nullptr) return;
    proxy->Updated.Remove(std::exchange(_updatedToken, {}));
    proxy->FixedUpdated.Remove(std::exchange(_fixedUpdatedToken, {}));
    proxy->LateUpdated.Remove(std::exchange(_lateUpdatedToken, {}));
    proxy->ApplicationFocused.Remove(std::exchange(_focusToken, {}));
    _proxy.Reset();
}

void EngineEventProxy::PeriodicalUpdater::Stop() {
    if (_disposed) return;
    _disposed = true;
    std::exchange(_updateTween, nullptr).Kill();
}

void EngineEventProxy::PeriodicalUpdater::Dispose() {
    Stop();
    // _self dies with the proxy, so lock fails for an updater that outlives it. While the proxy
    // lives, removing the handler also releases its hold on the updater, which Stop alone does
    // not.
    if (const auto proxy = _proxy.lock()) (*proxy)->Disposing.Remove(std::exchange(_stopToken, {}));
}

}  // namespace Corvane::Services
