#include "framework/services/backend/AnswerEmailChallengeRemoteCommandV3.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"
#include "framework/services/backend/tests/BackendTestSupport.h"

namespace Corvane::Services::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using Platform::HttpMethod;
using Platform::LogType;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using Testing::FakeBackend;

class AuthenticationCommandsTest : public BackendTest {
protected:
    std::shared_ptr<GuestSignUpRemoteCommandV3> SignUpGuest() {
        auto guest = driver->Start<GuestSignUpRemoteCommandV3>();
        EXPECT_TRUE(driver->RunUntilEnded(*guest));
        return guest;
    }
    // A guest session with a challenge started for the address.
    void StartChallenge(const std::string& email) {
        SignUpGuest();
        auto signIn = driver->Start<EmailSignInRemoteCommandV3>({{"Email", email}});
        ASSERT_TRUE(driver->RunUntilEnded(*signIn));
        ASSERT_TRUE(signIn->IsDone());
    }
    std::shared_ptr<AnswerEmailChallengeRemoteCommandV3> Answer(const std::string& code) {
        auto answer = driver->Start<AnswerEmailChallengeRemoteCommandV3>({{"Answer", code}});
        EXPECT_TRUE(driver->RunUntilEnded(*answer));
        return answer;
    }
};

TEST_F(AuthenticationCommandsTest, AGuestSignUpPostsTheInstallIdAndHoldsTheIssuedTokens) {
    auto guest = SignUpGuest();
    ASSERT_TRUE(guest->IsDone());
    const auto requests = backend.Requests();
    ASSERT_THAT(requests, SizeIs(1));
    const FakeRequest& sent = requests[0];
    EXPECT_EQ(sent.method, HttpMethod::Post);
    EXPECT_EQ(sent.path, "/auth/v3/guestSignUp");
    EXPECT_EQ(Platform::Json::Parse(sent.body), (Platform::Json::Value{{"install_id", auth->InstallId()}}));
    EXPECT_EQ(sent.Header("content-type"), "application/json");
    EXPECT_EQ(sent.Header("accept"), "application/json");
    for (const char* header : {"x-jwt-token", "x-brindlewick-access-token", "x-brindlewick-id-token"})
        EXPECT_FALSE(sent.Header(header).has_value()) << header;

    EXPECT_EQ(auth->RefreshToken(), backend.LastRefreshToken());
    ASSERT_TRUE(auth->AccessTokens.has_value());
    EXPECT_EQ(auth->AccessTokens->AccessToken, backend.LastAccessToken());
    EXPECT_EQ(auth->AccessTokens->ExpiresInSec, FakeBackend::ExpiresInSec);
}

TEST_F(AuthenticationCommandsTest, TokenAnswersThatCannotBeReadStoreNothing) {
    const char* bodies[] = {"<html>not json</html>", R"({"refresh_token":"r","access_token":"a","expires_in":5})",
                            R"({"refresh_token":"","access_token":"a","id_token":"i"})", R"(["refresh_token"])"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        backend.QueueFault(HttpMethod::Post, FakeBackend::GuestSignUpPath, FakeFault::Status(200, body));
        auto guest = SignUpGuest();
        EXPECT_EQ(guest->Status(), CommandStatus::ParsingError);
        EXPECT_FALSE(auth->RefreshToken().has_value());
        EXPECT_FALSE(auth->AccessTokens.has_value());
    }
    EXPECT_THAT(Lines(LogType::Error, "[Remote] GuestSignUpRemoteCommandV3 ParsingError: "), SizeIs(4));
    EXPECT_THAT(Lines(LogType::Error, "ParsingError: the answer has no id_token"), SizeIs(1));
}

TEST_F(AuthenticationCommandsTest, ARefreshSendsTheTokenPercentEncodedAndIsRetriedOnFailures) {
    auth->SetRefreshToken("a+b/c=");
    backend.Route(HttpMethod::Get, std::string(FakeBackend::RefreshTokensPath), [](const FakeRequest&) {
        return FakeResponse::Json(R"({"refresh_token":"a+b/c=","access_token":"a2","id_token":"i2","expires_in":60})");
    });
    backend.QueueFault(HttpMethod::Get, FakeBackend::RefreshTokensPath, FakeFault::Status(500), 2);
    auto refresh = driver->Start<RefreshTokenRemoteCommand>();
    ASSERT_TRUE(driver->RunUntilEnded(*refresh));
    EXPECT_TRUE(refresh->IsDone());
    const auto sent = backend.RequestsTo(HttpMethod::Get, FakeBackend::RefreshTokensPath);
    ASSERT_THAT(sent, SizeIs(3));
    EXPECT_EQ(sent[0].rawQuery, "refresh_token=a%2Bb%2Fc%3D");
    EXPECT_EQ(driver->Retries(), 2);
    EXPECT_EQ(auth->AccessTokens, (AccessTokensCollection{"a2", "i2", 60}));
}

