/*
 * Checks the loading step that fetches one asset bundle, alone and inside a whole loading queue,
 * against a fake bundle server and stepped frames. The bundle steps depend on two things the tests
 * arrange first: a checked manifest, which tells what the server offers, and the onboarding status
 * Pass. Results are read from the number of requests per path, the log lines and the error window.
 * The manifest check and the steps of a test share one NetworkTaskContext, and with it one trouble
 * reporter.
 */
#include "framework/ui/loading/LoadBundleTask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/engine/tasks/ProgressQueue.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "framework/ui/bundles/tests/BundleTestSupport.h"
#include "framework/ui/loading/LoadingTasks.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/engine/TextAsset.h"
#include "platform/net/WebRequest.h"

namespace Corvane::Testing {
namespace {

using UI::LoadBundleTask;
using UI::OnBoardingStatus;

// Both paths lie under the update address that the settings answer of the last test names; the
// three must change together.
constexpr std::string_view ManifestPath = "/bundles/1.0.5/Android/Android.manifest.json";
constexpr std::string_view CustomizationPath = "/bundles/1.0.5/Android/customization";

// The app as it starts: "logo" shipped (h1) and listed in the shipped manifest; the bundle server
// lists it with the same hash and "customization" (h2), which it serves.
class BundleSteps : public BundleTest {
protected:
    void AddMoreServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        Ship("logo", Archive({{"Logo/Title.txt", "shipped logo"}}));
        Embed(Manifest({Item("logo", "h1")}));
        // Kept in a variable because it is used twice: the hash listed in the manifest has to be
        // that of the very bytes served.
        const std::string customization = Archive({{"Custom/Hat.txt", "hat"}});
        Serve(std::string(ManifestPath), Manifest({Item("logo", "h1"), Item("customization", "h2", Md5Base64(customization))}));
        Serve(std::string(CustomizationPath), customization);

        onboarding = std::make_shared<UI::OnBoardingService>(UI::OnBoardingService::PageIds{});
        layer.Add<UI::OnBoardingService>(onboarding);
        assets = std::make_shared<UI::AssetsManager>("Qzr_RemoteBundles");
        layer.Add<UI::AssetsManager>(assets);
    }
    void SetUp() override {
        BundleTest::SetUp();
        shared = std::make_shared<UI::NetworkTaskContext>(Context());
        // The reporter counts its 5 s pause from time 0 at first, so starting at 10 s lets the
        // first error show at once.
        RunUntil(10.0f);
    }
    void CheckManifest() {
        Run(assets->GetCheckManifestTask(*shared));
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return finished == 1; }, 200));
        // Reset so that a test can tell its own task's end from that of the manifest check.
        finished = 0;
    }

    std::shared_ptr<UI::OnBoardingService> onboarding;
    std::shared_ptr<UI::AssetsManager> assets;
    std::shared_ptr<UI::NetworkTaskContext> shared;
};

TEST_F(BundleSteps, NothingIsAskedForBeforeOnboardingHasPassed) {
    CheckManifest();
    auto task = std::make_shared<LoadBundleTask>(shared, "customization", "LoadCustomizationBundleTask");
    EXPECT_EQ(task->Weight(), 2.0f);
    Run(task);
    // Each status before Pass gets 20 frames, so that a request sent a few frames late would be
    // noticed too.
    for (const OnBoardingStatus status : {OnBoardingStatus::Wait, OnBoardingStatus::Show}) {
        onboarding->SetStatus(status);
        Frames(20);
        EXPECT_EQ(task->Handler(), nullptr);
        EXPECT_EQ(RequestsTo(std::string(CustomizationPath)), 0u);
    }
    onboarding->SetStatus(OnBoardingStatus::Pass);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return task->IsCompleted(); }, 100));
    EXPECT_EQ(RequestsTo(std::string(CustomizationPath)), 1u);
    EXPECT_TRUE(task->Handler()->IsReady());
}

TEST_F(BundleSteps, ABundleMissingFromTheManifestIsReportedEveryFiveSecondsAndNeverCompletes) {
    CheckManifest();
    onboarding->SetStatus(OnBoardingStatus::Pass);
    // The capital C matters: the manifest lists "customization", and the lookup tells the two
    // apart.
    auto task = std::make_shared<LoadBundleTask>(shared, "Customization", "LoadCustomizationBundleTask");
    Run(task);
    RunUntil(10.5f);
    EXPECT_EQ(LogLines("[LoadCustomizationBundleTask] Bundle 'Customization' not found in manifest"), 1);
    // The first 0 is the error code, for no HTTP status; "0:LoadCustomizationBundleTask" is the
    // message.
    EXPECT_EQ(LogLines("Show connection error 0 0:LoadCustomizationBundleTask"), 1);
    // Closed by hand so that the next failure can show a window again; while one is open, further
    // requests are dropped.
    shared->LoadingTroubleReporter->ErrorWindowController()->Close();
    RunUntil(21.0f);
    // The tries come shortly after 10, 15 and 20 s, which makes three log lines by 21 s. Only two
    // windows are shown: the one from the second try is still open at the third.
    EXPECT_EQ(LogLines("Bundle 'Customization' not found in manifest"), 3);
    EXPECT_EQ(LogLines("Show connection error 0 0:LoadCustomizationBundleTask"), 2);
    EXPECT_FALSE(task->IsCompleted());
    EXPECT_EQ(finished, 0);
}

