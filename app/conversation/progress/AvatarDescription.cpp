/*
 * Gives the text name of an avatar part through ToString.
 */
#include "app/conversation/progress/AvatarDescription.h"

namespace Parlorama {

std::string AvatarPartName(AvatarPart part) { return ToString(part); }

}  // namespace Parlorama
