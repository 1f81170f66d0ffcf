/*
 * Keeps a row of indicator buttons in step with the ring and writes the slide titles onto its two
 * pages. A page count update rebuilds the row and then lets the ring redraw; the redraw raises the
 * transition, on which the container fills both pages. The container takes its slides from the
 * created pages, so the creation event has to reach it before the first transition.
 */
#include "framework/ui/widgets/SliderPaginator.h"

#include "foundation/engine/EngineUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::UI::Slider {

void SliderPaginator::UpdatePageCounts() {
    if (!isActiveAndEnabled()) return;
    // The row is rebuilt before the base call, because the redraw started there selects an
    // indicator in it.
    Corvane::UI::Detail::RebuildIndicators(
        _paginatorButtons, _paginatorButtonTemplate.Get(), SlideCount(), SlideAnimationDuration, GetIndexDirection() < 0,
        [this](bool selected, float duration) { return CreateIndicator(selected, duration); },
        [this](int index) { OnIndicatorClicked(index); });
    PageRing::UpdatePageCounts();
}

float SliderPaginator::Redraw() {
    if (!HasSlides()) return 0.0f;
    const float t = PageRing::Redraw();
    // The nearer slide is selected: the left one at a fraction of 0.4, the right one from 0.5 on.
    SetSelectedIndicator(t < 0.5f ? LeftImageIndex() : RightImageIndex());
    return t;
}

SliderPaginator::ImageSliderIndicator SliderPaginator::CreateIndicator(bool isSelected, float animationDuration) {
    auto& button = Kestrel::Engine::EngineUtil::Clone(*_paginatorButtonTemplate, &_paginatorsPanel->transform(), false);
    return ImageSliderIndicator(button, isSelected, animationDuration, PaginatorButtonSelectedColor, PaginatorButtonUnselectedColor);
}

void SliderPaginator::SetSelectedIndicator(int indicatorIndex) { Corvane::UI::Detail::SelectIndicator(_paginatorButtons, indicatorIndex); }

void SliderPaginator::OnIndicatorClicked(int indicatorIndex) {
    if (!HasSlides()) return;
    // The distance is counted from the left slide and does not wrap: from slide 3 a press on 0
    // gives -3, even in a ring of 4.
    TurnByUser(indicatorIndex - LeftImageIndex(), 1.0f);
}

void SlideHierarchy::OnTransition(const SlideItem& item) { _title->SetKey(item.TitleKey); }

void SlideContainer::Init(const std::string& /*appId*/, std::function<void()> onSlideClicked) {
    _onSlideClicked = std::move(onSlideClicked);
    // A new count can redraw at once and so read the items, which is why SetItems goes before
    // Init.
    _paginator->SetSlideCount(static_cast<int>(_items.size()));
}

void SlideContainer::OnPageCreation(Platform::RectTransform* left, Platform::RectTransform* right) {
    _leftSlide = left != nullptr ? left->GetComponent<SlideHierarchy>() : nullptr;
    _rightSlide = right != nullptr ? right->GetComponent<SlideHierarchy>() : nullptr;
}

void SlideContainer::OnTransition(float /*transition*/, int leftIndex, int rightIndex) {
    if (_items.empty()) return;
    // The indices follow the slider's count, which SetItems alone does not change, so they are
    // checked against the items.
    const auto item = [this](int index) -> const SlideHierarchy::SlideItem& {
        if (index < 0 || index >= static_cast<int>(_items.size()))
            throw Platform::ArgumentOutOfRangeException("SlideContainer: slide " + std::to_string(index) + " of " +
                                                        std::to_string(_items.size()));
        return _items[static_cast<std::size_t>(index)];
    };
    _leftSlide->OnTransition(item(leftIndex));
    _rightSlide->OnTransition(item(rightIndex));
}

}  // namespace Corvane::Playforge::UI::Slider
