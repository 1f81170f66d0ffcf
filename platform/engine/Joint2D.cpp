/*
 * Reports joints to the physics listener as they are enabled and disabled, and computes the
 * automatic connected anchor.
 */
#include "platform/engine/Joint2D.h"

#include "platform/engine/Physics2DListener.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Platform {

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() { Detail::NotifyPhysics2DJoined(*this); }
void Joint2D::OnDisable() { Detail::NotifyPhysics2DLeft(*this); }

void AnchoredJoint2D::UpdateAutoConnectedAnchor() {
    if (!autoConfigure_) return;
    // Goes through world space, as the two bodies have different local frames. Without a connected
    // body the anchor stays a world position.
    const Vector3 world = transform().TransformPoint(Vector3(anchor_.x, anchor_.y, 0.0f));
    const Rigidbody2D* body = connectedBody();
    connectedAnchor_ = Vector2(body != nullptr ? body->transform().InverseTransformPoint(world) : world);
}

}  // namespace Platform
