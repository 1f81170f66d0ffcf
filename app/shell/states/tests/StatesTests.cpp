// The logo and loading states on the started test app, with shipped bundles written as archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/UserData.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/LoadingBundlesState.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/states/LogoState.h"
#include "app/testing/ShippedManifest.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/files/FileHandler.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/audio/AudioClip.h"
#include "platform/bundles/Tar.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Files.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {
namespace {

// The app's own gate is not part of these screens; a silent one stands in.
class SilentGate final : public Corvane::Services::CallParentsService {
    PLATFORM_CLASS(SilentGate, "Parlorama.Testing", PLATFORM_BASE(Corvane::Services::CallParentsService))

public:
    // Neither override does anything, so a gate request gets no answer through this class; code
    // that waits for one would wait forever.
    void CallParentStart(Corvane::Services::CallParentsReference) override {}
    void CallParentStop() override {}
};

// The tap test takes the front of the camera list of this scene, so at least one camera has to
// stay in it.
constexpr const char* Logo3D = R"({"name": "LogoView3D", "children": [{"name": "Camera", "components": [{"type": "Platform.Camera"}]}]})";

// Bundles, templates, configs and stored preferences have to be in place before app.Start(), so
// every helper and test prepares them first. The app member is declared first and therefore
// destroyed last, after logo has let go of its state.
class States : public ::testing::Test {
protected:
    // Shipped bundles as archives, listed in the embedded manifest.
    void Ship(const std::string& name, const std::vector<Platform::Tar::File>& files) {
        // Every call writes one archive and then rewrites the whole manifest from the names
        // shipped so far, so the file stays complete after each call. After "general" and "logo"
        // it lists two items, with the hashes h1 and h2.
        Platform::Files::WriteText(app.DataFolder() / "streaming-assets" / (name + ".bundle"), Platform::Tar::Write(files));
        shipped.push_back(name);
        std::string manifest = R"({"Items": [)";
        // The separator goes before every entry but the first. The hash comes from the position,
        // so two bundles never share one; names go in unescaped and must not contain quotes.
        for (std::size_t i = 0; i < shipped.size(); ++i)
            manifest += std::string(i ? ", " : "") + R"({"Description": {"Name": ")" + shipped[i] + R"(", "Hash128": "h)" +
                        std::to_string(i + 1) + R"("}})";
        Platform::Files::WriteText(app.DataFolder() / "streaming-assets" / std::string(Corvane::UI::AssetsManager::EmbeddedManifestName),
                                   manifest + "]}");
    }
    // These are the two bundles the logo waits for; the timeout test below leaves them out and
    // finds both names in the error.
    void ShipLogoBundles() {
        Ship("general", {{"Assets/Bundle/General/Note.txt", "general"}});
        Ship("logo", {{std::string(LogoState::Logo3DPath), Logo3D}});
    }
    template <class T>
    static void RegisterView(std::string_view path) {
        // Builds a bare template with a size and the one view component T, and registers it under
        // the path from which the state gets its view.
        Platform::SceneNode& node = Platform::SceneNode::CreateTemplate(std::string(path));
        node.AddComponent<Platform::RectTransform>().SetSizeDelta({800, 600});
        node.AddComponent<T>();
        Platform::Resources::Register(std::string(path), node);
    }
    // With its bar and text, as the shipped template has them.
    static void RegisterLoadingView() {
        // Makes one sized node of the template and attaches it below the parent; a null parent
        // gives the root.
        auto rect = [](const std::string& name, Platform::Transform* parent) -> Platform::RectTransform& {
            Platform::RectTransform& r = Platform::SceneNode::CreateTemplate(name).AddComponent<Platform::RectTransform>();
            if (parent != nullptr) r.SetParent(parent, false);
            r.SetSizeDelta({800, 40});
            return r;
        };
        Platform::RectTransform& root = rect("LoadingView", nullptr);
        auto& view = root.sceneNode().AddComponent<LoadingViewInformer>();
        Platform::RectTransform& bar = rect("Bar", &root);
        auto& image = bar.sceneNode().AddComponent<Platform::RawImage>();
        auto& progress = bar.sceneNode().AddComponent<Kestrel::Components::ProgressBarWithAnimatedTexture>();
        progress.Set({0, 0}, &image, &rect("Mask", &bar));
        // The parts are wired by hand because nothing else fills these references. The loading
        // cases read the fill amount through view->ProgressBar(), so the bar must be set.
        view.Set(&progress, &rect("Text", &root).sceneNode().AddComponent<Platform::RichTextLabel>(), &rect("OnBoarding", &root));
        Platform::Resources::Register(std::string(LoadingViewInformer::TemplatePath), root.sceneNode());
    }
    // Starts the app with LogoState as its first state and keeps that state in logo. A soundLength
    // of 0 leaves the clip unset, which gives a logo without sound. Ship the bundles before
    // calling this, unless their absence is the point of the case.
    LogoStateConfig& StartLogo(float duration, float soundLength) {
        auto& config = Platform::DataAsset::Create<LogoStateConfig>();
        config.Duration = duration;
        if (soundLength > 0) config.LogoSound.Clip = &Platform::AudioClip::Create("Logo", soundLength);
        // Replaces the whole list of state configs, so the logo's config is the only one the app
        // finds.
        app.Config()._appStatesConfig = {&config};
        RegisterView<LogoViewInformer>(LogoViewInformer::TemplatePath);
        ParloramaStarter::SetFirstStateFactory([] { return std::make_shared<LogoState>(); });
        app.Start();
        // The cast gives null if the first state is of another type, so a test should assert logo
        // before using it.
        logo = std::dynamic_pointer_cast<LogoState>(AppContext::SM().States().front());
        return config;
    }
    // Frames until the condition holds (at most the seconds); the frames run.
    int Until(const std::function<bool()>& condition, float seconds) {
        // The condition is tested before each frame, so one that already holds returns 0 and runs
        // nothing. A second counts as 60 frames: a limit of 2 allows 120. Running out of time is
        // not a failure here, which is why callers check the condition again afterwards.
        int frames = 0;
        while (!condition() && frames < static_cast<int>(seconds * 60)) {
            app.RunFrames(1);
            ++frames;
        }
        return frames;
    }
    // Loading offline over shipped bundles to its end; the case seeds the onboarding before.
    void RunOfflineLoading();
    // The reload from English to Russian, with or without the old bundle in the manifests.
    void RunReload(bool oldBundleListed);
    // A missing current state also gives false, because dynamic_cast of a null pointer is null.
    bool LoadingStarted() const { return dynamic_cast<LoadingState*>(AppContext::SM().CurrentState()) != nullptr; }

    TestApp app;
    std::vector<std::string> shipped;
    std::shared_ptr<LogoState> logo;
};

