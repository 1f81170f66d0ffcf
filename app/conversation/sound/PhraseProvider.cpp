/*
 * Builds clip paths from a text id and a language name, and loads the clips through the asset
 * manager that Initialize fetches. CreateSequence goes through GetClip for each id, so both share
 * the language fallback and the error line.
 */
#include "app/conversation/sound/PhraseProvider.h"

#include <filesystem>

#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/storage/AppPaths.h"

namespace Parlorama {

void PhraseProvider::Initialize() { _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>(); }

std::string PhraseProvider::GetRelativeClipPath(const std::string& tid, const Kestrel::Engine::Localization::LanguageInfo& languageInfo) {
    return "Bundle/Localizations/" + languageInfo.Name + "/" + tid + "_" + languageInfo.Name + ".mp3";
}

std::string PhraseProvider::GetAbsoluteClipPath(const std::string& tid, const Kestrel::Engine::Localization::LanguageInfo& languageInfo) {
    return (Platform::AppPaths::DataPath() / GetRelativeClipPath(tid, languageInfo)).string();
}

Platform::AudioClip* PhraseProvider::GetClip(const std::string& tid, Language languageInfo) const {
    // The current language can be null too; the name then stays empty, nothing is loaded and the
    // error line is still written.
    if (!languageInfo) languageInfo = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    const std::string name = languageInfo ? languageInfo->Name : std::string();
    Platform::AudioClip* clip = nullptr;
    // Before Initialize the manager is null, so each lookup ends in the error line and a null
    // clip.
    if (languageInfo && _assetsManager != nullptr)
        clip = _assetsManager->LoadAsset<Platform::AudioClip>("Assets/" + GetRelativeClipPath(tid, *languageInfo));
    if (clip == nullptr) Platform::Debug::LogError(Platform::Format(Platform::Culture::Invariant(), "Clip not defined tid={0} Lang={1}", tid, name));
    return clip;
}

std::vector<Platform::AudioClip*> PhraseProvider::CreateSequence(const std::vector<std::string>& tids, Language language) const {
    std::vector<Platform::AudioClip*> clips;
    clips.reserve(tids.size());
    // A missing clip keeps its place as null, so positions match the ids;
    // SoundsManager::AppendClip turns such a null into a bare gap.
    for (const std::string& tid : tids) clips.push_back(GetClip(tid, language));
    return clips;
}

}  // namespace Parlorama