TEST_F(BundleSteps, ADownloadErrorIsShownUntilTheBundleArrives) {
    CheckManifest();
    onboarding->SetStatus(OnBoardingStatus::Pass);
    // The fault takes only the first request; the second gets the served bundle, which makes the
    // two requests counted at the end.
    server.QueueFault(Platform::HttpMethod::Get, std::string(CustomizationPath), Platform::Testing::FakeFault::ConnectionFailed());
    auto task = std::make_shared<LoadBundleTask>(shared, "customization", "LoadCustomizationBundleTask");
    Run(task);
    Frames(5);
    EXPECT_EQ(LogLines("Show connection error 0 0:LoadCustomizationBundleTask"), 1);
    EXPECT_TRUE(ErrorShown());
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return task->IsCompleted(); }, 200));
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(RequestsTo(std::string(CustomizationPath)), 2u);
}

// The loading queue of a first start: remote data naming the bundle set, the manifest check and
// two bundles, one shipped and one downloaded.
TEST_F(BundleSteps, AQueueLoadsRemoteDataTheManifestAndTwoBundles) {
    // With the address emptied, the manifest can be found only after the first step has set it
    // from the settings answer.
    urls->url.clear();
    server.Route(Platform::HttpMethod::Get, "/settings", [](const Platform::Testing::FakeRequest&) {
        return Platform::Testing::FakeResponse::Json(R"({"updateURL": "https://cdn.test/bundles/1.0.5/Android/"})");
    });
    // A coroutine lambda reads its captures from the closure, not from its own frame, so the
    // closure must outlive the run. The step's context holds a copy of it as Body.
    auto remoteData = [this](std::shared_ptr<Services::LoadingRemoteDataContext> c) -> Platform::Routine {
        const auto request = Platform::WebRequest::Get("https://backend.test/settings");
        const Platform::WaitForOperation wait{request};
        co_yield wait;
        if (!request->succeeded()) {
            c->CommandErrorResult = Services::RemoteCommandErrorResult{true, 0, request->error()};
            co_return;
        }
        urls->url = Platform::Json::Parse(request->data())["updateURL"].get<std::string>();
        c->Progress(1.0f);
    };
    auto queue = std::make_shared<Kestrel::Engine::Tasks::ProgressQueue>("Loading");
    queue->Add(std::make_shared<UI::LoadingRemoteDataTask>(
        "LoadPrimaryServicesTask",
        std::make_shared<UI::LoadingRemoteDataTask::LoadingRemoteDataTaskContext>(remoteData, shared, [] { return false; }), 10.0f));
    // The order matters: the step before sets the update address the manifest is read from, and
    // the bundle steps after look their names up in that manifest.
    queue->Add(assets->GetCheckManifestTask(*shared));
    queue->Add(std::make_shared<LoadBundleTask>(shared, "logo", "LoadLogoBundleTask"));
    queue->Add(std::make_shared<LoadBundleTask>(shared, "customization", "LoadCustomizationBundleTask"));
    bool completed = false;
    queue->Completed().Add([&] { completed = true; });
    // Without Pass the two bundle steps would wait and the queue would not complete.
    onboarding->SetStatus(OnBoardingStatus::Pass);
    Run(queue);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return completed; }, 400));

    EXPECT_EQ(assets->CurrentUpdateUrl(), "https://cdn.test/bundles/1.0.5/Android/");
    EXPECT_EQ(RequestsTo("/settings"), 1u);
    EXPECT_EQ(RequestsTo(std::string(ManifestPath)), 1u);
    EXPECT_EQ(RequestsTo(std::string(CustomizationPath)), 1u);
    // Settings, manifest and customization make three. The logo needs no request because its
    // shipped hash h1 equals the one the server lists.
    EXPECT_EQ(server.RequestCount(), 3u) << "the shipped logo is never downloaded";
    // Assets are addressed by their path in the archive with "Assets/Bundle/" in front:
    // "Logo/Title.txt" becomes "Assets/Bundle/Logo/Title.txt".
    EXPECT_EQ(assets->LoadAsset<Platform::TextAsset>("Assets/Bundle/Logo/Title.txt")->text(), "shipped logo");
    EXPECT_EQ(assets->LoadAsset<Platform::TextAsset>("Assets/Bundle/Custom/Hat.txt")->text(), "hat");
    EXPECT_FALSE(ErrorShown());
}

}  // namespace
}  // namespace Corvane::Testing
