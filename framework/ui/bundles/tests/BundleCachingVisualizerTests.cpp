/*
 * Drives a menu button's bundle visualizer through CheckBundles, SwitchCaching and Dispose and
 * compares what it tells the recorded stage with the real state of the downloads. The fixture puts
 * a manifest and archives on the fake server, and SetUp runs the manifest check to its end, so
 * each test starts with the served manifest known to the manager. Visualizer and test share one
 * manager and one reporter: download state is read back from the first, error windows from the
 * second.
 */
#include "framework/ui/bundles/BundleCachingVisualizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/ui/bundles/tests/BundleTestSupport.h"

namespace Corvane::Testing {
namespace {

using UI::BundleCachingVisualizer;
using UI::ReadyStage;
using ::testing::ElementsAre;

// What the menu button would show.
class RecordingStage : public UI::IBundleReadyStageVisualizer {
public:
    std::vector<ReadyStage> states;
    std::vector<float> progress;
    void SetState(ReadyStage stage) override { states.push_back(stage); }
    void SetProgress(float value) override { progress.push_back(value); }
    // Before the first SetState there is no entry to read, so Undefined stands for nothing shown
    // yet.
    ReadyStage Last() const { return states.empty() ? ReadyStage::Undefined : states.back(); }
};

// The current manifest lists the shipped "logo" at its shipped hash (cached from the start) and
// downloads "customization", two language bundles and "clock"; the language is English.
class BundleButton : public BundleTest {
protected:
    static constexpr const char* CustomPath = "/bundles/1.0.5/Android/customization";

    // The manager in the "Permanent" layer, where the buttons find it.
    void AddMoreServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        Ship("logo", Archive({{"Logo/Title.txt", "logo"}}));
        Embed(Manifest({Item("logo", "h1")}));
        Serve("/bundles/1.0.5/Android/Android.manifest.json",
              Manifest({Item("logo", "h1"), Item("customization", "h2"), Item("loc-english", "h3"), Item("loc-spanish", "h4"),
                        Item("clock", "h5")}));
        for (const char* name : {"customization", "loc-english", "loc-spanish", "clock"})
            Serve(std::string("/bundles/1.0.5/Android/") + name, Archive({{std::string(name) + ".txt", name}}));
        // The member and the layer hold the same manager, so the handlers a test inspects are the
        // ones the visualizer works on.
        manager = std::make_shared<UI::AssetsManager>("Qzr_RemoteBundles");
        layer.Add<UI::AssetsManager>(manager);
    }
    void SetUp() override {
        BundleTest::SetUp();
        // Context() also creates the reporter on first use, so Button() has one to hand over once
        // SetUp is done.
        Run(manager->GetCheckManifestTask(Context()));
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return finished == 1; }, 200));
    }

    std::unique_ptr<BundleCachingVisualizer> Button(std::vector<std::string> names) {
        return std::make_unique<BundleCachingVisualizer>(reporter, stage, std::move(names));
    }
    // The mean the button should report, with equal weight for each bundle: handlers at 1.0 and
    // 0.2 give 0.6. The list must not be empty, since the sum is divided by its size.
    float MeanProgress(const std::vector<std::string>& names) const {
        float sum = 0.0f;
        for (const auto& name : names) sum += manager->GetAssetBundleHandler(name)->CachingProgress();
        return sum / static_cast<float>(names.size());
    }

    RecordingStage stage;
};

TEST_F(BundleButton, TracksOnlyItsLanguagesTextsAndShowsCachedBundlesReadyAtOnce) {
    auto none = Button({});
    none->CheckBundles();
    EXPECT_EQ(stage.Last(), ReadyStage::ReadyToPlay);
    EXPECT_EQ(none->TrackedCount(), 0u);

    auto cached = Button({"logo"});
    cached->CheckBundles();
    EXPECT_EQ(stage.Last(), ReadyStage::ReadyToPlay);
    EXPECT_FALSE(cached->HasNotLoadedBundles) << "a tap starts the game";

    auto texts = Button({"logo", "loc-english", "loc-spanish", "clock"});
    texts->CheckBundles();
    // The three are "logo", "loc-english" and "clock"; "loc-spanish" drops out because the
    // language is English.
    EXPECT_EQ(texts->TrackedCount(), 3u) << "\"clock\" is no language's texts";
    EXPECT_EQ(LogLines("Skip tracking bundle loc-spanish"), 1);
    // The shorter text matches the Spanish line as well, so a count of 1 shows that no other
    // bundle was skipped.
    EXPECT_EQ(LogLines("Skip tracking bundle"), 1);
    EXPECT_TRUE(texts->HasNotLoadedBundles);
    EXPECT_EQ(stage.Last(), ReadyStage::NotStarted);
    EXPECT_TRUE(manager->GetAssetBundleHandler("loc-spanish")->IsNotStarted());
}

