/*
 * Exercises WebRequest and TextureRequest against temporary files and a scripted transport that
 * records what was sent and plays back the answers a test gives it. Each test starts its requests,
 * has the transport respond where HTTP is involved, runs Frame(), and then looks at the outcome.
 * The order matters: a request still counts as running until a frame has passed, so results are
 * read after Frame().
 */
#include "platform/net/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/imaging/tests/TestPngs.h"
#include "platform/net/TextureRequest.h"
#include "platform/net/tests/NetTestSupport.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using WebRequestTest = Testing::ScriptedNetTest;

TEST_F(WebRequestTest, ReadsLocalFilesInALaterFrame) {
    Testing::TempFolder folder;
    // The length of 12 is spelled out because the text holds a NUL: 3 bytes of mark, 3 of "raw",
    // the NUL and 5 of "bytes". Built from the bare literal, the string would end after 6 bytes.
    Files::WriteText(folder / "a.bin", std::string("\xEF\xBB\xBFraw\0bytes", 12));
    auto read = WebRequest::Get("file://" + (folder / "a.bin").string());
    auto missing = WebRequest::Get("file://" + (folder / "none.bin").string());
    // Even a local read must not finish inside the call that starts it, so callers can rely on one
    // completion order for files and HTTP.
    EXPECT_FALSE(read->isDone());
    Frame();
    ASSERT_TRUE(read->isDone());
    EXPECT_TRUE(read->succeeded());
    EXPECT_EQ(read->data(), std::string("\xEF\xBB\xBFraw\0bytes", 12)) << "bytes as stored, mark and NUL kept";
    EXPECT_EQ(read->responseCode(), 0);
    ASSERT_TRUE(missing->isDone());
    EXPECT_THAT(missing->error(), HasSubstr("none.bin"));
    // File addresses are answered without the transport, which is also why responseCode() stays 0
    // above.
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(WebRequestTest, SendsHttpRequestsAndCompletesWithTheAnswer) {
    auto get = WebRequest::Get("https://api.test/v1/item", {{{"Accept", "application/json"}}, std::chrono::milliseconds(1500)});
    auto post = WebRequest::Post("https://api.test/v1/item", R"({"a":1})", {{{"Content-Type", "application/json"}}, {}});
    auto head = WebRequest::Head("https://api.test/v1/item");
    // The requests reach the transport during the calls, before any frame, and in call order. The
    // assertion guards the indexing below.
    ASSERT_EQ(transport->Requests().size(), 3u);
    HttpRequest& sentGet = *transport->Requests()[0];
    HttpRequest& sentPost = *transport->Requests()[1];
    EXPECT_THAT(sentGet.Headers(), ElementsAre(HttpHeader{"Accept", "application/json"}));
    EXPECT_EQ(sentGet.Timeout(), std::chrono::milliseconds(1500));
    EXPECT_EQ(sentPost.Method(), HttpMethod::Post);
    EXPECT_EQ(sentPost.RawBody(), R"({"a":1})");
    EXPECT_EQ(transport->Requests()[2]->Method(), HttpMethod::Head);

    transport->Respond(sentGet, 200, "OK", {{"ETag", "x1"}}, "[1]");
    transport->Respond(sentPost, 422, "Unprocessable Entity", {}, R"({"error":"bad"})");
    transport->TimeOut(*transport->Requests()[2]);
    Frame();
    EXPECT_TRUE(get->succeeded());
    EXPECT_EQ(get->data(), "[1]");
    // Sent as "ETag" and asked for as "etag": header names match without regard to case.
    EXPECT_EQ(get->GetResponseHeader("etag"), "x1");
    // An error status still delivers its code and body, so a caller can read the server's
    // explanation.
    EXPECT_EQ(post->error(), "HTTP 422 Unprocessable Entity");
    EXPECT_EQ(post->responseCode(), 422);
    EXPECT_EQ(post->data(), R"({"error":"bad"})");
    EXPECT_EQ(head->error(), "Request timed out");
}

TEST_F(WebRequestTest, TextureRequestsDecodeOrSayWhyNot) {
    Testing::TempFolder folder;
    Files::WriteText(folder / "ok.png", Testing::RedOverBluePng);
    Files::WriteText(folder / "cut.png", Testing::CutPng);
    auto ok = TextureRequest::Get("file://" + (folder / "ok.png").string());
    auto cut = TextureRequest::Get("file://" + (folder / "cut.png").string());
    auto remote = TextureRequest::Get("https://cdn.test/a.png");
    // Last() is the remote request, as the two file requests do not pass through the transport.
    transport->Respond(transport->Last(), 200, "OK", {}, Testing::RedOverBluePng);
    Frame();
    ASSERT_TRUE(ok->isDone());
    ASSERT_NE(ok->texture(), nullptr);
    EXPECT_TRUE(ok->texture()->isReadable());
    // Red is expected at y = 1 of a picture two rows high with red over blue, so rows count from
    // the bottom up.
    EXPECT_EQ(ok->texture()->PixelAt(0, 1).r, 255);
    EXPECT_EQ(cut->texture(), nullptr);
    EXPECT_THAT(cut->error(), ::testing::StartsWith("Cannot decode image: "));
    ASSERT_NE(remote->texture(), nullptr);
    EXPECT_EQ(remote->texture()->height(), 2);
    Engine::Reset();
    EXPECT_EQ(ok->texture(), nullptr) << "the engine owns the texture";
}

}  // namespace
}  // namespace Platform
