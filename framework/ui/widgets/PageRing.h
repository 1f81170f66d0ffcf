#pragma once
// The ring-and-gesture core of the page sliders: an endless ring of N slides shown through two
// page instances (left and right) that move sideways and are refilled by listeners of the
// transition event. The position is a signed 64-bit count of 1/10000 slides, so an endless slide
// show and repeated drags never drift; whole-slide targets are exact multiples of the ratio.
//
// Drags more horizontal than vertical move the ring and snap to a slide when released; other
// gestures go to the enclosing scroll view. A tap turns one slide; the slide show pauses, turns
// one slide and chains itself. Every animation runs on unscaled time.
//
// Without slides the pages are hidden and every gesture, redraw and slide show is skipped. The
// pages and trigger entries made at the first enabling serve every later enabling.

#include <cstdint>
#include <vector>

#include "foundation/components/cameras/FloatChangeBuffer.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBehaviour.h"

namespace Corvane::UI {

class PageRing : public Platform::UiBehaviour {
    PLATFORM_CLASS(PageRing, "Corvane.UI", PLATFORM_BASE(Platform::UiBehaviour), PLATFORM_ABSTRACT,
                   PLATFORM_FIELD(_slideCount, PLATFORM_PRIVATE), PLATFORM_FIELD(_pagePanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_pageTemplate, PLATFORM_PRIVATE), PLATFORM_FIELD(_scrollRect, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipDirectionForRtlLanguages, PLATFORM_PRIVATE), PLATFORM_FIELD(SlideShowDelay),
                   PLATFORM_FIELD(SlideAnimationDuration))

public:
    static constexpr std::int64_t OffsetRatio = 10000;
    enum class Gesture { Nothing = 0, Start = 1, Slide = 2, Scroll = 3 };

    // Seconds before each automatic slide; 0 switches the slide show off, below 0 no pause.
    float SlideShowDelay = 0.0f;
    // Seconds of one automatic slide, also of the indicators' colour fade.
    float SlideAnimationDuration = 0.5f;
    // After every user action: a tap, an indicator press or arrow, the end of a horizontal drag.
    Platform::EngineEvent<> OnSlideOrButtonClick;

    int SlideCount() const noexcept { return _slideCount; }
    // Stores N and rebuilds (only while active and enabled).
    void SetSlideCount(int count);
    std::int64_t CurrentOffsetLong() const noexcept { return _currentOffsetLong; }
    // A negative value is moved up by one whole ring, once.
    void SetCurrentOffsetLong(std::int64_t value);
    // Of the slide at the left page; 0 without slides.
    int LeftImageIndex() const noexcept;
    int RightImageIndex() const noexcept;
    // Where the ring stands between the left and the right slide, 0 to 1.
    float Fraction() const noexcept;
    Gesture GestureState() const noexcept { return _state; }
    Platform::RectTransform* LeftPage() const noexcept { return _leftTransform.Get(); }
    Platform::RectTransform* RightPage() const noexcept { return _rightTransform.Get(); }
    const Platform::Tween& CurrentTween() const noexcept { return _currentTween; }

    // -1 while flipping for right-to-left languages and the current one is, else +1.
    int GetIndexDirection() const;
    // Turns the ring by whole slides (truncated toward zero), optionally after the slide show's
    // pause; its end chains the slide show.
    void StartSlide(bool withDelay, int slideIndexDelta, float timeScale);

    // Redraw, then the slide show (only while active and enabled).
    virtual void UpdatePageCounts();
    // Places the pages, raises the transition; gives the fraction.
    virtual float Redraw();

    void OnSlideBeginDrag(Platform::PointerEventData* eventData);
    void OnDragSlide(Platform::PointerEventData* eventData);
    void OnSlideEndDrag(Platform::PointerEventData* eventData);
    void OnSlideClicked(Platform::PointerEventData* eventData);

    void OnEnable() override;
    void OnDestroy() override;

protected:
    PageRing() = default;
    PageRing(const PageRing&) = default;

