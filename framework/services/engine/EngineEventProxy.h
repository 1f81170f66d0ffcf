#pragma once
// EngineEventProxy: the service that brings the engine's frame callbacks to plain objects. Its
// Initialize makes the scene node "EngineEventProxy_" + its layer id with an
// EngineEventProxyComponent, whose callbacks the proxy raises again as its own events (handlers
// in the order they were added, unprotected: a throwing handler ends that event's walk for the
// frame and reaches the engine, which logs it). A layer that needs frame events registers its
// own proxy; disposing the proxy (with its layer) raises Disposing while the node still exists,
// then destroys the node, and no event is raised after that. Before Initialize nothing is raised.
//
//   auto& proxy = ServiceContainer::GetService<EngineEventProxy>("Permanent");
//   Platform::EventToken token = proxy.Updated.Add([this] { Tick(); });
//   std::shared_ptr<Platform::IDisposable> timer = proxy.CreatePeriodicalUpdater(5.0f, [this] { Refresh(); });

#include <functional>
#include <memory>

#include "foundation/core/services/ServiceBase.h"
#include "framework/services/engine/EngineEventProxyComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class EngineEventProxy : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(EngineEventProxy, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // A repeating call on unscaled time, made by CreatePeriodicalUpdater. It stops when disposed
    // or when its proxy is disposed, whichever comes first; it holds its proxy weakly, and the
    // proxy holds it until then.
    class PeriodicalUpdater final : public Platform::Object, public virtual Platform::IDisposable {
        PLATFORM_CLASS(PeriodicalUpdater, "Corvane.Services", PLATFORM_INTERFACES(Platform::IDisposable))

    public:
        // True once stopped.
        bool Disposed() const noexcept { return _disposed; }
        // Stops the calls (when not yet stopped) and leaves the proxy's Disposing.
        void Dispose() override;

    private:
        friend class EngineEventProxy;

        // The proxy's Disposing, or Dispose: kills the repeating call without completing it.
        void Stop();

        std::weak_ptr<EngineEventProxy*> _proxy;
        Platform::EventToken _stopToken;
        Platform::Tween _updateTween;
        bool _disposed = false;
    };

    EngineEventProxy();
    ~EngineEventProxy() override;

    Platform::Event<> Updated;
    Platform::Event<> FixedUpdated;
    Platform::Event<> LateUpdated;
    Platform::Event<bool> ApplicationFocused;
    Platform::Event<> Disposing;

    void Initialize() override;

    // Calls callback every period seconds of unscaled time (the first call one period from now)
    // until the result or the proxy is disposed. ArgumentOutOfRangeException unless period is
    // finite and above 0; ArgumentNullException for no callback.
    std::shared_ptr<PeriodicalUpdater> CreatePeriodicalUpdater(float period, std::function<void()> callback);

    // The proxy's node; absent before Initialize and once destroyed.
    Platform::SceneNode* ProxySceneNode() const noexcept { return _proxySceneNode.Get(); }

private:
    // Takes the proxy's handlers off the component (idempotent).
    void StopListening();

    Platform::Ref<Platform::SceneNode> _proxySceneNode;
    Platform::Ref<EngineEventProxyComponent> _proxy;
    Platform::EventToken _updatedToken;
    Platform::EventToken _fixedUpdatedToken;
    Platform::EventToken _lateUpdatedToken;
    Platform::EventToken _focusToken;
    // What updaters hold weakly: they outlive the proxy only as stopped objects.
    std::shared_ptr<EngineEventProxy*> _self;
};

}  // namespace Corvane::Services
