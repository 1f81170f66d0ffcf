/*
 * Chooses which of two siblings comes first from the current language's name, reordering only when
 * the language object changes.
 */
#include "foundation/engine/localization/LocalizedSiblingOrderSwitcher.h"

#include <algorithm>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Engine::Localization {

void LocalizedSiblingOrderSwitcher::Apply() {
    Platform::SceneNode* first = _sibling1.Get();
    Platform::SceneNode* second = _sibling2.Get();
    if (first == nullptr || second == nullptr) return;
    std::shared_ptr<LanguageInfo> language = Localizator::CurrentLanguage();
    // Both start as null, so nothing moves before a first language exists. The language is stored
    // only once both siblings are present, so a missing sibling delays the change and does not
    // lose it.
    if (language == _currentLanguage) return;
    _currentLanguage = std::move(language);
    // No language counts as one not listed.
    const bool listed =
        _currentLanguage && std::find(_languages.begin(), _languages.end(), _currentLanguage->Name) != _languages.end();
    (listed ? second : first)->transform().SetAsFirstSibling();
}

}  // namespace Kestrel::Engine::Localization
