#pragma once
// Layout rebuilds. A layout is rebuilt from its root: widths are measured bottom-up (children
// before parents), placed top-down (a node's self controllers before its groups), then heights
// the same way. Measuring goes down only through nodes with enabled layout elements or a layout
// group, placing only through nodes with enabled layout controllers.
//
// Marking: MarkLayoutForRebuild(rect) marks the topmost rectangle of the unbroken chain of
// enabled layout groups above rect (rect itself when its parent is no group) for the next
// layout phase; nothing when that is rect and rect controls no layout. Marks made while a
// rebuild runs are dropped: the rebuild is laying the layout out already.

#include "platform/ui/RectTransform.h"

namespace Platform {

class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    // Rebuilds the layout of rect's subtree at once.
    static void RebuildLayoutNow(RectTransform& rect);
    static void MarkLayoutForRebuild(RectTransform& rect);

    // The layout phase: rebuilds every marked layout, shallowest first.
    static void RebuildMarked();
    static bool HasMarked() noexcept;
    static bool IsRebuilding() noexcept;
    // Forgets every mark (Engine::Reset).
    static void Clear() noexcept;

    // For RectTransform: its rectangle changed (its own controllers lay out again) or its
    // children changed (its group lays out again).
    static void NoteRectChanged(RectTransform& rect);
    static void NoteChildrenChanged(RectTransform& rect);
};

}  // namespace Platform
