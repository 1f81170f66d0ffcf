#pragma once
// Runs the onboarding pages inside a panel its owner provides (the loading view, while loading
// goes on behind): loads the view template, selects the pages the onboarding service lists,
// shows one at a time with the continue button, counter and progress bar, plays the welcome
// sound, reports each page's stage, stores the onboarding type once the second page shows and
// passes the onboarding when the last page is left.
//
//   auto onBoarding = std::make_shared<OnBoardingViewController>();
//   onBoarding->Init(args);
//   onBoarding->LastPageShown.Add([](float duration) { ... });
//   onBoarding->Show();

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/engine/sound/AudioInfo.h"
#include "framework/ui/onboarding/OnBoardingView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Corvane::UI {

class OnBoardingService;

class OnBoardingViewController : public virtual Platform::IDisposable {
public:
    using Page = OnboardingPageInformerBase;

    OnBoardingViewController() = default;
    OnBoardingViewController(const OnBoardingViewController&) = delete;
    OnBoardingViewController& operator=(const OnBoardingViewController&) = delete;
    ~OnBoardingViewController() override;

    // The last selected page was shown; its PageDuration.
    Platform::Event<float> LastPageShown;
    // A page was shown; true for a Progress page.
    Platform::Event<bool> PageShown;
    // The first page shows and is no "Welcome" page, or the first page is hidden.
    Platform::Event<> OnHideAdditionalCanvas;
    Platform::Event<> LastPageHidden;

    // What the pages collected.
    OnBoardingCollectedData CollectedData;

    // Creates the view (hidden) under the owner's panel; the per-frame check runs on the
    // "Permanent" layer's engine-event proxy.
    void Init(OnBoardingViewInitArgs initArgs);
    // Shows the view and its first page; reports the first stage and plays the welcome sound.
    void Show();
    // A current page that is the last one and allows continuing.
    bool IsCompleted();
    // None before Show and once the last page was left.
    Page* CurrentPage() const;
    int CurrentPageIndex() const noexcept { return _currentOnBoardingPageIndex; }
    const std::vector<Platform::Ref<Page>>& SelectedPages() const noexcept { return _selectedPages; }
    void SetProgress(float progress);
    // From the continue button, a page or the per-frame check: moves to the next page unless
    // the current one refuses.
    void HandleContinue();
    // Stops the per-frame check, hides the current page, destroys the view and sends the
    // stage reports still waiting. Once.
    void Dispose() override;

    OnBoardingViewHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    Platform::SceneNode* View() const { return _view.Get(); }
    const Kestrel::Sound::AudioInfo& WelcomeSound() const noexcept { return _onBoardingSound; }

private:
    void FillSelectedPages();
    void SetPageVisible(int index, bool visible);
    void CheckOnBoardPageStatus(bool playSound);
    void HandleUpdated();
    void TryToSendAnalytic();
    void SendStartAnalytic();
    void PlayOnBoardingSoundIfRequired();
    // The "Permanent" layer's, looked up on each use.
    static OnBoardingService* Service();
    int LastIndex() const { return static_cast<int>(_selectedPages.size()) - 1; }

    OnBoardingViewInitArgs _initArgs;
    Platform::Ref<Platform::SceneNode> _view;
    Platform::Ref<OnBoardingViewHierarchy> _hierarchy;
    std::vector<Platform::Ref<Page>> _selectedPages;
    // Page analytics name to seconds spent, in the order first met; a later page of the same
    // name replaces the seconds.
    std::vector<std::pair<std::string, int>> _collectedAnalyticData;
    Kestrel::Sound::AudioInfo _onBoardingSound;
    int _currentOnBoardingPageIndex = -1;
    // Compared only, never followed: the layer may have dropped it; looked up again to unsubscribe.
    const Services::EngineEventProxy* _engineEventProxy = nullptr;
    std::optional<Platform::EventToken> _updatedToken;
    std::optional<Platform::EventToken> _continueClickToken;
    std::unique_ptr<ProgressBarController> _progressBarController;
    bool _disposed = false;
};

}  // namespace Corvane::UI