// The logo would last 5 s and its sound 4 s, both far longer than the time to the tap, so the end
// seen here can only come from the tap.
TEST_F(States, ATapEndsTheLogoCutsItsSoundAndLoadingFollowsHalfASecondAfterTheFade) {
    ShipLogoBundles();
    StartLogo(5.0f, 4.0f);
    ASSERT_NE(logo, nullptr);
    Until([&] { return logo->View() != nullptr; }, 2);
    ASSERT_NE(logo->View(), nullptr);
    Platform::SceneNode* logo3D = logo->Logo3DView();
    ASSERT_NE(logo3D, nullptr);
    // The reference is taken while the camera is alive; it turns false once the camera is
    // destroyed, which is checked after the fade.
    const Platform::Ref<Platform::Camera> camera = logo3D->GetComponentsInChildren<Platform::Camera>(true).front();
    ASSERT_TRUE(logo->LogoSound().IsPlaying());

    // The state is disabled within this call, before another frame runs, while its view and sound
    // are still there to be faded.
    logo->View()->BackgroundClicked();
    EXPECT_FALSE(logo->Enabled());
    EXPECT_EQ(app.Lines("BackgroundClicked"), 1);
    app.RunSeconds(0.4f);
    EXPECT_FALSE(logo->LogoSound().IsPlaying()) << "cut with a 0.3 s fade";
    // The cover takes 0.5 s; then the view goes and, half a second later, the bundles and the state.
    app.RunSeconds(0.2f);
    // It is now 0.6 s after the tap: the 0.5 s cover is over, but the next step is due only at
    // about 1.0 s. That is why the view is gone while the bundles are not yet released and loading
    // has not begun.
    EXPECT_EQ(logo->View(), nullptr);
    EXPECT_FALSE(camera) << "the 3D logo is gone with its cameras";
    EXPECT_EQ(app.Lines("MarkUnused. Start"), 0);
    EXPECT_FALSE(LoadingStarted());
    // Brings the time since the tap to 1.05 s, just past the 0.5 s cover plus the 0.5 s wait.
    app.RunSeconds(0.45f);
    EXPECT_EQ(app.Lines("MarkUnused. Start"), 1);
    EXPECT_EQ(app.Lines("MarkUnused. End"), 1);
    EXPECT_TRUE(LoadingStarted());

    // Runs well past the configured 5 s. A duration timer still alive would end the logo a second
    // time and raise the count to 2.
    app.RunSeconds(5.0f);
    EXPECT_EQ(app.Lines("MarkUnused. Start"), 1) << "the timer was killed with the tap";
}

