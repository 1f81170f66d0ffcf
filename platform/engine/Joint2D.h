#pragma once
// Joint2D: the base of the 2D joints that tie the body on their node (attachedRigidbody) to a
// connected body, or to a fixed point of the world when there is none. The Box2D world of
// platform/physics2d makes a b2Joint of each enabled joint whose bodies take part (see
// Rigidbody2D.h).
//
// AnchoredJoint2D adds the anchor points: anchor in the joint node's local space,
// connectedAnchor in the connected body's local space (world space without a connected body).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Vector2.h"

namespace Platform {

class Joint2D : public Behaviour {
    PLATFORM_CLASS(Joint2D, "Platform", PLATFORM_BASE(Behaviour))

public:
    // The body on the joint's own node; null when there is none.
    Rigidbody2D* attachedRigidbody() const;

    // Held weakly: null once the body is destroyed.
    Rigidbody2D* connectedBody() const noexcept { return connectedBody_.Get(); }
    void SetConnectedBody(Ref<Rigidbody2D> body) { connectedBody_ = std::move(body); }

    // Whether the two joined bodies collide with each other.
    bool enableCollision() const noexcept { return enableCollision_; }
    void SetEnableCollision(bool enable) noexcept { enableCollision_ = enable; }

    void RemapReferences(ReferenceRemap& remap) override { remap(connectedBody_); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint2D() = default;
    Joint2D(const Joint2D&) = default;

private:
    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
};

class AnchoredJoint2D : public Joint2D {
    PLATFORM_CLASS(AnchoredJoint2D, "Platform", PLATFORM_BASE(Joint2D))

public:
    Vector2 anchor() const noexcept { return anchor_; }
    void SetAnchor(Vector2 anchor) noexcept { anchor_ = anchor; }

    Vector2 connectedAnchor() const noexcept { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor) noexcept { connectedAnchor_ = anchor; }
    // While on (it is at first), the world moves the connected anchor to where the anchor lies
    // whenever it makes the joint (on joining, and again after a change of the bodies or anchors),
    // overwriting a set value; turn it off to keep a set connected anchor. Between those times
    // the joint holds the bodies where they were joined.
    bool autoConfigureConnectedAnchor() const noexcept { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure) noexcept { autoConfigure_ = autoConfigure; }
    // That move (the world calls it when it makes the joint): when auto-configuring, the connected
    // anchor becomes the anchor's point in the connected body's space (world space without one).
    void UpdateAutoConnectedAnchor();

protected:
    AnchoredJoint2D() = default;
    AnchoredJoint2D(const AnchoredJoint2D&) = default;

private:
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
};

}  // namespace Platform
