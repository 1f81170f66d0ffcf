#pragma once
// What a modifier of a float stat (ModifiablePropertySingle) tells about itself.

#include <cstdint>
#include <string>

#include "platform/runtime/Type.h"

namespace Kestrel {

enum class ModifyMode : std::int32_t {
    OneBasedCoef = 0,   // a factor around 1: 1.5 adds 50 % of the base
    ZeroBasedCoef = 1,  // a fraction of the base: 0.5 adds 50 %
    Value = 2,          // a fixed amount added
};
PLATFORM_ENUM(ModifyMode, "Kestrel", OneBasedCoef, ZeroBasedCoef, Value)

// How a named modifier competes with the one of the same name in force (ModifiablePropertySingle::Compare).
enum class ReplaceMode : std::int32_t { Auto = 0, Higher = 1, Lower = 2, HigherAndLower = 3 };
PLATFORM_ENUM(ReplaceMode, "Kestrel", Auto, Higher, Lower, HigherAndLower)

class IModifier {
public:
    PLATFORM_INTERFACE(IModifier, "Kestrel")

    virtual ~IModifier() = default;

    // Empty: unnamed.
    virtual std::string Name() const = 0;
    virtual std::int32_t Priority() const = 0;
    virtual ModifyMode Mode() const = 0;
    virtual ReplaceMode Replace() const = 0;
    // The coefficient or the amount.
    virtual float Modifier() const = 0;
};

}  // namespace Kestrel
