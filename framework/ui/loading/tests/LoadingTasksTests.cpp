/*
 * Checks the remote-data step and the two steps built on it, for the texts and for the campaign,
 * with a fake server, a stub backend client and steered time. SetUp provides built-in texts and
 * newer ones on the server, so that a texts update has something to download. The tests put an
 * error into the shared NetworkTaskContext or read it afterwards, because that is how one step
 * passes its failure to the next. Log lines, request counts and the error window show what a step
 * did on the way.
 */
#include "framework/ui/loading/LoadingTasks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/ui/bundles/tests/BundleTestSupport.h"
#include "framework/ui/localization/LocalizationsService.h"

namespace Corvane::Testing {
namespace {

using Services::LoadingRemoteDataContext;
using Services::RemoteCommandErrorResult;
using UI::LoadingRemoteDataTask;
using namespace std::chrono_literals;

// The app's part of the backend client: user updates are counted and answered as scripted.
class StubRemoteService final : public Services::RemoteService {
    PLATFORM_CLASS(StubRemoteService, "Corvane.Testing", PLATFORM_BASE(Services::RemoteService))

public:
    // Both forms of the update count alike, so the campaign test does not depend on which one the
    // step calls. The callbacks are not invoked.
    void ForceUpdateUser(Services::IRemoteCommand::Callback) override { ++userUpdates; }
    Platform::Routine ForceUpdateUserAndWait(Services::IRemoteCommand::Callback) override {
        ++userUpdates;
        // Makes the function a coroutine, one that ends on its first resume, so a step waiting for
        // the update goes on without delay.
        co_return;
    }
    void ProcessUserPropertiesUpdate() override {}
    void SendCustomProperty(const std::string&, const std::string&) override {}
    void SendUserProperty(const std::string&, const std::string&) override {}
    int userUpdates = 0;
};

// Builds a texts table of a header, two rows without a key and the row for "Hello". The text goes
// in unquoted, so it must hold no comma or line break. Texts("server") ends in the row
// "Hello,server".
std::string Texts(const std::string& hello) { return "Key,English\n,en\n,\nHello," + hello + "\n"; }

class LoadingSteps : public BundleTest {
protected:
    void AddMoreServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        localizations = std::make_shared<UI::LocalizationsService>();
        layer.Add<UI::LocalizationsService>(localizations);
        remote = std::make_shared<StubRemoteService>();
        layer.Add<Services::RemoteService>(remote);
    }
    void SetUp() override {
        BundleTest::SetUp();
        csv->_updateDate = "2024-03-01T10:00:00.0000000Z";
        BuiltIn(Texts("built"));
        UseProviders({csv});
        Serve("/texts/Local.csv", Texts("server"));
        auto list = std::make_shared<std::vector<Playforge::Account::LocalizationUpdateDetails>>();
        // The first number is the csv provider's _updateDate in Unix milliseconds, and 86,400,000
        // ms is 24 * 60 * 60 * 1000, one day. The server's texts are thus newer than the local
        // ones; with equal times the update would have no reason to download.
        list->push_back({"Local", "https://cdn.test/texts/Local.csv", 1'709'287'200'000 + 86'400'000});  // D + 1 day
        account->localizationUpdateDetails = list;
        shared = std::make_shared<UI::NetworkTaskContext>(Context());
        RunUntil(10.0f);
    }

    std::shared_ptr<UI::LocalizationsService> localizations;
    std::shared_ptr<StubRemoteService> remote;
    std::shared_ptr<UI::NetworkTaskContext> shared;
};

TEST_F(LoadingSteps, ARemoteDataStepBindsItsContextAndHandsTheErrorOn) {
    EXPECT_THROW(LoadingRemoteDataTask("Step", nullptr, 1.0f), Platform::ArgumentNullException);

    // Stands for the failure of an earlier step; the body must find it in its own context.
    shared->CommandErrorResult = std::make_shared<RemoteCommandErrorResult>(RemoteCommandErrorResult{false, 503, "before"});
    std::vector<float> progress;
    std::optional<RemoteCommandErrorResult> seen;
    auto body = [&](std::shared_ptr<LoadingRemoteDataContext> c) -> Platform::Routine {
        seen = c->CommandErrorResult;
        c->Progress(0.5f);
        // The step puts its own name before the code, which gives the message
        // "LoadPrimaryServicesTask:404" in the log line below.
        c->ConnectionError(404);
        c->CommandErrorResult = RemoteCommandErrorResult{false, 404, "mine"};
        co_return;
    };
    auto task = std::make_shared<LoadingRemoteDataTask>(
        "LoadPrimaryServicesTask", std::make_shared<LoadingRemoteDataTask::LoadingRemoteDataTaskContext>(body, shared, [] { return false; }),
        10.0f);
    task->ProgressChanged().Add([&](float p) { progress.push_back(p); });
    Run(task);
    Frames(2);
    // The step completes although its body left an error and an offline start is not allowed:
    // going on or trying again is up to the body.
    EXPECT_TRUE(task->IsCompleted());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->InternalErrorMessage, "before");
    EXPECT_THAT(progress, ::testing::Contains(0.5f));
    EXPECT_EQ(LogLines("Show connection error 404 LoadPrimaryServicesTask:404"), 1);
    ASSERT_NE(shared->CommandErrorResult, nullptr);
    EXPECT_EQ(shared->CommandErrorResult->InternalErrorMessage, "mine");
}

