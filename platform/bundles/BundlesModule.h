#pragma once
// The bundles library's module, "Platform.Engine.Bundles" (content bundles and their requests),
// registered after the engine layer's modules. Its name begins with "Platform.Engine", so the
// module-wide reflection queries of the foundation skip it.

#include <string_view>

namespace Platform {

inline constexpr std::string_view EngineBundlesModuleName = "Platform.Engine.Bundles";

// Registers the module unless one of that name is registered already.
void RegisterBundlesModule();

}  // namespace Platform
