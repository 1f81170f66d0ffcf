#pragma once
// The voice clip of a phrase text id in a language, from the loaded asset bundles: for the text
// id T in the language named L the clip's asset path is "Assets/Bundle/Localizations/L/T_L.mp3".
// A "Data" service.

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class PhraseProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(PhraseProvider, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using Language = std::shared_ptr<const Kestrel::Engine::Localization::LanguageInfo>;

    // Only carries a loaded clip inside a lookup.
    struct AudioClipWrapper {
        Platform::AudioClip* AudioClip = nullptr;
    };

    // Takes the "Permanent" layer's asset manager.
    void Initialize() override;

    // The clip of the text id in the language (the current interface language when none); null,
    // with the error "Clip not defined tid=<tid> Lang=<name>", when the bundles hold none.
    Platform::AudioClip* GetClip(const std::string& tid, Language languageInfo = nullptr) const;
    // The clips of several text ids, in order (null where one is missing).
    std::vector<Platform::AudioClip*> CreateSequence(const std::vector<std::string>& tids, Language language = nullptr) const;

    // "Bundle/Localizations/<L>/<T>_<L>.mp3".
    static std::string GetRelativeClipPath(const std::string& tid, const Kestrel::Engine::Localization::LanguageInfo& languageInfo);
    // The app's data folder joined with the relative path.
    static std::string GetAbsoluteClipPath(const std::string& tid, const Kestrel::Engine::Localization::LanguageInfo& languageInfo);

private:
    const Corvane::UI::AssetsManager* _assetsManager = nullptr;
};

}  // namespace Parlorama
