#pragma once
// The items of a scroll view as the carousel components see them: the content's direct
// children in child order, each a rectangle, and the world rectangles of the viewport and the
// content. A content that is missing, or a child that is no rectangle, raises an error when it
// is read.

#include "foundation/engine/util/RectTransformUtil.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Components {

// The axis-aligned world rectangle from the lower-left corner to the upper-right one.
inline Platform::Rect WorldRect(Platform::RectTransform& rect) {
    return Engine::RectTransformUtil::GetWorldRect(Platform::Ref<Platform::RectTransform>(rect));
}

// The child at index of a content, as a rectangle; InvalidCastException for a plain transform.
inline Platform::RectTransform& ItemAt(const Platform::Transform& content, int index) {
    Platform::RectTransform* item = Platform::AsRectTransform(content.GetChild(index));
    if (item == nullptr) throw Platform::InvalidCastException("A scroll view item has no RectTransform.");
    return *item;
}

class ScrollItems {
public:
    // MissingReferenceException for a view without content.
    explicit ScrollItems(const Platform::ScrollView& view)
        : content_(Content(view)), view_(WorldRect(view.viewRect())) {}

    int count() const noexcept { return content_.childCount(); }
    Platform::RectTransform& item(int index) const { return ItemAt(content_, index); }
    // The viewport's world rectangle.
    const Platform::Rect& view() const noexcept { return view_; }
    Platform::Rect content() const { return WorldRect(content_); }
    // Where the item's centre lies across the viewport: 0 its left edge, 1 its right edge.
    float HorizontalPlace(Platform::RectTransform& item) const {
        return (WorldRect(item).center().x - view_.xMin()) / view_.width;
    }

private:
    static Platform::RectTransform& Content(const Platform::ScrollView& view) {
        Platform::RectTransform* content = view.content();
        if (content == nullptr) throw Platform::MissingReferenceException("The scroll view has no content.");
        return *content;
    }

    Platform::RectTransform& content_;
    Platform::Rect view_;
};

}  // namespace Kestrel::Components
