/*
 * Runs the start sequence frame by frame against the fake backend and checks what was sent, what
 * the loading step was told and what the account holds afterwards. A test sets replies, faults and
 * stored values, calls Launch, usually starts the sequence, and then runs frames until the flag in
 * step is set. Time advances by 0.1 seconds a frame, so the pauses between attempts cost no real
 * waiting. Many tests run some frames more after the end, because scheduled uploads go out only
 * then.
 */
#include "app/shell/backend/ParloramaRemoteService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/account/tests/ShellAccountTestSupport.h"
#include "app/shell/backend/RemoteCommandGetSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Json.h"
#include "platform/testing/Frames.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Corvane::Playforge::Account::ABTestOptionId;
using Corvane::Services::CommandStatus;
using Corvane::Services::IRemoteCommand;
using Corvane::Services::LoadingRemoteDataContext;
using Platform::HttpMethod;
using Platform::Testing::FakeFault;

// The two sets differ on purpose. Onboarding overrides whatever a user has, so a stored A_1
// becomes O_1; Recognition only offers R_2 to a user without an option, so a stored R_1 stays.
constexpr const char* Settings = R"({"platform": "Android", "version": "1.2.3",
    "versionSettings": {"updateSettings": {"updateURL": "https://bundles.test/"},
        "testSettings": [{"testSetName": "Onboarding", "tests": [{"countryCodes": ["Default"], "overrideTestOption": "O_1"}]},
                         {"testSetName": "Recognition", "tests": [{"countryCodes": ["Default"], "testOptions": ["R_2"]}]}]},
    "crossPromoApps": [{"appID": "app7", "name": "Seven"}],
    "platformSettings": {"newVersionAvailableInAppStore": true}})";

// A loading step's context and what reached it.
struct LoadingStep {
    std::shared_ptr<LoadingRemoteDataContext> context = std::make_shared<LoadingRemoteDataContext>();
    // Read at each call of the callback, so a test may set it after construction.
    bool allowOffline = false;
    bool ended = false;
    std::vector<std::string> calls;  // "progress 0.2", "error 0", "hide"
    std::vector<double> errorTimes;

    // The callbacks capture this, so the object must not be copied or moved and has to outlive the
    // sequence; the fixture keeps it as a member.
    LoadingStep() {
        context->AllowContinueAfterError = [this] { return allowOffline; };
        // Written as a JSON float so that 0.2f reads 0.2; std::to_string would give 0.200000.
        context->Progress = [this](float p) { calls.push_back("progress " + Platform::Json::Write(Platform::Json::FloatValue(p))); };
        context->ConnectionError = [this](int code) {
            calls.push_back("error " + std::to_string(code));
            errorTimes.push_back(Platform::Time::timeAsDouble());
        };
        context->HideConnectionError = [this] { calls.push_back("hide"); };
    }
};

// Makes the end of a routine visible as a plain bool. The coroutine keeps a reference to ended, so
// the bool must live as long as the routine does.
Platform::Routine Watch(Platform::Routine sequence, bool& ended) {
    co_yield sequence;
    ended = true;
}

class ParloramaRemoteServiceTest : public ShellAccountTest {
protected:
    void SetUp() override {
        ShellAccountTest::SetUp();
        backend.SetSettingsReply(Settings);
        backend.SetUserRecord(R"({"userLongId": 42, "country": "GB"})");
    }

    void StartSequence() {
        auto& host = Platform::SceneNode::Create("loading").AddComponent<Corvane::Services::RemoteServiceRoutines>();
        host.StartRoutine(Watch(remote->Start(step.context), step.ended));
    }
    // 3000 frames are 300 seconds of engine time, room for many rounds of failed attempts and
    // pauses.
    bool RunUntilEnded(int maxFrames = 3000) {
        return Platform::Testing::RunFramesUntil([this] { return step.ended; }, maxFrames, 0.1f);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(0.1f);
    }
    std::size_t Posts(const std::string& path) const { return backend.RequestsTo(HttpMethod::Post, path).size(); }
    std::size_t Gets(const std::string& path) const { return backend.RequestsTo(HttpMethod::Get, path).size(); }
    // The paths the app asked for, tokens aside.
    std::vector<std::string> AppRequests() const {
        std::vector<std::string> paths;
        for (const auto& request : backend.Requests())
            if (!request.path.starts_with("/auth/")) paths.push_back(request.path);
        return paths;
    }
    // Leaves the account much as an earlier start would, with empty records and the current
    // application version. It goes through Account and so works before Launch.
    void StoreAllRecords() {
        Account().VersionSettings()->SetValue(std::make_shared<Brindlewick::Core::VersionSettings>());
        Account().PlatformSettings()->SetValue(std::make_shared<PlatformSettings>());
        Account().UserServerData()->SetValue(std::make_shared<UserData>());
        Account().ApplicationVersion()->SetValue(Platform::Application::version());
    }

