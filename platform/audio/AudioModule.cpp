#include "platform/audio/AudioModule.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterAudioModule() {
    if (FindModule(EngineAudioModuleName) != nullptr) return;
    RegisterModule(std::string(EngineAudioModuleName),
                   {TypeOf<AudioClip>(), TypeOf<AudioMixerGroupSettings>(), TypeOf<AudioMixerParameterTarget>(),
                    TypeOf<AudioMixerParameterSettings>(), TypeOf<AudioMixerGroup>(), TypeOf<AudioMixer>(),
                    TypeOf<AudioSource>()});
}

}  // namespace Platform
