#include "foundation/components/gui/GuiListView.h"

namespace Kestrel::Components::Detail {

std::optional<Platform::Vector2> TouchScroll(Platform::Vector2 /*areaMin*/, Platform::Vector2 /*areaMax*/) {
    return std::nullopt;  // PENDING input
}

}  // namespace Kestrel::Components::Detail
