/*
 * Collects UI work during the frame and carries it out in the Layout phase. Components queue
 * canvases, changed rectangles and graphics in one shared Queues object; Run then sizes the
 * canvases, alternates layout rebuilds with rectangle callbacks, and rebuilds graphics last, when
 * sizes have settled as far as the rounds allow. Draw order is kept apart from this:
 * HierarchyChanged only raises a counter, and ComputeDepths renumbers the graphics when it is
 * called and the counter has moved.
 */
#include "platform/ui/UiUpdate.h"

#include <exception>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

namespace {

struct Queues {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<RectTransform>> changedRects;
    std::vector<Ref<Graphic>> graphics;
    std::uint64_t generation = 1;
    // The generation the depths were last computed for. It starts behind generation, so the first
    // ComputeDepths does its work.
    std::uint64_t depthsFor = 0;
    bool running = false;
    bool hooked = false;
};

Queues& State() {
    static Queues queues;
    return queues;
}

// Call this only inside a catch block, since it reads the exception in flight. A component that
// was destroyed before the exception arrived is not passed as the context.
void LogFrom(const EngineObject* context) {
    Debug::LogException(std::current_exception(), context != nullptr && !context->IsDestroyed() ? context : nullptr);
}

}  // namespace

void UiUpdate::Ensure() {
    Queues& q = State();
    if (q.hooked) return;
    q.hooked = true;
    FrameHooks::Add(FramePhase::Layout, [] { Run(); });
    // The reset empties the queues but leaves hooked set, so the hooks are not added twice.
    // Raising generation makes depths from before the reset out of date.
    FrameHooks::AddReset([] {
        Queues& s = State();
        s.canvases.clear();
        s.changedRects.clear();
        s.graphics.clear();
        s.depthsFor = 0;
        ++s.generation;
        LayoutRebuilder::Clear();
    });
}

void UiUpdate::Run() {
    Queues& q = State();
    // A callback that asks for an update during a run returns here at once, so runs do not nest.
    if (q.running) return;
    q.running = true;
    // The destructor clears running on every way out, including an exception from a step that is
    // not caught here; otherwise later runs would return at once.
    struct End {
        Queues& q;
        ~End() { q.running = false; }
    } end{q};

    std::erase_if(q.canvases, [](const Ref<Canvas>& c) { return !c; });
    // Updating a canvas may add another one and grow the queue, so the loop walks a copy.
    const std::vector<Ref<Canvas>> canvases = q.canvases;
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.Get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled()) continue;
        try {
            canvas->UpdateRootRectangle();
        } catch (...) {
            LogFrom(canvas);
        }
    }
    // The limit ends the phase even when callbacks mark new layouts in every round.
    for (int round = 0; round < 4; ++round) {
        LayoutRebuilder::RebuildMarked();
        DeliverRectChanges();
        if (!LayoutRebuilder::HasMarked()) break;
    }
    RebuildGraphics();
}

void UiUpdate::DeliverRectChanges() {
    Queues& q = State();
    if (q.changedRects.empty()) return;
    std::vector<Ref<RectTransform>> due = std::move(q.changedRects);
    // A moved-from vector has no guaranteed content. Clearing it makes sure that the queue then
    // holds only what the callbacks add.
    q.changedRects.clear();
    for (const Ref<RectTransform>& ref : due) {
        RectTransform* rect = ref.Get();
        if (rect == nullptr) continue;
        // Cleared before the callbacks, so a rectangle that changes again during them can be
        // queued once more.
        rect->sizeQueued_.set = false;
        SceneNode& node = rect->sceneNode();
        if (!node.activeInHierarchy()) continue;
        for (int i = 0; i < node.componentCount(); ++i) {
            auto* behaviour = dynamic_cast<UiBehaviour*>(&node.GetComponentAtIndex(i));
            if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
            try {
                behaviour->OnRectSizeChanged();
            } catch (...) {
                LogFrom(behaviour);
            }
        }
    }
}

void UiUpdate::RebuildGraphics() {
    Queues& q = State();
    if (q.graphics.empty()) return;
    std::vector<Ref<Graphic>> due = std::move(q.graphics);
    q.graphics.clear();
    for (const Ref<Graphic>& ref : due) {
        Graphic* graphic = ref.Get();
        if (graphic == nullptr) continue;
        try {
            graphic->Rebuild();
        } catch (...) {
            graphic->queued_.set = false;
            LogFrom(graphic);
        }
    }
}

void UiUpdate::AssignDepths(const Transform& t, int& next, std::uint64_t generation) {
    const SceneNode& node = t.sceneNode();
    // An inactive node ends the walk for its whole subtree, while a disabled graphic is merely
    // skipped and its children are still numbered.
    if (!node.activeInHierarchy()) return;
    for (int i = 0; i < node.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&node.GetComponentAtIndex(i));
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        // The counter is passed by reference through the recursion, so a parent gets its number
        // before its children, and they get theirs before the next sibling.
        graphic->depth_ = next++;
        graphic->depthGeneration_ = generation;
    }
    for (int i = 0; i < t.childCount(); ++i) AssignDepths(t.GetChild(i), next, generation);
}

void UiUpdate::NoteRectChanged(RectTransform& rect) {
    if (rect.sizeQueued_.set) return;  // still waiting from an earlier change: once is enough
    Ensure();
    rect.sizeQueued_.set = true;
    State().changedRects.emplace_back(rect);
}

void UiUpdate::QueueGraphic(Graphic& graphic) {
    Ensure();
    State().graphics.emplace_back(graphic);
}

void UiUpdate::AddCanvas(Canvas& canvas) {
    Ensure();
    Queues& q = State();
    for (const Ref<Canvas>& c : q.canvases)
        if (c.Get() == &canvas) return;
    q.canvases.emplace_back(canvas);
}

void UiUpdate::HierarchyChanged() noexcept { ++State().generation; }
std::uint64_t UiUpdate::hierarchyGeneration() noexcept { return State().generation; }

void UiUpdate::ComputeDepths() {
    Queues& q = State();
    if (q.depthsFor == q.generation) return;
    q.depthsFor = q.generation;
    std::erase_if(q.canvases, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : q.canvases) {
        Canvas* canvas = ref.Get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // Numbering starts again at 0 under each root canvas, so depths compare only within one
        // root.
        int next = 0;
        AssignDepths(canvas->transform(), next, q.generation);
    }
}

}  // namespace Platform
