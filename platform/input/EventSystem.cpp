/*
 * Turns pointer input into events on scene nodes. Deliver finds or creates the pointer's record,
 * updates its position and passes it to Press, Drag or Release, with a raycast choosing the node
 * under the pointer and EnterAndExit keeping the hover chain in step. Handlers run in the middle
 * of these steps and may cancel everything, so records are held by shared pointers and the pressed
 * flag is checked again after sending. Selection is kept apart from the pointers and guarded
 * against nested changes. Disabling the system ends its presses, hovers and selection.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/SortingLayer.h"
#include "platform/input/Input.h"
#include "platform/input/UiEvents.h"

namespace Platform {

namespace {

// Kept in the order of enabling, so current() returns the earliest enabled system that is still
// active, and the next one takes over when it is disabled.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> enabled;
    return enabled;
}

SceneNode* ParentOf(const SceneNode& node) {
    const Transform* parent = node.transform().parent();
    return parent != nullptr ? &parent->sceneNode() : nullptr;
}

// The nearest node that is a or one of its parents and also b or one of b's parents.
SceneNode* CommonAncestor(SceneNode* a, SceneNode* b) {
    // A node counts as its own ancestor here, so moving between a parent and its child gives the
    // parent. A null argument gives null.
    for (SceneNode* x = a; x != nullptr; x = ParentOf(*x))
        for (SceneNode* y = b; y != nullptr; y = ParentOf(*y))
            if (x == y) return x;
    return nullptr;
}

// True when a ranks before b.
bool RanksBefore(const RaycastResult& a, const RaycastResult& b) {
    const Raycaster* ma = a.module.Get();
    const Raycaster* mb = b.module.Get();
    // Hits from different raycasters are first ordered by what is drawn on top: an overlay before
    // a camera, the higher overlay order, then the higher camera depth. Hits from one raycaster go
    // straight to the layer comparison.
    if (ma != mb && ma != nullptr && mb != nullptr) {
        // Overlays are drawn over every camera.
        const std::optional<int> oa = ma->overlayOrder();
        const std::optional<int> ob = mb->overlayOrder();
        if (oa.has_value() != ob.has_value()) return oa.has_value();
        if (oa && *oa != *ob) return *oa > *ob;
        const Camera* ca = ma->eventCamera();
        const Camera* cb = mb->eventCamera();
        if (ca != nullptr && cb != nullptr && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
    }
    // Layers are compared by their rank, not by their id. From here the larger layer, order and
    // depth win, then the smaller distance, then the lower index: with all else equal, a hit at
    // distance 2 comes before one at 5.
    if (a.sortingLayer != b.sortingLayer) {
        const int la = SortingLayer::GetLayerValueFromID(a.sortingLayer);
        const int lb = SortingLayer::GetLayerValueFromID(b.sortingLayer);
        if (la != lb) return la > lb;
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

bool IsTouch(int pointerId) noexcept { return pointerId >= 0; }

}  // namespace

void Detail::ResetEventSystems() noexcept { Enabled().clear(); }

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& ref : Enabled())
        if (EventSystem* system = ref.Get(); system != nullptr && system->isActiveAndEnabled()) return system;
    return nullptr;
}

void EventSystem::OnEnable() {
    InstallInput();
    Enabled().emplace_back(*this);
}

void EventSystem::OnDisable() {
    // Leaving the list comes first, so handlers that run during the cancelling below no longer get
    // this system from current(). Empty references are dropped in the same pass.
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return r.Get() == this || !r; });
    CancelAll();
    SetSelected(nullptr);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (Raycaster* raycaster : Raycaster::enabledRaycasters()) {
        if (!raycaster->isActiveAndEnabled()) continue;
        try {
            raycaster->Raycast(eventData, results);
        } catch (const std::exception& error) {
            // One failing raycaster does not stop the others; hits it had already added stay in
            // the results.
            Debug::LogException(error, raycaster);
        }
    }
    // Stable, so hits that tie on every criterion keep the order in which the raycasters added
    // them.
    std::stable_sort(results.begin(), results.end(), RanksBefore);
}

void EventSystem::SetSelected(SceneNode* node) {
    BaseEventData eventData(this);
    SetSelected(node, eventData);
}

// The deselect handler runs while selected_ is still the old node, the select handler once it is
// the new one. Asking for the node already selected sends nothing, and a request made from inside
// either handler is dropped with a warning.
void EventSystem::SetSelected(SceneNode* node, BaseEventData& eventData) {
    if (selecting_) {
        Debug::LogWarning("EventSystem: a selection change was asked for while one was being made", this);
        return;
    }
    if (node == selected_.Get()) return;
    selecting_ = true;
    // Clears the flag on leaving the scope, even by an exception; otherwise one throwing handler
    // would block later selection changes.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{selecting_};
    UiEvents::Send<IDeselectHandler>(selected_, eventData);
    selected_ = Ref<SceneNode>(node);
    UiEvents::Send<ISelectHandler>(node, eventData);
}

// The returned address does not keep the record alive: a touch's record is removed at its release,
// and CancelAll drops them all.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    const PointerPtr pointer = Find(pointerId);
    return pointer ? &pointer->data : nullptr;
}

EventSystem::PointerPtr EventSystem::Find(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second;
}

void EventSystem::Forget(int pointerId) { pointers_.erase(pointerId); }

// A second press of a held pointer is ignored, as are a release or cancel of an unknown one. New
// records start at the input's position, so their first delta is zero; after that a move from (10,
// 5) to (13, 9) gives (3, 4).
void EventSystem::Deliver(const Detail::PointerInput& input) {
    using Kind = Detail::PointerInput::Kind;
    const int id = input.pointerId;
    // This local shared pointer keeps the record alive to the end of the delivery, even if a
    // handler makes CancelAll empty the map.
    PointerPtr pointer = Find(id);
    if (input.kind == Kind::Press) {
        if (pointer && pointer->pressed) return;
        if (!pointer) {
            pointer = std::make_shared<Pointer>(Pointer{PointerEventData(this), false, false});
            pointer->data.pointerId = id;
            pointer->data.position = input.position;
            pointers_[id] = pointer;
        }
    } else if (!pointer) {
        // A mouse is seen when it moves; a touch exists only from its press on.
        if (input.kind != Kind::Move || IsTouch(id)) return;
        pointer = std::make_shared<Pointer>(Pointer{PointerEventData(this), false, false});
        pointer->data.pointerId = id;
        pointer->data.position = input.position;
        pointers_[id] = pointer;
    }
    PointerEventData& data = pointer->data;
    // A cancel keeps the last position and delta, and no new raycast is made for it.
    if (input.kind != Kind::Cancel) {
        data.delta = input.position - data.position;
        data.position = input.position;
    }
    switch (input.kind) {
        case Kind::Press:
            pointer->pressed = true;
            Press(pointer);
            break;
        case Kind::Move: {
            if (IsTouch(id) && !pointer->pressed) return;
            // Hover is brought up to date before dragging, and pressed is read afterwards because
            // an enter or exit handler may have cancelled the press.
            EnterAndExit(data, UpdateHit(*pointer));
            if (pointer->pressed) Drag(pointer);
            break;
        }
        case Kind::Release:
            // Refreshes the hit so that Release compares the press target with what is under the
            // pointer now. Release updates the hover itself, after the up and click events.
            UpdateHit(*pointer);
            Release(pointer, true);
            break;
        case Kind::Cancel:
            Release(pointer, false);
            break;
    }
}

// Takes the first valid hit in rank order, or an empty result when there is none. The shared
// scratch list is cleared afterwards so that it does not hold on to nodes between calls.
SceneNode* EventSystem::UpdateHit(Pointer& pointer) {
    RaycastAll(pointer.data, scratch_);
    const auto hit = std::find_if(scratch_.begin(), scratch_.end(), [](const RaycastResult& r) { return r.isValid(); });
    pointer.data.pointerCurrentRaycast = hit != scratch_.end() ? *hit : RaycastResult();
    scratch_.clear();
    return pointer.data.pointerCurrentRaycast.node.Get();
}

void EventSystem::Press(const PointerPtr& pointer) {
    PointerEventData& data = pointer->data;
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    // Reset before any handler runs, so a handler that clears it during this press affects this
    // press and not the next one.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    SceneNode* hit = UpdateHit(*pointer);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressCamera = Ref<Camera>(data.enterCamera());

    // Pressing outside the selected node clears the selection; pressing within it leaves it. The
    // node pressed is not selected here. With nothing selected the call returns early.
    if (UiEvents::FindHandler<ISelectHandler>(hit) != selected_.Get()) SetSelected(nullptr, data);
    EnterAndExit(data, hit);
    if (!pointer->pressed) return;  // cancelled by a handler

    SceneNode* target = UiEvents::SendUpwards<IPointerDownHandler>(hit, data);
    // Release has already cleared the targets if a handler cancelled the press; storing new ones
    // now would leave them behind with no release to clear them.
    if (!pointer->pressed) return;
    if (target == nullptr) target = UiEvents::FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = Ref<SceneNode>(target);
    data.rawPointerPress = Ref<SceneNode>(hit);
    // Looked up separately from the press target, so the two can differ: pressing a button inside
    // a draggable list gives the button as pointerPress and the list as pointerDrag.
    data.pointerDrag = Ref<SceneNode>(UiEvents::FindHandler<IDragHandler>(hit));
    UiEvents::Send<IPotentialDragHandler>(data.pointerDrag, data);
}

void EventSystem::Drag(const PointerPtr& pointer) {
    PointerEventData& data = pointer->data;
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(dragThresholdPixels);
        // Measured from the press position, not the last move, and squared to avoid a root. With a
        // threshold of 10, an offset of (6, 7) gives 85 < 100 and waits; (6, 8) gives 100 and
        // starts the drag.
        if (data.useDragThreshold && (data.pressPosition - data.position).sqrMagnitude() < threshold * threshold) return;
        UiEvents::Send<IBeginDragHandler>(data.pointerDrag, data);
        if (!pointer->pressed) return;
        // Set after the handler returns, so a press cancelled inside OnBeginDrag gets no
        // OnEndDrag. The move that starts a drag goes on to send OnDrag as well.
        data.dragging = true;
    }
    // When another node takes the drag, the pressed one is released early and loses its click. A
    // node that is both keeps its press and can still be clicked at the release.
    if (data.pointerPress != data.pointerDrag) {
        UiEvents::Send<IPointerUpHandler>(data.pointerPress, data);
        if (!pointer->pressed) return;
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    UiEvents::Send<IDragHandler>(data.pointerDrag, data);
}

// Sends up, then click, then end of drag, and clears the targets after that so handlers can still
// read them. A cancel takes the same path without the click.
void EventSystem::Release(const PointerPtr& pointer, bool click) {
    if (!pointer->pressed) return;
    pointer->pressed = false;  // a handler that cancels everything finds nothing left to end
    PointerEventData& data = pointer->data;
    SceneNode* hit = data.pointerCurrentRaycast.node.Get();
    UiEvents::Send<IPointerUpHandler>(data.pointerPress, data);
    // The click handler is searched from the hit node, so pressing one child of a button and
    // releasing over another still finds the same button. No click is sent if the press was taken
    // by a different node.
    if (click && data.eligibleForClick && data.pointerPress &&
        data.pointerPress.Get() == UiEvents::FindHandler<IPointerClickHandler>(hit))
        UiEvents::Send<IPointerClickHandler>(data.pointerPress, data);
    if (data.dragging) UiEvents::Send<IEndDragHandler>(data.pointerDrag, data);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.dragging = false;
    data.pointerDrag.Reset();
    // A lifted finger hovers over nothing, so its nodes are left and its record dropped, in that
    // order so exit handlers can still look it up. The mouse keeps its record and hovers over the
    // last hit.
    if (IsTouch(data.pointerId)) {
        EnterAndExit(data, nullptr);
        Forget(data.pointerId);
    } else {
        EnterAndExit(data, hit);
    }
}

void EventSystem::EnterAndExit(PointerEventData& data, SceneNode* target) {
    // Also taken when the entered node's reference is empty but some of its parents may still be
    // hovered: they are sent their exits, and the target's chain is then entered from scratch.
    if (target == nullptr || !data.pointerEnter) {
        // Everything is left: the entered node first, then up its parents.
        std::vector<Ref<SceneNode>> left = std::move(data.hovered);
        // A moved-from vector has no guaranteed contents. Emptying the record before sending means
        // that a nested call from an exit handler does not send the same exits again.
        data.hovered.clear();
        SceneNode* from = data.pointerEnter.Get();
        data.pointerEnter.Reset();
        for (SceneNode* n = from; n != nullptr; n = ParentOf(*n)) {
            auto it = std::find_if(left.begin(), left.end(), [n](const Ref<SceneNode>& h) { return h.Get() == n; });
            // A parent that was not entered, for example after the node was moved under it, gets
            // no exit.
            if (it == left.end()) continue;
            left.erase(it);
            UiEvents::Send<IPointerExitHandler>(n, data);
        }
        // What remains was entered but is no longer on the parent chain, so it would otherwise
        // miss its exit.
        for (const Ref<SceneNode>& node : left) UiEvents::Send<IPointerExitHandler>(node, data);
        if (target == nullptr) return;
    }
    if (data.pointerEnter.Get() == target) return;
    SceneNode* old = data.pointerEnter.Get();
    // Nodes shared by both chains hear nothing. Moving from one icon to another in the same row
    // exits the first and enters the second, while the row stays hovered. With no old node the
    // result is null, and the target is entered right up to the root.
    SceneNode* common = CommonAncestor(old, target);
    for (SceneNode* n = old; n != nullptr && n != common; n = ParentOf(*n)) {
        std::erase_if(data.hovered, [n](const Ref<SceneNode>& h) { return h.Get() == n || !h; });
        UiEvents::Send<IPointerExitHandler>(n, data);
    }
    // Set before the enter events so that their handlers already see the new node in the record.
    data.pointerEnter = Ref<SceneNode>(target);
    for (SceneNode* n = target; n != nullptr && n != common; n = ParentOf(*n)) {
        data.hovered.emplace_back(*n);
        UiEvents::Send<IPointerEnterHandler>(n, data);
    }
}

void EventSystem::CancelAll() {
    // Walks a copy, because Release erases touches from pointers_ and handlers may change it as
    // well; the copy also keeps the records alive meanwhile.
    const auto pointers = pointers_;
    for (const auto& [id, pointer] : pointers) {
        if (pointer->pressed) Release(pointer, false);
        // Needed for the mouse, which Release leaves hovering, and for pointers that were not
        // pressed.
        EnterAndExit(pointer->data, nullptr);
    }
    pointers_.clear();
}

}  // namespace Platform
