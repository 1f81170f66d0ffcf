#pragma once
// The few calls the drawing book makes into the app's sound, phrase, content and avatar
// services, in one place.

#include <functional>
#include <memory>
#include <string>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "foundation/engine/assets/AssetReference.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

// Plays the phrase as a sequence of one clip (stopping other sounds), in the avatar's English
// voice or the interface language; then runs when it has played. False, and nothing played, when
// the clip is missing (the provider has logged it).
inline bool PlayPhrase(SoundsManager& sounds, PhraseProvider& phrases, const std::string& tid, bool englishVoice,
                       std::function<void()> then = {}) {
    Platform::AudioClip* clip = phrases.GetClip(tid, englishVoice ? LocalizatorQzr::Gizmotalk() : nullptr);
    if (clip == nullptr) return false;
    Platform::AudioClip* const clips[] = {clip};
    Platform::TweenSequence sequence = sounds.PlaySequence(std::span<Platform::AudioClip* const>(clips));
    if (then) sequence.AppendCallback(std::move(then));
    return true;
}

inline void PlayOneShot(SoundsManager& sounds, const Kestrel::Engine::AudioClipReference& clip) {
    if (!clip.IsNull()) sounds.PlayOneShot(clip);
}

inline void StopAllSounds(SoundsManager& sounds) { sounds.StopAll(); }

inline const GeneralDescription* GeneralDescriptionOf(const GeneralDescriptionAccessor& accessor) { return accessor.GetGeneralDescription(); }

// The avatar of the general description, with the player's customization; null (logged) when its
// template is not loaded.
inline std::shared_ptr<AvatarController> MakeAvatar(const Corvane::UI::AssetsManager& assets, const GeneralDescription& general) {
    const AvatarDescription* description = general.AvatarDescription.Get();
    Platform::SceneNode* blueprint =
        description != nullptr ? assets.LoadAsset<Platform::SceneNode>(description->AvatarSceneNode.Path()) : nullptr;
    if (blueprint == nullptr) {
        Platform::Debug::LogError("[Drawing] The avatar's template is not loaded");
        return nullptr;
    }
    return std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*blueprint), true);
}

inline void MoveAvatar(AvatarController& avatar, Platform::Vector3 position, float duration) {
    avatar.DoMove(position, Platform::Vector3::one, duration);
}
inline void SetAvatarTalk(AvatarController& avatar, bool talk) { avatar.SetTalk(talk); }
inline void SetAvatarVisible(AvatarController& avatar, bool visible) { avatar.SetVisible(visible); }
inline void DisposeAvatar(AvatarController& avatar) { avatar.Dispose(); }

}  // namespace Parlorama
