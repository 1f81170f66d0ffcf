/*
 * Runs a loading view: a progress bar with its text and, on request, the onboarding pages.
 * Progress is set by callers or filled over time by the AutoProgress routine, which ends by
 * calling AutoprogressCompleted. ShowOnBoarding gives the onboarding controller callbacks that
 * lead back into the view for assets, sounds and page changes, and the last page can start the
 * automatic fill. Those callbacks hold the view weakly, because the engine may destroy it while
 * the shared controller is still referenced elsewhere.
 */
#include "app/shell/loading/LoadingViewInformer.h"

#include <algorithm>

#include "app/conversation/sound/SoundsManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// The onboarding holds its loader as a shared object; the view is engine-owned, so this one asks
// the view while it lives.
class ViewAssetLoader final : public Corvane::UI::IAssetLoader {
public:
    explicit ViewAssetLoader(LoadingViewInformer& view) : _view(&view) {}
    Platform::EngineObject* LoadAsset(const Platform::Type& type, const std::string& path) override {
        LoadingViewInformer* view = _view.Get();
        // Once the view is destroyed, a request gets null, the same answer as for an asset that
        // was not found.
        return view != nullptr ? view->LoadAsset(type, path) : nullptr;
    }

private:
    Platform::Ref<LoadingViewInformer> _view;
};

}  // namespace

void LoadingViewInformer::Init(float autoProgressDuration) {
    _soundsManager = &ServiceContainer::PermanentServices().GetService<SoundsManager>();
    SetProgress(0.0f);
    // Ends a fill left from an earlier use, which would otherwise keep writing over the fresh
    // zero. A duration of zero or less starts no new one and leaves progress to SetProgress.
    StopAllRoutines();
    if (autoProgressDuration > 0.0f) {
        _autoProgressDuration = autoProgressDuration;
        StartRoutine(AutoProgress());
    }
}

void LoadingViewInformer::SetProgress(float progress) {
    if (auto* bar = _progressBar.Get()) bar->FillAmount = progress;
    // Takes a fraction and shows a whole percentage: 0.256 becomes " 26%". The invariant culture
    // keeps the text the same in every locale.
    if (auto* text = _progressText.Get()) text->SetTextValue(Platform::Format(Platform::Culture::Invariant(), " {0:F0}%", progress * 100.0f));
}

// False while the pages are still running and also when onboarding was never shown.
bool LoadingViewInformer::OnBoardingFinished() const { return _onBoardingViewController && _onBoardingViewController->IsCompleted(); }

void LoadingViewInformer::StartAutoProgress(float time) {
    _autoProgressDuration = time;
    StartRoutine(AutoProgress());
}

void LoadingViewInformer::ShowOnBoarding(Corvane::UI::OnBoardingService& onBoardingService) {
    Corvane::UI::OnBoardingViewInitArgs args;
    args.AssetLoader = std::make_shared<ViewAssetLoader>(*this);
    args.OnBoardingConfig =
        dynamic_cast<Corvane::UI::OnBoardingConfig*>(LoadAsset(Platform::TypeOf<Corvane::UI::OnBoardingConfig>(), std::string(OnBoardingConfigPath)));
    args.OnBoardingViewPanel = _onBoardingPanel;
    args.PageIds = onBoardingService.Pages();
    args.PlaySound = [view = Platform::Ref<LoadingViewInformer>(this)](Platform::AudioClip* clip) {
        if (view) view->PlaySound(clip);
    };
    args.WelcomeSoundName = onBoardingService.WelcomeSoundName();
    args.NeedPlayWelcomeSound = onBoardingService.PlayWelcomeSound();
    args.UsePortrait = onBoardingService.UsePortrait();
    args.SetBackgroundSoundVolume = [](float volume) {
        ServiceContainer::PermanentServices().GetService<Corvane::UI::AudioService>().SetMusicVolume(volume);
    };
    if (!args.OnBoardingConfig) Platform::Debug::LogError("[LoadingView] No onboarding configuration at " + std::string(OnBoardingConfigPath));

    _onBoardingViewController = std::make_shared<Corvane::UI::OnBoardingViewController>();
    _onBoardingViewController->Init(std::move(args));
    // Both subscriptions are made before Show, so that an event raised while the first page opens
    // is not missed.
    const Platform::Ref<LoadingViewInformer> view(this);
    _onBoardingViewController->LastPageShown.Add([view](float duration) {
        if (view) view->HandleLastPageShown(duration);
    });
    _onBoardingViewController->PageShown.Add([view](bool showSlider) {
        if (view) view->HandlePageShown(showSlider);
    });
    _onBoardingViewController->Show();
}

