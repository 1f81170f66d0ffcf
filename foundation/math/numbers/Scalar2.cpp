/*
 * Computes the length of a planar fixed-point vector and scales the vector by it.
 */
#include "foundation/math/numbers/Scalar2.h"

#include <cmath>

#include "foundation/math/numbers/Scalar3.h"

namespace Kestrel {

Scalar2::Scalar2(const Scalar3& v) noexcept : X(v.X), Y(v.Y) {}

FInt Scalar2::Length() const noexcept {
    return FInt(std::sqrt(static_cast<double>(LengthSquare().Float())));
}

void Scalar2::Normalize() noexcept {
    const FInt length = Length();
    // Keeps the division away from a zero or tiny length. (3, 4) has length 5 and becomes about
    // (0.6, 0.8).
    if (length > VerySmallEpsilon) {
        X = X / length;
        Y = Y / length;
    } else {
        X = Y = FInt::Zero;
    }
}

std::string Scalar2::ToString() const { return X.ToString() + "|" + Y.ToString(); }

}  // namespace Kestrel
