/*
 * Drives an instantiated UFO object through its animators and its audio source. Each setter stores
 * its value first and then passes it on if the object still exists, so the getters keep answering
 * after the scene has destroyed it.
 */
#include "app/minigames/items/labyrinth/LabyrinthUfo.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

LabyrinthUfo::LabyrinthUfo(Platform::SceneNode& ufo) : _node(&ufo) {}

// Does not destroy the scene object; that takes Dispose or the end of the object's parent.
LabyrinthUfo::~LabyrinthUfo() = default;

Platform::Transform* LabyrinthUfo::Transform() const {
    Platform::SceneNode* node = _node.Get();
    return node != nullptr ? &node->transform() : nullptr;
}

template <class F>
void LabyrinthUfo::ForEachAnimator(F&& action) const {
    Platform::SceneNode* node = _node.Get();
    if (node == nullptr) return;
    for (Platform::Animator* animator : node->GetComponentsInChildren<Platform::Animator>(true)) action(*animator);
}

void LabyrinthUfo::SetRaysEnabled(bool enabled) {
    _raysEnabled = enabled;
    ForEachAnimator([enabled](Platform::Animator& a) { a.SetBool("FX", enabled); });
}

void LabyrinthUfo::SetHighlight(float value) {
    _highlight = value;
    ForEachAnimator([value](Platform::Animator& a) { a.SetFloat("Highlight", value); });
}

void LabyrinthUfo::SetFlySoundVolume(float value) {
    // With a maximum of 0.5, a value of 0.65 gives 0.325. A changed maximum is heard only from the
    // next call on.
    _flyVolume = value * _maxFlyVolume;
    Platform::SceneNode* node = _node.Get();
    Platform::AudioSource* source = node != nullptr ? node->GetComponentInChildren<Platform::AudioSource>(true) : nullptr;
    if (source == nullptr) return;
    source->SetVolume(_flyVolume);
    // The piece calls this on its fixed steps, so a sound already playing must not be started
    // again.
    if (!source->playing()) source->Play();
}

void LabyrinthUfo::Dispose() {
    if (Platform::SceneNode* node = _node.Get()) Platform::EngineObject::Destroy(*node);
    _node = nullptr;
}

}  // namespace Parlorama
