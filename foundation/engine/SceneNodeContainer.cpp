/*
 * Ties a scene node to its pooled container, so that the node is switched off or destroyed along
 * with it.
 */
#include "foundation/engine/SceneNodeContainer.h"

#include "foundation/engine/EngineUtil.h"

namespace Kestrel::Engine {

void SceneNodeContainer::SetSceneNode(Platform::SceneNode* sceneNode) {
    _sceneNode = sceneNode;
    // A null or destroyed node clears the transform too.
    _transform = Platform::IsPresent(sceneNode) ? &sceneNode->transform() : nullptr;
}

void SceneNodeContainer::Destroy() { EngineUtil::DestroyObject(_sceneNode.Get()); }

void SceneNodeContainer::OnDisposed() {
    Pooled::OnDisposed();
    if (Platform::SceneNode* node = _sceneNode.Get()) node->SetActive(false);
}

}  // namespace Kestrel::Engine
