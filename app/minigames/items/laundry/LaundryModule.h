#pragma once

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view LaundryModuleName = "Parlorama.Laundry";

// The laundry's content and scene types. A second call adds nothing.
void RegisterLaundryModule();

}  // namespace Parlorama