    LoadingStep step;
};

TEST_F(ParloramaRemoteServiceTest, TheSequenceSendsTheSettingsTheLoginAndThePropertiesLoadAndStoresTheSettings) {
    Launch();
    int newsChanges = 0;
    account->NewsSettingsChanged().Add([&] { ++newsChanges; });
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());

    // Each command that succeeds hides the connection error before its progress is reported; 0.8
    // follows 0.6 with no command between them.
    EXPECT_THAT(step.calls, ElementsAre("hide", "progress 0.2", "hide", "progress 0.4", "hide", "progress 0.6", "progress 0.8"));
    // The user update for the newly chosen options is not in the list yet; it goes out in the
    // frames run further down.
    EXPECT_THAT(AppRequests(), ElementsAre("/qzr-test/userservice/v3/settings/", "/qzr-test/userservice/v3/user/",
                                           "/qzr-test/userservice/v3/user/properties"));
    const auto settingsRequests = backend.RequestsTo(HttpMethod::Post, backend.SettingsPath());
    ASSERT_EQ(settingsRequests.size(), 1u);
    const auto& request = settingsRequests[0];
    // Both sides are parsed, so the order of the members and the spacing do not matter.
    EXPECT_EQ(Platform::Json::Parse(request.body), Platform::Json::Parse(R"({"platform": "Android", "version": "1.2.3", "test": false})"));
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("x-brindlewick-access-token"), backend.LastAccessToken());
    EXPECT_TRUE(request.Header("x-brindlewick-id-token").has_value());
    EXPECT_FALSE(request.Header("x-jwt-token").has_value());
    EXPECT_EQ(Gets(backend.PropertiesPath()), 1u);

    ASSERT_NE(account->PlatformSettings()->Value(), nullptr);
    EXPECT_TRUE(account->IsUpdateAvailable());
    EXPECT_EQ(account->BundlesUpdateUrl(), "https://bundles.test/");
    ASSERT_NE(account->CrossPromoApps()->Value(), nullptr);
    EXPECT_EQ(account->CrossPromoApps()->Value()->at(0).AppId, "app7");
    // The command stores three records one after the other, yet the listener must hear of them
    // once.
    EXPECT_EQ(newsChanges, 1);
    EXPECT_EQ(account->UserId(), 42);
    // A first run takes the sets' options and sends them back once.
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Onboarding"), "O_1");
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), "R_2");
    Frames(5);
    // One post is the login and one the user update. A third would mean that handling the update
    // had scheduled another one.
    EXPECT_EQ(Posts(backend.UserPath()), 2u);
}

TEST_F(ParloramaRemoteServiceTest, OfflineModeAsksTheBackendNothingAndEndsAfterTwoFrameEnds) {
    env->offlineMode = true;
    Launch();
    StartSequence();
    // The first frame covers the wait before the loops start and the second the wait at the end;
    // offline, nothing lies between them.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(step.ended);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_TRUE(step.ended);
    // The client's loops run offline as well, and these frames show that they send nothing by
    // themselves.
    Frames(20);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_THAT(step.calls, IsEmpty());
}

TEST_F(ParloramaRemoteServiceTest, AFirstRunWithoutTheSettingsRouteRetriesEveryTenSecondsAndNeverLogsIn) {
    // Nine faults are three runs of three attempts, so the third error uses up the last fault and
    // the tenth post gets the normal reply.
    backend.QueueFault(HttpMethod::Post, backend.SettingsPath(), FakeFault::ConnectionFailed(), 9);
    Launch();
    StartSequence();
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([this] { return step.errorTimes.size() == 3; }, 3000, 0.1f)) << ::testing::PrintToString(step.calls);
    EXPECT_EQ(Posts(backend.UserPath()), 0u);
    EXPECT_FALSE(step.ended);
    // Each run of the command is three attempts five seconds apart, then ten seconds of pause.
    EXPECT_NEAR(step.errorTimes[1] - step.errorTimes[0], 20.0, 0.5);  // give or take a few frames
    // If a run starts at 0, its attempts fall at 0, 5 and 10 seconds, the error comes with the
    // last one, and the next run starts at 20 and reports at 30.
    EXPECT_NEAR(step.errorTimes[2] - step.errorTimes[1], 20.0, 0.5);
    // No progress and no hide may appear while the settings step is still being repeated.
    EXPECT_THAT(step.calls, ElementsAre("error 0", "error 0", "error 0"));
    // The route answers again: the next run goes on to the login.
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(Posts(backend.SettingsPath()), 10u);
    // Only a lower bound, because the user update after the login may or may not have gone out by
    // the time the sequence ends.
    EXPECT_GE(Posts(backend.UserPath()), 1u);
    EXPECT_NE(account->VersionSettings()->Value(), nullptr);
}

