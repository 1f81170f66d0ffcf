#pragma once
// Reading the layout sizes of a rectangle from the layout elements on its node: for each size,
// among the enabled elements that set it (a value of 0 or more), those of the highest priority
// count, and of them the largest value; 0 when none sets it. The preferred size is at least the
// minimum size.

#include <functional>

#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class LayoutUtility {
public:
    LayoutUtility() = delete;

    using Axis = RectTransform::Axis;

    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Horizontal); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, Axis::Horizontal); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Vertical); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, Axis::Vertical); }

    // The three sizes on one axis from a single look at the node's elements.
    static void GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred, float& flexible);

    // The value selected from the node's elements as above, or defaultValue when none sets it;
    // source (when given) receives the element that decided (null when none did).
    static float GetLayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue, const ILayoutElement** source = nullptr);

    // True when the element takes part in layout: its node is active and, when it is a
    // behaviour, it is enabled.
    static bool IsActive(const ILayoutElement& element);
    // True when the node takes no part in its parent group's layout (an enabled ignorer says so).
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Platform
