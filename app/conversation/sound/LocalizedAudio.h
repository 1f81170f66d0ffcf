#pragma once
// - LocalizatorQzr::Gizmotalk: the language entry in which the avatar speaks English ("Gizmotalk"
//   in the localizer's list); its phrase clips are the avatar's voice and its texts the English
//   answers the recognizer should hear. Cached once found; Engine::Reset forgets it.
// - LocalizedAudioSound: an editor-made sound with one clip per language.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/LanguageInfo.h"
#include "framework/ui/audio/AudioService.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class LocalizatorQzr {
public:
    static constexpr std::string_view GizmotalkName = "Gizmotalk";

    LocalizatorQzr() = delete;

    // The first language named "Gizmotalk"; null while there is none (each read searches again).
    static std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo> Gizmotalk();
};

struct LocalizedAudio {
    PLATFORM_STRUCT(LocalizedAudio, "Parlorama", PLATFORM_FIELD(Language), PLATFORM_FIELD(Clip))

    std::string Language;  // a language name
    Platform::Ref<Platform::AudioClip> Clip;
};

class LocalizedAudioSound : public Platform::DataAssetT<LocalizedAudioSound> {
    PLATFORM_CLASS(LocalizedAudioSound, "Parlorama", PLATFORM_FIELD(Volume), PLATFORM_FIELD(Delay), PLATFORM_FIELD(Sounds))

public:
    LocalizedAudioSound() = default;
    LocalizedAudioSound(const LocalizedAudioSound&) = default;

    float Volume = 1.0f;
    float Delay = 0.0f;  // seconds
    std::vector<LocalizedAudio> Sounds;

    // The entry of that language, else the first; its clip with the asset's volume and delay.
    // Nothing without entries.
    std::optional<Corvane::UI::AudioService::Sound> GetLocalizedSound(std::string_view language) const;
};

}  // namespace Parlorama
