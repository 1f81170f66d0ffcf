/*
 * Supplies the build's scene list and the shared build configuration, which is loaded lazily.
 */
#include "app/shell/config/ParloramaConfig.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Resources.h"

namespace Parlorama {

void ParloramaConfig::GetScenesInBuild(std::vector<std::string>& results, bool /*omitEditor*/) const {
    results.push_back(_menuScene.Path());
}

BuildConfig& BuildConfig::Instance() {
    static Platform::Ref<BuildConfig> instance;
    // The static initializer registers the hook once, on the first call; after a reset the next
    // call loads again.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { instance.Reset(); }), true);
    static_cast<void>(forgetOnReset);
    if (BuildConfig* live = instance.Get()) return *live;
    // A failed load leaves the reference empty, so each later call retries before throwing.
    instance = Platform::Resources::Load<BuildConfig>(ResourceName);
    if (BuildConfig* loaded = instance.Get()) return *loaded;
    throw ConfigFileNotFoundException("Couldn't find a Config file in a Resources folder", "Assets/Resources/Configs/BuildConfig.asset");
}

}  // namespace Parlorama
