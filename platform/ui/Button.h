#pragma once
// Button: a control that raises onClick when it is clicked while active and interactable. Its
// press, release and start are those of Selectable, which derived buttons extend.

#include "platform/engine/EngineEvent.h"
#include "platform/input/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public ComponentT<Button, Selectable>, public virtual IPointerClickHandler {
    PLATFORM_CLASS(Button, "Platform", PLATFORM_BASE(Selectable), PLATFORM_INTERFACES(IPointerClickHandler),
                   PLATFORM_FIELD(onClick))

public:
    EngineEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(ReferenceRemap& remap) override;
};

}  // namespace Platform
