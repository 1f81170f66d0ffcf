#pragma once
// Invariant-culture text of the engine value types: fixed decimals, '.' as separator, never
// the process locale.

#include <string>

namespace Platform::ValueText {

// The value with exactly `decimals` digits after the point ("1.50", "-0.25", "NaN", "Infinity").
std::string Fixed(float value, int decimals);

// "(a, b)" / "(a, b, c)" / "(a, b, c, d)" with the given decimals.
std::string Tuple(const float* values, int count, int decimals);

}  // namespace Platform::ValueText
