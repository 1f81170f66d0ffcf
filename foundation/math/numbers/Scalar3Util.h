#pragma once
// Reading fixed-point 3D vectors from text, property maps and float vectors.

#include <string>
#include <string_view>

#include "foundation/math/numbers/Scalar3.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"

namespace Kestrel::Scalar3Util {

// (vec.x, vec.z, vec.y): the ground plane first.
inline Scalar3 ToScalar3XZY(Platform::Vector3 vec) noexcept {
    return {FInt(static_cast<double>(vec.x)), FInt(static_cast<double>(vec.z)), FInt(static_cast<double>(vec.y))};
}
// "x|y" or "x|y|z" with empty parts kept (Z 0 when absent, further parts ignored); fewer than
// two parts raise an index error, a part that is no number the number parser's error.
Scalar3 Parse(std::string_view text);
// The entry read with Parse; (0, 0, 0) when missing; an invalid-cast error when it is not a text.
Scalar3 GetScalar3(const Platform::Dictionary<std::string, Platform::Any>& json, const std::string& name);

}  // namespace Kestrel::Scalar3Util
