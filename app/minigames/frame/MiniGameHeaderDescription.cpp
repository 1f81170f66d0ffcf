/*
 * Looks a language name up by exact, case-sensitive comparison; an empty list disables the game
 * for no language.
 */
#include "app/minigames/frame/MiniGameHeaderDescription.h"

#include <algorithm>

namespace Parlorama {

bool MiniGameHeaderDescription::IsDisabledForLanguage(std::string_view languageName) const {
    return std::find(DisableForLanguages.begin(), DisableForLanguages.end(), languageName) != DisableForLanguages.end();
}

}  // namespace Parlorama
