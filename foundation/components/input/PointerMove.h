#pragma once
// How the drag components move a node with a pointer: through the press camera's screen-to-world
// conversion of the pointer's screen points (at depth 0), keeping the node's z. Centred: the node
// goes to the pointer's world point; otherwise it moves by the pointer's world displacement since
// the previous event. Without a press camera (a press on an overlay) nothing moves.

#include "platform/engine/Transform.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Util {

void MoveWithPointer(Platform::Transform& transform, const Platform::PointerEventData& eventData, bool centered);

}  // namespace Corvane::Lib::Util
