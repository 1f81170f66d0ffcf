#pragma once
// Event reporters: scene components that turn a node's per-frame and physics-step callbacks
// into events, so that plain objects get called each frame on behalf of a node.
//
//   UpdateRepoter& reporter = Reporter<UpdateRepoter>::Get(node);   // added on first use
//   Platform::EventToken token = reporter.UpdateEvent.Add([this] { Tick(); });
//   ...
//   Reporter<UpdateRepoter>::Get(node).UpdateEvent.Remove(token);
//
// Events are raised only while the reporter is enabled on an active node. A copy made by the
// engine (Instantiate) starts without handlers.

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

// T is the concrete reporter itself.
template <class T>
class Reporter : public Platform::Behaviour {
    PLATFORM_CLASS(Reporter, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour), PLATFORM_GENERIC_ARGS(T))

public:
    // The T on the node, added when it has none; repeated calls give the same component.
    static T& Get(Platform::SceneNode& sceneNode) { return Engine::EngineUtil::GetOrAddComponent<T>(sceneNode); }

protected:
    Reporter() = default;
    Reporter(const Reporter& other) : Behaviour(other) {}
};

// Spelled so.
class UpdateRepoter : public Platform::ComponentT<UpdateRepoter, Reporter<UpdateRepoter>> {
    PLATFORM_CLASS(UpdateRepoter, "Kestrel.Components", PLATFORM_BASE(Reporter<UpdateRepoter>))

public:
    UpdateRepoter() = default;
    UpdateRepoter(const UpdateRepoter& other) : ComponentT(other) {}

    // Raised on every frame update.
    Platform::Event<> UpdateEvent;

    void Update() override { UpdateEvent.Invoke(); }
};

class FixedUpdateReporter : public Platform::ComponentT<FixedUpdateReporter, Reporter<FixedUpdateReporter>> {
    PLATFORM_CLASS(FixedUpdateReporter, "Kestrel.Components", PLATFORM_BASE(Reporter<FixedUpdateReporter>))

public:
    FixedUpdateReporter() = default;
    FixedUpdateReporter(const FixedUpdateReporter& other) : ComponentT(other) {}

    // Raised on every physics step.
    Platform::Event<> FixedUpdateEvent;

    void FixedUpdate() override { FixedUpdateEvent.Invoke(); }
};

}  // namespace Kestrel::Components
