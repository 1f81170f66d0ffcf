/*
 * Works out the world box afresh on each call from the sibling filter's mesh and the node's
 * matrix; without a filter or mesh it is EmptyBounds().
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/WorldBounds.h"

namespace Platform {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (mesh == nullptr) return EmptyBounds();
    return Detail::TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace Platform
