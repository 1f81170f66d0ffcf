#pragma once
// Rope2D: a hanging 2D rope of physics links copied from a link blueprint (a node with a 2D
// hinge joint and a 2D rigid body). The links are spaced evenly from the rope's own node towards
// RopeEnd (in the rope's local space); each is hinged to the previous link, the first to the
// rope's own rigid body. Nothing is built until Generate or UpdateRope runs.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/HingeJoint2D.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Vector2.h"

namespace Kestrel::Components {

class Rope2D : public Platform::ComponentT<Rope2D> {
    PLATFORM_CLASS(Rope2D, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_links, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_linkBlueprint, PLATFORM_PRIVATE), PLATFORM_FIELD(_ropeEnd, PLATFORM_PRIVATE))

public:
    // Editor settings.
    int Links() const noexcept { return _links; }
    void SetLinks(int links) noexcept { _links = links; }
    Platform::HingeJoint2D* LinkBlueprint() const noexcept { return _linkBlueprint.Get(); }
    void SetLinkBlueprint(Platform::Ref<Platform::HingeJoint2D> blueprint) { _linkBlueprint = std::move(blueprint); }

    Platform::Vector2 RopeEnd() const noexcept { return _ropeEnd; }
    void SetRopeEnd(Platform::Vector2 ropeEnd) noexcept { _ropeEnd = ropeEnd; }
    // The built links from the start on; a destroyed link tests false until the next build.
    const std::vector<Platform::Ref<Platform::HingeJoint2D>>& RopeHinges() const noexcept { return _ropeHinges; }

    // Destroys the links (at the end of the frame) and builds Links() new ones under the rope's
    // node, named after the blueprint with " link:" and their number from 1. Nothing without a
    // blueprint.
    void Generate();
    // Moves the links back to their even spacing towards RopeEnd; rebuilds them all instead when
    // one has been destroyed.
    void UpdateRope();
    // Hinges the last link to body. InvalidOperationException when there are no links.
    void AttachToEnd(Platform::Ref<Platform::Rigidbody2D> body);

    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    // The local position of link k of n: RopeEnd * (k / n) through the rope's rotation and scale.
    Platform::Vector3 LinkPosition(int k, int n) const;

    int _links = 0;
    Platform::Ref<Platform::HingeJoint2D> _linkBlueprint;
    Platform::Vector2 _ropeEnd;
    std::vector<Platform::Ref<Platform::HingeJoint2D>> _ropeHinges;
};

}  // namespace Kestrel::Components
