#pragma once
// The foundation engine library's module, "Kestrel.Engine": pooling, named serialization, the
// scene loader, scene node containers, visual effects, asset references and configuration assets,
// version information, localization, sound, storage, progress tasks and downloads; and the
// start-up entry point that registers the modules of every library below the app in load order.

#include <string_view>

namespace Kestrel {

inline constexpr std::string_view EngineModuleName = "Kestrel.Engine";

// Registers the module unless one of that name is registered already: a second call adds
// nothing, and a call after ResetModules registers it again.
void RegisterEngineModule();

// Start-up: registers, in load order, "Platform.Runtime", the engine layer's modules (core,
// rendering, 2D physics; then installs the 2D physics world), audio, animation, 3D physics, input,
// UI, network, "Kestrel.Core", "Kestrel.Math" and "Kestrel.Engine". Calling it again adds nothing.
void RegisterFoundationModules();

}  // namespace Kestrel