TEST_F(ParloramaRemoteServiceTest, WithStoredRecordsAFailureStartsOfflineAtOnceAndSkipsLoginAndProperties) {
    StoreAllRecords();
    step.allowOffline = true;
    // Three faults use up the attempts of a single run, after which the step may be left because
    // allowOffline is set.
    backend.QueueFault(HttpMethod::Post, backend.SettingsPath(), FakeFault::ConnectionFailed(), 3);
    Launch();
    const auto stored = account->VersionSettings()->Value();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    // The one hide belongs to the failed settings step. No error is reported, and the two skipped
    // steps still report their progress.
    EXPECT_THAT(step.calls, ElementsAre("hide", "progress 0.2", "progress 0.4", "progress 0.6", "progress 0.8"));
    EXPECT_EQ(Posts(backend.SettingsPath()), 3u);
    EXPECT_EQ(Posts(backend.UserPath()), 0u);
    EXPECT_EQ(Gets(backend.PropertiesPath()), 0u);
    // Compares pointers, so the very same record must still be in place and not just an equal one.
    EXPECT_EQ(account->VersionSettings()->Value(), stored);
    EXPECT_NE(account->PlatformSettings()->Value(), nullptr);
}

TEST_F(ParloramaRemoteServiceTest, EachRecordOfTheReplyReplacesTheStoredOneAnAbsentOneIncluded) {
    StoreAllRecords();
    // One default entry makes the stored list non-null, so that its clearing can be seen.
    Account().CrossPromoApps()->SetValue(std::make_shared<std::vector<Corvane::Playforge::Account::CrossPromoApp>>(1));
    backend.SetSettingsReply(R"({"versionSettings": {}})");
    Launch();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(account->PlatformSettings()->Value(), nullptr);
    EXPECT_EQ(account->CrossPromoApps()->Value(), nullptr);
    // An empty object in the reply still makes a record; only an absent member gives null.
    EXPECT_NE(account->VersionSettings()->Value(), nullptr);
    // The cleared record has to leave the preferences too, or the next start would find it again.
    EXPECT_FALSE(Platform::Preferences::HasKey("Account.PlatformSettings"));
}

TEST_F(ParloramaRemoteServiceTest, AnUnreadableReplyIsAParsingErrorAndKeepsTheStoredRecords) {
    StoreAllRecords();
    Launch();
    // Single commands are sent here without Start, so the test starts the client's loops itself.
    remote->ProcessAccessTokenAsync();
    remote->ProcessCommandQueueV3Async();
    remote->ProcessDelayedCommandsAsync();
    const auto versions = account->VersionSettings()->Value();
    const auto platforms = account->PlatformSettings()->Value();
    // The first three replies are valid JSON but no object, and the fourth breaks off in the
    // middle. A changed record would show as a different pointer, and for the first three replies
    // that would mean the check for an object had failed.
    for (const char* reply : {"[]", "null", "\"text\"", "{\"versionSettings\": "}) {
        backend.SetSettingsReply(reply);
        const auto command = remote->CreateAndStartRemoteCommand<RemoteCommandGetSettings>({}, {});
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return Corvane::Services::IsEnded(command->Status()); }, 500, 0.1f));
        EXPECT_EQ(command->Status(), CommandStatus::ParsingError) << reply;
        EXPECT_EQ(account->VersionSettings()->Value(), versions) << reply;
        EXPECT_EQ(account->PlatformSettings()->Value(), platforms) << reply;
    }
    backend.QueueFault(HttpMethod::Post, backend.SettingsPath(), FakeFault::NotJson());
    const auto command = remote->CreateAndStartRemoteCommand<RemoteCommandGetSettings>({}, {});
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return Corvane::Services::IsEnded(command->Status()); }, 500, 0.1f));
    EXPECT_EQ(command->Status(), CommandStatus::ParsingError);
    EXPECT_EQ(account->VersionSettings()->Value(), versions);
}

struct OptionsCase {
    const char* name;
    // The selection before the start; a set that is not listed has no option yet.
    std::vector<ABTestOptionId> stored;
    std::size_t userPosts;  // the login and the updates
    const char* onboarding;
    const char* recognition;
};

