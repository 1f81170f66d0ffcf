#pragma once
// PinToSafeArea: moves the edges of its node's rectangle in from their anchors by the screen's
// margins outside the safe area, each edge by its own margin, converted to local units by the
// width of the nearest rectangle from the node upwards over the screen's width. Applied when
// the component starts if the safe area differs from the one last applied, and on every
// ApplySafeArea (after a rotation, say). Nothing for a node without a rectangle.

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/RectTransform.h"

namespace Kestrel::Components {

class PinToSafeArea : public Platform::ComponentT<PinToSafeArea> {
    PLATFORM_CLASS(PinToSafeArea, "Kestrel.Components", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(lastSafeArea),
                   PLATFORM_FIELD(parentRectTransform), PLATFORM_METHOD(ApplySafeArea))

public:
    // The safe area last applied, in pixels.
    Platform::Rect lastSafeArea;
    Platform::Ref<Platform::RectTransform> parentRectTransform;

    void ApplySafeArea();

    void Start() override;
};

}  // namespace Kestrel::Components
