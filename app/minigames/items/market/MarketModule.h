#pragma once

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view MarketModuleName = "Parlorama.Market";

// The market's content and scene types. A second call adds nothing.
void RegisterMarketModule();

}  // namespace Parlorama
