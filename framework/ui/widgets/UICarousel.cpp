/*
 * Keeps a row of items on one moving strip and brings a chosen item to the centre, which is where
 * strip x plus item x is zero. A move has two halves: MoveToItemBegin stops any glide and drops
 * the old mark, and MoveToItemFinish marks the new item and snaps the strip. A jump runs them back
 * to back, while a glide puts SmoothDamp steps between them. Moving, run on glide steps, jumps and
 * drags, shifts items by whole loops, so positions can change under a running glide. A drag clears
 * the active item, and its end picks a new goal.
 */
#include "framework/ui/widgets/UICarousel.h"

#include <cmath>
#include <string>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

// ---- item ----------------------------------------------------------------------------------

void UICarouselItemBase::Initialization(int index, ClickAction onItemClickedAction) {
    _index = index;
    sceneNode().SetName("Item#" + std::to_string(index));
    _rectTransform = &Platform::RequireRectTransform(sceneNode());
    _onItemClickedAction = std::move(onItemClickedAction);
    SwitchActiveState(false);
}

// The cached rectangle serves while it resolves; before Initialization, or once it is lost, the
// node is asked again.
Platform::RectTransform& UICarouselItemBase::RectTransform() const {
    if (Platform::RectTransform* rect = _rectTransform.Get()) return *rect;
    return Platform::RequireRectTransform(sceneNode());
}

void UICarouselItemBase::OnItemClicked() {
    if (_onItemClickedAction) _onItemClickedAction(*this);
}

// Switches the node that carries the mark, so the mark needs a node of its own: on the item's node
// it would switch off the whole item.
void UICarouselItemBase::SwitchActiveState(bool active) {
    if (Platform::Component* mark = _active.Get()) mark->sceneNode().SetActive(active);
}

// ---- carousel ------------------------------------------------------------------------------

void UICarousel::Start() { _maxDelta = _elementWidth * 0.5f; }

// Puts the item at the end of the row and widens the loop by one pitch. _positionStep stays
// positive in both reading directions; only the placing takes the sign. With the default pitch of
// 1900, four items give _size 5700, _center 2850 and a loop of 7600.
void UICarousel::AddItem(UICarouselItemBase& item) {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    _buttonsDirection = language && language->IsRightToLeft ? -1.0f : 1.0f;
    // The click action is kept by the item and may outlive the carousel, so it holds a Ref and
    // looks it up on each click.
    Platform::Ref<UICarousel> self(this);
    item.Initialization(_elementsCount, [self](UICarouselItemBase& clicked) {
        if (UICarousel* carousel = self.Get()) carousel->MoveToItem(&clicked);
    });
    item.RectTransform().SetAnchoredPosition(_positionStep * _buttonsDirection);
    _elements.emplace_back(&item);
    // Both are taken before the step grows, so they measure from the first item to this one, not
    // the full loop.
    _center = _positionStep.x * 0.5f;
    _size = _positionStep.x;
    _positionStep += Platform::Vector2(Pitch(), 0.0f);
    ++_elementsCount;
}

// During a glide the active item is already the goal, so two quick MoveNext calls advance two
// items.
int UICarousel::CurrentIndex() const {
    if (const UICarouselItemBase* active = _activeButton.Get()) return active->Index();
    const UICarouselItemBase* central = FindCentralVideoButton();
    return central == nullptr ? -1 : central->Index();
}

