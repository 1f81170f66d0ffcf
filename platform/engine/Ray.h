#pragma once
// A half-line in 3D: an origin and a unit direction (normalised on construction).

#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Ray {
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr Vector3 origin() const { return origin_; }
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    constexpr Vector3 direction() const { return direction_; }
    void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

    // The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    // "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)".
    std::string ToString() const { return "Origin: " + origin_.ToString() + ", Dir: " + direction_.ToString(); }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace Platform
