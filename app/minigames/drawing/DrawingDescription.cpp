/*
 * Follows the page's word reference on each call, so no level is cached here.
 */
#include "app/minigames/drawing/DrawingDescription.h"

namespace Parlorama {

int DrawingLevelDescription::WordLevel() const noexcept {
    const WordDescription* word = Word.Get();
    return word != nullptr ? word->AvatarLevel : 0;
}

}  // namespace Parlorama