TEST_F(States, ALogoOfNoDurationEndsAsSoonAsItsViewExists) {
    ShipLogoBundles();
    StartLogo(0.0f, 0.0f);
    Until([&] { return logo->View() != nullptr; }, 2);
    ASSERT_NE(logo->View(), nullptr);
    // No tap is sent; two frames are enough for a duration of zero to run out.
    app.RunFrames(2);
    EXPECT_FALSE(logo->Enabled());
    Until([&] { return LoadingStarted(); }, 2);
    EXPECT_TRUE(LoadingStarted());
}

// Nothing is shipped, so the logo's bundles never become ready and only the time limit can end the
// state.
TEST_F(States, ShippedBundlesThatNeverComeGiveAnErrorAndLoadingAfterTenSeconds) {
    StartLogo(3.0f, 0.0f);
    // The configured 3 s have long passed and the state is still enabled, so the duration does not
    // run while the bundles are missing. The checks at 9.5 s and 10.1 s enclose the ten-second
    // limit.
    app.RunSeconds(9.5f);
    EXPECT_TRUE(logo->Enabled());
    EXPECT_EQ(app.Lines("[LogoState] Shipped bundles not ready: "), 0);
    app.RunSeconds(0.6f);
    EXPECT_EQ(app.Lines("[LogoState] Shipped bundles not ready: general, logo"), 1);
    EXPECT_FALSE(logo->Enabled());
    EXPECT_EQ(logo->View(), nullptr);
    Until([&] { return LoadingStarted(); }, 2);
    EXPECT_TRUE(LoadingStarted());
}

TEST(TimeZone, SignTwoDigitHoursAndMinutes) {
    using std::chrono::minutes;
    // The negative cases show that the sign is split off before the division: -330 is a minus and
    // 330 minutes, 5 hours and 30 minutes, hence "-05:30". Zero takes the plus sign, and 345
    // covers an offset that is not a half hour.
    const std::pair<minutes, const char*> cases[] = {
        {minutes(180), "+03:00"}, {minutes(-330), "-05:30"}, {minutes(0), "+00:00"}, {minutes(345), "+05:45"}, {minutes(-720), "-12:00"}};
    for (const auto& [offset, text] : cases) EXPECT_EQ(SendAPNTokenProgressTask::FormatUtcOffset(offset), text);
}

TEST_F(States, OfflineTheQueueRunsItsTasksInOrderAndLoadingEndsWithTheDataLayer) {
    // Onboarding decided in an earlier run: no pages.
    app.SeedPreference("OnBoardingType", "1");
    // Has to come after the preference is seeded, since it starts the app, which reads the stored
    // type.
    RunOfflineLoading();
    EXPECT_EQ(app.Lines("OnBoarding. Start WaitingForOnBoardingStatus"), 0) << "the status was Pass already";
}

TEST_F(States, OfflineAFirstRunWithThePassOptionDecidesTheOnboardingItselfAndEnds) {
    // No stored onboarding type and no user properties offline: the stored A/B option decides.
    app.SeedPreference("Account.ABTestSelectedOptions", R"([{"testSetName":"Onboarding","selectedOption":"Pass"}])");
    RunOfflineLoading();
    // The status was still open when loading started, so unlike the case above the waiting task
    // runs and logs its decision once.
    EXPECT_EQ(app.Lines("OnBoarding. WaitingForOnBoardingStatus Pass"), 1);
}