class LoginOptionsTest : public ParloramaRemoteServiceTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(LoginOptionsTest, ALoginSendsAUserUpdateOnlyWhenAnOptionChangedAndOnceForBothSets) {
    const OptionsCase& c = GetParam();
    // With a list already stored, the login handling does not take over the options of the
    // server's user record.
    Account().ABTestSelectedOptions()->SetValue(std::make_shared<std::vector<ABTestOptionId>>(c.stored));
    Launch();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    // Gives a scheduled user update time to go out, and an unwanted extra one time to show.
    Frames(10);
    EXPECT_EQ(Posts(backend.UserPath()), c.userPosts);
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Onboarding"), c.onboarding);
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), c.recognition);
}

// In Equal, O_1 already matches the override and R_1 is kept, so the login is the only post. In
// OneChanged the override turns A_1 into O_1 and one update follows. In BothChanged the missing
// Recognition option is drawn as well, R_2 being the only one on offer, and a single update
// carries both, which again makes two posts.
INSTANTIATE_TEST_SUITE_P(Options, LoginOptionsTest,
                         ::testing::Values(OptionsCase{"Equal", {{"Onboarding", "O_1"}, {"Recognition", "R_1"}}, 1, "O_1", "R_1"},
                                           OptionsCase{"OneChanged", {{"Onboarding", "A_1"}, {"Recognition", "R_1"}}, 2, "O_1", "R_1"},
                                           OptionsCase{"BothChanged", {{"Onboarding", "A_1"}}, 2, "O_1", "R_2"}),
                         [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST_F(ParloramaRemoteServiceTest, AReplyWithoutVersionSettingsKeepsEveryonesOptionsThroughTheLogin) {
    // The absent member clears the version settings, so the login finds no sets to evaluate and
    // has nothing to change.
    backend.SetSettingsReply(R"({"platformSettings": {}})");
    backend.SetUserRecord(R"({"abTests": [{"testSetName": "Recognition", "selectedOption": "Rec_B"}]})");
    Launch();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    Frames(10);
    // The server's options of a first run are taken as they are; nothing is sent back.
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), "Rec_B");
    EXPECT_EQ(Posts(backend.UserPath()), 1u);
    // The callback type is spelled out because the service also brings in the base class's
    // overloads of this method. The update passes through the login handling again, which must
    // leave Rec_B alone.
    remote->ForceUpdateUser(IRemoteCommand::Callback{});
    Frames(10);
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), "Rec_B");
    // The login and the forced update; neither may set off another one.
    EXPECT_EQ(Posts(backend.UserPath()), 2u);
}

TEST_F(ParloramaRemoteServiceTest, AFailedLoginChangesNoOption) {
    // Three faults fail every attempt of the login, while the settings command before it succeeds.
    backend.QueueFault(HttpMethod::Post, backend.UserPath(), FakeFault::Status(500), 3);
    // Lets the sequence leave the failed login; otherwise the step would be repeated.
    step.allowOffline = true;
    Launch();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    Frames(10);
    // The settings with the override O_1 have arrived, but options are evaluated only after a
    // login that succeeded, so none is selected.
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Onboarding"), std::nullopt);
    EXPECT_EQ(Posts(backend.UserPath()), 3u);
}

TEST_F(ParloramaRemoteServiceTest, AUserPropertyIsStoredAndUploadedWithTheWholeMapAndSoIsACustomOne) {
    backend.SetUserProperties(R"({"userLongId": 42, "lastModifiedDate": "d1", "data": {"Level": "3"}})");
    Launch();
    StartSequence();
    ASSERT_TRUE(RunUntilEnded());
    remote->SendUserProperty("Email", "parent@example.test");
    EXPECT_TRUE(account->EmailShader());
    Frames(5);
    auto uploads = backend.RequestsTo(HttpMethod::Post, backend.PropertiesPath());
    ASSERT_EQ(uploads.size(), 1u);
    // Level came from the server during the start and Email was stored just now; the upload
    // carries the whole map and not only the new value.
    EXPECT_EQ(Platform::Json::Parse(uploads[0].body), Platform::Json::Parse(R"({"Level": "3", "Email": "parent@example.test"})"));

    remote->SendCustomProperty("any", "value");
    Frames(5);
    uploads = backend.RequestsTo(HttpMethod::Post, backend.PropertiesPath());
    ASSERT_EQ(uploads.size(), 2u);
    // The custom pair appears nowhere in the body: the call repeats the upload of the same map.
    EXPECT_EQ(Platform::Json::Parse(uploads[1].body), Platform::Json::Parse(uploads[0].body));

    // A change made on the account itself also leads to an upload, without a call to the service.
    account->SetEmail("other@example.test");
    Frames(5);
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, backend.PropertiesPath()).size(), 3u);
}

}  // namespace
}  // namespace Parlorama::Testing
