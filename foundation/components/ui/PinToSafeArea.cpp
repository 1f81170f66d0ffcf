#include "foundation/components/ui/PinToSafeArea.h"

#include "platform/engine/Screen.h"

namespace Kestrel::Components {

void PinToSafeArea::Start() {
    parentRectTransform = GetComponentInParent<Platform::RectTransform>();
    if (Platform::Screen::safeArea() != lastSafeArea) ApplySafeArea();
}

void PinToSafeArea::ApplySafeArea() {
    Platform::RectTransform* own = Platform::AsRectTransform(transform());
    const Platform::RectTransform* parent = parentRectTransform.Get();
    if (own == nullptr || parent == nullptr) return;
    const Platform::Rect safe = Platform::Screen::safeArea();
    const float width = static_cast<float>(Platform::Screen::width());
    const float height = static_cast<float>(Platform::Screen::height());
    const float k = parent->rect().width / width;
    // The safe area is measured from the lower left: its bottom margin moves the lower edge, its
    // top margin the upper one.
    own->SetOffsetMin(Platform::Vector2(safe.xMin() * k, safe.yMin() * k));
    own->SetOffsetMax(Platform::Vector2(-(width - safe.xMax()) * k, -(height - safe.yMax()) * k));
    lastSafeArea = safe;
}

}  // namespace Kestrel::Components
