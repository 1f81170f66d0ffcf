/*
 * Looks up the "Gizmotalk" language entry, remembering it after the first hit, and picks the clip
 * of a sound asset that fits a language.
 */
#include "app/conversation/sound/LocalizedAudio.h"

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/FrameHooks.h"

namespace Parlorama {

namespace {

std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo>& Cached() {
    static std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo> gizmotalk;
    // Static, so the reset hook is added once, on the first call, however often the cache is read.
    static const bool hooked = (Platform::FrameHooks::AddReset([] { gizmotalk = nullptr; }), true);
    static_cast<void>(hooked);
    return gizmotalk;
}

}  // namespace

std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo> LocalizatorQzr::Gizmotalk() {
    auto& cached = Cached();
    if (cached) return cached;
    if (const auto* languages = Kestrel::Engine::Localization::Localizator::Languages())
        for (const auto& language : *languages)
            if (language && language->Name == GizmotalkName) return cached = language;
    return nullptr;
}

std::optional<Corvane::UI::AudioService::Sound> LocalizedAudioSound::GetLocalizedSound(std::string_view language) const {
    // The first entry is the fallback: with entries for English and Russian, asking for
    // "Gizmotalk" gives the English clip.
    const LocalizedAudio* chosen = Sounds.empty() ? nullptr : &Sounds.front();
    for (const LocalizedAudio& entry : Sounds)
        if (entry.Language == language) {
            chosen = &entry;
            // Stops at the first match, so of two entries for one language the earlier wins.
            break;
        }
    if (chosen == nullptr) return std::nullopt;
    Corvane::UI::AudioService::Sound sound;
    sound.Clip = chosen->Clip;
    sound.Volume = Volume;
    sound.Delay = Delay;
    return sound;
}

}  // namespace Parlorama
