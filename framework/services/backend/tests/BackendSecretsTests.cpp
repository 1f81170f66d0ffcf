#include "framework/services/backend/AnswerEmailChallengeRemoteCommandV3.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"
#include "framework/services/backend/tests/BackendTestSupport.h"

namespace Corvane::Services::Tests {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using Platform::HttpMethod;
using Platform::LogType;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using Testing::FakeBackend;

class BackendSecretsTest : public BackendTest {
protected:
    template <class T>
    std::shared_ptr<T> Run(IRemoteCommand::ParameterMap parameters = {}) {
        auto command = driver->Start<T>(std::move(parameters));
        EXPECT_TRUE(driver->RunUntilEnded(*command));
        return command;
    }
};

// A whole login with every kind of failure on the way: nothing the backend issued shows in a
// line or an analytics value, and the lines say where a secret was.
TEST_F(BackendSecretsTest, NoIssuedTokenSessionOrCodeReachesTheLogOrAnalytics) {
    const char* routes[] = {FakeBackend::GuestSignUpPath.data(), FakeBackend::EmailSignInPath.data(), FakeBackend::AnswerPath.data()};
    for (const char* route : routes) backend.QueueFault(HttpMethod::Post, route, FakeFault::Status(500, "{\"message\":\"busy\"}"));
    backend.QueueFault(HttpMethod::Get, FakeBackend::RefreshTokensPath, FakeFault::Status(500));
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Status(500));

    ASSERT_TRUE(Run<GuestSignUpRemoteCommandV3>()->IsDone());
    backend.ExpireAccessTokens();  // the probe's 401 suspends it and the driver refreshes
    ASSERT_TRUE(Run<ProbeRemoteCommandV3>()->IsDone());
    ASSERT_EQ(driver->TokenCommands().size(), 1u);
    EXPECT_EQ(driver->TokenCommands()[0]->Name(), "RefreshTokenRemoteCommand");
    ASSERT_TRUE(Run<EmailSignInRemoteCommandV3>({{"Email", std::string("kid@family.test")}})->IsDone());
    const std::string code = backend.LastChallengeCode();
    EXPECT_EQ(Run<AnswerEmailChallengeRemoteCommandV3>({{"Answer", std::string("999999")}})->Status(), CommandStatus::Error);
    ASSERT_TRUE(Run<AnswerEmailChallengeRemoteCommandV3>({{"Answer", code}})->IsDone());
    // A final failure carries the URL and the dump into the error line and the event.
    backend.QueueFault(HttpMethod::Get, FakeBackend::RefreshTokensPath, FakeFault::Status(503), 3);
    EXPECT_EQ(Run<RefreshTokenRemoteCommand>()->Status(), CommandStatus::Error);
    EXPECT_EQ(backend.PendingFaults(), 0u);

    const auto& scanner = backend.Scanner();
    EXPECT_THAT(scanner.Secrets(), SizeIs(::testing::Gt(8u)));
    EXPECT_THAT(scanner.ScanLog(*log), IsEmpty());
    EXPECT_THAT(scanner.ScanAll(AnalyticsValues(), "analytics"), IsEmpty());
    EXPECT_THAT(ConnectionErrors(), SizeIs(2));  // the refused code and the last refresh

    const std::string all = AllLines();
    EXPECT_THAT(all, ::testing::HasSubstr("x-brindlewick-access-token: ***"));
    EXPECT_THAT(all, ::testing::HasSubstr("\"answer\": \"***\""));
    EXPECT_THAT(all, ::testing::HasSubstr("refresh_token=***"));
    EXPECT_THAT(all, ::testing::HasSubstr("\"refresh_token\":\"***\""));
}

}  // namespace
}  // namespace Corvane::Services::Tests
