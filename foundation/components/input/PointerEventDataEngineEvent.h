#pragma once
// PointerEventDataEngineEvent: the editor-bindable event that carries a pointer record (null
// where a component reports an end without one).

#include "platform/engine/EngineEvent.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Util {

class PointerEventDataEngineEvent : public Platform::EngineEvent<Platform::PointerEventData*> {};

}  // namespace Corvane::Lib::Util
