/*
 * Walks the user through a list of onboarding pages, with one index as the shared state. Init
 * loads the view and subscribes, and must run before Show, which selects the pages and opens index
 * 0. From then on the continue button, a page's callback and the per-frame check all end in
 * HandleContinue, which hides the current page, records its time, advances the index and shows the
 * next. SetPageVisible does the work of both directions, raising the events and handing data
 * collected from earlier pages to the new one. Dispose unsubscribes, hides the current page and
 * destroys the view.
 */
#include "framework/ui/onboarding/OnBoardingViewController.h"

#include <algorithm>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/tasks/ITask.h"
#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/SoundUtil.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Corvane::UI {

namespace {
using Kestrel::Service::ServiceContainer;
}  // namespace

// The listeners added in Init capture this, so they have to be gone before the object is. After an
// explicit Dispose the call returns at once.
OnBoardingViewController::~OnBoardingViewController() { Dispose(); }

OnBoardingService* OnBoardingViewController::Service() {
    return ServiceContainer::PermanentServices().TryGetService<OnBoardingService>();
}

void OnBoardingViewController::Init(OnBoardingViewInitArgs initArgs) {
    // Kept for the controller's lifetime: each shown page receives a pointer to this member, not a
    // copy.
    _initArgs = std::move(initArgs);
    const OnBoardingConfig* config = _initArgs.OnBoardingConfig.Get();
    const Kestrel::Engine::SceneNodeReference* reference = nullptr;
    if (config != nullptr) reference = _initArgs.UsePortrait ? &config->OnboardingViewPortrait : &config->OnboardingView;
    const Platform::SceneNode* blueprint = nullptr;
    // Without a config or a loader the template stays null and the error below is logged. Init
    // still finishes, and Show then finds no hierarchy and selects no pages.
    if (reference != nullptr && _initArgs.AssetLoader != nullptr)
        blueprint = _initArgs.AssetLoader->LoadAsset<Platform::SceneNode>(reference->Path());
    if (blueprint == nullptr) {
        Platform::Debug::LogError("OnBoarding view template not loaded: " + (reference != nullptr ? reference->Path() : std::string("no config")));
    } else {
        Platform::SceneNode& view = Platform::EngineObject::Instantiate(*blueprint, _initArgs.OnBoardingViewPanel.Get(), false);
        _view = &view;
        _hierarchy = view.GetComponent<OnBoardingViewHierarchy>();
        if (!_hierarchy) Platform::Debug::LogError("_hierarchy == null");
    }
    if (OnBoardingViewHierarchy* hierarchy = _hierarchy.Get()) {
        if (Platform::Button* button = hierarchy->ContinueButton.Get())
            _continueClickToken = button->onClick.AddListener([this] { HandleContinue(); });
    }
    if (Platform::SceneNode* view = _view.Get()) view->SetActive(false);
    _currentOnBoardingPageIndex = -1;
    if (auto* proxy = ServiceContainer::PermanentServices().TryGetService<Services::EngineEventProxy>()) {
        _engineEventProxy = proxy;
        _updatedToken = proxy->Updated.Add([this] { HandleUpdated(); });
    }
    // Created even without a hierarchy; it then holds a null reference and its methods do nothing,
    // so callers need no separate case.
    _progressBarController = std::make_unique<ProgressBarController>(_hierarchy ? _hierarchy->ProgressBarHierarchy.Get() : nullptr);
    _progressBarController->SetVisible(false);
}

void OnBoardingViewController::Show() {
    if (Platform::SceneNode* view = _view.Get()) view->SetActive(true);
    // The selection comes first because both CurrentPage and LastIndex read it. The index is set
    // before SetPageVisible, which asks CurrentPage for the page being shown.
    FillSelectedPages();
    _currentOnBoardingPageIndex = 0;
    SetPageVisible(0, true);
    SendStartAnalytic();
    PlayOnBoardingSoundIfRequired();
}

void OnBoardingViewController::FillSelectedPages() {
    _selectedPages.clear();
    const OnBoardingViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const auto& pages = hierarchy->OnBoardingPages;
    // An empty id list means no filter: every assigned page is taken in template order.
    if (_initArgs.PageIds.empty()) {
        for (const auto& page : pages)
            if (page) _selectedPages.push_back(page);
        return;
    }
    // The order of the ids wins over the template's. Ids B, X, A against template pages A, B give
    // B, A: the unknown X is dropped without an error. If two template pages share a type, the
    // first one is taken.
    for (const std::string& pageType : _initArgs.PageIds) {
        const auto found = std::find_if(pages.begin(), pages.end(), [&](const Platform::Ref<Page>& page) { return page && page->PType() == pageType; });
        if (found != pages.end()) _selectedPages.push_back(*found);
    }
}

OnboardingPageInformerBase* OnBoardingViewController::CurrentPage() const {
    if (_currentOnBoardingPageIndex < 0 || _currentOnBoardingPageIndex >= static_cast<int>(_selectedPages.size())) return nullptr;
    return _selectedPages[static_cast<std::size_t>(_currentOnBoardingPageIndex)].Get();
}

