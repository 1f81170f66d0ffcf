/*
 * Copies the shared mesh out as the current pose and derives world bounds from it; the bones
 * influence neither result.
 */
#include "platform/engine/SkinnedMeshRenderer.h"

#include <span>

#include "platform/engine/WorldBounds.h"

namespace Platform {

void SkinnedMeshRenderer::BakeCurrentPose(Mesh& into) const {
    const Mesh* mesh = sharedMesh();
    // Must come before Clear(), which would otherwise wipe the source mesh itself.
    if (mesh == &into) return;
    into.Clear();
    if (mesh == nullptr) return;
    into.SetVertices(std::span(mesh->vertices()));
    into.SetNormals(std::span(mesh->normals()));
    for (int channel = 0; channel < Mesh::kUVChannelCount; ++channel) into.SetUVs(channel, std::span(mesh->GetUVs(channel)));
    into.SetColors(std::span(mesh->colors()));
    // The sub-mesh slots are set up before the loop fills them by index.
    into.SetSubMeshCount(mesh->subMeshCount());
    for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
        into.SetTriangles(std::span(mesh->GetTriangles(subMesh)), subMesh, false);
    into.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Mesh* mesh = sharedMesh();
    if (mesh == nullptr) return EmptyBounds();
    // Computed from the node's matrix on each call, so a moved node needs no cache update.
    return Detail::TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace Platform