// A failed ASSERT leaves only this function, and the calling test still goes on to its own log
// checks.
void States::RunOfflineLoading() {
    // "general" and "loc-general" are named for the content folder of the source tree, while the
    // other three get one small file each. The loader's file must sit at Loader3DPath, where the
    // state looks for its 3D view.
    ShipContentBundles(app, {"general", "loc-general"}, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content",
                       {{"loader", {{std::string(LoadingState::Loader3DPath), R"({"name": "LoaderView3D"})"}}},
                        {"loc-english", {{"Assets/Bundle/Loc/Note.txt", "english"}}},
                        {"customization", {{"Assets/Bundle/Customization/Note.txt", "parts"}}}});
    RegisterLoadingView();
    app.Environment().offlineMode = true;
    // The first task of the queue checks the storage permission, and nobody could answer a prompt
    // in a test.
    Platform::RuntimePermissions::SetGranted("android.permission.WRITE_EXTERNAL_STORAGE", true);
    Platform::RuntimePermissions::SetGranted("android.permission.READ_EXTERNAL_STORAGE", true);
    // Registered under the service's base type, by which the app looks it up, and before the start
    // so that it is there when loading needs it.
    Kestrel::Service::ServiceContainer::PermanentServices().Add<Corvane::Services::CallParentsService>(std::make_shared<SilentGate>());
    ParloramaStarter::SetFirstStateFactory([] { return std::make_shared<LoadingState>(); });
    app.Start();
    SetBundlesAddress();
    auto loading = std::dynamic_pointer_cast<LoadingState>(AppContext::SM().States().front());
    ASSERT_NE(loading, nullptr);
    // The queue is null until the state has built it. Waiting frame by frame lets the handlers
    // below be attached before the first task starts.
    Until([&] { return loading->Queue() != nullptr; }, 3);
    ASSERT_NE(loading->Queue(), nullptr);
    // Before the first task the status is still undecided (or Pass from the stored type).
    EXPECT_NEAR(loading->Queue()->QueuedTaskTotalWeight(), 32.4f, 1e-4f);
    std::vector<std::string> started;
    // The handler holds started by reference, so the list has to outlive the queue's run; the wait
    // below ends only after that or at its limit.
    loading->Queue()->Started().Add([&](const auto& report) { started.push_back(report->FullName); });
    float highest = 0;
    Until(
        [&] {
            // The view can already be gone while frames still run, hence the null check. The
            // maximum is kept because a final value alone would not show the bar overshooting 1 on
            // the way.
            if (LoadingViewInformer* view = loading->View()) highest = std::max(highest, view->ProgressBar()->FillAmount);
            return !loading->Enabled();
        },
        20);
    EXPECT_FALSE(loading->Enabled()) << "queue done, closing progress run, loading ended";
    EXPECT_LE(highest, 1.0f);
    // Compares the exact sequence, so an added, dropped or moved task fails. The localization
    // bundle comes after the remote manifest check, and the permission's name is joined to the
    // task's name without a separator.
    EXPECT_EQ(started, (std::vector<std::string>{"Loading.AndroidPermissionCheckerandroid.permission.WRITE_EXTERNAL_STORAGE",
                                                 "Loading.StartWaitOnBoardingStatus", "Loading.StartWaitingForUserInitialized",
                                                 "Loading.LoadPrimaryServicesTask", "Loading.LoadLocalization",
                                                 "Loading.SendCampaignIdFromDynamicLink", "Loading.SetSoundVolume", "Loading.SendAPNToken",
                                                 "Loading.CheckRemoteManifestTask", "Loading.LoadLocalizationBundleTask",
                                                 "Loading.LoadCustomizationBundleTask"}));
    const auto events = app.AnalyticsEvents();
    // Matches by prefix, so any parameters after the event name do not matter, but the event must
    // be sent exactly once.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("event LoadingFinished"); }), 1);
    std::vector<std::string> data;
    // Collects the registrations in container order, so the comparison below fixes the order of
    // the data services as well as their presence.
    for (const auto& registration : Kestrel::Service::ServiceContainer::DataServices().Services()) data.push_back(registration.Type->FullName());
    EXPECT_EQ(data, (std::vector<std::string>{"Parlorama.RecognitionAvailabilityService", "Corvane.Services.EngineEventProxy",
                                              "Parlorama.PlayerModel", "Parlorama.MiniGamesPlayHistoryModel", "Parlorama.CustomizationModel",
                                              "Parlorama.GeneralDescriptionAccessor", "Parlorama.PhraseProvider",
                                              "Parlorama.WordStatisticProvider", "Parlorama.GameCountersProvider",
                                              "Parlorama.ThemePlaybackController", "Parlorama.RecordingView",
                                              "Parlorama.BalancedRandomProvider", "Parlorama.ParloramaNewsProvider"}));
    EXPECT_TRUE(Kestrel::Service::ServiceContainer::DataServices().IsInitialized());
}

