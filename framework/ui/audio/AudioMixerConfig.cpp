#include "framework/ui/audio/AudioMixerConfig.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::UI {

void AudioMixerGroupRecover::Start() {
    Platform::AudioSource* source = GetComponent<Platform::AudioSource>();
    if (source == nullptr) {
        Platform::Debug::LogWarning("[AudioMixerGroupRecover] No audio source on " + sceneNode().name());
        return;
    }
    const Platform::AudioMixerGroup* current = source->outputGroup();
    Platform::Ref<Platform::AudioMixerGroup> match;
    if (current != nullptr) {
        if (const AudioMixerConfig* config = AudioMixerConfig::Instance()) {
            for (const Platform::Ref<Platform::AudioMixerGroup>& group : config->Groups) {
                if (group.Get() != nullptr && group->name() == current->name()) {
                    match = group;
                    break;
                }
            }
        }
    }
    source->SetOutputGroup(match);
}

}  // namespace Corvane::UI
