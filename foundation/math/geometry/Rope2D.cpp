/*
 * Builds a chain of cloned hinge links, keeps them evenly spaced and lets a body be hung on the
 * last one. Generate fills _ropeHinges, which UpdateRope and AttachToEnd then work on; UpdateRope
 * falls back to Generate when a link is gone.
 */
#include "foundation/math/geometry/Rope2D.h"

#include <string>
#include <utility>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components {

using Platform::HingeJoint2D;
using Platform::Rigidbody2D;

Platform::Vector3 Rope2D::LinkPosition(int k, int n) const {
    // With _ropeEnd (0, -4) and n 4, link 1 uses (0, -1) and link 4 the full end. n must not be 0.
    return transform().TransformVector(_ropeEnd * (static_cast<float>(k) / static_cast<float>(n)));
}

void Rope2D::Generate() {
    HingeJoint2D* blueprint = _linkBlueprint.Get();
    // Leaves before the old links are destroyed, so a rope without a blueprint keeps what it has.
    if (blueprint == nullptr) return;
    Engine::EngineUtil::ClearAndDestroySceneNodes(_ropeHinges);
    for (int i = 1; i <= _links; ++i) {
        // Read before the new link is appended; an empty list marks the first link, which hangs on
        // the rope's own body.
        HingeJoint2D* previous = _ropeHinges.empty() ? nullptr : _ropeHinges.back().Get();
        HingeJoint2D& link = Engine::EngineUtil::Clone(*blueprint, &transform(), false);
        link.SetName(blueprint->name() + " link:" + std::to_string(i));
        _ropeHinges.emplace_back(link);
        link.transform().SetLocalPosition(LinkPosition(i, _links));
        link.SetConnectedBody(previous != nullptr ? previous->GetComponent<Rigidbody2D>() : GetComponent<Rigidbody2D>());
        link.SetConnectedAnchor(Platform::Vector2(0.0f, _ropeEnd.y / static_cast<float>(_links)));
    }
}

void Rope2D::UpdateRope() {
    const int n = _links;
    // No spacing exists for zero links (it would divide by zero): rebuild, which drops them.
    if (n <= 0) {
        if (!_ropeHinges.empty()) Generate();
        return;
    }
    for (std::size_t k = 0; k < _ropeHinges.size(); ++k) {
        HingeJoint2D* link = _ropeHinges[k].Get();
        if (link == nullptr) {
            Generate();
            // Generate has replaced the list being walked and already placed the new links, so the
            // loop must not go on.
            return;
        }
        link->transform().SetLocalPosition(LinkPosition(static_cast<int>(k) + 1, n));
    }
}

void Rope2D::AttachToEnd(Platform::Ref<Rigidbody2D> body) {
    if (_ropeHinges.empty()) throw Platform::InvalidOperationException("The rope has no links");
    // Belongs to this link only: after a rebuild the last link is a new clone, and the body must
    // be attached again.
    _ropeHinges.back()->SetConnectedBody(std::move(body));
}

void Rope2D::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    // Not among the fields declared in PLATFORM_CLASS, so it is remapped by hand.
    remap(_ropeHinges);
}

}  // namespace Kestrel::Components
