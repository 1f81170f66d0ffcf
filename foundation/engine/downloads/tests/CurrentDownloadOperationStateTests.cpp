/*
 * Checks the simpler download state, which counts progress in whole percents and passes on shorter
 * error texts. It is driven like the streaming state, with a scripted transport and one frame for
 * each step, but its contract differs. A cancel changes its status, a failure is kept in its error
 * text, and its progress event, byte count and download time stay unused.
 */
#include "foundation/engine/downloads/CurrentDownloadOperationState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/engine/downloads/tests/DownloadTestSupport.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {
namespace {

using Platform::Files;
using Platform::LogType;
using ::testing::ElementsAre;
using ::testing::Optional;

class PlainDownload : public Testing::DownloadTest {
protected:
    std::shared_ptr<CurrentDownloadOperationState> Start() {
        auto state = std::make_shared<CurrentDownloadOperationState>();
        state->Init("https://cdn.test/a.bin", target.string());
        state->SetOnEndDownload(Recorder());
        // Only counts events, because the expected number is zero.
        state->AddProgressChanged([this](float) { ++progressEvents; });
        state->DownloadAsync();
        return state;
    }
    std::filesystem::path target = folder / "a.bin";
    int progressEvents = 0;
};

TEST_F(PlainDownload, MovesInWholePercentsAndEndsDone) {
    auto state = Start();
    Platform::HttpRequest& request = transport->Last();
    transport->Headers(request, 200, "OK", {{"content-length", "400000"}});
    // Only the full fragment of 131072 bytes counts so far: 131072 / 400000 is 32.768 percent, cut
    // to 0.32. With the 1000 waiting bytes it would be 33.018 percent and give 0.33.
    transport->Body(request, std::string(131072 + 1000, 'a'));
    Frame();
    EXPECT_FLOAT_EQ(state->Progress(), 0.32f);
    transport->Body(request, std::string(400000 - 132072, 'b'));
    transport->Finish(request);
    Frame();
    EXPECT_EQ(state->Status(), OperationStatus::Done);
    EXPECT_EQ(state->Progress(), 1.0f);
    EXPECT_EQ(Files::ReadBytes(target).size(), 400000u);
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
    // No event, byte count or time even after 400000 bytes; callers that need these cannot get
    // them from this state.
    EXPECT_EQ(progressEvents, 0);
    EXPECT_EQ(state->DownloadedBites(), 0);
    EXPECT_EQ(state->DownloadTime(), 0.0f);
}

// The status becomes Canceled and one info line is logged, but the end callback stays silent, so a
// caller waiting for it would wait forever.
TEST_F(PlainDownload, CancellingEndsCanceledWithoutAnEnd) {
    auto state = Start();
    state->CancelDownloadAsync();
    Frame();
    EXPECT_EQ(state->Status(), OperationStatus::Canceled);
    EXPECT_TRUE(ends.empty());
    EXPECT_THAT(Lines(LogType::Log), ElementsAre("DownloadAsync.Canceled = True"));
    EXPECT_FALSE(Files::Exists(target.string() + ".part"));
}

TEST_F(PlainDownload, AFailureSetsTheErrorAndPassesIt) {
    auto state = Start();
    transport->Respond(transport->Last(), 404, "Not Found", {}, "nope");
    Frame();
    EXPECT_EQ(state->Status(), OperationStatus::Error);
    EXPECT_EQ(state->Error(), "HTTP 404 Not Found");
    EXPECT_THAT(ends, ElementsAre(Optional(std::string("HTTP 404 Not Found"))));
    EXPECT_THAT(Lines(LogType::Error), ElementsAre("DownloadAsync.Error = HTTP 404 Not Found"));
    EXPECT_FALSE(Files::Exists(target));

    // A second state for the same target: 3 of 10 announced bytes arrive, and the short body must
    // fail although the status was 200.
    auto cut = Start();
    transport->Headers(transport->Last(), 200, "OK", {{"content-length", "10"}});
    transport->Body(transport->Last(), "abc");
    transport->Finish(transport->Last());
    Frame();
    EXPECT_EQ(cut->Error(), "Response body incomplete");
    EXPECT_FALSE(Files::Exists(target));
}

}  // namespace
}  // namespace Kestrel::Downloads
