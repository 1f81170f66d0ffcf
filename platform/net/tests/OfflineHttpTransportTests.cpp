/*
 * Tests the transport used when the network is disabled. Requests are accepted as usual and then
 * fail at the start of a frame, never inside Send, so callers meet the same order of events as
 * with a real transport. Reads of local files keep working.
 */
#include "platform/net/OfflineHttpTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

class OfflineTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Http::SetTransport(std::make_shared<OfflineHttpTransport>());
    }
    void TearDown() override { Engine::Reset(); }
    static void Frame() { Engine::RunFrame(0.02f); }
};

TEST_F(OfflineTransportTest, EveryHttpRequestFailsAtTheNextFrameStart) {
    std::vector<std::string> heard;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const char* url : {"http://api.test/a", "https://api.test/b"}) {
        auto request = HttpRequest::Create(url, HttpMethod::Post, [&heard](HttpRequest& r) {
            heard.push_back(r.Url() + " " + ToString(r.State()) + " " + r.ErrorMessage());
        });
        request->Send();
        requests.push_back(request);
    }
    // Send returned without calling back; the failure waits for the frame.
    EXPECT_TRUE(heard.empty());
    Frame();
    // Failures are heard in the order in which the requests were sent, for http and https alike.
    EXPECT_EQ(heard, (std::vector<std::string>{"http://api.test/a Error network disabled",
                                               "https://api.test/b Error network disabled"}));
    EXPECT_EQ(Http::InFlight(), 0u);

    // Sent in a frame's start after the transport was pumped: the next frame's start.
    auto web = std::make_shared<std::shared_ptr<WebRequest>>();
    ScopedFrameHook sender(FramePhase::FrameStart, [web] {
        // The hook runs at each frame start; the check makes it send just one request.
        if (!*web) *web = WebRequest::Get("https://api.test/c");
    });
    Frame();
    ASSERT_TRUE(*web);
    // Sent after this frame's pump, so the request is still open when the frame ends and fails in
    // the next one.
    EXPECT_FALSE((*web)->isDone());
    Frame();
    ASSERT_TRUE((*web)->isDone());
    EXPECT_NE((*web)->error().find("network disabled"), std::string::npos) << (*web)->error();
}

TEST_F(OfflineTransportTest, AnAbortedRequestHearsOnlyItsAbort) {
    std::vector<HttpRequestState> heard;
    auto request = HttpRequest::Create("https://api.test/a", HttpMethod::Get,
                                       [&heard](HttpRequest& r) { heard.push_back(r.State()); });
    request->Send();
    // The abort comes before the frame that would have reported the failure, so Error is never
    // heard.
    request->Abort();
    Frame();
    Frame();
    EXPECT_EQ(heard, (std::vector<HttpRequestState>{HttpRequestState::Aborted}));
}

TEST_F(OfflineTransportTest, LocalFilesAreStillRead) {
    Testing::TempFolder folder;
    Files::WriteText(folder / "probe.txt", "ok");
    // The folder's absolute path begins with a slash, which gives the three slashes of a file URL
    // with no host.
    auto read = WebRequest::Get("file://" + (folder / "probe.txt").string());
    Frame();
    ASSERT_TRUE(read->isDone());
    EXPECT_TRUE(read->succeeded()) << read->error();
    EXPECT_EQ(read->data(), "ok");
}

}  // namespace
}  // namespace Platform
