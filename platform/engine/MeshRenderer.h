#pragma once
// MeshRenderer: draws the mesh of the mesh filter on the same node.

#include "platform/engine/Renderer.h"

namespace Platform {

class MeshRenderer final : public ComponentT<MeshRenderer, Renderer> {
    PLATFORM_CLASS(MeshRenderer, "Platform")

public:
    // The filter's shared mesh bounds carried to world space.
    Bounds bounds() const override;
};

}  // namespace Platform
