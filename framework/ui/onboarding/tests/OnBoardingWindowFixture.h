/*
 * Carries a window test from a list of page layouts to a running window. MakeView builds a
 * template and registers it with the loader, Args bundles the loader, the config and the recording
 * callbacks, and Open creates the window, inits it and subscribes to its events; the test then
 * calls Show. The template must be registered before Open, because the window already has its view
 * after Init. Played sounds, volumes and events are collected in fields that Open does not clear,
 * so a test opening a second window sees both sets unless it clears them.
 */
#pragma once
// The onboarding window's tests: the "Permanent" layer of the service tests with the sound
// player, an asset loader over a map of paths, and view templates built in code the way the
// shipped one is laid out (pages under the root, the counter, the continue button with its
// labels, the progress bar).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/onboarding/OnBoardingViewController.h"
#include "framework/ui/onboarding/tests/OnBoardingFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Testing {

// A page whose answers the test sets; it counts what the window asked of it.
class TestPage : public Platform::ComponentT<TestPage, UI::OnboardingPageInformerBase> {
    PLATFORM_CLASS(TestPage, "Corvane.Testing", PLATFORM_BASE(UI::OnboardingPageInformerBase))

public:
    TestPage() = default;
    // The window shows a copy of the template, so a page must be copyable. The copy takes over the
    // answers the template page held at that moment.
    TestPage(const TestPage&) = default;

    // By default a page lets the user through. Without canContinue the continue button is locked;
    // without canComplete the button works but the page is not left.
    bool canContinue = true;
    bool canComplete = true;
    // The window passes the last page's value on through LastPageShown, where Open records it.
    float duration = 0.0f;
    int shown = 0;
    int hidden = 0;

    float PageDuration() const override { return duration; }
    // The base must receive the params, because Choose fetches its callback from ShowParams.
    // Choose therefore works only on a page that has been shown.
    void Show(UI::OnboardingPageShowParams params) override {
        ++shown;
        OnboardingPageInformerBase::Show(std::move(params));
    }
    void Hide() override {
        ++hidden;
        OnboardingPageInformerBase::Hide();
    }
    bool CanCompletePage() override { return canComplete; }
    bool CanContinue() override { return canContinue; }
    // Leaves one entry named after the page type, such as SeenEnding, so a test can tell from
    // CollectedData which pages the window gathered data from.
    void CollectData(UI::OnBoardingCollectedData& data) override { data["Seen" + PType()] = std::string("yes"); }
    // The user makes a choice.
    void Choose(bool allowsContinuing) {
        // The answer has to change before the callback runs, since the window asks CanContinue
        // again from inside it and updates the button at once.
        canContinue = allowsContinuing;
        ShowParams().UserDoneSomethingCallback();
    }
};

// Ignores the requested type, so a test must register an object of the type the window expects
// under that path. An unknown path gives null, which is how a missing template or sound is played
// out. The map does not own its objects.
class MapLoader : public UI::IAssetLoader {
public:
    std::map<std::string, Platform::EngineObject*> assets;
    Platform::EngineObject* LoadAsset(const Platform::Type&, const std::string& path) override {
        const auto found = assets.find(path);
        return found == assets.end() ? nullptr : found->second;
    }
};

struct PageLayout {
    // Lets a test write pages as braced lists: {"Age"} is a Button page reported as Age, while
    // {"Age", Mode::Button, "Intro"} is the same page reported as Intro.
    PageLayout(std::string pageType, UI::OnboardingPageInformerBase::Mode pageMode = UI::OnboardingPageInformerBase::Mode::Button,
             std::string analyticsName = {})
        : type(std::move(pageType)), mode(pageMode), analytics(std::move(analyticsName)) {}
    std::string type;
    UI::OnboardingPageInformerBase::Mode mode;
    std::string analytics;  // the type when empty
};

class OnBoardingWindowTest : public OnBoardingTest {
protected:
    // These strings are both the asset paths in the config and the keys in the loader's map; a
    // template is found only while the two agree.
    static constexpr const char* ViewPath = "Assets/Bundle/Loader/OnBoardingView.blueprint";
    static constexpr const char* PortraitViewPath = "Assets/Bundle/Loader/OnBoardingViewPortrait.blueprint";

