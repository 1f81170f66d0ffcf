#pragma once
// UiBehaviour: the base of the UI's components. It hears OnRectSizeChanged, in the layout phase,
// after its node's rectangle changed (size or place of the rectangle relative to the pivot), and
// reaches its node's RectTransform, adding one in place of a plain Transform when needed.

#include <type_traits>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class UiBehaviour : public Behaviour {
    PLATFORM_CLASS(UiBehaviour, "Platform", PLATFORM_BASE(Behaviour))

public:
    virtual void OnRectSizeChanged() {}

    // The node's RectTransform (added when the node has a plain Transform).
    RectTransform& rectTransform() const;

protected:
    UiBehaviour() = default;
    UiBehaviour(const UiBehaviour&) = default;
};

// The node's RectTransform, added in place of its plain Transform when it has none.
RectTransform& RequireRectTransform(SceneNode& node);
// The node's first component of the final class T, found by exact type (far cheaper than the
// casts of GetComponent).
template <class T>
T* FindExact(const SceneNode& node) noexcept {
    static_assert(std::is_final_v<T>, "FindExact needs a final class");
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        Component& c = node.GetComponentAtIndex(i);
        if (typeid(c) == typeid(T)) return static_cast<T*>(&c);
    }
    return nullptr;
}

}  // namespace Platform
