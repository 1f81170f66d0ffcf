#pragma once
// A 128-bit identifier and its standard text forms. Parse reads, in any letter case and with
// surrounding white space:
//   "N" 32 digits                          00112233445566778899aabbccddeeff
//   "D" hyphenated 8-4-4-4-12              00112233-4455-6677-8899-aabbccddeeff
//   "B" the hyphenated form in braces      {00112233-4455-6677-8899-aabbccddeeff}
//   "P" the hyphenated form in parentheses (00112233-4455-6677-8899-aabbccddeeff)
// Anything else is a FormatException. ToString writes lower-case digits, "D" by default.
// The bytes are kept in text order.
//
// NewGuid makes random (version 4) identifiers from a generator of their own, so they never shift
// the engine random's draws. It is seeded from the system's entropy on first use; tests seed it
// with SeedNewGuids for repeatable identifiers, and Engine::Reset forgets the seed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Type.h"

namespace Platform {

struct Guid {
    PLATFORM_STRUCT(Guid, "System")

    std::array<std::uint8_t, 16> Bytes{};

    // The all-zero identifier.
    static constexpr Guid Empty() noexcept { return Guid(); }

    // Random bits but for the version (4) and the variant (binary 10): "xxxxxxxx-xxxx-4xxx-Vxxx-
    // xxxxxxxxxxxx" with V one of 8, 9, a, b.
    static Guid NewGuid();
    static void SeedNewGuids(std::uint64_t seed);
    // Back to an unseeded generator (seeded from entropy at the next NewGuid).
    static void ResetNewGuids() noexcept;

    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result) noexcept;

    // format is "N", "D", "B" or "P" (either case; empty means "D"); FormatException otherwise.
    std::string ToString(std::string_view format = "D") const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace Platform

template <>
struct std::hash<Platform::Guid> {
    std::size_t operator()(const Platform::Guid& g) const noexcept {
        std::size_t h = 0;
        for (std::uint8_t b : g.Bytes) h = h * 131 + b;
        return h;
    }
};
