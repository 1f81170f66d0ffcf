#pragma once
// 3D colliders: Collider is the base (trigger flag, world bounds), BoxCollider a box given by
// its centre and size in the node's local space.

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace Platform {

class Collider : public Behaviour {
    PLATFORM_CLASS(Collider, "Platform", PLATFORM_BASE(Behaviour))

public:
    bool isTrigger() const noexcept { return isTrigger_; }
    void SetIsTrigger(bool trigger) noexcept { isTrigger_ = trigger; }

    // The world box around the shape as placed now.
    virtual Bounds bounds() const = 0;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

private:
    bool isTrigger_ = false;
};

class BoxCollider final : public ComponentT<BoxCollider, Collider> {
    PLATFORM_CLASS(BoxCollider, "Platform")

public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center) noexcept { center_ = center; }
    // (1, 1, 1) at first; each side >= 0 (ArgumentOutOfRangeException otherwise).
    Vector3 size() const noexcept { return size_; }
    void SetSize(Vector3 size);

    Bounds bounds() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace Platform
