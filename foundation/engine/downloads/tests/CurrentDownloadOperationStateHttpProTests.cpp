/*
 * Checks the streaming download state against a scripted transport: what is on disk at each
 * moment, which progress values are raised, and how a download ends. A test starts a state, plays
 * headers, body and finish into the transport, and runs a frame so that the state handles them.
 * The body goes to a ".part" file beside the target and takes the target's name only when it is
 * whole. The tests share the recorder and the log of the base fixture, so those that run several
 * downloads clear them in between.
 */
#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/engine/downloads/tests/DownloadTestSupport.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/tests/TestBytes.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {
namespace {

using Platform::Files;
using Platform::HttpHeader;
using Platform::HttpRequest;
using Platform::LogType;
using Platform::ScriptedHttpTransport;
using ::testing::ElementsAre;
using ::testing::Optional;

// Keeps one target path and the progress values of the downloads a test starts. Both handlers
// capture the fixture, so a state must not report after the test has ended.
class HttpProDownload : public Testing::DownloadTest {
protected:
    // Sets the callbacks before DownloadAsync, because a refused URL or a file that cannot be
    // opened ends the download inside that call. The default URL has a query, which lets the
    // failure test look for its value in the log.
    std::shared_ptr<CurrentDownloadOperationStateHttpPro> Start(const std::string& url = "https://cdn.test/a.png?token=s3cret") {
        auto state = std::make_shared<CurrentDownloadOperationStateHttpPro>();
        state->Init(url, target.string());
        state->SetOnEndDownload(Recorder());
        state->AddProgressChanged([this](float p) { progress.push_back(p); });
        state->DownloadAsync();
        return state;
    }
    HttpRequest& Sent() { return transport->Last(); }
    // Looks for both names, since a failed or cancelled download must leave neither the target nor
    // its ".part" file.
    bool NoFileLeft() const { return !Files::Exists(target) && !Files::Exists(target.string() + ".part"); }