Platform::EngineObject* LoadingViewInformer::LoadAsset(const Platform::Type& type, const std::string& path) {
    auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    // The first loaded bundle that yields the asset wins, so the handlers' order decides between
    // duplicates. Handlers of another kind and bundles not yet loaded are passed over.
    for (const auto& entry : assets.RemoteBundles().Handlers()) {
        const auto* handler = dynamic_cast<const Corvane::Services::IAssetBundleFileHandler*>(entry.second.get());
        Platform::ContentBundle* bundle = handler != nullptr ? handler->AssetBundle() : nullptr;
        if (bundle == nullptr || !bundle->isLoaded()) continue;
        if (Platform::EngineObject* asset = bundle->Load(path, type)) return asset;
    }
    return nullptr;
}

void LoadingViewInformer::PlaySound(Platform::AudioClip* clip) {
    // A sound may be requested before Init has run, so the manager is looked up on first need and
    // then kept.
    if (_soundsManager == nullptr) _soundsManager = &ServiceContainer::PermanentServices().GetService<SoundsManager>();
    _soundsManager->PlayOneShot(clip);
}

void LoadingViewInformer::HandlePageShown(bool showSlider) {
    if (auto* bar = _progressBar.Get()) bar->sceneNode().SetActive(showSlider);
}

void LoadingViewInformer::HandleLastPageShown(float autoProgressDuration) {
    // With initialization done, the bar jumps to its closing value and fills from there; the value
    // must be set first because the routine starts from what the bar shows. Otherwise just the
    // deadline below is noted: at time 10 with 3 seconds it is 13.
    if (_initializationCompleted) {
        Platform::Debug::Log("AutoProgressStarted");
        SetProgress(ProgressBeforeClosing);
        StartAutoProgress(autoProgressDuration);
    }
    WaitOnBoardingTime = Platform::Time::time() + autoProgressDuration;
    ServiceContainer::PermanentServices().GetService<Corvane::UI::OnBoardingService>().UpdateStatusAfterUserLoad(true);
}

Platform::Routine LoadingViewInformer::AutoProgress() {
    const float startTime = Platform::Time::time();
    // Copied so that a later change of the field cannot alter a fill already under way.
    const float duration = _autoProgressDuration;
    const float finishTime = startTime + duration;
    // The fill continues from the bar's present value. From 0.8 over 2 seconds, t is 0.5 after one
    // second and the bar shows 0.8 + 0.2 * 0.5 = 0.9.
    const float startValue = _progressBar ? _progressBar->FillAmount : 0.0f;
    const float remaining = 1.0f - startValue;
    if (duration > 0.0f) {
        while (Platform::Time::time() < finishTime) {
            co_yield Platform::WaitSeconds(ClosingStep);
            // The wait can wake after the finish time; clamping keeps the bar from passing full.
            const float t = std::clamp((Platform::Time::time() - startTime) / duration, 0.0f, 1.0f);
            SetProgress(t >= 1.0f ? 1.0f : startValue + remaining * t);
        }
    }
    // Lets the frame with the last value finish before the completion is reported. A duration of
    // zero or less skips the loop and still comes through here, leaving the bar as it was.
    co_yield Platform::WaitEndOfFrame{};
    if (AutoprogressCompleted) AutoprogressCompleted();
}

void LoadingViewInformer::OnDestroy() {
    // Disposed explicitly, since the reset below gives up this view's share alone and another
    // holder could keep the controller alive.
    if (_onBoardingViewController) _onBoardingViewController->Dispose();
    _onBoardingViewController.reset();
}

}  // namespace Parlorama
