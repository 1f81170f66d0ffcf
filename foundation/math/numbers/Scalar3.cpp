/*
 * Measures, rescales and prints a fixed-point vector, with Z counted in the length.
 */
#include "foundation/math/numbers/Scalar3.h"

#include <cmath>

namespace Kestrel {

FInt Scalar3::Length() const noexcept {
    return FInt(std::sqrt(static_cast<double>(LengthSquare().Float())));
}

void Scalar3::SetLength(FInt v) {
    // The factor is taken once, before X changes, because Length reads the components. (3, 4, 0)
    // set to 10 has factor 2 and becomes (6, 8, 0).
    const FInt f = v / Length();
    X = X * f;
    Y = Y * f;
    Z = Z * f;
}

void Scalar3::Normalize() noexcept {
    const FInt length = Length();
    if (length > VerySmallEpsilon) {
        X = X / length;
        Y = Y / length;
        Z = Z / length;
    } else {
        X = Y = Z = FInt::Zero;
    }
}

std::string Scalar3::ToString() const { return X.ToString() + "|" + Y.ToString() + "|" + Z.ToString(); }

}  // namespace Kestrel
