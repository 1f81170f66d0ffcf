/*
 * Gives a filter a mesh of its own by copying the shared one, unless the shared one is already
 * that copy.
 */
#include "platform/engine/MeshFilter.h"

namespace Platform {

Mesh& MeshFilter::mesh() {
    Mesh* shared = sharedMesh_.Get();
    if (shared != nullptr && instance_ == shared) return *shared;
    Mesh& copy = shared != nullptr ? Mesh::Create(*shared) : Mesh::Create();
    if (shared != nullptr) copy.SetName(shared->name() + " Instance");
    instance_ = copy;
    sharedMesh_ = copy;
    return copy;
}

}  // namespace Platform