TEST_F(BundleButton, ABundleMissingFromTheManifestIsLoggedAndTheOthersTracked) {
    auto button = Button({"gone", "customization"});
    EXPECT_NO_THROW(button->CheckBundles());
    EXPECT_EQ(LogLines("Bundle 'gone' not found in manifest"), 1);
    EXPECT_EQ(button->TrackedCount(), 1u);
    EXPECT_EQ(stage.Last(), ReadyStage::NotStarted);
}

TEST_F(BundleButton, TapsStartAndCancelTheMissingDownloadsUntilTheLastIsCached) {
    RunUntil(10.0f);  // past the reporter's pause after start-up
    // The delay covers two requests, the one from the first tap and the one after the cancel. At 3
    // s it far outlasts the four frames (0.2 s) run below, so the cancel meets a download still
    // under way.
    server.QueueFault(Platform::HttpMethod::Get, CustomPath, Platform::Testing::FakeFault::Delay(std::chrono::seconds(3)), 2);
    auto button = Button({"logo", "customization"});
    button->CheckBundles();
    EXPECT_EQ(stage.Last(), ReadyStage::NotStarted);

    button->SwitchCaching();
    EXPECT_EQ(stage.Last(), ReadyStage::Loading);
    Frames(4);
    EXPECT_EQ(stage.Last(), ReadyStage::Loading);
    ASSERT_FALSE(stage.progress.empty());
    EXPECT_FLOAT_EQ(stage.progress.back(), MeanProgress({"logo", "customization"})) << "cached ones count in the mean";

    button->SwitchCaching();
    EXPECT_EQ(stage.Last(), ReadyStage::NotStarted);
    EXPECT_TRUE(manager->GetAssetBundleHandler("customization")->IsNotStarted());
    EXPECT_TRUE(manager->GetAssetBundleHandler("logo")->IsCached()) << "a cached bundle is left alone";

    // The window is opened by hand because no download fails in this test; its absence at the end
    // can then only come from the later steps.
    reporter->ShowConnectionError(0, "0:Other");
    ASSERT_TRUE(ErrorShown());
    button->SwitchCaching();
    EXPECT_EQ(stage.Last(), ReadyStage::Loading);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return stage.Last() == ReadyStage::ReadyToPlay; }, 400));
    EXPECT_FALSE(button->HasNotLoadedBundles);
    EXPECT_FALSE(ErrorShown()) << "a finished bundle hides the screen's error window";
    // One request was cancelled and one ran to its end.
    EXPECT_EQ(RequestsTo(CustomPath), 2u);
}

TEST_F(BundleButton, ADownloadErrorGoesToTheScreensReporterAndDisposeStopsListening) {
    // Just the first request fails, so a later try can succeed and the bundle still becomes cached
    // after the button has been disposed.
    server.QueueFault(Platform::HttpMethod::Get, CustomPath, Platform::Testing::FakeFault::ConnectionFailed(), 1);
    RunUntil(10.0f);
    auto button = Button({"customization"});
    button->CheckBundles();
    button->SwitchCaching();
    Frames(5);
    EXPECT_EQ(LogLines("Show connection error 0 0:MainMenuItemController"), 1);
    EXPECT_TRUE(ErrorShown());

    button->Dispose();
    // Counted after Dispose, so the check below concerns only states sent while the download goes
    // on without the button.
    const std::size_t shown = stage.states.size();
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return manager->GetAssetBundleHandler("customization")->IsCached(); }, 400));
    EXPECT_EQ(stage.states.size(), shown) << "no state after Dispose";
    EXPECT_TRUE(ErrorShown()) << "nor a hide";
}

}  // namespace
}  // namespace Corvane::Testing
