#pragma once
// HingeJoint2D: lets the two bodies turn about a shared point (the anchors), optionally within
// angle limits.

#include "platform/engine/Joint2D.h"

namespace Platform {

// Degrees of the joint angle (connected body relative to the joint's body).
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

class HingeJoint2D final : public ComponentT<HingeJoint2D, AnchoredJoint2D> {
    PLATFORM_CLASS(HingeJoint2D, "Platform")

public:
    bool useLimits() const noexcept { return useLimits_; }
    void SetUseLimits(bool use) noexcept { useLimits_ = use; }
    JointAngleLimits2D limits() const noexcept { return limits_; }
    void SetLimits(JointAngleLimits2D limits) noexcept { limits_ = limits; }

private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace Platform
