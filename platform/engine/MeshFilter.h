#pragma once
// MeshFilter: hands a mesh to the mesh renderer on the same node.

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"

namespace Platform {

class MeshFilter final : public ComponentT<MeshFilter, Component> {
    PLATFORM_CLASS(MeshFilter, "Platform")

public:
    MeshFilter() = default;
    // A copy shares the mesh but not the instance (its mesh() makes its own).
    MeshFilter(const MeshFilter& other) : ComponentT(other), sharedMesh_(other.sharedMesh_) {}

    // Null when none is set or it was destroyed.
    Mesh* sharedMesh() const noexcept { return sharedMesh_.Get(); }
    void SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

    // This filter's own copy of its mesh: made on first use from the shared one (named
    // "<name> Instance"; a new empty unnamed mesh when there is none) and put in place of the
    // shared one; later calls return the same copy while it is the shared mesh.
    Mesh& mesh();
    // Sets the shared mesh (as the original's mesh setter does).
    void SetMesh(Ref<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    Ref<Mesh> sharedMesh_;
    Ref<Mesh> instance_;
};

}  // namespace Platform
