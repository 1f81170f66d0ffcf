/*
 * Shows a ring of slides with two page objects that slide side by side. The position is one
 * integer offset, R units per slide, from which the left and right slide and the fraction between
 * them are derived. Drags and tweens change it through SetCurrentOffsetLong and then call Redraw,
 * which moves the pages and reports the transition. One tween is kept at a time; when it finishes,
 * StartSlide queues the next automatic turn, and a gesture or a user turn stops it first.
 */
#include "framework/ui/widgets/PageRing.h"

#include <cmath>

#include "foundation/components/extensions/Extensions.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Camera.h"
#include "platform/ui/EventTrigger.h"

namespace Corvane::UI {

using Platform::PointerEventData;
using Platform::RectTransform;
using Platform::Vector3;

namespace {

// a div b and a mod b truncate toward zero, as the ring's arithmetic needs.
constexpr std::int64_t R = PageRing::OffsetRatio;

}  // namespace

void PageRing::SetSlideCount(int count) {
    _slideCount = count;
    UpdatePageCounts();
}

// A negative offset is moved up by one full turn. With 5 slides, a quarter slide before the start
// becomes 4.75 R: left slide 4, fraction 0.75. Large offsets are not reduced here; LeftImageIndex
// takes the remainder instead.
void PageRing::SetCurrentOffsetLong(std::int64_t value) {
    if (value < 0) value += static_cast<std::int64_t>(_slideCount) * R;
    _currentOffsetLong = value;
}

int PageRing::LeftImageIndex() const noexcept {
    if (!HasSlides()) return 0;
    auto index = static_cast<int>((_currentOffsetLong / R) % _slideCount);
    return index < 0 ? index + _slideCount : index;
}

// The slide after the last is 0, so with a single slide both pages show slide 0.
int PageRing::RightImageIndex() const noexcept {
    const int next = LeftImageIndex() + 1;
    return next > _slideCount - 1 ? 0 : next;
}

float PageRing::Fraction() const noexcept {
    return static_cast<float>(static_cast<double>(_currentOffsetLong % R) / static_cast<double>(R));
}

// Returns 1 or -1 as a factor for turns. Without a current language the direction is forward.
int PageRing::GetIndexDirection() const {
    if (!_flipDirectionForRtlLanguages) return 1;
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return language && language->IsRightToLeft ? -1 : 1;
}

void PageRing::OnEnable() {
    // The pages are cloned on the first enabling and reused later. Their rest offset and width are
    // measured here once, and Redraw places both pages from these values.
    if (!_leftTransform || !_rightTransform) {
        using Kestrel::Engine::EngineUtil;
        const Platform::SceneNode& page = *_pageTemplate;
        Platform::Transform* panel = &_pagePanel->transform();
        _leftTransform = &Platform::RequireRectTransform(EngineUtil::Clone(page, panel, false));
        _rightTransform = &Platform::RequireRectTransform(EngineUtil::Clone(page, panel, false));
        _offsetMin = _leftTransform->offsetMin();
        _pageSize = Vector3(_leftTransform->rect().width, 0.0f, 0.0f);
    }
    RaiseCreation(*_leftTransform, *_rightTransform);
    _pageTemplate->SetActive(false);
    // The handlers stay on the panel while this object is disabled. Adding them again on the next
    // enabling would make one click turn twice.
    if (!_triggersAdded) {
        using Corvane::Lib::Extensions::Extensions;
        using Platform::EventTriggerType;
        auto* trigger = &Kestrel::Engine::EngineUtil::GetOrAddComponent<Platform::EventTrigger>(_pagePanel->sceneNode());
        Extensions::AssignEventHandler<PointerEventData>(trigger, EventTriggerType::BeginDrag,
                                                         [this](PointerEventData* data) { OnSlideBeginDrag(data); });
        Extensions::AssignEventHandler<PointerEventData>(trigger, EventTriggerType::Drag,
                                                         [this](PointerEventData* data) { OnDragEvent(data); });
        Extensions::AssignEventHandler<PointerEventData>(trigger, EventTriggerType::EndDrag,
                                                         [this](PointerEventData* data) { OnEndDragEvent(data); });
        Extensions::AssignEventHandler<PointerEventData>(trigger, EventTriggerType::PointerClick,
                                                         [this](PointerEventData* data) { OnSlideClicked(data); });
        _triggersAdded = true;
    }
    UpdatePageCounts();
}

void PageRing::OnDestroy() { StopTween(); }

// Without slides the pages are hidden and the running tween is stopped. Otherwise the pages are
// redrawn and the wait for the next automatic turn starts afresh.
void PageRing::UpdatePageCounts() {
    if (!isActiveAndEnabled()) return;
    ShowPages(HasSlides());
    if (!HasSlides()) {
        StopTween();
        return;
    }
    Redraw();
    StartSlide(true, GetIndexDirection(), 1.0f);
}

float PageRing::Redraw() {
    if (!HasSlides() || !_leftTransform || !_rightTransform) return 0.0f;
    const float t = Fraction();
    const Platform::Vector2 step(_pageSize.x, _pageSize.y);
    // At fraction 0.25 and width 400 the left page sits 100 to the left of its rest place and the
    // right page 300 to the right of it. Both corners get the same offset, so the pages move
    // without changing size.
    const Platform::Vector2 left = _offsetMin - step * t;
    const Platform::Vector2 right = left + step;
    _leftTransform->SetOffsetMin(left);
    _leftTransform->SetOffsetMax(left);
    _rightTransform->SetOffsetMin(right);
    _rightTransform->SetOffsetMax(right);
    RaiseTransition(t, LeftImageIndex(), RightImageIndex());
    return t;
}

void PageRing::StopTween() {
    _currentTween.Kill();
    _currentTween = nullptr;
}

// The tween runs over the progress from 0 to R, not over the offset itself, so the offset is
// computed in integers and ends exactly on the target. From 2 R to 3 R, a progress of R / 4 gives
// 2.25 R. An ease that overshoots carries the offset past the target for a while.
Platform::Tween PageRing::Travel(std::int64_t from, std::int64_t to, float duration) {
    Platform::Tween tween = Platform::Tweens::Value<float>(0.0f, static_cast<float>(R), duration, [this, from, to](float v) {
        SetCurrentOffsetLong(from + (to - from) * static_cast<std::int64_t>(std::trunc(v)) / R);
        Redraw();
    });
    tween.SetEase(Platform::Ease::Linear);
    return tween;
}

void PageRing::StartSlide(bool withDelay, int slideIndexDelta, float timeScale) {
    if (!HasSlides()) return;
    // This ends the automatic chain: with fewer than two slides or a zero delay nothing more is
    // queued. Turns without delay pass.
    if (withDelay && (_slideCount < 2 || SlideShowDelay == 0.0f)) return;
    StopTween();
    const std::int64_t start = _currentOffsetLong;
    std::int64_t end = start + static_cast<std::int64_t>(slideIndexDelta) * R;
    // Cuts the goal to a whole slide, in case the turn starts between two. From 2.3 R, one slide
    // forward gives 3.3 R and so 3 R.
    end -= end % R;
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    if (withDelay && SlideShowDelay > 0.0f) sequence.AppendInterval(SlideShowDelay);
    sequence.Append(Travel(start, end, timeScale * SlideAnimationDuration));
    sequence.AppendCallback([this] { StartSlide(true, GetIndexDirection(), 1.0f); });
    // Unscaled time keeps the slides moving while the game's time scale is zero.
    sequence.SetUnscaled();
    sequence.SetTarget(*this);
    _currentTween = sequence;
}

void PageRing::TurnByUser(int slideIndexDelta, float timeScale) {
    StopTween();
    StartSlide(false, slideIndexDelta, timeScale);
    OnSlideOrButtonClick.Invoke();
}

// Gives the pointer's last step in world space, rebuilding the earlier point from position minus
// delta. Without a press camera it returns false and the callers leave the step out.
bool PageRing::WorldStep(const PointerEventData& eventData, Vector3& before, Vector3& now) {
    const Platform::Camera* camera = eventData.pressCamera.Get();
    if (camera == nullptr) return false;
    now = camera->ScreenToWorldPoint(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    const Platform::Vector2 previous = eventData.position - eventData.delta;
    before = camera->ScreenToWorldPoint(Vector3(previous.x, previous.y, 0.0f));
    return true;
}

void PageRing::OnSlideBeginDrag(PointerEventData* eventData) {
    // Without slides every gesture belongs to the enclosing scroll view.
    _state = HasSlides() ? Gesture::Start : Gesture::Scroll;
    StopTween();
    _deltaChangeBuffer.Reset();
    // The begin is passed on before the direction is known, because a drag that turns out to be
    // vertical continues in the scroll view, which then has its start.
    if (_scrollRect && eventData != nullptr) _scrollRect->OnBeginDrag(*eventData);
}

void PageRing::OnDragEvent(PointerEventData* eventData) {
    if (eventData == nullptr) return;
    if (_state == Gesture::Start) {
        Vector3 before;
        Vector3 now;
        if (!WorldStep(*eventData, before, now)) return;
        // The first measurable step decides for the whole gesture. Equal horizontal and vertical
        // movement goes to the scroll view.
        _state = std::abs(before.x - now.x) > std::abs(before.y - now.y) ? Gesture::Slide : Gesture::Scroll;
    }
    if (_state == Gesture::Slide) {
        OnDragSlide(eventData);
    } else if (_state == Gesture::Scroll && _scrollRect) {
        _scrollRect->OnDrag(*eventData);
    }
}

void PageRing::OnDragSlide(PointerEventData* eventData) {
    if (eventData == nullptr || !HasSlides()) return;
    Vector3 before;
    Vector3 now;
    if (!WorldStep(*eventData, before, now)) return;
    // Positive when the pointer moves left, which brings in the next slide.
    const float dx = before.x - now.x;
    // A page of no width cannot be dragged through.
    if (_pageSize.x > 0.0f) {
        // A world step of 0.5 on a page 400 wide is 0.5 * 200 / 400, a quarter of a slide.
        const double units = std::trunc(static_cast<double>(dx) * 200.0 * static_cast<double>(R) / static_cast<double>(_pageSize.x));
        // Converting a non-finite or huge value to an integer would be undefined, so such a step
        // leaves the offset alone.
        if (std::isfinite(units) && std::abs(units) < 1e15) SetCurrentOffsetLong(_currentOffsetLong + static_cast<std::int64_t>(units));
    }
    _deltaChangeBuffer.Add(dx);
    Redraw();
}

void PageRing::OnEndDragEvent(PointerEventData* eventData) {
    if (_state == Gesture::Slide) {
        OnSlideEndDrag(eventData);
    } else if (_state == Gesture::Scroll && _scrollRect && eventData != nullptr) {
        _scrollRect->OnEndDrag(*eventData);
    }
}

void PageRing::OnSlideEndDrag(PointerEventData* /*eventData*/) {
    if (!HasSlides()) return;
    const float s = _deltaChangeBuffer.GetAverage(30.0f);
    const std::int64_t k = _currentOffsetLong / R;
    const std::int64_t rem = _currentOffsetLong - k * R;
    // The drag's average direction sets how far is enough. At 2.2 R, a leftward drag has passed 15
    // percent and goes on to slide 3, while a rightward one is below 85 percent and falls back to
    // 2.
    const std::int64_t threshold = (s < 0.0f ? 85 : 15) * R / 100;
    const std::int64_t target = rem >= threshold ? (k + 1) * R : k * R;
    StopTween();
    Platform::Tween tween = Travel(_currentOffsetLong, target, SlideAnimationDuration * 0.5f);
    tween.SetEase(Platform::Ease::OutBack).SetUnscaled().SetTarget(*this);
    // The drag stopped the slide show, so it is queued again once the page has settled.
    tween.OnComplete([this] { StartSlide(true, GetIndexDirection(), 1.0f); });
    _currentTween = tween;
    OnSlideOrButtonClick.Invoke();
    _state = Gesture::Nothing;
}

void PageRing::OnSlideClicked(PointerEventData* eventData) {
    // A click reported while the pointer is still dragging must not add a second turn to the
    // drag's own.
    if (eventData == nullptr || eventData->dragging || !HasSlides()) return;
    TurnByUser(GetIndexDirection(), 0.25f);
}

void PageRing::ShowPages(bool shown) {
    if (_leftTransform) _leftTransform->sceneNode().SetActive(shown);
    if (_rightTransform) _rightTransform->sceneNode().SetActive(shown);
}

// ---- PageIndicator

PageIndicator::PageIndicator(Platform::Button& button, bool selected, float animationDuration, Platform::Color selectedColor,
                             Platform::Color unselectedColor)
    : PaginatorButtonSelectedColor(selectedColor),
      PaginatorButtonUnselectedColor(unselectedColor),
      _button(&button),
      _selected(selected),
      _animationDuration(animationDuration) {}

void PageIndicator::SetSelected(bool selected) {
    _selected = selected;
    UpdateButtonState();
}

void PageIndicator::Show() {
    _button->sceneNode().SetActive(true);
    UpdateButtonState();
}

void PageIndicator::Destroy() { Kestrel::Engine::EngineUtil::DestroyWithSceneNode(_button.Get()); }

// The constructor leaves the button untouched; its colours are first applied here, through Show or
// SetSelected. All four button states get the same colour, so hovering or pressing does not hide
// which slide is selected.
void PageIndicator::UpdateButtonState() {
    Platform::ColorBlock colors = _button->colors();
    const Platform::Color target = GetIndicatorTargetColor();
    colors.normalColor = target;
    colors.highlightedColor = target;
    colors.pressedColor = target;
    colors.disabledColor = target;
    colors.fadeDuration = _animationDuration;
    _button->SetColors(colors);
}

Platform::Color PageIndicator::GetIndicatorTargetColor() const noexcept {
    return _selected ? PaginatorButtonSelectedColor : PaginatorButtonUnselectedColor;
}

}  // namespace Corvane::UI
