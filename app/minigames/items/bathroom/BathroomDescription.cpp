/*
 * Passes a level whose condition list is empty; a level with entries logs a warning and is
 * rejected.
 */
#include "app/minigames/items/bathroom/BathroomDescription.h"

#include "platform/engine/Debug.h"

namespace Parlorama {

bool BathroomLevelDescription::CheckConditions() const {
    if (Conditions.empty()) return true;
    Platform::Debug::LogWarning("Level " + name() + " names conditions that cannot be evaluated yet");
    return false;
}

}  // namespace Parlorama