    void SetUp() override {
        OnBoardingTest::SetUp();
        Kestrel::Sound::Testing::CreateSoundPlayer();
        loader = std::make_shared<MapLoader>();
        config = &Platform::DataAsset::Create<UI::OnBoardingConfig>();
        config->OnboardingView = {"OnBoardingView", "g1", ViewPath};
        config->OnboardingViewPortrait = {"OnBoardingViewPortrait", "g2", PortraitViewPath};
        // The clip names are what the PlaySound callback records, so tests compare played with
        // Item and Continue.
        itemSound = &Platform::AudioClip::Create("Item", 0.2f);
        continueSound = &Platform::AudioClip::Create("Continue", 0.2f);
    }
    void TearDown() override {
        // The window works on the service of the base fixture, so it is released before that
        // fixture is torn down.
        window.reset();
        OnBoardingTest::TearDown();
    }

    // Makes a template node of 100 by 100 under the parent, or a root when the parent is null.
    static Platform::RectTransform& Rect(const std::string& name, Platform::Transform* parent) {
        Platform::SceneNode& node = Platform::SceneNode::CreateTemplate(name);
        Platform::RectTransform& rect = node.AddComponent<Platform::RectTransform>();
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetSizeDelta({100, 100});
        return rect;
    }

    // A view template of these pages (inactive, as the content keeps them), registered at path.
    UI::OnBoardingViewHierarchy& MakeView(const std::vector<PageLayout>& pages, bool withPoints = false,
                                          const std::string& path = ViewPath) {
        Platform::RectTransform& root = Rect("OnBoardingView", nullptr);
        auto& hierarchy = root.sceneNode().AddComponent<UI::OnBoardingViewHierarchy>();
        for (const PageLayout& layout : pages) {
            Platform::RectTransform& rect = Rect("Page" + layout.type, &root);
            auto& group = rect.sceneNode().AddComponent<Platform::CanvasGroup>();
            auto& page = rect.sceneNode().AddComponent<TestPage>();
            page.Configure(layout.mode, layout.type, layout.analytics.empty() ? layout.type : layout.analytics);
            page.SetPageCanvasGroup(&group);
            rect.sceneNode().SetActive(false);
            // The order of this list is the order of the pages when a window is given no page ids.
            hierarchy.OnBoardingPages.emplace_back(&page);
        }
        Platform::RectTransform& counter = Rect("Counter", &root);
        if (withPoints) {
            auto& points = counter.sceneNode().AddComponent<UI::OnBoardingPageCounterWithPoints>();
            // This one point is a pattern from which the counter makes its marks: a window of two
            // selected pages ends up with two, whatever the number of pages in the template.
            Platform::RectTransform& point = Rect("Point", &counter);
            auto& item = point.sceneNode().AddComponent<UI::OnBoardingPageCounterWithPointsItemHierarchy>();
            item.Selected = &Rect("Selected", &point).sceneNode();
            points.SetBlueprint(&item);
            hierarchy.PageCounter = &points;
        } else {
            auto& text = counter.sceneNode().AddComponent<Platform::RichTextLabel>();
            auto& pagesCounter = counter.sceneNode().AddComponent<UI::OnBoardingPageCounter>();
            pagesCounter.OnBoardingPagesCounterText = &text;
            hierarchy.PageCounter = &pagesCounter;
        }
        Platform::RectTransform& button = Rect("Continue", &root);
        button.sceneNode().AddComponent<Platform::Image>();
        hierarchy.ContinueButton = &button.sceneNode().AddComponent<Platform::Button>();
        Platform::RectTransform& label = Rect("Label", &button);
        hierarchy.ContinueButtonText = &label.sceneNode().AddComponent<Platform::RichTextLabel>();
        hierarchy.ContinueButtonLocalizedText = &label.sceneNode().AddComponent<Kestrel::Engine::Localization::LocalizedRichTextLabel>();
        // Different colours let a test read from the label whether the button is enabled: white
        // when it is, gray when it is not.
        hierarchy.ContinueButtonTextNormalColor = Platform::Color::white;
        hierarchy.ContinueButtonTextDisabledColor = Platform::Color::gray;
        Platform::RectTransform& bar = Rect("ProgressBar", &root);
        auto& barHierarchy = bar.sceneNode().AddComponent<UI::ProgressBarHierarchy>();
        barHierarchy.Slider = &Rect("Slider", &bar).sceneNode().AddComponent<Kestrel::Components::ProgressBarWithAnimatedTexture>();
        barHierarchy.ProgressText = &Rect("Text", &bar).sceneNode().AddComponent<Platform::RichTextLabel>();
        hierarchy.ProgressBarHierarchy = &barHierarchy;
        hierarchy.ItemSound = itemSound;
        hierarchy.ContinueSound = continueSound;
        // Registering a path again replaces the earlier template, so a test may call MakeView once
        // more for its next window.
        loader->assets[path] = &root.sceneNode();
        // This is the template's hierarchy, not the one on screen. Changes made to it before Open
        // reach the window's copy; afterwards use Shown.
        return hierarchy;
    }