bool OnBoardingViewController::IsCompleted() {
    Page* page = CurrentPage();
    // Being on the last page is not enough; the page itself must also allow continuing.
    return page != nullptr && _currentOnBoardingPageIndex == LastIndex() && page->CanContinue();
}

void OnBoardingViewController::SetProgress(float progress) {
    if (_progressBarController) _progressBarController->SetProgress(progress);
}

void OnBoardingViewController::SetPageVisible(int index, bool visible) {
    // Lets callers pass the index unchecked: it is -1 before Show and one past the end once the
    // last page is left. With no pages LastIndex is -1, so any index is rejected.
    if (index < 0 || index > LastIndex()) return;
    Page* page = _selectedPages[static_cast<std::size_t>(index)].Get();
    if (page == nullptr) return;
    OnBoardingViewHierarchy* hierarchy = _hierarchy.Get();
    if (!visible) {
        if (index == 0) {
            OnHideAdditionalCanvas.Invoke();
        } else if (index == LastIndex()) {
            LastPageHidden.Invoke();
            if (OnBoardingService* service = Service()) service->ReportCompleted();
        }
        // Collected before the next page is shown, since that page may take its ChildName from
        // this map.
        page->CollectData(CollectedData);
        page->Hide();
        return;
    }

    if (index == 0) {
        // A "Welcome" page keeps the additional canvas for now; the event is then raised when that
        // page is hidden.
        if (Page* current = CurrentPage(); current != nullptr && current->PType() != "Welcome") OnHideAdditionalCanvas.Invoke();
    } else if (index == 1) {
        // When reached through HandleContinue, the first page has already put its answers into
        // CollectedData.
        if (OnBoardingService* service = Service()) service->UpdateOnBoardingType();
    }
    // Raised before the page's own Show, so listeners run while the page has not yet received its
    // parameters.
    if (index == LastIndex()) LastPageShown.Invoke(page->PageDuration());
    const bool progressPage = page->PageMode() == Page::Mode::Progress;
    PageShown.Invoke(progressPage);
    if (_progressBarController) _progressBarController->SetVisible(progressPage);
    if (hierarchy != nullptr) {
        const bool buttonPage = page->PageMode() == Page::Mode::Button;
        if (Platform::Button* button = hierarchy->ContinueButton.Get()) button->sceneNode().SetActive(buttonPage);
        if (buttonPage && !page->ContinueButtonLocalizedTextKey().empty())
            if (auto* label = hierarchy->ContinueButtonLocalizedText.Get()) label->SetKey(page->ContinueButtonLocalizedTextKey());
    }

    OnboardingPageShowParams params;
    params.ContinueClickCallback = [this] { HandleContinue(); };
    params.UserDoneSomethingCallback = [this] { CheckOnBoardPageStatus(true); };
    // The pointer form of any_cast yields null instead of throwing when the value is not a string;
    // ChildName then stays unset and the page uses its unnamed text.
    if (const auto found = CollectedData.find("ChildName"); found != CollectedData.end())
        if (const auto* name = std::any_cast<std::string>(&found->second)) params.ChildName = *name;
    params.InitArgs = &_initArgs;
    page->Show(std::move(params));
    // Runs after Show so the button reflects the page as Show left it. No item sound is played,
    // because the user has not chosen anything yet.
    CheckOnBoardPageStatus(false);

    if (hierarchy == nullptr) {
        Platform::Debug::LogError("_hierarchy == null");
    } else if (OnBoardingPageCounterBase* counter = hierarchy->PageCounter.Get()) {
        counter->SetVisible(!page->HidePageCounter());
        // The counter is 1-based: index 0 of four pages is passed as 1 and 4.
        counter->SetValue(index + 1, static_cast<int>(_selectedPages.size()));
    } else {
        Platform::Debug::LogError((_view ? _view->name() : std::string()) + " _hierarchy.PageCounter == null");
    }
}

void OnBoardingViewController::CheckOnBoardPageStatus(bool playSound) {
    OnBoardingViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (playSound && hierarchy->ItemSound && _initArgs.PlaySound) _initArgs.PlaySound(hierarchy->ItemSound.Get());
    Page* page = CurrentPage();
    // No current page counts as not being able to continue, so the button is disabled and its text
    // takes the disabled color.
    const bool canContinue = page != nullptr && page->CanContinue();
    if (Platform::Button* button = hierarchy->ContinueButton.Get()) button->SetInteractable(canContinue);
    if (Platform::RichTextLabel* text = hierarchy->ContinueButtonText.Get())
        text->SetColor(canContinue ? hierarchy->ContinueButtonTextNormalColor : hierarchy->ContinueButtonTextDisabledColor);
}

