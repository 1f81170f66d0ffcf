#pragma once
// The 2D loading screen: the progress bar with its percentage, the panel that hosts the onboarding
// pages, and the closing progress, a timed run of the bar from where loading left it to 100 %
// whose end tells the loading state that loading is over. The loading states run their routines on
// this view, so they end with it.

#include <functional>
#include <memory>
#include <string>

#include "foundation/components/ui/ProgressBars.h"
#include "framework/ui/audio/SoundsSet.h"
#include "framework/ui/onboarding/OnBoardingViewController.h"
#include "framework/ui/windows/SceneInformerBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class OnBoardingService;
}

namespace Parlorama {

class SoundsManager;

class LoadingViewInformer : public Platform::ComponentT<LoadingViewInformer, Corvane::Informers::SceneInformerBase> {
    PLATFORM_CLASS(LoadingViewInformer, "Parlorama", PLATFORM_FIELD(_progressBar, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_progressText, PLATFORM_PRIVATE), PLATFORM_FIELD(_onBoardingPanel, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/Views/LoadingView";
    static constexpr std::string_view OnBoardingConfigPath = "Assets/Bundle/Loader/OnBoardingConfig.asset";
    static constexpr float ProgressBeforeClosing = 0.85f;
    static constexpr float ClosingStep = 0.1f;

    LoadingViewInformer() = default;
    LoadingViewInformer(const LoadingViewInformer&) = default;

    // Game time (seconds since start) at which the last onboarding page's own time ends; 0 until
    // that page was shown.
    float WaitOnBoardingTime = 0.0f;
    // Run when the closing progress ends.
    std::function<void()> AutoprogressCompleted;

    // Progress 0 and every routine on the view stopped; a positive duration starts the closing
    // progress. The states call Init(-1).
    void Init(float autoProgressDuration);
    void SetProgress(float progress);
    void SetInitializationCompleted() { _initializationCompleted = true; }
    bool InitializationCompleted() const noexcept { return _initializationCompleted; }
    bool OnBoardingFinished() const;
    void StartAutoProgress(float time);
    void ShowOnBoarding(Corvane::UI::OnBoardingService& onBoardingService);
    // The onboarding's last page is shown and stays for that many seconds.
    void HandleLastPageShown(float autoProgressDuration);

    // The asset at the path from the "Permanent" layer's assets manager.
    Platform::EngineObject* LoadAsset(const Platform::Type& type, const std::string& path);
    void PlaySound(Platform::AudioClip* clip) override;

    void Set(Kestrel::Components::ProgressBarWithAnimatedTexture* bar, Platform::RichTextLabel* text, Platform::Transform* onBoardingPanel) {
        _progressBar = bar;
        _progressText = text;
        _onBoardingPanel = onBoardingPanel;
    }
    Kestrel::Components::ProgressBarWithAnimatedTexture* ProgressBar() const { return _progressBar.Get(); }
    Platform::RichTextLabel* ProgressText() const { return _progressText.Get(); }
    Corvane::UI::OnBoardingViewController* OnBoardingController() const { return _onBoardingViewController.get(); }
    float AutoProgressDuration() const noexcept { return _autoProgressDuration; }

protected:
    void OnDestroy() override;

private:
    Platform::Routine AutoProgress();
    void HandlePageShown(bool showSlider);

    Platform::Ref<Kestrel::Components::ProgressBarWithAnimatedTexture> _progressBar;
    Platform::Ref<Platform::RichTextLabel> _progressText;
    Platform::Ref<Platform::Transform> _onBoardingPanel;
    float _autoProgressDuration = 0.0f;
    bool _initializationCompleted = false;
    std::shared_ptr<Corvane::UI::OnBoardingViewController> _onBoardingViewController;
    SoundsManager* _soundsManager = nullptr;
};

}  // namespace Parlorama
