/*
 * Passes handlers on to the reporter components of the informer's own node, and switches, destroys
 * and populates that node. The frame event and the physics-step event are separate, so a token
 * from one Add method belongs with the Remove method of the same event.
 */
#include "framework/ui/windows/SceneInformerBase.h"

#include <utility>

#include "foundation/components/Reporters.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "platform/engine/EngineObject.h"

namespace Corvane::Informers {

using Kestrel::Components::FixedUpdateReporter;
using Kestrel::Components::Reporter;
using Kestrel::Components::UpdateRepoter;

Platform::EventToken SceneInformerBase::AddUpdated(std::function<void()> handler) {
    return Reporter<UpdateRepoter>::Get(sceneNode()).UpdateEvent.Add(std::move(handler));
}

bool SceneInformerBase::RemoveUpdated(Platform::EventToken token) {
    return Reporter<UpdateRepoter>::Get(sceneNode()).UpdateEvent.Remove(token);
}

Platform::EventToken SceneInformerBase::AddFixedUpdated(std::function<void()> handler) {
    return Reporter<FixedUpdateReporter>::Get(sceneNode()).FixedUpdateEvent.Add(std::move(handler));
}

bool SceneInformerBase::RemoveFixedUpdated(Platform::EventToken token) {
    return Reporter<FixedUpdateReporter>::Get(sceneNode()).FixedUpdateEvent.Remove(token);
}

void SceneInformerBase::Show() { sceneNode().SetActive(true); }

void SceneInformerBase::Hide() { sceneNode().SetActive(false); }

// OnClose comes first so that a derived informer cleans up before this call hides or destroys its
// node. Hide is virtual, so an override of it also takes part in closing.
void SceneInformerBase::Close() {
    OnClose();
    Hide();
    Platform::EngineObject::Destroy(sceneNode());
}

Platform::SceneNode& SceneInformerBase::SpawnChild(const Platform::SceneNode& blueprint) {
    return Kestrel::Engine::EngineUtil::Clone(blueprint, &transform(), false);
}

// The null check must stay first, because the clip itself supplies the length.
void SceneInformerBase::PlaySound(Platform::AudioClip* clip) {
    if (clip == nullptr) return;
    Kestrel::Sound::SoundPlayer::PlayInstance(clip, transform().position(), clip->length(), false, std::nullopt, 1.0f);
}

}  // namespace Corvane::Informers
