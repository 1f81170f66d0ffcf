/*
 * Sends commands through the real HTTP transport instead of the fixture's in-process one. The
 * first test serves the fixture's fake backend from a local TLS server, so faults and routes set
 * on `backend` still decide the answers. The second points at a closed port, where no answer can
 * come. Both drive frames until the command ends, since real sockets finish in their own time.
 */
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "platform/testing/Frames.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace Corvane::Services::Tests {
namespace {

using Platform::HttpMethod;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using Platform::Testing::LoopbackHttpServer;
using Testing::FakeBackend;

// The same commands through libcurl and TLS on 127.0.0.1: tokens issued, then carried.
TEST_F(BackendTest, CommandsWorkOverRealSocketsAndTls) {
    // The fixture's endpoint lists don't name this host, so without this call the probe would go
    // out without token headers and be refused.
    TrustBackendHosts({"127.0.0.1"});
    LoopbackHttpServer server(backend, LoopbackHttpServer::Tls);
    Platform::Http::SetTransport(server.Transport());
    // One 503 for the first sign-up attempt; the second gets the normal answer, which makes the
    // single retry expected below.
    backend.QueueFault(HttpMethod::Post, FakeBackend::GuestSignUpPath, FakeFault::Status(503));
    Testing::CommandTestDriver loopback(*service, server.Url("/api/"));

    auto guest = loopback.Start<GuestSignUpRemoteCommandV3>();
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return IsEnded(guest->Status()); }, std::chrono::seconds(20)));
    EXPECT_TRUE(guest->IsDone());
    EXPECT_EQ(loopback.Retries(), 1);
    auto probe = loopback.Start<ProbeRemoteCommandV3>();
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return IsEnded(probe->Status()); }, std::chrono::seconds(10)));
    EXPECT_TRUE(probe->IsDone());
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path)[0].Header("x-brindlewick-access-token"),
              auth->AccessTokens->AccessToken);
    EXPECT_THAT(backend.Scanner().ScanLog(*log), ::testing::IsEmpty());
}

TEST_F(BackendTest, AClosedPortFailsEveryAttemptWithoutAnAnswerOrAnEvent) {
    Platform::Http::SetTransport(nullptr);  // libcurl
    Testing::CommandTestDriver closed(*service, Platform::Testing::ClosedPortUrl("/api/"));
    auto command = closed.Start<PlainRemoteCommand>();
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return IsEnded(command->Status()); }, std::chrono::seconds(30)));
    EXPECT_EQ(command->Status(), CommandStatus::Error);
    // Zero because there was no HTTP status to report.
    EXPECT_EQ(command->ErrorCode(), 0);
    EXPECT_EQ(closed.Retries(), 2);
    // Two retries make three attempts, yet only the final failure writes this line.
    EXPECT_THAT(Lines(Platform::LogType::Error, "/plain finished with error=Error ConnectFailed "), ::testing::SizeIs(1));
    EXPECT_THAT(ConnectionErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Corvane::Services::Tests
