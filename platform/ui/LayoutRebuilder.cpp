#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UiUpdate.h"

namespace Platform {

namespace {

struct Queue {
    std::vector<Ref<RectTransform>> marked;
    int rebuilding = 0;
};

Queue& State() {
    static Queue queue;
    return queue;
}

struct RebuildScope {
    RebuildScope() { ++State().rebuilding; }
    ~RebuildScope() { --State().rebuilding; }
    RebuildScope(const RebuildScope&) = delete;
    RebuildScope& operator=(const RebuildScope&) = delete;
};

// The node's enabled components of interface I (on an active node; plain components count as
// enabled), in component order.
template <class I>
void Collect(const SceneNode& node, std::vector<I*>& out) {
    out.clear();
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        Component& c = node.GetComponentAtIndex(i);
        if (!c.isActiveAndEnabled()) continue;
        if (auto* item = dynamic_cast<I*>(&c)) out.push_back(item);
    }
}

template <class I>
bool HasEnabled(const SceneNode& node) {
    const int n = node.componentCount();
    for (int i = 0; i < n; ++i) {
        Component& c = node.GetComponentAtIndex(i);
        if (c.isActiveAndEnabled() && dynamic_cast<I*>(&c) != nullptr) return true;
    }
    return false;
}

// Runs one component's layout call; what it throws is logged and the rebuild goes on.
template <class I, class F>
void Guarded(I* item, F&& call) {
    try {
        call(*item);
    } catch (...) {
        const auto* context = dynamic_cast<const Component*>(item);
        Debug::LogException(std::current_exception(), context != nullptr && !context->IsDestroyed() ? context : nullptr);
    }
}

void Measure(RectTransform& rect, bool horizontal) {
    const SceneNode& node = rect.sceneNode();
    if (!node.activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    Collect(node, elements);
    if (elements.empty() && !HasEnabled<ILayoutGroup>(node)) return;
    for (int i = 0; i < rect.childCount(); ++i)
        if (RectTransform* child = AsRectTransform(rect.GetChild(i))) Measure(*child, horizontal);
    for (ILayoutElement* e : elements)
        Guarded(e, [horizontal](ILayoutElement& x) { horizontal ? x.MeasureHorizontal() : x.MeasureVertical(); });
}

void Place(RectTransform& rect, bool horizontal) {
    const SceneNode& node = rect.sceneNode();
    if (!node.activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    Collect(node, controllers);
    if (controllers.empty()) return;
    // Self controllers first: a group then lays its children out in its final size.
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers)
        Guarded(c, [horizontal](ILayoutController& x) { horizontal ? x.PlaceHorizontal() : x.PlaceVertical(); });
    for (int i = 0; i < rect.childCount(); ++i)
        if (RectTransform* child = AsRectTransform(rect.GetChild(i))) Place(*child, horizontal);
}

bool IsLayoutGroupNode(const RectTransform* rect) {
    return rect != nullptr && rect->sceneNode().activeInHierarchy() && HasEnabled<ILayoutGroup>(rect->sceneNode());
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void LayoutRebuilder::RebuildLayoutNow(RectTransform& rect) {
    if (rect.IsDestroyed()) return;
    const RebuildScope scope;
    Ref<RectTransform> keep(rect);
    Measure(rect, true);
    if (!keep) return;
    Place(rect, true);
    if (!keep) return;
    Measure(rect, false);
    if (!keep) return;
    Place(rect, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Queue& q = State();
    if (q.rebuilding > 0 || rect.IsDestroyed() || !rect.sceneNode().activeInHierarchy()) return;
    RectTransform* root = &rect;
    while (IsLayoutGroupNode(root->parentRect())) root = root->parentRect();
    if (root == &rect && !HasEnabled<ILayoutController>(rect.sceneNode())) return;
    for (const Ref<RectTransform>& r : q.marked)
        if (r.Get() == root) return;
    UiUpdate::Ensure();
    q.marked.emplace_back(*root);
}

void LayoutRebuilder::RebuildMarked() {
    Queue& q = State();
    if (q.marked.empty()) return;
    std::vector<Ref<RectTransform>> due = std::move(q.marked);
    q.marked.clear();
    std::erase_if(due, [](const Ref<RectTransform>& r) { return !r; });
    std::stable_sort(due.begin(), due.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) { return Depth(*a) < Depth(*b); });
    for (const Ref<RectTransform>& r : due)
        if (RectTransform* rect = r.Get(); rect != nullptr && rect->sceneNode().activeInHierarchy()) RebuildLayoutNow(*rect);
}

void LayoutRebuilder::Clear() noexcept { State().marked.clear(); }

bool LayoutRebuilder::HasMarked() noexcept { return !State().marked.empty(); }
bool LayoutRebuilder::IsRebuilding() noexcept { return State().rebuilding > 0; }

void LayoutRebuilder::NoteRectChanged(RectTransform& rect) {
    if (State().rebuilding > 0) return;
    if (HasEnabled<ILayoutController>(rect.sceneNode())) MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::NoteChildrenChanged(RectTransform& rect) {
    if (State().rebuilding > 0 || rect.IsDestroyed()) return;
    if (rect.sceneNode().activeInHierarchy() && HasEnabled<ILayoutGroup>(rect.sceneNode())) MarkLayoutForRebuild(rect);
}

}  // namespace Platform