TEST_F(AuthenticationCommandsTest, ARefusedRefreshEndsTheAccountsSessionAndTheNextTokensComeFromAGuestSignUp) {
    StartChallenge("kid@family.test");
    ASSERT_TRUE(Answer(backend.LastChallengeCode())->IsDone());
    ASSERT_TRUE(auth->LoggedIn());
    std::vector<std::optional<std::string>> emails;
    auth->AccountEmailChanged.Add([&](const std::optional<std::string>& email) { emails.push_back(email); });

    // A V3 call is refused, the refresh too: the suspended call waits for a guest's tokens.
    backend.ExpireAccessTokens();
    backend.RevokeRefreshTokens();
    backend.ClearRequests();
    auto probe = driver->Start<ProbeRemoteCommandV3>();
    ASSERT_TRUE(driver->RunUntilEnded(*probe));

    ASSERT_THAT(driver->TokenCommands(), SizeIs(1));
    const auto& refresh = *driver->TokenCommands()[0];
    EXPECT_EQ(refresh.Name(), "RefreshTokenRemoteCommand");
    EXPECT_EQ(refresh.Status(), CommandStatus::Error);
    EXPECT_EQ(refresh.ErrorCode(), 401);
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Get, FakeBackend::RefreshTokensPath), SizeIs(1));  // no retry
    EXPECT_FALSE(auth->RefreshToken().has_value());
    EXPECT_FALSE(auth->AccessTokens.has_value());
    EXPECT_FALSE(auth->LoggedIn());
    EXPECT_THAT(emails, ElementsAre(std::nullopt));
    // The client cancels what waited; its next token command is a guest sign-up.
    EXPECT_EQ(probe->Status(), CommandStatus::Canceled);
    auth->AccessTokens = AccessTokensCollection{"stale", "stale", 1};
    auto next = driver->Start<ProbeRemoteCommandV3>();
    ASSERT_TRUE(driver->RunUntilEnded(*next));
    EXPECT_TRUE(next->IsDone());
    ASSERT_THAT(driver->TokenCommands(), SizeIs(2));
    EXPECT_EQ(driver->TokenCommands()[1]->Name(), "GuestSignUpRemoteCommandV3");
    EXPECT_TRUE(driver->TokenCommands()[1]->IsDone());
}

TEST_F(AuthenticationCommandsTest, EmailSignUpAndSignInStartAChallengeOnTheirPaths) {
    SignUpGuest();
    struct Case {
        bool signIn;
        const char* path;
    };
    for (const Case c : {Case{false, "/auth/v3/existing_user_email_sign_up"}, Case{true, "/auth/v3/email_sign_in"}}) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<RemoteCommandBase> command;
        if (c.signIn) command = driver->Start<EmailSignInRemoteCommandV3>({{"Email", std::string("kid@family.test")}});
        else command = driver->Start<EmailSignUpRemoteCommandV3>({{"Email", std::string("kid@family.test")}});
        ASSERT_TRUE(driver->RunUntilEnded(*command));
        ASSERT_TRUE(command->IsDone());
        const auto sent = backend.RequestsTo(HttpMethod::Post, c.path);
        ASSERT_THAT(sent, SizeIs(1));
        EXPECT_EQ(Platform::Json::Parse(sent[0].body), (Platform::Json::Value{{"email", "kid@family.test"}}));
        EXPECT_EQ(sent[0].Header("x-brindlewick-access-token"), auth->AccessTokens->AccessToken);
        ASSERT_TRUE(auth->EmailChallengeSession.has_value());
        EXPECT_EQ(auth->EmailChallengeSession->EmailChallengeSession, backend.LastChallengeSession());
    }
    // Without the address, nothing is sent.
    auto nameless = driver->Start<EmailSignUpRemoteCommandV3>();
    EXPECT_EQ(nameless->Status(), CommandStatus::Canceled);
}

