#pragma once
// Configuration assets loaded once: one asset per configuration class, packed with the app under
// the resource path the class declares, loaded on the first read of Instance and kept.
//
//   class AudioSettings : public Platform::DataAssetT<AudioSettings, ConfigAssetSingleton<AudioSettings>> {
//       PLATFORM_CLASS(AudioSettings, "Kestrel.Engine")
//   public:
//       static constexpr std::string_view AssetFileName = "Configs/AudioSettings";
//       static constexpr std::string_view AssetMenuName = "Configs/AudioSettings";
//   };
//
// A class that declares no AssetFileName, or whose resource is missing, gives null without a
// log, and every later read tries again; a destroyed asset counts as missing and is loaded
// again. Engine::Reset forgets the loaded assets.

#include <string_view>

#include "platform/engine/DataAsset.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

// Marks configuration classes whose asset the editor makes on its own. Nothing reads it at run
// time.
class AutoCreateSingletonAssetAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(AutoCreateSingletonAssetAttribute, "Kestrel.Engine")
};

// The registry sees the configuration classes themselves, derived from the data asset: one
// type per instantiation would all bear this template's name.
template <class T>
class ConfigAssetSingleton : public Platform::DataAsset {
public:
    // The asset, or null; valid for the current frame (keep a Ref for longer).
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if constexpr (requires { std::string_view(T::AssetFileName); }) {
            static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { _instance.Reset(); }), true);
            static_cast<void>(forgetOnReset);
            _instance = Platform::Resources::Load<T>(T::AssetFileName);
            return _instance.Get();
        } else {
            return nullptr;
        }
    }

protected:
    ConfigAssetSingleton() = default;
    ConfigAssetSingleton(const ConfigAssetSingleton&) = default;

private:
    static inline Platform::Ref<T> _instance;
};

}  // namespace Kestrel::Engine
