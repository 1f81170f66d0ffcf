/*
 * Keeps a row of indicator buttons in step with the page ring, and turns indicator or arrow
 * presses into slide turns by a signed number of slides.
 */
#include "framework/ui/widgets/ImagePaginators.h"

#include "foundation/engine/EngineUtil.h"

namespace Corvane::Lib::UI::ImageSlider {

void UIPaginator::UpdatePageCounts() {
    if (!isActiveAndEnabled()) return;
    // Rebuilt before the base call, whose redraw selects an indicator and needs the new row.
    Corvane::UI::Detail::RebuildIndicators(
        _paginatorButtons, _paginatorButtonTemplate.Get(), SlideCount(), SlideAnimationDuration, GetIndexDirection() < 0,
        [this](bool selected, float duration) { return CreateIndicator(selected, duration); },
        [this](int index) { OnIndicatorClicked(index); });
    UIPaginatorBase::UpdatePageCounts();
}

float UIPaginator::Redraw() {
    if (!HasSlides()) return 0.0f;
    const float t = UIPaginatorBase::Redraw();
    // The slide that fills more of the view is marked: at 0.4 the left one, from 0.5 on the right
    // one.
    SetSelectedIndicator(t < 0.5f ? LeftImageIndex() : RightImageIndex());
    return t;
}

UIPaginator::ImageSliderIndicator UIPaginator::CreateIndicator(bool isSelected, float animationDuration) {
    auto& button = Kestrel::Engine::EngineUtil::Clone(*_paginatorButtonTemplate, &_paginatorsPanel->transform(), false);
    return ImageSliderIndicator(button, isSelected, animationDuration, PaginatorButtonSelectedColor, PaginatorButtonUnselectedColor);
}

void UIPaginator::SetSelectedIndicator(int indicatorIndex) { Corvane::UI::Detail::SelectIndicator(_paginatorButtons, indicatorIndex); }

void UIPaginator::OnIndicatorClicked(int indicatorIndex) {
    if (!HasSlides()) return;
    // The distance is counted from the left slide without wrapping: from slide 1, indicator 3
    // turns by 2 and indicator 0 by -1.
    TurnByUser(indicatorIndex - LeftImageIndex(), 1.0f);
}

void UIPaginatorWithArrows::Next() {
    if (!HasSlides()) return;
    TurnByUser(GetIndexDirection(), 0.25f);
}

void UIPaginatorWithArrows::Previous() {
    if (!HasSlides()) return;
    TurnByUser(-GetIndexDirection(), 0.25f);
}

}  // namespace Corvane::Lib::UI::ImageSlider