void OnBoardingViewController::HandleContinue() {
    if (OnBoardingViewHierarchy* hierarchy = _hierarchy.Get())
        if (hierarchy->ContinueSound && _initArgs.PlaySound) _initArgs.PlaySound(hierarchy->ContinueSound.Get());
    // CanCompletePage can refuse the move here, whereas CanContinue only sets the button's look
    // and gates the per-frame check. The sound above has already played by the time a page
    // refuses.
    if (Page* current = CurrentPage(); current != nullptr && !current->CanCompletePage()) return;
    if (_currentOnBoardingPageIndex >= 0) {
        // The order matters: Hide fixes the TimeToComplete that TryToSendAnalytic reads, and both
        // need the index still on the page being left.
        SetPageVisible(_currentOnBoardingPageIndex, false);
        TryToSendAnalytic();
    }
    // Leaving the last of three pages moves the index from 2 to 3. SetPageVisible ignores it and
    // CurrentPage returns null from then on.
    ++_currentOnBoardingPageIndex;
    SetPageVisible(_currentOnBoardingPageIndex, true);
}

void OnBoardingViewController::HandleUpdated() {
    Page* page = CurrentPage();
    // Pages in Nothing mode get neither button nor progress bar, so they move on at the first
    // update where CanContinue holds. The base class returns true, so such a page without an
    // override is left at the next update.
    if (page != nullptr && page->PageMode() == Page::Mode::Nothing && page->CanContinue()) HandleContinue();
}

void OnBoardingViewController::SendStartAnalytic() {
    // A start report is not queued: if the tracker is not ready at this moment, it is skipped.
    if (!Analytics::AnalyticTracker::Initialized()) return;
    if (Page* page = CurrentPage()) Analytics::StandardAnalyticTracker::TrackOnBoardingStageView(page->AnaliticsName());
}

void OnBoardingViewController::TryToSendAnalytic() {
    // Without a current page (the last one was left) only the waiting entries go.
    if (const Page* page = CurrentPage()) {
        const auto found = std::find_if(_collectedAnalyticData.begin(), _collectedAnalyticData.end(),
                                        [page](const auto& entry) { return entry.first == page->AnaliticsName(); });
        if (found != _collectedAnalyticData.end()) found->second = page->TimeToComplete();
        else _collectedAnalyticData.emplace_back(page->AnaliticsName(), page->TimeToComplete());
    }
    // Until the tracker is ready the entries stay in the list. A page left after 5 seconds before
    // that point is sent together with the next one left after it.
    if (!Analytics::AnalyticTracker::Initialized()) return;
    for (const auto& [stage, seconds] : _collectedAnalyticData) Analytics::StandardAnalyticTracker::TrackOnBoardingStageCompleted(stage, seconds);
    _collectedAnalyticData.clear();
}

void OnBoardingViewController::PlayOnBoardingSoundIfRequired() {
    if (!_initArgs.NeedPlayWelcomeSound) return;
    SoundsSet* sounds = nullptr;
    if (const OnBoardingConfig* config = _initArgs.OnBoardingConfig.Get()) sounds = config->OnBoardingSounds.Get();
    if (sounds != nullptr) {
        sounds->Loader = _initArgs.AssetLoader;
        sounds->SelectedClipName = _initArgs.WelcomeSoundName;
        Platform::Debug::Log("OnBoarding. Welcome sound " + _initArgs.WelcomeSoundName);
        _onBoardingSound = Kestrel::Sound::SoundUtil::PlayInstance(sounds, std::nullopt, 0.0f, std::nullopt, 1.0f);
    }
    // Covers both a missing sound set and a clip that did not load. Returning here leaves the
    // background volume untouched.
    if (!_onBoardingSound.Clip) {
        Platform::Debug::LogError("OnBoardSound not loaded");
        return;
    }
    if (_initArgs.SetBackgroundSoundVolume) _initArgs.SetBackgroundSoundVolume(0.5f);
    if (_onBoardingSound.Task) {
        // The callback captures a copy of the function instead of this, so the volume goes from
        // 0.5 back to 1.0 when the sound ends, even if the controller is already destroyed.
        auto setVolume = _initArgs.SetBackgroundSoundVolume;
        _onBoardingSound.Task->AddEnd([setVolume](Vask::ITask&, const Platform::Any&, bool) {
            if (setVolume) setVolume(1.0f);
        });
    }
}

void OnBoardingViewController::Dispose() {
    if (_disposed) return;
    // Set before the teardown, because hiding the page raises events and a listener that calls
    // Dispose again must return at once.
    _disposed = true;
    if (_updatedToken) {
        auto* proxy = ServiceContainer::PermanentServices().TryGetService<Services::EngineEventProxy>();
        // The token was issued by the proxy seen in Init; if the layer now holds a different one,
        // there is nothing to remove from it.
        if (proxy != nullptr && proxy == _engineEventProxy) proxy->Updated.Remove(*_updatedToken);
        _updatedToken.reset();
    }
    if (_continueClickToken) {
        if (OnBoardingViewHierarchy* hierarchy = _hierarchy.Get())
            if (Platform::Button* button = hierarchy->ContinueButton.Get()) button->onClick.RemoveListener(*_continueClickToken);
        _continueClickToken.reset();
    }
    // Takes the normal hide path while the view still exists, so the page's data is collected and
    // its time fixed before the final report.
    SetPageVisible(_currentOnBoardingPageIndex, false);
    if (Platform::SceneNode* view = _view.Get()) Platform::EngineObject::Destroy(*view);
    TryToSendAnalytic();
}

}  // namespace Corvane::UI
