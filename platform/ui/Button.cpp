/*
 * Raises onClick for a pointer click only while active, enabled and interactable; remapping covers
 * Selectable's references and the event's.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    onClick.RemapReferences(remap);
}

}  // namespace Platform