UICarouselItemBase* UICarousel::FindCentralVideoButton() const {
    const Platform::RectTransform* strip = _content.Get();
    const float stripX = strip == nullptr ? 0.0f : strip->anchoredPosition().x;
    UICarouselItemBase* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& element : _elements) {
        UICarouselItemBase* item = element.Get();
        if (item == nullptr) continue;
        const float distance = std::fabs(item->RectTransform().anchoredPosition().x + stripX);
        if (best == nullptr || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

void UICarousel::StopGlide() {
    _gliding = false;
    if (_glide) StopRoutine(_glide);
    _glide = {};
}

void UICarousel::MoveToItemBegin(UICarouselItemBase* item) {
    StopGlide();
    if (UICarouselItemBase* active = _activeButton.Get()) active->SwitchActiveState(false);
    _activeButton = item;
}

void UICarousel::MoveToItem(UICarouselItemBase* item) {
    if (item == nullptr || _elementsCount == 0) return;
    MoveToItemBegin(item);
    _targetButton = item;
    _currentVelocity = Platform::Vector2::zero;
    // Set before the routine starts: its first step can run inside StartRoutine and clear the flag
    // again, and setting it afterwards would leave a finished glide looking active.
    _gliding = true;
    Platform::RoutineHandle glide = StartRoutine(Glide(Platform::Ref<UICarousel>(this)));
    if (_gliding) _glide = glide;  // not when the first step already arrived
}

void UICarousel::MoveToItem(int index) {
    if (index < 0 || index >= static_cast<int>(_elements.size()))
        throw Platform::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.",
                                                    "index");
    MoveToItem(_elements[static_cast<std::size_t>(index)].Get());
}

void UICarousel::MoveToItemImmediate(UICarouselItemBase* item) {
    MoveToItemBegin(item);
    MoveToItemFinish(true);
}

// Static and given a Ref, so the coroutine looks the carousel up after every yield and ends once
// it is gone.
Platform::Routine UICarousel::Glide(Platform::Ref<UICarousel> self) {
    while (true) {
        UICarousel* carousel = self.Get();
        if (carousel == nullptr || carousel->GlideStep()) co_return;
        co_yield nullptr;
    }
}

bool UICarousel::GlideStep() {
    UICarouselItemBase* target = _targetButton.Get();
    Platform::RectTransform* strip = _content.Get();
    if (target == nullptr || strip == nullptr) {
        _gliding = false;
        return true;
    }
    // Read afresh at each step, because Moving may have shifted the target by a loop since the
    // last one. _delta is compared with a squared distance.
    const Platform::Vector2 goal = target->RectTransform().anchoredPosition();
    const Platform::Vector2 d = strip->anchoredPosition() + goal;
    if (d.sqrMagnitude() <= _delta) {
        _gliding = false;
        // The handle is dropped, not stopped, since this code runs inside that very routine.
        _glide = {};
        MoveToItemFinish(false);
        return true;
    }
    strip->SetAnchoredPosition(
        Platform::Vector2::SmoothDamp(strip->anchoredPosition(), -goal, _currentVelocity, _smoothTime, _maxSpeed, Platform::Time::deltaTime()));
    Moving(false);
    return false;
}

// Without an active item the strip stays where it is, so MoveToItemImmediate(nullptr) only
// deselects.
void UICarousel::MoveToItemFinish(bool moving) {
    UICarouselItemBase* active = _activeButton.Get();
    if (active == nullptr) return;
    active->SwitchActiveState(true);
    Strip().SetAnchoredPosition(Platform::Vector2(-active->RectTransform().anchoredPosition().x, 0.0f));
    if (moving) Moving(false);
}

void UICarousel::Moving(bool drag) {
    if (_elementsCount == 0 || _elementsCount < _minElementsCount) return;
    Platform::RectTransform& strip = Strip();
    const float loop = _positionStep.x;
    float x = strip.anchoredPosition().x;
    // The strip wraps only outside a drag, as a jump of a whole loop would spoil the start-to-end
    // distance OnEndDrag measures. With four default items, x = 1900 becomes -5700; item 3 at
    // -1900 is then shifted to 5700 below and stays centred.
    if (!drag) {
        if (x > _maxDelta) {
            x -= loop;
            strip.SetAnchoredPosition(Platform::Vector2(x, 0.0f));
        } else if (x + _size < -_maxDelta) {
            x += loop;
            strip.SetAnchoredPosition(Platform::Vector2(x, 0.0f));
        }
    }
    for (const auto& element : _elements) {
        UICarouselItemBase* item = element.Get();
        if (item == nullptr) continue;
        Platform::RectTransform& rect = item->RectTransform();
        float b = x + rect.anchoredPosition().x;
        if (b > _center) {
            rect.SetAnchoredPosition(rect.anchoredPosition() - _positionStep);
            b -= loop;
        } else if (b < -_center) {
            rect.SetAnchoredPosition(rect.anchoredPosition() + _positionStep);
            b += loop;
        }
        // The scale falls linearly from 1.1 at the centre to 1 at one item width: 900 of 1800
        // gives t = 0.5 and 1.05.
        const float t = std::fmin(1.0f, std::fabs(b) / _elementWidth);
        const float scale = CentralScale + (1.0f - CentralScale) * t;
        const Platform::Vector3 current = rect.localScale();
        rect.SetLocalScale(Platform::Vector3(scale, scale, current.z));
    }
}

void UICarousel::MoveNext() { MoveNext(CurrentIndex()); }

void UICarousel::MovePrevious() { MovePrevious(CurrentIndex()); }

void UICarousel::MoveNext(int currentIndex) {
    if (_elementsCount == 0) return;
    MoveToItem((currentIndex + 1) % _elementsCount);
}

void UICarousel::MovePrevious(int currentIndex) {
    if (_elementsCount == 0) return;
    MoveToItem(currentIndex == 0 ? _elementsCount - 1 : currentIndex - 1);
}

void UICarousel::UpdateButtons() {
    if (_elementsCount == 0) return;
    for (const auto& element : _elements)
        if (UICarouselItemBase* item = element.Get()) item->UpdateItem();
    MoveToItemBegin(_elements.front().Get());
    MoveToItemFinish(true);
}

void UICarousel::OnBeginDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0) return;
    _dragPositionX = Strip().anchoredPosition().x;
    // Must come before MoveToItemBegin(nullptr), which clears the active item this index is
    // normally taken from.
    _dragIndex = CurrentIndex();
    MoveToItemBegin(nullptr);
}

void UICarousel::OnDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0) return;
    Moving(true);
}

// The distance is start minus end, so it is positive when the strip went left. Below one pitch the
// drag is a single step from the item it began at: -400 goes to the previous item in a
// left-to-right language, and zero counts as positive. From one pitch on, the nearest item wins.
void UICarousel::OnEndDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0) return;
    _dragPositionX -= Strip().anchoredPosition().x;
    const float distance = _dragPositionX;
    if (std::fabs(distance) < Pitch()) {
        const float sign = distance < 0.0f ? -1.0f : 1.0f;
        const int goal = _buttonsDirection * sign < 0.0f ? (_dragIndex - 1 < 0 ? _elementsCount - 1 : _dragIndex - 1)
                                                         : (_dragIndex + 1) % _elementsCount;
        MoveToItem(goal);
    } else {
        MoveToItem(FindCentralVideoButton());
    }
}

}  // namespace Corvane::UI
