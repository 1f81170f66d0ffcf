#pragma once
// The layout system's interfaces, implemented by UI components.
//
// A layout element reports sizes for its rectangle: minimum, preferred and flexible width and
// height (a value below 0 means "not set": another element of the node or the default 0 decides)
// and a priority (among the node's elements, those of the highest priority that set a value
// decide). The layout system asks it to measure itself (Measure...) before it reads the sizes:
// horizontally bottom-up, children before parents, then vertically the same way.
//
// A layout controller places rectangles (Place...): a layout group its children, a self
// controller its own rectangle; top-down, self controllers of a node before its other
// controllers. A layout ignorer can take its rectangle out of its parent group's layout.

#include "platform/runtime/Type.h"

namespace Platform {

class ILayoutElement {
public:
    PLATFORM_INTERFACE(ILayoutElement, "Platform")
    virtual ~ILayoutElement() = default;

    virtual void MeasureHorizontal() = 0;
    virtual void MeasureVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// The layout element of a graphic whose content gives only preferred sizes: nothing to
// measure, minimum 0, not flexible, priority 0 (images, texts).
class LayoutElementDefaults : public virtual ILayoutElement {
public:
    void MeasureHorizontal() override {}
    void MeasureVertical() override {}
    float minWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }
};

class ILayoutController {
public:
    PLATFORM_INTERFACE(ILayoutController, "Platform")
    virtual ~ILayoutController() = default;

    virtual void PlaceHorizontal() = 0;
    virtual void PlaceVertical() = 0;
};

// Places its node's children.
class ILayoutGroup : public virtual ILayoutController {
public:
    PLATFORM_INTERFACE(ILayoutGroup, "Platform", PLATFORM_INTERFACES(ILayoutController))
};

// Places its own node's rectangle.
class ILayoutSelfController : public virtual ILayoutController {
public:
    PLATFORM_INTERFACE(ILayoutSelfController, "Platform", PLATFORM_INTERFACES(ILayoutController))
};

class ILayoutIgnorer {
public:
    PLATFORM_INTERFACE(ILayoutIgnorer, "Platform")
    virtual ~ILayoutIgnorer() = default;

    virtual bool ignoreLayout() const = 0;
};

}  // namespace Platform