TEST_F(AuthenticationCommandsTest, ARefusedCodeEndsTheAnswerAtOnceKeepingOrRenewingTheSession) {
    StartChallenge("kid@family.test");
    struct Case {
        const char* body;
        std::optional<std::string> message;
        EmailChallengeSessionData session;
        bool updated;
    };
    const Case cases[] = {
        {R"({"message":"WrongConfirmationCodeError","email_challenge_session":"s2","user_name":"u2"})", "WrongConfirmationCodeError",
         {"s2", "u2"}, true},
        {R"({"message":"TooManyAttempts"})", "TooManyAttempts", {"s2", "u2"}, false},
        {"<html>", std::nullopt, {"s2", "u2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        log.reset();
        log = std::make_unique<Platform::RecordingLogSink>();
        backend.ClearRequests();
        backend.QueueFault(HttpMethod::Post, FakeBackend::AnswerPath, FakeFault::Status(400, c.body));
        auto answer = Answer("000000");
        EXPECT_EQ(answer->Status(), CommandStatus::Error);
        EXPECT_EQ(answer->ErrorCode(), 400);
        EXPECT_EQ(answer->ServerErrorMessage(), c.message);
        EXPECT_THAT(backend.Requests(), SizeIs(1));
        EXPECT_EQ(auth->EmailChallengeSession, c.session);
        EXPECT_THAT(Lines(LogType::Warning, "[Remote] AnswerEmailChallengeRemoteCommandV3 Email challenge session updated"),
                    SizeIs(c.updated ? 1 : 0));
        EXPECT_THAT(Lines(LogType::Warning, "AnswerEmailChallengeRemoteCommandV3 Error message received [400] " + c.message.value_or("")),
                    SizeIs(1));
    }
}

TEST_F(AuthenticationCommandsTest, TheRightCodeStoresTheAccountAndTheSameAddressRaisesNoChange) {
    auth->SetAccountEmail("kid@family.test");
    StartChallenge("kid@family.test");
    int changes = 0;
    auth->AccountEmailChanged.Add([&](const std::optional<std::string>&) { ++changes; });
    const std::string code = backend.LastChallengeCode();
    const EmailChallengeSessionData session = *auth->EmailChallengeSession;
    auto answer = Answer(code);
    ASSERT_TRUE(answer->IsDone());
    const auto sent = backend.RequestsTo(HttpMethod::Post, FakeBackend::AnswerPath);
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(Platform::Json::Parse(sent[0].body), (Platform::Json::Value{{"email_challenge_session", session.EmailChallengeSession},
                                                                          {"user_name", session.UserName},
                                                                          {"answer", code}}));
    EXPECT_EQ(auth->RefreshToken(), backend.LastRefreshToken());
    EXPECT_EQ(auth->AccessTokens->AccessToken, backend.LastAccessToken());
    EXPECT_EQ(auth->AccountEmail(), "kid@family.test");
    EXPECT_EQ(changes, 0);
}

TEST_F(AuthenticationCommandsTest, AnAnswerWithoutAHeldChallengeIsNotCreated) {
    SignUpGuest();
    auto answer = driver->Start<AnswerEmailChallengeRemoteCommandV3>({{"Answer", std::string("481516")}});
    EXPECT_EQ(answer->Status(), CommandStatus::Canceled);
    EXPECT_THAT(Lines(LogType::Error, "[Remote] AnswerEmailChallengeRemoteCommandV3 Request not created!"), SizeIs(1));
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, FakeBackend::AnswerPath), SizeIs(0));
}

TEST_F(AuthenticationCommandsTest, ARefreshToAHostThatMayNotCarryTokensSendsNothing) {
    auth->SetRefreshToken("r+1/=");
    for (const char* endpoint : {"http://backend.example/", "https://backend.example/", "http://backend.test/"}) {
        SCOPED_TRACE(endpoint);
        Testing::CommandTestDriver elsewhere(*service, endpoint);
        auto refresh = elsewhere.Start<RefreshTokenRemoteCommand>();
        EXPECT_EQ(refresh->Status(), CommandStatus::Error);
        EXPECT_EQ(refresh->ErrorCode(), 0);
    }
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_THAT(Lines(LogType::Error, "[Remote] RefreshTokenRemoteCommand Refused request to backend.example"), SizeIs(2));
    EXPECT_EQ(auth->RefreshToken(), "r+1/=");
}

}  // namespace
}  // namespace Corvane::Services::Tests
