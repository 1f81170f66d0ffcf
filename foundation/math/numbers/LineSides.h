#pragma once
// Where a point lies relative to a directed line; one bit each, so that the results of
// several edges can be ORed together and tested at once.

#include <cstdint>

#include "platform/runtime/Type.h"

namespace Kestrel {

enum class LineSides : std::int32_t {
    Left = 1,
    Right = 2,
    Beyond = 4,
    Behind = 8,
    Between = 16,
    Origin = 32,
    Destination = 64,
};

constexpr LineSides operator|(LineSides a, LineSides b) noexcept {
    return static_cast<LineSides>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr LineSides operator&(LineSides a, LineSides b) noexcept {
    return static_cast<LineSides>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr LineSides& operator|=(LineSides& a, LineSides b) noexcept { return a = a | b; }

PLATFORM_FLAGS_ENUM(LineSides, "Kestrel", Left, Right, Beyond, Behind, Between, Origin, Destination)

}  // namespace Kestrel
