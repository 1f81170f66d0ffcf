// Downloads through libcurl from a real server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"
#include "foundation/engine/downloads/tests/DownloadTestSupport.h"
#include "platform/net/tests/LoopbackServer.h"
#include "platform/net/tests/TestBytes.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {
namespace {

using Platform::Files;
using Platform::Testing::LoopbackServer;
using ::testing::ElementsAre;
using ::testing::Optional;
using namespace std::chrono_literals;

// Sets up one route for each way the server can behave: a whole body, a broken one, a slow one and
// a redirect to another scheme.
void Routes(httplib::Server& s) {
    s.Get("/whole.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Platform::Testing::PatternBytes(300000), "application/octet-stream");
    });
    s.Get("/cut.bin", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again with the offset reached so far. Blocks go out at 0 and
        // 50000, and at 100000 it gives up, so the client gets 100000 of the 300000 announced
        // bytes.
        res.set_content_provider(300000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset >= 100000) return false;  // closes the connection
            const std::string block(50000, 'c');
            return sink.write(block.data(), block.size());
        });
    });
    s.Get("/stall.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(2000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The first 1000 bytes go out at once and the second 1000 only after 1.5 seconds, so
            // the pause falls in the middle of the body, after the connection is made.
            if (offset > 0) std::this_thread::sleep_for(1500ms);
            const std::string block(1000, 's');
            return sink.write(block.data(), block.size());
        });
    });
    s.Get("/to-file.bin", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
}

// The real transport.
class LoopbackDownload : public Testing::DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        // Has to follow the base SetUp, which installs the scripted transport that this call
        // replaces.
        Platform::Http::SetTransport(nullptr);
    }

    // Runs one download to its end and returns its state. It waits for the first entry in the
    // recorder, so it fits one download per test.
    std::shared_ptr<CurrentDownloadOperationStateHttpPro> Download(const std::string& path) {
        auto state = std::make_shared<CurrentDownloadOperationStateHttpPro>();
        state->Init(server.Url(path), target.string());
        state->SetOnEndDownload(Recorder());
        state->SetTimeLimit(stallLimit);
        state->DownloadAsync();
        // Real sockets answer in their own time, so a fixed number of frames would not do.
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return !ends.empty(); }));
        return state;
    }

    LoopbackServer server{Routes};
    // Read by Download when it sets the time limit, so a test has to change it before that call.
    std::chrono::milliseconds stallLimit = CurrentDownloadOperationStateHttpPro::DefaultTimeLimit;
    std::filesystem::path target = folder / "file.bin";
};

TEST_F(LoopbackDownload, AWholeFileArrives) {
    auto state = Download("/whole.bin");
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
    EXPECT_EQ(state->Status(), OperationStatus::Done);
    EXPECT_EQ(state->Progress(), 1.0f);
    EXPECT_TRUE(Files::ReadText(target) == Platform::Testing::PatternBytes(300000));
}

// The break reaches the state as a transport error, not as the "Incomplete body" text it gives
// when a short body is reported as finished.
TEST_F(LoopbackDownload, AClosedConnectionFailsAndLeavesNoFile) {
    Download("/cut.bin");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(ends[0].has_value());
    EXPECT_THAT(*ends[0], ::testing::StartsWith("Request Finished with Error! "));
    EXPECT_FALSE(Files::Exists(target));
    EXPECT_FALSE(Files::Exists(target.string() + ".part"));
}

TEST_F(LoopbackDownload, AStalledResponseTimesOut) {
    // One second is shorter than the server's pause of 1.5 seconds, so the limit runs out before
    // the second block, and the test need not wait for the default limit.
    stallLimit = 1s;
    Download("/stall.bin");
    EXPECT_THAT(ends, ElementsAre(Optional(std::string("Processing the request Timed Out!"))));
    EXPECT_FALSE(Files::Exists(target));
    EXPECT_FALSE(Files::Exists(target.string() + ".part"));
}

// The first URL is http and passes the state's own check, so the redirect has to be stopped in the
// transport. The end is an error and nothing of the local file reaches the target.
TEST_F(LoopbackDownload, ARedirectToALocalFileFails) {
    Download("/to-file.bin");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(ends[0].has_value());
    EXPECT_THAT(*ends[0], ::testing::StartsWith("Request Finished with Error! "));
    EXPECT_FALSE(Files::Exists(target));
}

}  // namespace
}  // namespace Kestrel::Downloads
