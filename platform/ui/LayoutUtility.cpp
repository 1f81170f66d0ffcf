#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/SceneNode.h"

namespace Platform {

namespace {

template <class I>
bool Enabled(const I& item) {
    const auto* component = dynamic_cast<const Component*>(&item);
    if (component == nullptr) return false;
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(component)) return behaviour->isActiveAndEnabled();
    return component->sceneNode().activeInHierarchy();
}

}  // namespace

bool LayoutUtility::IsActive(const ILayoutElement& element) { return Enabled(element); }

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const SceneNode& node = rect.sceneNode();
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(&node.GetComponentAtIndex(i));
        if (ignorer != nullptr && Enabled(*ignorer) && ignorer->ignoreLayout()) return true;
    }
    return false;
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property, float defaultValue,
                                       const ILayoutElement** source) {
    if (source != nullptr) *source = nullptr;
    const SceneNode& node = rect.sceneNode();
    float value = defaultValue;
    int bestPriority = 0;
    bool found = false;
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        const auto* element = dynamic_cast<const ILayoutElement*>(&node.GetComponentAtIndex(i));
        if (element == nullptr || !Enabled(*element)) continue;
        const int priority = element->layoutPriority();
        if (found && priority < bestPriority) continue;
        const float v = property(*element);
        if (!(v >= 0.0f)) continue;  // unset (negative or NaN)
        if (!found || priority > bestPriority) {
            found = true;
            bestPriority = priority;
            value = v;
            if (source != nullptr) *source = element;
        } else if (v > value) {
            value = v;
            if (source != nullptr) *source = element;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? GetLayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                                    : GetLayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    if (axis == Axis::Horizontal) {
        const float min = GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
        return std::max(min, GetLayoutProperty(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    const float min = GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
    return std::max(min, GetLayoutProperty(
                             rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? GetLayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                                    : GetLayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace Platform