TEST_F(LoadingSteps, OfflineAllowedAfterAnEarlierErrorTheLocalizationStepEndsAtOnce) {
    shared->CommandErrorResult = std::make_shared<RemoteCommandErrorResult>(RemoteCommandErrorResult{true, 0, "backend"});
    auto task = std::make_shared<UI::LoadLocalizationTask>(shared, [] { return true; });
    EXPECT_EQ(task->Name, "LoadLocalization");
    EXPECT_EQ(task->Weight(), 10.0f);
    Run(task);
    Frames(3);
    EXPECT_TRUE(task->IsCompleted());
    // SetUp lists newer texts, so it is the earlier error together with the allowed offline start
    // that keeps the step from asking the server.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(ErrorShown());
    ASSERT_NE(shared->CommandErrorResult, nullptr) << "passed on";
}

TEST_F(LoadingSteps, WithoutOfflineStartAFailedDownloadIsShownAndTheUpdateTriedAgainFiveSecondsLater) {
    server.QueueFault(Platform::HttpMethod::Get, "/texts/Local.csv", Platform::Testing::FakeFault::Status(500));
    auto task = std::make_shared<UI::LoadLocalizationTask>(shared, [] { return false; });
    Run(task);
    RunUntil(11.0f);
    EXPECT_EQ(server.RequestCount(), 1u);
    // A failed texts download is reported with code 0 even when the server answered 500, so the
    // window gets the texts for a network failure.
    EXPECT_EQ(LogLines("Show connection error 0 LoadLocalization:0"), 1);
    EXPECT_TRUE(ErrorShown());
    EXPECT_FALSE(task->IsCompleted());
    // The first try fails just after 10 s and the next is due 5 s later. At 14.9 s there must
    // still be one request; 17 s leaves room for the second to finish.
    RunUntil(14.9f);
    EXPECT_EQ(server.RequestCount(), 1u);
    RunUntil(17.0f);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_FALSE(ErrorShown());
    // The successful second try leaves no error for the following step.
    EXPECT_EQ(shared->CommandErrorResult, nullptr);
    EXPECT_EQ(Kestrel::Engine::Localization::Localizator::GetString("Hello"), "server");
}

// Three cases: no link, a link whose campaign the account already has, and a link with another
// campaign. Only the last may cause a user update.
TEST_F(LoadingSteps, TheCampaignStepAsksTheBackendOnlyForANewCampaign) {
    struct Case {
        std::optional<std::string> link;
        std::string accountCampaign;
        int updates;
    };
    const Case cases[] = {
        {std::nullopt, "", 0},
        {"https://app.test/open?campaign=spring", "spring", 0},
        {"https://app.test/open?campaign=spring", "winter", 1},
    };
    for (const Case& c : cases) {
        // The stub is shared by all cases, so the count must start from 0 in each.
        remote->userUpdates = 0;
        account->DynamicLink()->SetValue(c.link);
        account->actualCampaignId = c.accountCampaign;
        auto task = std::make_shared<UI::SendCampaignIdFromDynamicLinkTask>(shared, "SendCampaignIdFromDynamicLink");
        finished = 0;
        Run(task);
        Frames(3);
        EXPECT_TRUE(task->IsCompleted()) << c.link.value_or("none");
        EXPECT_EQ(remote->userUpdates, c.updates) << c.link.value_or("none");
    }
    // Log lines add up over the whole loop: only the first case has an empty link, and only the
    // third begins to send.
    EXPECT_EQ(LogLines("[SendCampaignIdFromDynamicLink] Skipped DynamicLink=''"), 1);
    EXPECT_EQ(LogLines("Begin send for DynamicLink='https://app.test/open?campaign=spring'"), 1);
}

}  // namespace
}  // namespace Corvane::Testing
