/*
 * Turns drags, button presses and taps into common steps that are applied to all items. A drag
 * moves the items directly and records its steps; the release, the buttons and the taps build
 * tweens from MovePhase instead, which feeds MoveAll. Both ways end in UpdateItemsSiblingIndex, so
 * the stacking order follows the positions. There is one _moveTween, shared by the fade-in and the
 * moves, and starting a new one kills the old. The handlers and tweens capture the panel itself,
 * so Dispose has to cut them off before the panel goes.
 */
#include "app/shell/menu/MainMenuItemSwipePanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/shell/AppTweens.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"

namespace Parlorama {

namespace {

// Zero counts as positive, so the product of two signs is either 1 or -1. HandleEndDrag relies on
// this when there is no inertia.
float Sign(float value) { return value < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// The shared list must not be null. Only the items in it now get handlers, and their plain
// addresses are stored in _itemTokens, so they have to stay alive until Dispose has run.
MainMenuItemSwipePanel::MainMenuItemSwipePanel(MainMenuItemSwipePanelHierarchy& hierarchy, Items items)
    : _hierarchy(&hierarchy), _items(std::move(items)) {
    const bool flip = FlipDirection();
    for (const auto& item : *_items) {
        MainMenuItemController* raw = item.get();
        std::vector<Platform::EventToken> tokens;
        // Dispose finds the tokens by position: 0 to 3 are the drag events in this order and 4 is
        // PointerUp. A new subscription belongs at the end, with a matching Remove there.
        tokens.push_back(raw->InitializePotentialDrag.Add([this](Platform::PointerEventData& e) { HandleInitializePotentialDrag(e); }));
        tokens.push_back(raw->BeginDrag.Add([this](Platform::PointerEventData& e) { HandleBeginDrag(e); }));
        tokens.push_back(raw->Drag.Add([this](Platform::PointerEventData& e) { HandleDrag(e); }));
        tokens.push_back(raw->EndDrag.Add([this](Platform::PointerEventData& e) { HandleEndDrag(e); }));
        _itemTokens.emplace_back(raw, std::move(tokens));
        _itemTokens.back().second.push_back(
            raw->PointerUp.Add([this](Platform::PointerEventData& e, MainMenuItemController& i) { HandleItemPointerUp(e, i); }));
        raw->FlipDirection = flip;
    }
    if (PointerEventProxyComponent* proxy = hierarchy.PointerEventProxy.Get()) {
        using Proxy = PointerEventProxyComponent;
        _bindings.Bind(*proxy, &Proxy::InitializePotentialDrag, [this](Platform::PointerEventData& e) { HandleInitializePotentialDrag(e); });
        _bindings.Bind(*proxy, &Proxy::BeginDrag, [this](Platform::PointerEventData& e) { HandleBeginDrag(e); });
        _bindings.Bind(*proxy, &Proxy::Drag, [this](Platform::PointerEventData& e) { HandleDrag(e); });
        _bindings.Bind(*proxy, &Proxy::EndDrag, [this](Platform::PointerEventData& e) { HandleEndDrag(e); });
    }
    if (Platform::Button* left = hierarchy.SwipeLeftButton.Get()) _leftToken = left->onClick.AddListener([this] { HandleButton(-1); });
    if (Platform::Button* right = hierarchy.SwipeRightButton.Get()) _rightToken = right->onClick.AddListener([this] { HandleButton(1); });
    if (Platform::CanvasGroup* group = hierarchy.SwipePanelCanvasGroup.Get()) {
        // The group starts invisible and closed to input; ShowItems fades it in and opens it.
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksPointerRays(false);
    }
}

MainMenuItemSwipePanel::~MainMenuItemSwipePanel() { Dispose(); }

// Asked anew on each use rather than stored, so it follows the current language. A destroyed
// hierarchy or an unset language counts as no flip.
bool MainMenuItemSwipePanel::FlipDirection() const {
    const MainMenuItemSwipePanelHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr || !hierarchy->FlipDirectionForRtlLanguages) return false;
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return language && language->IsRightToLeft;
}

void MainMenuItemSwipePanel::ShowItems(int focusOnItem, float duration) {
    const bool flip = FlipDirection();
    const float n = static_cast<float>(_items->size());
    for (const auto& item : *_items) {
        item->FlipDirection = flip;
        item->SetShowCompleted();
        // One spacing per index, plus two full turns of the carousel. With 4 items and focusOnItem
        // 1 that is 380 + 2 * 4 * 380 = 3420.
        item->SetOffset(static_cast<float>(focusOnItem) * MainMenuItemController::ItemSpacing + 2.0f * n * MainMenuItemController::ItemSpacing);
    }
    UpdateItemsSiblingIndex();
    _moveTween.Kill();
    _moveTween = Platform::Tweens::Sequence();
    if (Platform::CanvasGroup* group = _hierarchy.Value().SwipePanelCanvasGroup.Get()) {
        const Platform::Ref<Platform::CanvasGroup> ref(group);
        // The fade starts from the group's present alpha. The lambdas hold a Ref, so they do
        // nothing to a group destroyed in the meantime.
        _moveTween.Append(Platform::Tweens::To<float>([ref] { return ref ? ref->alpha() : 1.0f; },
                                                      [ref](float a) {
                                                          if (ref) ref->SetAlpha(a);
                                                      },
                                                      1.0f, duration)
                              .SetEase(AppTweens::DefaultEase));
        // Appended after the fade, so the group takes input only once it is fully visible.
        _moveTween.AppendCallback([ref, this] {
            if (ref) {
                ref->SetInteractable(true);
                ref->SetBlocksPointerRays(true);
            }
            UpdateItemsSiblingIndex();
        });
    }
}

// Gives -1 for an empty list, which the callers must test. The strict comparison lets the earlier
// item win a tie.
int MainMenuItemSwipePanel::NearestIndex() const {
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < _items->size(); ++i) {
        const float distance = std::abs((*_items)[i]->GetDistanceToCenter(0.0f));
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

MainMenuItemController* MainMenuItemSwipePanel::GetNearestToCenterItem() const {
    const int index = NearestIndex();
    return index < 0 ? nullptr : (*_items)[static_cast<std::size_t>(index)].get();
}

// Wraps at both ends: among 5 items, 1 from index 4 gives 0 and -1 from index 0 gives 4. Meant for
// single steps, as a larger overshoot also lands on the end item instead of carrying on by the
// remainder. A single item is its own neighbour.
MainMenuItemController* MainMenuItemSwipePanel::GetNextItem(int direction) const {
    const int n = static_cast<int>(_items->size());
    const int nearest = NearestIndex();
    if (nearest < 0) return nullptr;
    int index = nearest + (FlipDirection() ? -direction : direction);
    if (index < 0) index = n - 1;
    if (index >= n) index = 0;
    return (*_items)[static_cast<std::size_t>(index)].get();
}

// The largest key gets index 0. Unflipped, an item at -150 or beyond gets a million added and so
// goes first; the rest follow from far to near. Distances -380, 0, 380 and 760 give keys 999620,
// 0, 380 and 760, hence indexes 0, 3, 2 and 1. The flipped branch is the same rule with the sign
// of the distance reversed. Distances must stay well below a million for this to hold.
void MainMenuItemSwipePanel::UpdateItemsSiblingIndex() {
    const bool flip = FlipDirection();
    std::vector<std::pair<float, MainMenuItemController*>> keyed;
    keyed.reserve(_items->size());
    for (const auto& item : *_items) {
        const float d = item->GetDistanceToCenter(0.0f);
        float key = 0.0f;
        if (!flip)
            key = d > -150.0f ? d : d + 1'000'000.0f;
        else
            key = d < 150.0f ? -d : 1'000'000.0f - d;
        keyed.emplace_back(key, item.get());
    }
    // Stable, so items with equal keys keep their list order and do not swap places from one
    // update to the next.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].second->SetSiblingIndex(static_cast<int>(i));
}

void MainMenuItemSwipePanel::MoveAll(float dx) {
    for (const auto& item : *_items) item->MoveBy(dx);
    UpdateItemsSiblingIndex();
}

// Moves by differences, not to absolute positions, so phases can follow each other and a killed
// one simply leaves the items where they are. With offset 100 and t at 0.25, 0.6 and 1 the steps
// are 25, 35 and 40. The previous t is shared so that it survives between calls.
Platform::Tween MainMenuItemSwipePanel::MovePhase(float offset, float seconds) {
    auto previous = std::make_shared<float>(0.0f);
    return Platform::Tweens::Value<float>(0.0f, 1.0f, seconds,
                                          [this, offset, previous](float t) {
                                              MoveAll(offset * (t - *previous));
                                              *previous = t;
                                          })
        .SetEase(AppTweens::DefaultEase);
}

Platform::TweenSequence MainMenuItemSwipePanel::FocusOnItem(MainMenuItemController& item) {
    _moveTween.Kill();
    // Read after the running move is killed, so the distance cannot change before the new move
    // starts.
    const float back = item.GetDistanceToCenter(0.0f);
    _moveTween = Platform::Tweens::Sequence();
    // Time grows with distance up to the cap: 50 units take 50 / 250 = 0.2 s, while from 125 units
    // on it stays at 0.5 s.
    _moveTween.Append(MovePhase(back, std::min(MaxSnapSeconds, std::abs(back) / MoveSpeed)));
    return _moveTween;
}

void MainMenuItemSwipePanel::HandleInitializePotentialDrag(Platform::PointerEventData&) { _moveTween.Kill(); }

void MainMenuItemSwipePanel::HandleBeginDrag(Platform::PointerEventData&) {
    ScrollStarted.Invoke();
    _moveTween.Kill();
    // Steps of an earlier drag must not count towards this one's inertia.
    _history.clear();
}

void MainMenuItemSwipePanel::HandleDrag(Platform::PointerEventData& eventData) {
    // The screen delta is the fallback for an event without a press camera; with one, the
    // difference between two world points replaces it.
    Platform::Vector3 difference(eventData.delta.x, eventData.delta.y, 0.0f);
    if (Platform::Camera* camera = eventData.pressCamera.Get()) {
        const Platform::Vector3 now = camera->ScreenToWorldPoint(Platform::Vector3(eventData.position.x, eventData.position.y, 0.0f));
        const Platform::Vector2 before2 = eventData.position - eventData.delta;
        const Platform::Vector3 before = camera->ScreenToWorldPoint(Platform::Vector3(before2.x, before2.y, 0.0f));
        difference = now - before;
    }
    const Platform::Vector3 local = _hierarchy.Value().transform().InverseTransformVector(difference);
    // Negated because the items' offset runs against the pointer.
    const float step = -local.x;
    _lastOffset = step;
    for (const auto& item : *_items) item->MoveBy(step);
    _history.push_back({Platform::Time::time(), step});
    UpdateItemsSiblingIndex();
}

void MainMenuItemSwipePanel::HandleEndDrag(Platform::PointerEventData&) {
    const float now = Platform::Time::time();
    // Only recent steps count. If the pointer rests for longer than half a second before the
    // release, nothing is left and the inertia is 0.
    std::erase_if(_history, [now](const DragHistory& entry) { return now - entry.Time > HistorySeconds; });
    float inertia = 0.0f;
    if (!_history.empty()) {
        float sum = 0.0f;
        for (const DragHistory& entry : _history) sum += entry.Value;
        // Twice the average step: steps of 10, 20 and 30 give 40.
        inertia = 2.0f * sum / static_cast<float>(_history.size());
    }
    MainMenuItemController* target = nullptr;
    float back = 0.0f;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& item : *_items) {
        // Picks the item that will be nearest after the inertia has run out, not the one nearest
        // now; back is what then remains to centre it.
        const float distance = item->GetDistanceToCenter(inertia);
        if (std::abs(distance) < best) {
            best = std::abs(distance);
            target = item.get();
            back = distance;
        }
    }
    if (target == nullptr) return;
    // Inertia and correction in the same direction become one move; otherwise the carousel runs on
    // and then returns. Inertia 40 with back 60 is a single move of 100 in 0.2 s, whereas back -60
    // gives 40 in 0.08 s and then -60 in 0.24 s.
    const bool merged = Sign(inertia) * Sign(back) > 0.0f;
    if (merged) inertia += back;
    _moveTween.Kill();
    _moveTween = Platform::Tweens::Sequence();
    _moveTween.Append(MovePhase(inertia, std::abs(inertia) * 0.5f / MoveSpeed));
    if (!merged) _moveTween.Append(MovePhase(back, std::min(MaxSnapSeconds, std::abs(back) / MoveSpeed)));
}

void MainMenuItemSwipePanel::HandleItemPointerUp(Platform::PointerEventData& eventData, MainMenuItemController& item) {
    // A release that ends a drag is left to HandleEndDrag; focusing here as well would compete
    // with its move.
    if (eventData.dragging) return;
    ScrollStarted.Invoke();
    FocusOnItem(item);
}

void MainMenuItemSwipePanel::HandleButton(int direction) {
    MainMenuItemController* next = GetNextItem(direction);
    // Null means there are no items, and then ScrollStarted is not raised either.
    if (next == nullptr) return;
    ScrollStarted.Invoke();
    FocusOnItem(*next);
}

// Runs once, whether called directly or by the destructor. The tween is killed first because its
// callbacks use the panel, and the items' handlers are removed because the items are shared and
// may outlive it.
void MainMenuItemSwipePanel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _moveTween.Kill();
    for (auto& [item, tokens] : _itemTokens) {
        item->InitializePotentialDrag.Remove(tokens[0]);
        item->BeginDrag.Remove(tokens[1]);
        item->Drag.Remove(tokens[2]);
        item->EndDrag.Remove(tokens[3]);
        item->PointerUp.Remove(tokens[4]);
    }
    _itemTokens.clear();
    _bindings.UnbindAll();
    if (MainMenuItemSwipePanelHierarchy* hierarchy = _hierarchy.Get()) {
        if (Platform::Button* left = hierarchy->SwipeLeftButton.Get()) left->onClick.RemoveListener(_leftToken);
        if (Platform::Button* right = hierarchy->SwipeRightButton.Get()) right->onClick.RemoveListener(_rightToken);
    }
}

}  // namespace Parlorama
