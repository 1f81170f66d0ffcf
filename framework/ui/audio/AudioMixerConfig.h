#pragma once
// The app's mixer groups ("Configs/AudioMixerConfig"), and the component that puts an audio
// source back on the configured group of the same name when its scene object starts (a source
// whose group is in none ends up on no group).

#include <vector>

#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class AudioMixerConfig : public Platform::DataAssetT<AudioMixerConfig, Kestrel::Engine::ConfigAssetSingleton<AudioMixerConfig>> {
    PLATFORM_CLASS(AudioMixerConfig, "Corvane.UI", PLATFORM_FIELD(Groups))

public:
    static constexpr std::string_view AssetFileName = "Configs/AudioMixerConfig";
    static constexpr std::string_view AssetMenuName = "Configs/AudioMixerConfig";

    std::vector<Platform::Ref<Platform::AudioMixerGroup>> Groups;
};

class AudioMixerGroupRecover : public Platform::ComponentT<AudioMixerGroupRecover> {
    PLATFORM_CLASS(AudioMixerGroupRecover, "Corvane.UI")

public:
    void Start() override;
};

}  // namespace Corvane::UI