    std::filesystem::path target = folder / "a.png";
    std::vector<float> progress;
};

TEST_F(HttpProDownload, WritesTheStreamedBodyToThePartFileAndRenamesItWhenWhole) {
    // A file already at the target shows that starting a download removes it, and that the new
    // content does not mix with the old.
    Files::WriteText(target, "old");
    const std::string bytes = Platform::Testing::PatternBytes(300000);
    auto state = Start();
    EXPECT_EQ(state->Status(), OperationStatus::Downloading);
    EXPECT_FALSE(Files::Exists(target)) << "the old file goes at the start";
    HttpRequest& request = Sent();
    EXPECT_EQ(request.FragmentSize(), 0x20000u);
    EXPECT_TRUE(request.Streaming());
    // The 30 seconds bound the connection and each stall, never the whole transfer.
    EXPECT_EQ(request.ConnectTimeout(), std::chrono::seconds(30));
    EXPECT_EQ(request.StallTimeout(), std::chrono::seconds(30));
    EXPECT_EQ(state->TimeLimit(), std::chrono::seconds(30));
    // Zero here means no limit on the whole transfer, so a large file may take longer than 30
    // seconds as long as bytes keep coming.
    EXPECT_EQ(request.Timeout().count(), 0);

    transport->Headers(request, 200, "OK", {{"content-length", "300000"}});
    std::size_t sent = 0;
    // Two full fragments of 0x20000 = 131072 bytes and a rest: 131072 + 131072 + 37856 = 300000.
    // The rest is smaller than a fragment, so it also covers the flush at the end.
    for (const std::size_t size : {131072u, 131072u, 37856u}) {
        transport->Body(request, bytes.substr(sent, size));
        sent += size;
        // Finish is played before the last frame, so that one frame handles both the last bytes
        // and the end.
        if (sent == bytes.size()) transport->Finish(request);
        // The transport has been given the bytes, but the state acts on them in the frame. Even
        // after Finish the target must not be there until then.
        EXPECT_FALSE(Files::Exists(target));
        Frame();
    }
    EXPECT_EQ(state->Status(), OperationStatus::Done);
    EXPECT_TRUE(Files::ReadText(target) == bytes);
    EXPECT_FALSE(Files::Exists(target.string() + ".part"));
    // One event for each fragment: 131072 / 300000 is about 0.437, 262144 / 300000 about 0.874,
    // and the last is exactly 1.
    EXPECT_THAT(progress, ElementsAre(131072.0f / 300000.0f, 262144.0f / 300000.0f, 1.0f));
    EXPECT_EQ(state->Progress(), 1.0f);
    EXPECT_EQ(state->DownloadedBites(), 300000);
    EXPECT_GT(state->DownloadTime(), 0.0f);
    // The request is let go at the end, so a finished state no longer offers one.
    EXPECT_EQ(state->WebClient(), nullptr);
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
}

// Sends a body far smaller than one fragment, to show that bytes are held back until a fragment is
// full or the body ends.
TEST_F(HttpProDownload, UntilDoneOnlyThePartFileExists) {
    auto state = Start();
    transport->Headers(Sent(), 200, "OK", {{"content-length", "6"}});
    transport->Body(Sent(), "abc");
    Frame();
    EXPECT_FALSE(Files::Exists(target));
    // The ".part" file is there from the start, but the three bytes are still waiting for the rest
    // of their fragment, so it is empty.
    EXPECT_EQ(Files::ReadText(target.string() + ".part"), "");
    transport->Body(Sent(), "def");
    transport->Finish(Sent());
    Frame();
    EXPECT_EQ(Files::ReadText(target), "abcdef");
    EXPECT_THAT(progress, ElementsAre(1.0f)) << "fragments of 0x20000 bytes: one at the end";
}

// With a length of 0 no fragment arrives and a plain quotient would be 0 / 0, so progress has to
// reach 1 by the end itself.
TEST_F(HttpProDownload, AZeroLengthBodyEndsDoneWithProgressOneAndAnEmptyFile) {
    auto state = Start();
    // The header name is in mixed case here and in lower case elsewhere; both spellings must be
    // found.
    transport->Respond(Sent(), 200, "OK", {{"Content-Length", "0"}}, "");
    Frame();
    EXPECT_EQ(state->Status(), OperationStatus::Done);
    EXPECT_EQ(Files::ReadText(target), "");
    EXPECT_THAT(progress, ElementsAre(1.0f));
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
}

// Runs each way a download can fail in this table through the same checks. The status is judged
// before the length: the 500 answer has no content-length and still gives the server error text,
// with its 600-byte body cut to 512. The size limit is 512 MiB = 536870912 bytes, so 536870913 is
// the first length refused.
TEST_F(HttpProDownload, EveryFailureEndsOnceWithItsTextAndLeavesNoFile) {
    const std::string url = "https://cdn.test/a.png";
    struct Case {
        const char* name;
        std::function<void(ScriptedHttpTransport&, HttpRequest&)> script;
        std::string error;
    };
    const Case cases[] = {
        {"no content-length",
         [](auto& t, auto& r) { t.Respond(r, 200, "OK", {}, "abc"); },
         "DownloadError: Url doesn't contain content-length URl: " + url},
        {"server error",
         [](auto& t, auto& r) { t.Respond(r, 404, "Not Found", {{"content-length", "4"}}, "nope"); },
         "Request finished Successfully, but the server sent an error. Status Code: 404-Not Found Message: nope"},
        {"long server error page",
         [](auto& t, auto& r) { t.Respond(r, 500, "Internal Server Error", {}, std::string(600, 'x')); },
         "Request finished Successfully, but the server sent an error. Status Code: 500-Internal Server Error Message: " +
             std::string(512, 'x')},
        {"connection time-out", [](auto& t, auto& r) { t.ConnectionTimeOut(r); }, "Connection Timed Out!"},
        {"stall time-out", [](auto& t, auto& r) { t.TimeOut(r); }, "Processing the request Timed Out!"},
        {"transport failure", [](auto& t, auto& r) { t.Fail(r, "boom"); }, "Request Finished with Error! boom\n"},
        {"failure without a message", [](auto& t, auto& r) { t.Fail(r, ""); }, "Request Finished with Error! No Exception"},
        {"aborted by the transport", [](auto& t, auto& r) { t.AbortFromTransport(r); }, "Request Aborted!"},
        {"length not a number",
         [](auto& t, auto& r) { t.Respond(r, 200, "OK", {{"content-length", "12x"}}, "abc"); },
         "DownloadError: Url has invalid content-length URl: " + url},
        {"negative length",
         [](auto& t, auto& r) { t.Respond(r, 200, "OK", {{"content-length", "-1"}}, "abc"); },
         "DownloadError: Url has invalid content-length URl: " + url},
        {"over 512 MiB",
         [](auto& t, auto& r) { t.Respond(r, 200, "OK", {{"content-length", "536870913"}}, "abc"); },
         "DownloadError: File too large URl: " + url},
        {"body cut short",
         [](auto& t, auto& r) {
             // Announces 300000 bytes and finishes after 100000. The transport reports a normal
             // finish, so only the state's own count can tell that the file is short.
             t.Headers(r, 200, "OK", {{"content-length", "300000"}});
             t.Body(r, std::string(100000, 'a'));
             t.Finish(r);
         },
         "DownloadError: Incomplete body URl: " + url},
        {"stream unfinished",
         [](auto& t, auto& r) {
             t.Headers(r, 200, "OK", {{"content-length", "3"}});
             t.Body(r, "abc");
             // All 3 announced bytes arrive, but the false marks the stream as unfinished. A
             // matching count alone is not enough for success.
             t.Finish(r, false);
         },
         "DownloadError: Incomplete body URl: " + url},
        {"more than announced",
         [](auto& t, auto& r) { t.Respond(r, 200, "OK", {{"content-length", "2"}}, "abc"); },
         "DownloadError: Incomplete body URl: " + url},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the log are shared by the cases, so without clearing them the checks
        // for exactly one entry would see earlier failures.
        ends.clear();
        log->Clear();
        auto state = Start();
        // Kept as a reference, since the case goes on to play a second answer into this same
        // request after it has ended.
        HttpRequest& request = Sent();
        c.script(*transport, request);
        Frame();
        // Later reports change nothing.
        transport->Respond(request, 200, "OK", {{"content-length", "3"}}, "abc");
        Frame();
        // Exactly one entry, although a complete and valid answer followed the failure.
        EXPECT_THAT(ends, ElementsAre(Optional(c.error)));
        EXPECT_EQ(state->Status(), OperationStatus::Error);
        EXPECT_EQ(state->Error(), "") << "the text travels by the callback and the log";
        // The error text may already hold the URL, and the log line adds it once more. Both times
        // it is without the query that Start passed.
        EXPECT_THAT(Lines(LogType::Error), ElementsAre("DownloadAsync.Error = " + c.error + " URl: " + url));
        EXPECT_FALSE(log->Contains(LogType::Error, "s3cret"));
        EXPECT_TRUE(NoFileLeft());
        EXPECT_FALSE(transport->Carries(request));
    }
}

TEST_F(HttpProDownload, ALargerLimitCanBeSet) {
    auto state = std::make_shared<CurrentDownloadOperationStateHttpPro>();
    state->Init("https://cdn.test/a.png", target.string());
    // With a limit of 2 bytes the announced 3 are refused, which tests the setting without a huge
    // length.
    state->SetMaxFileSize(2);
    state->SetOnEndDownload(Recorder());
    state->DownloadAsync();
    transport->Respond(Sent(), 200, "OK", {{"content-length", "3"}}, "abc");
    Frame();
    EXPECT_THAT(ends, ElementsAre(Optional(std::string("DownloadError: File too large URl: https://cdn.test/a.png"))));
}

// Each URL is refused inside DownloadAsync, so the end is recorded without a frame. The second one
// has no scheme at all and gets the same text.
TEST_F(HttpProDownload, ANonHttpUrlEndsBeforeAnythingIsSent) {
    for (const char* url : {"ftp://cdn.test/x.png", "cdn.test/x.png", "file:///etc/hostname"}) {
        SCOPED_TRACE(url);
        ends.clear();
        auto state = Start(url);
        EXPECT_EQ(state->Status(), OperationStatus::Error);
        EXPECT_THAT(ends, ElementsAre(Optional("DownloadError: Unsupported Url URl: " + std::string(url))));
    }
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_TRUE(NoFileLeft());
}

TEST_F(HttpProDownload, AFailedWriteEndsTheDownload) {
    // The parent folder does not exist and the state does not create it. Opening the file fails
    // before the request is made, so the end comes inside Start.
    target = folder / "gone" / "a.png";
    Start();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_THAT(*ends[0], ::testing::StartsWith("Request Finished with Error! Cannot open "));
    EXPECT_TRUE(transport->Requests().empty());

    ends.clear();
    Files::CreateFolders(folder / "gone");
    auto state = Start();
    // Here the start succeeds and the folder goes before any bytes are written. The error must
    // then come out of the frame that writes them, as an end and not as an exception.
    Files::DeleteFolder(folder / "gone");
    transport->Headers(Sent(), 200, "OK", {{"content-length", "3"}});
    transport->Body(Sent(), "abc");
    transport->Finish(Sent());
    Frame();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_THAT(*ends[0], ::testing::StartsWith("Request Finished with Error! Cannot open "));
    EXPECT_EQ(state->Status(), OperationStatus::Error);
}

// Cancelling is silent: it stops the request and removes the ".part" file at once, but it neither
// calls the end callback nor changes the status.
TEST_F(HttpProDownload, CancellingStopsWithoutAnEndAndDropsThePartFile) {
    auto state = Start();
    HttpRequest& request = Sent();
    transport->Headers(request, 200, "OK", {{"content-length", "300000"}});
    // A full fragment, so that bytes have been written and counted before the cancel.
    transport->Body(request, std::string(131072, 'a'));
    Frame();
    ASSERT_TRUE(Files::Exists(target.string() + ".part"));
    state->CancelDownloadAsync();
    EXPECT_TRUE(NoFileLeft());
    EXPECT_EQ(request.State(), Platform::HttpRequestState::Aborted);
    transport->Body(request, std::string(131072, 'b'));
    transport->Finish(request);
    Frame();
    Frame();
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(state->Status(), OperationStatus::Downloading) << "as the callers know it";
    // Still the first fragment only; the 131072 bytes played after the cancel are not counted.
    EXPECT_EQ(state->DownloadedBites(), 131072);
    EXPECT_TRUE(NoFileLeft());
    state->CancelDownloadAsync();  // a second time: nothing

    auto never = std::make_shared<CurrentDownloadOperationStateHttpPro>();
    // Cancelling a state that was never initialised or started has nothing to stop and leaves its
    // status alone.
    never->CancelDownloadAsync();
    EXPECT_EQ(never->Status(), OperationStatus::Unknown);
}

TEST_F(HttpProDownload, AStateNobodyHoldsLivesUntilItsDownloadEnds) {
    // The shared pointer from Start is a temporary that dies with this statement, so from here on
    // only the running download keeps the state alive.
    std::weak_ptr<CurrentDownloadOperationStateHttpPro> weak = Start();
    EXPECT_FALSE(weak.expired());
    transport->Respond(Sent(), 200, "OK", {{"content-length", "3"}}, "abc");
    Frame();
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
    // The state must let go of itself after its end callback, or each finished download would
    // leak.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Files::ReadText(target), "abc");

    // An object on the stack has no shared pointer that could keep it alive during the download,
    // so starting it must throw.
    CurrentDownloadOperationStateHttpPro unowned;
    unowned.Init("https://cdn.test/a.png", target.string());
    EXPECT_THROW(unowned.DownloadAsync(), Platform::InvalidOperationException);
}

TEST_F(HttpProDownload, InitResetsTheStateButASecondStartWhileRunningIsRefused) {
    auto state = Start();
    EXPECT_THROW(state->DownloadAsync(), Platform::InvalidOperationException);
    transport->Respond(Sent(), 200, "OK", {{"content-length", "3"}}, "abc");
    Frame();
    // Init is allowed again once the download has ended. It resets the figures but keeps the end
    // callback, which is why the second download is recorded below without a new SetOnEndDownload.
    state->Init("https://cdn.test/b.png", (folder / "b.png").string());
    EXPECT_EQ(state->Status(), OperationStatus::Unknown);
    EXPECT_EQ(state->Progress(), 0.0f);
    EXPECT_EQ(state->DownloadedBites(), 0);
    EXPECT_EQ(state->Url(), "https://cdn.test/b.png");
    state->DownloadAsync();
    transport->Respond(Sent(), 200, "OK", {{"content-length", "2"}}, "xy");
    Frame();
    EXPECT_EQ(Files::ReadText(folder / "b.png"), "xy");
    EXPECT_THAT(ends, ElementsAre(std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace Kestrel::Downloads
