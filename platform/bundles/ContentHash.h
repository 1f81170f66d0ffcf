#pragma once
// ContentHash: the 128-bit hash that names one build of a bundle, written as 32 hexadecimal
// digits. The all-zero value stands for "no valid hash": Parse gives it for any text that is not
// exactly 32 hexadecimal digits (either case).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class ContentHash {
public:
    static constexpr std::size_t kSize = 16;

    ContentHash() = default;
    explicit ContentHash(std::span<const std::uint8_t, kSize> bytes) noexcept;

    static ContentHash Parse(std::string_view text) noexcept;

    bool isValid() const noexcept;
    const std::array<std::uint8_t, kSize>& bytes() const noexcept { return bytes_; }
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;

    friend bool operator==(const ContentHash&, const ContentHash&) = default;

private:
    std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace Platform
