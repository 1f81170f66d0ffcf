#pragma once
// SceneNodeContainer: a pooled holder of one scene node. Handing the container back to its pool
// deactivates the node; destroying the container destroys the node. ComponentContainer<T> also
// holds one component of that node, which its user sets.

#include "foundation/engine/Pooled.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

class SceneNodeContainer : public Pooling::Pooled {
    PLATFORM_CLASS(SceneNodeContainer, "Kestrel.Engine")

public:
    SceneNodeContainer() = default;

    // The held node (null when none is held or it was destroyed); setting it also remembers
    // the node's transform.
    Platform::SceneNode* SceneNode() const noexcept { return _sceneNode.Get(); }
    void SetSceneNode(Platform::SceneNode* sceneNode);

    Platform::Transform* Transform() const noexcept { return _transform.Get(); }
    void SetTransform(Platform::Transform* transform) { _transform = transform; }

    // Destroys the held node through the engine.
    void Destroy() override;

protected:
    // The Pooled step, then the held node is deactivated.
    void OnDisposed() override;

private:
    Platform::Ref<Platform::SceneNode> _sceneNode;
    Platform::Ref<Platform::Transform> _transform;
};

template <class T>
class ComponentContainer : public SceneNodeContainer {
    PLATFORM_CLASS(ComponentContainer, "Kestrel.Engine", PLATFORM_GENERIC_ARGS(T))

public:
    ComponentContainer() = default;

    // A component of the held node.
    Platform::Ref<T> Component;
};

}  // namespace Kestrel::Engine
