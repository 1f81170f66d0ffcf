/*
 * Builds fixed-point 3D vectors from text, either given directly or held in a property map.
 */
#include "foundation/math/numbers/Scalar3Util.h"

#include "foundation/core/collections/DictionaryExt.h"
#include "foundation/math/numbers/TextParts.h"

namespace Kestrel::Scalar3Util {

Scalar3 Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    Scalar3 result;
    result.X = FInt::Parse(parts[0]);
    result.Y = FInt::Parse(Detail::PartAt(parts, 1));
    // "1|2" leaves Z at zero, but "1|2|" has an empty third part, which goes to the number parser
    // and is an error.
    if (parts.size() >= 3) result.Z = FInt::Parse(parts[2]);
    return result;
}

Scalar3 GetScalar3(const Platform::Dictionary<std::string, Platform::Any>& json, const std::string& name) {
    return Collections::DictionaryExt::GetOrDefault<Scalar3>(
        json, name, [](const Platform::Any& value) { return Parse(value.As<std::string>()); });
}

}  // namespace Kestrel::Scalar3Util
