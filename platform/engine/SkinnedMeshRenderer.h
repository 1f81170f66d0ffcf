#pragma once
// SkinnedMeshRenderer: draws a mesh bent by bones. The stand-in keeps the bones as data and
// poses nothing: the current pose is the shared mesh as it is.

#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace Platform {

class SkinnedMeshRenderer final : public ComponentT<SkinnedMeshRenderer, Renderer> {
    PLATFORM_CLASS(SkinnedMeshRenderer, "Platform", PLATFORM_FIELD(sharedMesh_, PLATFORM_NAME("sharedMesh")),
                   PLATFORM_FIELD(bones_, PLATFORM_NAME("bones")), PLATFORM_FIELD(rootBone_, PLATFORM_NAME("rootBone")))

public:
    // Null when none is set or it was destroyed.
    Mesh* sharedMesh() const noexcept { return sharedMesh_.Get(); }
    void SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

    // The transforms the mesh's bone weights refer to, by index (destroyed ones read as null).
    const std::vector<Ref<Transform>>& bones() const noexcept { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* rootBone() const noexcept { return rootBone_.Get(); }
    void SetRootBone(Ref<Transform> bone) { rootBone_ = std::move(bone); }

    // Replaces into's data with the mesh as posed now: vertices, normals, colours, every
    // texture-coordinate channel and every sub-mesh's triangles; bounds recalculated. Without a
    // shared mesh into is cleared; into being the shared mesh changes nothing.
    void BakeCurrentPose(Mesh& into) const;

    // The shared mesh's bounds carried to world space by the node.
    Bounds bounds() const override;

    void RemapReferences(ReferenceRemap& remap) override {
        remap(bones_);
        remap(rootBone_);
    }

private:
    Ref<Mesh> sharedMesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

}  // namespace Platform