    virtual void RaiseCreation(Platform::RectTransform& left, Platform::RectTransform& right) = 0;
    virtual void RaiseTransition(float fraction, int leftIndex, int rightIndex) = 0;

    bool HasSlides() const noexcept { return _slideCount > 0; }
    // Kills the running animation.
    void StopTween();
    // The ring part of a user's turn: the animation replaced, the click raised.
    void TurnByUser(int slideIndexDelta, float timeScale);

private:
    void OnDragEvent(Platform::PointerEventData* eventData);
    void OnEndDragEvent(Platform::PointerEventData* eventData);
    // The pointer's step as world points (before, now); false without a camera.
    static bool WorldStep(const Platform::PointerEventData& eventData, Platform::Vector3& before, Platform::Vector3& now);
    // A tween of 0..ratio that moves the ring from `from` to `to`.
    Platform::Tween Travel(std::int64_t from, std::int64_t to, float duration);
    void ShowPages(bool shown);

    int _slideCount = 0;
    Platform::Ref<Platform::RectTransform> _pagePanel;
    Platform::Ref<Platform::SceneNode> _pageTemplate;
    Platform::Ref<Platform::ScrollView> _scrollRect;
    bool _flipDirectionForRtlLanguages = false;

    Lib::Util::FloatChangeBuffer _deltaChangeBuffer{10};
    Platform::Vector2 _offsetMin;
    Platform::Vector3 _pageSize;
    std::int64_t _currentOffsetLong = 0;
    Platform::Tween _currentTween;
    Platform::Ref<Platform::RectTransform> _leftTransform;
    Platform::Ref<Platform::RectTransform> _rightTransform;
    Gesture _state = Gesture::Nothing;
    bool _triggersAdded = false;
};

// The indicator of one slide: its button tinted by the selected or unselected colour (every
// state but the selected one), fading over the animation duration.
class PageIndicator {
public:
    PageIndicator(Platform::Button& button, bool selected, float animationDuration, Platform::Color selectedColor,
                  Platform::Color unselectedColor);

    Platform::Color PaginatorButtonSelectedColor;
    Platform::Color PaginatorButtonUnselectedColor;

    bool Selected() const noexcept { return _selected; }
    void SetSelected(bool selected);
    Platform::Button* Button() const noexcept { return _button.Get(); }
    void Show();
    void Destroy();
    void UpdateButtonState();
    Platform::Color GetIndicatorTargetColor() const noexcept;

private:
    Platform::Ref<Platform::Button> _button;
    bool _selected = false;
    float _animationDuration = 0.0f;
};

}  // namespace Corvane::UI

namespace Corvane::UI::Detail {

// Replaces a row of indicators by one per slide, the first selected; while flipped each new
// button goes first among its siblings, so the row runs right to left. The template is active
// only while it is copied.
template <class TIndicator, class Create, class Clicked>
void RebuildIndicators(std::vector<TIndicator>& indicators, Platform::Button* buttonTemplate, int count, float duration,
                       bool flipped, Create create, Clicked clicked) {
    for (auto& indicator : indicators) indicator.Destroy();
    indicators.clear();
    if (buttonTemplate == nullptr || count <= 0) return;
    buttonTemplate->sceneNode().SetActive(true);
    for (int i = 0; i < count; ++i) {
        TIndicator& indicator = indicators.emplace_back(create(i == 0, duration));
        indicator.Button()->onClick.AddListener([clicked, i] { clicked(i); });
        if (flipped) indicator.Button()->transform().SetAsFirstSibling();
        indicator.Show();
    }
    buttonTemplate->sceneNode().SetActive(false);
}

template <class TIndicator>
void SelectIndicator(std::vector<TIndicator>& indicators, int index) {
    for (std::size_t i = 0; i < indicators.size(); ++i) indicators[i].SetSelected(static_cast<int>(i) == index);
}

}  // namespace Corvane::UI::Detail