    UI::OnBoardingViewInitArgs Args(std::vector<std::string> pageIds = {}) {
        UI::OnBoardingViewInitArgs args;
        args.AssetLoader = loader;
        args.OnBoardingConfig = config;
        args.OnBoardingViewPanel = &Platform::SceneNode::Create("Panel").AddComponent<Platform::RectTransform>();
        // An empty list selects every page of the view.
        args.PageIds = std::move(pageIds);
        // Both callbacks capture the fixture, so the arguments and the window holding them must
        // not outlive it. A null clip is recorded as "null" and not dereferenced.
        args.PlaySound = [this](Platform::AudioClip* clip) { played.push_back(clip != nullptr ? clip->name() : "null"); };
        args.SetBackgroundSoundVolume = [this](float volume) { volumes.push_back(volume); };
        return args;
    }

    // Inits the window with these arguments and counts its events.
    void Open(UI::OnBoardingViewInitArgs args) {
        // Drops the fixture's hold on an earlier window without calling Dispose, so tests dispose
        // that one first.
        window = std::make_shared<UI::OnBoardingViewController>();
        window->Init(std::move(args));
        // Subscribing between Init and Show catches what Show raises, such as the first PageShown;
        // an event raised within Init would go unrecorded.
        window->LastPageShown.Add([this](float duration) { lastShown.push_back(duration); });
        window->PageShown.Add([this](bool progress) { pageShown.push_back(progress); });
        window->OnHideAdditionalCanvas.Add([this] { ++hideAdditional; });
        window->LastPageHidden.Add([this] { ++lastHidden; });
    }

    TestPage& Current() const {
        auto* page = dynamic_cast<TestPage*>(window->CurrentPage());
        // Throws rather than returning a null reference. Tests that expect no page ask
        // window->CurrentPage() directly.
        if (page == nullptr) throw std::logic_error("no current page");
        return *page;
    }
    std::vector<std::string> SelectedTypes() const {
        std::vector<std::string> types;
        for (const auto& page : window->SelectedPages()) types.push_back(page->PType());
        return types;
    }
    UI::OnBoardingViewHierarchy& Shown() const { return *window->Hierarchy(); }
    static std::string CounterText(const UI::OnBoardingViewHierarchy& hierarchy) {
        auto* counter = dynamic_cast<UI::OnBoardingPageCounter*>(hierarchy.PageCounter.Get());
        // A view with the points counter has no such text and gives an empty string.
        return counter != nullptr ? counter->OnBoardingPagesCounterText->textOrEmpty() : std::string();
    }

    std::shared_ptr<MapLoader> loader;
    UI::OnBoardingConfig* config = nullptr;
    Platform::AudioClip* itemSound = nullptr;
    Platform::AudioClip* continueSound = nullptr;
    std::shared_ptr<UI::OnBoardingViewController> window;
    std::vector<std::string> played;
    std::vector<float> volumes;
    std::vector<float> lastShown;
    // One entry for each page shown, true for a Progress page.
    std::vector<bool> pageShown;
    // Raised when the first page is left, and also at Show when that page is not Welcome. Starting
    // on Age thus gives 1 after Show and 2 after the first continue.
    int hideAdditional = 0;
    int lastHidden = 0;
};

}  // namespace Corvane::Testing
