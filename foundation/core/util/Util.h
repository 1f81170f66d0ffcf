#pragma once
// One-shot flag latches, value swapping, reflective field and property copies.

#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/core/util/TextUtil.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace Kestrel {

struct Util {
    Util() = delete;

    // The result of CheckSwitch.
    enum class Switch : std::int32_t {
        Pass = 0,  // nothing changed
        On = 1,    // the flag was just set
        Off = 2,   // the flag was just cleared
    };

    // Consumes a raised flag once: true (and the flag cleared) when it was set.
    static constexpr bool Check(bool& flag) noexcept {
        if (!flag) return false;
        flag = false;
        return true;
    }
    // Passes the first time only: true (and the flag set) when it was clear.
    static constexpr bool CheckFalse(bool& flag) noexcept {
        if (flag) return false;
        flag = true;
        return true;
    }
    static constexpr Switch CheckSwitch(bool check, bool& flag) noexcept {
        if (check == flag) return Switch::Pass;
        flag = check;
        return check ? Switch::On : Switch::Off;
    }

    template <class T>
    static void Swap(T& a, T& b) noexcept(std::is_nothrow_swappable_v<T>) {
        using std::swap;
        swap(a, b);
    }
    // Two elements of an indexable collection; IndexOutOfRangeException for a bad index.
    template <std::ranges::random_access_range Array>
        requires std::ranges::sized_range<Array>
    static void Swap(Array& array, std::int32_t indexA, std::int32_t indexB) {
        Platform::CheckIndex(indexA, std::ranges::size(array));
        Platform::CheckIndex(indexB, std::ranges::size(array));
        std::iter_swap(std::ranges::begin(array) + indexA, std::ranges::begin(array) + indexB);
    }

    // The value on obj of the public field named name of obj's run-time type (its own or
    // inherited); ArgumentException when there is none.
    static Platform::Any GetField(const Platform::Object* obj, std::string_view name);
    // Sets obj's public field (else public property) named name to copyFrom's value of it;
    // nothing when obj's type has neither. The reflection's target error passes when copyFrom
    // lacks the member.
    static void CopyFieldOrProperty(Platform::Object* obj, const Platform::Object* copyFrom, std::string_view name);

    static std::string StripHTML(std::string_view input) { return TextUtil::StripHTML(input); }
    static std::string NormalizeLineEndings(std::string_view text) { return TextUtil::NormalizeLineEndings(text); }
};

}  // namespace Kestrel