// The stored language, Russian, is the one being loaded; English, handed to LoadingBundlesState,
// is the one being left. With oldBundleListed false the old bundle is missing from the manifests,
// which should cost one logged error and nothing more.
void States::RunReload(bool oldBundleListed) {
    // Both offered (flags) and known to the localizer, as the settings window's list has them.
    app.SetFlags({"English", "Russian"});
    app.SetLanguages({"English", "Russian"});
    // The value is stored as a JSON string and so carries its own quotes, unlike the bare number
    // of the onboarding type.
    app.SeedPreference("Account.GameLanguage", "\"Russian\"");
    app.SeedPreference("OnBoardingType", "1");
    std::vector<std::pair<std::string, std::vector<Platform::Tar::File>>> extra = {
        {"loader", {{std::string(LoadingState::Loader3DPath), R"({"name": "LoaderView3D"})"}}},
        {"loc-russian", {{"Assets/Bundle/Loc/Note.txt", "russian"}}}};
    if (oldBundleListed) extra.push_back({"loc-english", {{"Assets/Bundle/Loc/Note.txt", "english"}}});
    ShipContentBundles(app, {"general", "loc-general"}, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content", extra);
    RegisterLoadingView();
    app.Config()._appStatesConfig = {&Platform::DataAsset::Create<LoadingStateConfig>()};
    // A root with a user-id label, hidden until a state shows it.
    UIInformer& root = MakeUiRootTemplate("UIRootWithUserId");
    Platform::RectTransform& label = Platform::SceneNode::CreateTemplate("UserId").AddComponent<Platform::RectTransform>();
    label.SetParent(&root.transform(), false);
    label.sceneNode().SetActive(false);
    // Set takes all parts at once, so the existing ones are read back and passed on unchanged,
    // with the label as the only addition.
    root.Set(root.FadeDuration(), root.HUDPanel(), root.ForegroundPanel(), root.FrontPanel(), root.FadeoutImage(), root.CanvasScaler(),
             root.UICamera(), &label.sceneNode().AddComponent<Corvane::UI::UserIdViewHierarchy>());
    app.Config()._uiSettings.UIInformer = &root;
    // No first state is chosen here; the reload state is started by hand further down, once the
    // account and services are ready.
    app.Start();
    CheckManifest(app);
    auto user = std::make_shared<UserData>();
    // Without a user id the label would have no reason to appear, and the later check that it is
    // shown could not hold.
    user->UserLongId = 42;
    AppContext::Account().UserServerData()->SetValue(user);
    const Platform::Ref<Corvane::UI::UserIdViewHierarchy> userId = Corvane::UI::UIInformerBase::Instance().UserIdHierarchy();
    ASSERT_TRUE(userId);
    // The menu that follows waits for a general description that never loads here.
    Kestrel::Service::ServiceContainer::DataServices().Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
    // The stored onboarding type passed the onboarding at the start (a user-load update here, with
    // no user properties, would turn it back to Show and hold the bundle task forever).
    ASSERT_EQ(AppContext::GetService<Corvane::UI::OnBoardingService>().Status(), Corvane::UI::OnBoardingStatus::Pass);
    auto& assets = AppContext::GetService<Corvane::UI::AssetsManager>();
    // Two users of the old text bundle: one release leaves one.
    Corvane::Services::FileHandler* english = nullptr;
    // Without the old bundle english stays null, and the usage checks further down are skipped.
    if (oldBundleListed) {
        english = dynamic_cast<Corvane::Services::FileHandler*>(assets.GetAssetBundleHandler("loc-english").get());
        ASSERT_NE(english, nullptr);
        // Each Start adds one usage. With two, a single release leaves 1, whereas a double release
        // would leave 0 and be noticed.
        english->Start(nullptr);
        english->Start(nullptr);
        Until([&] { return english->IsReady(); }, 2);
        ASSERT_TRUE(english->IsReady());
        ASSERT_EQ(english->UsageCounter(), 2);
    }
    // The handler is held here so that its readiness can still be asked after the state has
    // released the bundle.
    const std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> loader = assets.GetStreamingAssetsBundle("loader");
    // Errors logged during the start are taken out of the later count, which covers the reload
    // alone.
    const auto errorsBefore = app.Log().Count(Platform::LogType::Error);

    auto state = std::make_shared<LoadingBundlesState>("English");
    AppContext::SM().StartState(state);
    Until([&] { return state->Queue() != nullptr; }, 3);
    ASSERT_NE(state->Queue(), nullptr);
    EXPECT_NE(state->Loader3DView(), nullptr);
    EXPECT_TRUE(loader->IsReady());
    EXPECT_TRUE(userId->sceneNode().activeSelf()) << "the account has a user id";
    // The full loading queue weighs 32.4; this one holds a single task of weight 2.
    EXPECT_FLOAT_EQ(state->Queue()->QueuedTaskTotalWeight(), 2.0f) << "the one task's weight";
    std::vector<std::string> started;
    state->Queue()->Started().Add([&](const auto& report) { started.push_back(report->FullName); });
    bool stoppedInCompletion = false;
    // Samples the state inside the completion callback. A check after the wait could not tell
    // whether the state stopped in that same frame or later.
    state->Queue()->Completed().Add([&] { stoppedInCompletion = !state->Enabled(); });
    float highest = 0;
    // One pointer serves the whole wait and the check after it, because the view outlives the end
    // of the state until the fade is done.
    LoadingViewInformer* view = state->View();
    Until(
        [&] {
            highest = std::max(highest, view->ProgressBar()->FillAmount);
            return !state->Enabled();
        },
        10);
    EXPECT_FALSE(state->Enabled());
    EXPECT_TRUE(stoppedInCompletion) << "in the task's completion frame";
    EXPECT_EQ(started, (std::vector<std::string>{"Loading.LoadLocalizationBundleTask"}));
    EXPECT_FLOAT_EQ(highest, 1.0f) << "the queue's progress to its end, no 85 % cap";
    EXPECT_EQ(view->AutoProgressDuration(), 0.0f) << "no closing progress";
    EXPECT_TRUE(assets.GetAssetBundleHandler("loc-russian")->IsReady());
    if (english) {
        // Two usages less one release.
        EXPECT_EQ(english->UsageCounter(), 1) << "the old text bundle released once";
    }
    EXPECT_FALSE(userId->sceneNode().activeSelf());
    const auto properties = app.AnalyticsUserProperties();
    EXPECT_NE(std::find(properties.begin(), properties.end(), "set Language=Russian"), properties.end());
    // The only error allowed is the missing old bundle, and the next check ties it to its message.
    EXPECT_EQ(app.Log().Count(Platform::LogType::Error) - errorsBefore, oldBundleListed ? 0u : 1u);
    EXPECT_EQ(app.Lines("Bundle 'loc-english' not found in manifest"), oldBundleListed ? 0 : 1);

    // Enough time for the closing fade, after which the view, the 3D loader and the loader bundle
    // must all be gone.
    app.RunSeconds(0.6f);
    EXPECT_EQ(state->View(), nullptr) << "closed after the fade";
    EXPECT_EQ(state->Loader3DView(), nullptr);
    EXPECT_FALSE(loader->IsReady()) << "\"loader\" released";
    if (english) {
        // Closing the view must not release the old text bundle a second time.
        EXPECT_EQ(english->UsageCounter(), 1);
    }
    EXPECT_NE(dynamic_cast<MainMenuState*>(AppContext::SM().CurrentState()), nullptr);
}

TEST_F(States, AReloadReleasesTheOldTextBundleLoadsTheNewOneAndStartsTheMenu) { RunReload(true); }

TEST_F(States, AReloadWithoutTheOldBundleInTheManifestLogsItAndStillLoadsTheNewOne) { RunReload(false); }

TEST(LocalizationBundleName, LowerCaseOfTheLanguageNameAfterLoc) {
    EXPECT_EQ(LoadingState::LocalizationBundleName("English"), "loc-english");
    // Mixed case shows that the whole name is lowered, not just its first letter: "PortuGUESE"
    // gives "loc-portuguese".
    EXPECT_EQ(LoadingState::LocalizationBundleName("PortuGUESE"), "loc-portuguese");
    // An empty name is not rejected and gives the bare prefix.
    EXPECT_EQ(LoadingState::LocalizationBundleName(""), "loc-");
}

}  // namespace
}  // namespace Parlorama::Testing
