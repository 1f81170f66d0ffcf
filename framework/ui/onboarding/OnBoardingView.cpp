/*
 * Drives the widgets of the onboarding view and the timing and fading shared by its pages. Show
 * keeps the parameters, stamps the start time, picks the message text and starts the fades; Hide
 * turns that stamp into whole seconds and fades the same groups out. Each fade is a tween targeted
 * at its canvas group, so starting one first ends whatever still runs on that group.
 */
#include "framework/ui/onboarding/OnBoardingView.h"

#include <cmath>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

using Kestrel::Engine::Localization::Localizator;

// ---- Counters.

void OnBoardingPageCounterBase::SetVisible(bool visible) { sceneNode().SetActive(visible); }

void OnBoardingPageCounter::SetValue(int currentPageNumber, int totalPageCount) {
    if (Platform::RichTextLabel* label = OnBoardingPagesCounterText.Get())
        label->SetTextValue("<color=#ffffff>" + std::to_string(currentPageNumber) + "</color>/" + std::to_string(totalPageCount));
}

void OnBoardingPageCounterWithPoints::SetValue(int currentPageNumber, int totalPageCount) {
    // The points are built on the first call and then kept, so a later call only moves the mark.
    // With a total of 3 the blueprint becomes the first point and the loop adds two copies under
    // this transform.
    if (_points.empty()) {
        OnBoardingPageCounterWithPointsItemHierarchy* blueprint = _blueprint.Get();
        if (blueprint == nullptr) return;
        _points.emplace_back(blueprint);
        for (int i = 1; i < totalPageCount; ++i) {
            auto& point = Platform::EngineObject::Instantiate(*blueprint, &transform());
            if (Platform::SceneNode* marker = point.Selected.Get()) marker->SetActive(false);
            _points.emplace_back(&point);
        }
    }
    // Page numbers start at 1 and indexes at 0: for page 2, index 1 gives 1 + 1 == 2 and is lit,
    // while the others are switched off.
    for (std::size_t i = 0; i < _points.size(); ++i)
        if (OnBoardingPageCounterWithPointsItemHierarchy* point = _points[i].Get())
            if (Platform::SceneNode* marker = point->Selected.Get()) marker->SetActive(static_cast<int>(i) + 1 == currentPageNumber);
}

// ---- Progress bar.

void ProgressBarController::SetVisible(bool visible) {
    if (ProgressBarHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(visible);
}

void ProgressBarController::SetProgress(float progress) {
    ProgressBarHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    // Expects a fraction, not a percentage: 0.42 fills the bar to 0.42 and reads as 42%.
    if (auto* slider = hierarchy->Slider.Get()) slider->FillAmount = progress;
    if (Platform::RichTextLabel* text = hierarchy->ProgressText.Get())
        text->SetTextValue(Platform::Format(Platform::Culture::Invariant(), "{0} {1:F0}%", Localizator::GetString("Loading"), progress * 100.0f));
}

// ---- Page base.

void OnboardingPageInformerBase::FadeIn(Platform::CanvasGroup& group, float seconds) {
    // Alpha drops to zero before the node is switched on, so the group does not flash at its old
    // opacity.
    group.SetAlpha(0.0f);
    group.sceneNode().SetActive(true);
    // Ends a fade-out still running, which would otherwise pull alpha down and switch the node off
    // at its end.
    Platform::Tweens::Kill(group);
    // The tween can outlive the group, so the callbacks hold a reference and check it on each
    // step.
    const Platform::Ref<Platform::CanvasGroup> ref(&group);
    Platform::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                [ref](float alpha) {
                                    if (Platform::CanvasGroup* g = ref.Get()) g->SetAlpha(alpha);
                                },
                                1.0f, seconds)
        .SetTarget(group);
}

void OnboardingPageInformerBase::FadeOut(Platform::CanvasGroup& group, float seconds) {
    // Alpha is not reset here: a fade-in stopped at 0.4 goes from 0.4 down to 0 without a jump.
    Platform::Tweens::Kill(group);
    const Platform::Ref<Platform::CanvasGroup> ref(&group);
    Platform::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                [ref](float alpha) {
                                    if (Platform::CanvasGroup* g = ref.Get()) g->SetAlpha(alpha);
                                },
                                0.0f, seconds)
        .SetTarget(group)
        .OnComplete([ref] {
            if (Platform::CanvasGroup* g = ref.Get()) g->sceneNode().SetActive(false);
        });
}

void OnboardingPageInformerBase::Show(OnboardingPageShowParams showParams) {
    _showParams = std::move(showParams);
    _startPageTime = Platform::Time::realtimeSinceStartup();
    if (auto* label = _messageText.Get()) {
        const auto& name = _showParams.ChildName;
        // A missing name, an empty one and one made only of whitespace all select the unnamed
        // text.
        const bool unnamed = !name || name->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
        if (unnamed) {
            label->SetKey(_unnamedTid);
        } else {
            label->SetKey(_namedTid);
            label->SetParameter("childname", *name);
        }
    }
    for (const auto& group : _additionalCanvasGroups)
        if (Platform::CanvasGroup* g = group.Get()) FadeIn(*g, FadeSeconds);
    if (Platform::CanvasGroup* page = _pageCanvasGroup.Get()) FadeIn(*page, FadeSeconds);
}

void OnboardingPageInformerBase::Hide() {
    // The cast drops the fraction, so 7.9 seconds count as 7.
    _timeToComplete = static_cast<int>(Platform::Time::realtimeSinceStartup() - _startPageTime);
    for (const auto& group : _additionalCanvasGroups)
        if (Platform::CanvasGroup* g = group.Get()) FadeOut(*g, FadeSeconds);
    if (Platform::CanvasGroup* page = _pageCanvasGroup.Get()) FadeOut(*page, FadeSeconds);
}

}  // namespace Corvane::UI
