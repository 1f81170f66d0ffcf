#pragma once
// LayoutElement: sizes set by hand for the layout system (each -1 = not set), with priority 1 so
// that they win over the sizes a graphic reports; ignoreLayout takes the node out of its parent
// group's layout.

#include "platform/runtime/Members.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class LayoutElement final : public ComponentT<LayoutElement, UiBehaviour>,
                            public virtual ILayoutElement,
                            public virtual ILayoutIgnorer {
    PLATFORM_CLASS(LayoutElement, "Platform", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_INTERFACES(ILayoutElement, ILayoutIgnorer),
                   PLATFORM_PROPERTY(ignoreLayout, ignoreLayout, SetIgnoreLayout),
                   PLATFORM_PROPERTY(minWidth, minWidth, SetMinWidth), PLATFORM_PROPERTY(minHeight, minHeight, SetMinHeight),
                   PLATFORM_PROPERTY(preferredWidth, preferredWidth, SetPreferredWidth),
                   PLATFORM_PROPERTY(preferredHeight, preferredHeight, SetPreferredHeight),
                   PLATFORM_PROPERTY(flexibleWidth, flexibleWidth, SetFlexibleWidth),
                   PLATFORM_PROPERTY(flexibleHeight, flexibleHeight, SetFlexibleHeight),
                   PLATFORM_PROPERTY(layoutPriority, layoutPriority, SetLayoutPriority))

public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }

    void MeasureHorizontal() override {}
    void MeasureVertical() override {}
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { Set(minWidth_, value); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int value) { Set(layoutPriority_, value); }

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkDirty();
    }
    void MarkDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace Platform
