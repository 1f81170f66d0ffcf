#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/SceneNode.h"

namespace Platform {

namespace {

// The node's enabled layout elements (on an active node; plain components count as enabled), in
// component order.
template <class F>
void ForEachElement(const RectTransform& rect, F&& visit) {
    const SceneNode& node = rect.sceneNode();
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        const Component& c = node.GetComponentAtIndex(i);
        if (!c.isActiveAndEnabled()) continue;
        if (const auto* element = dynamic_cast<const ILayoutElement*>(&c)) visit(*element);
    }
}

// The selection rule for one size over the elements seen one by one.
struct Selection {
    float value;
    int priority = 0;
    bool found = false;
    const ILayoutElement* source = nullptr;

    void Offer(const ILayoutElement& element, int elementPriority, float v) {
        if (found && elementPriority < priority) return;
        if (!(v >= 0.0f)) return;  // unset (negative or NaN)
        if (!found || elementPriority > priority) {
            found = true;
            priority = elementPriority;
            value = v;
            source = &element;
        } else if (v > value) {
            value = v;
            source = &element;
        }
    }
};

}  // namespace

bool LayoutUtility::IsActive(const ILayoutElement& element) {
    const auto* component = dynamic_cast<const Component*>(&element);
    return component != nullptr && component->isActiveAndEnabled();
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const SceneNode& node = rect.sceneNode();
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        const Component& c = node.GetComponentAtIndex(i);
        if (!c.isActiveAndEnabled()) continue;
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(&c);
        if (ignorer != nullptr && ignorer->ignoreLayout()) return true;
    }
    return false;
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property, float defaultValue,
                                       const ILayoutElement** source) {
    Selection pick{defaultValue};
    ForEachElement(rect, [&](const ILayoutElement& e) { pick.Offer(e, e.layoutPriority(), property(e)); });
    if (source != nullptr) *source = pick.source;
    return pick.value;
}

void LayoutUtility::GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred, float& flexible) {
    Selection mins{0.0f}, preferreds{0.0f}, flexibles{0.0f};
    const bool horizontal = axis == Axis::Horizontal;
    ForEachElement(rect, [&](const ILayoutElement& e) {
        const int priority = e.layoutPriority();
        mins.Offer(e, priority, horizontal ? e.minWidth() : e.minHeight());
        preferreds.Offer(e, priority, horizontal ? e.preferredWidth() : e.preferredHeight());
        flexibles.Offer(e, priority, horizontal ? e.flexibleWidth() : e.flexibleHeight());
    });
    min = mins.value;
    preferred = std::max(mins.value, preferreds.value);
    flexible = flexibles.value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    float min, preferred, flexible;
    GetSizes(rect, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    float min, preferred, flexible;
    GetSizes(rect, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    float min, preferred, flexible;
    GetSizes(rect, axis, min, preferred, flexible);
    return flexible;
}

}  // namespace Platform
