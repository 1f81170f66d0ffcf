#pragma once
// The image paginator family: the base slides the two pages and runs the slide show, without
// indicators; UIPaginator adds the row of indicator buttons; UIPaginatorWithArrows adds next and
// previous turns for arrow buttons. Same ring and gestures as the slider paginator.

#include <vector>

#include "framework/ui/widgets/PageRing.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"

namespace Corvane::Lib::UI::ImageSlider {

// (left page, right page)
class OnPageTransitionEngineEvent : public Platform::EngineEvent<Platform::RectTransform*, Platform::RectTransform*> {};
// (fraction, left slide, right slide)
class OnTransitionEngineEvent : public Platform::EngineEvent<float, int, int> {};

class UIPaginatorBase : public Corvane::UI::PageRing {
    PLATFORM_CLASS(UIPaginatorBase, "Corvane.Lib.UI.ImageSlider", PLATFORM_BASE(Corvane::UI::PageRing), PLATFORM_ABSTRACT)

public:
    enum class State { Nothing = 0, Start = 1, Slide = 2, Scroll = 3 };

    OnPageTransitionEngineEvent OnCreation;
    OnTransitionEngineEvent OnTransitionEvent;

    State state() const noexcept { return static_cast<State>(GestureState()); }

protected:
    UIPaginatorBase() = default;
    UIPaginatorBase(const UIPaginatorBase&) = default;

    void RaiseCreation(Platform::RectTransform& left, Platform::RectTransform& right) override { OnCreation.Invoke(&left, &right); }
    void RaiseTransition(float fraction, int leftIndex, int rightIndex) override {
        OnTransitionEvent.Invoke(fraction, leftIndex, rightIndex);
    }
};

class UIPaginator : public Platform::ComponentT<UIPaginator, UIPaginatorBase> {
    PLATFORM_CLASS(UIPaginator, "Corvane.Lib.UI.ImageSlider", PLATFORM_BASE(UIPaginatorBase),
                   PLATFORM_FIELD(PaginatorButtonSelectedColor), PLATFORM_FIELD(PaginatorButtonUnselectedColor),
                   PLATFORM_FIELD(_paginatorsPanel, PLATFORM_PRIVATE), PLATFORM_FIELD(_paginatorButtonTemplate, PLATFORM_PRIVATE))

public:
    class ImageSliderIndicator : public Corvane::UI::PageIndicator {
    public:
        using PageIndicator::PageIndicator;
    };

    Platform::Color PaginatorButtonSelectedColor = Platform::Color::white;
    Platform::Color PaginatorButtonUnselectedColor = Platform::Color::gray;

    Platform::RectTransform* PaginatorsPanel() const noexcept { return _paginatorsPanel.Get(); }
    Platform::Button* PaginatorButtonTemplate() const noexcept { return _paginatorButtonTemplate.Get(); }
    const std::vector<ImageSliderIndicator>& Indicators() const noexcept { return _paginatorButtons; }

    void UpdatePageCounts() override;
    float Redraw() override;
    ImageSliderIndicator CreateIndicator(bool isSelected, float animationDuration);
    void SetSelectedIndicator(int indicatorIndex);
    void OnIndicatorClicked(int indicatorIndex);

private:
    Platform::Ref<Platform::RectTransform> _paginatorsPanel;
    Platform::Ref<Platform::Button> _paginatorButtonTemplate;
    std::vector<ImageSliderIndicator> _paginatorButtons;
};

class UIPaginatorWithArrows : public Platform::ComponentT<UIPaginatorWithArrows, UIPaginatorBase> {
    PLATFORM_CLASS(UIPaginatorWithArrows, "Corvane.Lib.UI.ImageSlider", PLATFORM_BASE(UIPaginatorBase), PLATFORM_METHOD(Next),
                   PLATFORM_METHOD(Previous))

public:
    // One slide in the reading direction (backwards while flipped for right-to-left), in a
    // quarter of the animation duration.
    void Next();
    void Previous();
};

}  // namespace Corvane::Lib::UI::ImageSlider
