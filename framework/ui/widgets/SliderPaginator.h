#pragma once
// The page slider with a row of indicator buttons, and the container that fills its pages with
// slides made of a title text. Both are placed and wired in scenes: the container's
// OnPageCreation listens to the slider's OnCreation and its OnTransition to OnTransitionEvent.

#include <functional>
#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/widgets/PageRing.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"

namespace Corvane::Playforge::UI::Slider {

// (left page, right page)
class OnPageTransitionEngineEvent : public Platform::EngineEvent<Platform::RectTransform*, Platform::RectTransform*> {};
// (fraction, left slide, right slide)
class OnTransitionEngineEvent : public Platform::EngineEvent<float, int, int> {};

class SliderPaginator : public Platform::ComponentT<SliderPaginator, Corvane::UI::PageRing> {
    PLATFORM_CLASS(SliderPaginator, "Corvane.Playforge.UI.Slider", PLATFORM_BASE(Corvane::UI::PageRing),
                   PLATFORM_FIELD(PaginatorButtonSelectedColor), PLATFORM_FIELD(PaginatorButtonUnselectedColor),
                   PLATFORM_FIELD(_paginatorsPanel, PLATFORM_PRIVATE), PLATFORM_FIELD(_paginatorButtonTemplate, PLATFORM_PRIVATE))

public:
    enum class State { Nothing = 0, Start = 1, Slide = 2, Scroll = 3 };
    class ImageSliderIndicator : public Corvane::UI::PageIndicator {
    public:
        using PageIndicator::PageIndicator;
    };

    Platform::Color PaginatorButtonSelectedColor = Platform::Color::white;
    Platform::Color PaginatorButtonUnselectedColor = Platform::Color::gray;
    OnPageTransitionEngineEvent OnCreation;
    OnTransitionEngineEvent OnTransitionEvent;

    State state() const noexcept { return static_cast<State>(GestureState()); }
    Platform::RectTransform* PaginatorsPanel() const noexcept { return _paginatorsPanel.Get(); }
    Platform::Button* PaginatorButtonTemplate() const noexcept { return _paginatorButtonTemplate.Get(); }
    const std::vector<ImageSliderIndicator>& Indicators() const noexcept { return _paginatorButtons; }

    // The indicators rebuilt, then the ring's redraw and slide show.
    void UpdatePageCounts() override;
    float Redraw() override;
    ImageSliderIndicator CreateIndicator(bool isSelected, float animationDuration);
    void SetSelectedIndicator(int indicatorIndex);
    // Turns straight to that slide (not flipped for right-to-left languages).
    void OnIndicatorClicked(int indicatorIndex);

protected:
    void RaiseCreation(Platform::RectTransform& left, Platform::RectTransform& right) override { OnCreation.Invoke(&left, &right); }
    void RaiseTransition(float fraction, int leftIndex, int rightIndex) override {
        OnTransitionEvent.Invoke(fraction, leftIndex, rightIndex);
    }

private:
    Platform::Ref<Platform::RectTransform> _paginatorsPanel;
    Platform::Ref<Platform::Button> _paginatorButtonTemplate;
    std::vector<ImageSliderIndicator> _paginatorButtons;
};

// On the page template: the slide's title.
class SlideHierarchy : public Platform::ComponentT<SlideHierarchy> {
    PLATFORM_CLASS(SlideHierarchy, "Corvane.Playforge.UI.Slider", PLATFORM_FIELD(_title, PLATFORM_PRIVATE))

public:
    struct SlideItem {
        PLATFORM_STRUCT(SlideItem, "Corvane.Playforge.UI.Slider", PLATFORM_FIELD(TitleKey))
        std::string TitleKey;
    };

    Kestrel::Engine::Localization::LocalizedRichTextLabel* Title() const noexcept { return _title.Get(); }
    void SetTitle(Kestrel::Engine::Localization::LocalizedRichTextLabel* title) { _title = title; }
    void OnTransition(const SlideItem& item);

private:
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _title;
};

class SlideContainer : public Platform::ComponentT<SlideContainer> {
    PLATFORM_CLASS(SlideContainer, "Corvane.Playforge.UI.Slider", PLATFORM_FIELD(_paginator, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_items, PLATFORM_PRIVATE))

public:
    void SetPaginator(SliderPaginator* paginator) { _paginator = paginator; }
    void SetItems(std::vector<SlideHierarchy::SlideItem> items) { _items = std::move(items); }
    // The slider's slide count becomes the number of items; the app id is not used here.
    void Init(const std::string& appId, std::function<void()> onSlideClicked);
    void OnPageCreation(Platform::RectTransform* left, Platform::RectTransform* right);
    // ArgumentOutOfRangeException for an index outside the items.
    void OnTransition(float transition, int leftIndex, int rightIndex);

private:
    Platform::Ref<SliderPaginator> _paginator;
    std::vector<SlideHierarchy::SlideItem> _items;
    std::function<void()> _onSlideClicked;
    Platform::Ref<SlideHierarchy> _leftSlide;
    Platform::Ref<SlideHierarchy> _rightSlide;
};

}  // namespace Corvane::Playforge::UI::Slider
