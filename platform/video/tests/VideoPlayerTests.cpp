/*
 * Drives a VideoPlayer through hand-counted engine frames and compares the events it raises, its
 * play position and its recorded calls with exact expectations. A fixture puts one player on a
 * node and turns its events into text lines, so a whole run can be checked as an ordered list.
 * Media behaviour comes from entries put in the catalog beforehand; no real video is decoded.
 * Since playback moves only when a frame is run, the frame counts and durations in a test are part
 * of its expectation. The last two tests check the catalog content and the activity indicator
 * without using the player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"
#include "platform/video/ActivityIndicator.h"
#include "platform/video/VideoMediaCatalog.h"
#include "platform/video/VideoPlayer.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture object for each test, so seen starts empty and the player has no
// earlier calls.
class VideoPlayers : public Testing::EngineTest {
protected:
    // The base SetUp runs first, then the app paths are pointed into the temporary folder before a
    // test resolves or writes a file.
    void SetUp() override {
        EngineTest::SetUp();
        AppPaths::SetDataPath(folder.path());
        AppPaths::SetPersistentDataPath(folder / "persistent");
        player = &SceneNode::Create("screen").AddComponent<VideoPlayer>();
        // The listener captures this and reads player when an event arrives, so the assignment
        // above must come first.
        player->events.AddListener([this](VideoPlayer& p, VideoEventType type, VideoErrorCode code) {
            EXPECT_EQ(&p, player);
            // Builds lines such as Error LoadFailed or SubtitleChanged "one". The code is added
            // only when there is one, and the quotes keep an emptied subtitle visible as "".
            std::string line = ToString(type);
            if (code != VideoErrorCode::None) line += " " + ToString(code);
            if (type == VideoEventType::SubtitleChanged) line += " \"" + p.CurrentSubtitleText() + "\"";
            seen.push_back(line);
        });
    }

    // A shipped file "name" in the streaming-assets folder, catalogued under its address.
    void Ship(const std::string& name, double durationMs) {
        // The file has to exist because Open refuses a missing local one; its content does not
        // matter, as the duration comes from the catalog.
        std::filesystem::create_directories(AppPaths::StreamingAssetsPath());
        Files::WriteText(AppPaths::StreamingAssetsPath() / name, "video");
        // The key is built with ResolveAddress so that it equals the address Open looks up for the
        // same name.
        VideoMediaCatalog::Add(VideoMedia{.address = VideoPlayer::ResolveAddress(VideoLocation::StreamingAssets, name), .durationMs = durationMs});
    }

    Testing::TempFolder folder;
    // A plain pointer to a component that belongs to the node; the fixture does not free it.
    VideoPlayer* player = nullptr;
    // The events in the order raised, one line each; a test may clear it between two media.
    std::vector<std::string> seen;
};

TEST_F(VideoPlayers, AnEmptyPathOrAMissingFileIsRefusedAtOnceAndRaisesNothing) {
    EXPECT_FALSE(player->Open(VideoLocation::StreamingAssets, "", true));
    EXPECT_FALSE(player->Open(VideoLocation::StreamingAssets, "missing.mp4", true));
    EXPECT_FALSE(player->Open(VideoLocation::AbsolutePathOrUrl, "file://" + (folder / "missing.mp4").string(), true));
    // Several frames are run because an event is raised at a frame start, so a wrongly queued one
    // would show up only here.
    Engine::RunFrames(3, 0.1f);
    EXPECT_TRUE(seen.empty());
    // A refused open still replaces the address, here with that of the last attempt.
    EXPECT_EQ(player->address(), "file://" + (folder / "missing.mp4").string());
}

// Open returns true here because an https address is not checked as a local file; the failure can
// only come later, as an event. The further frames show that it is raised once.
TEST_F(VideoPlayers, AnUncataloguedAddressFailsToLoadAtTheNextFrameStart) {
    ASSERT_TRUE(player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/unknown.mp4", true));
    EXPECT_TRUE(seen.empty());
    Engine::RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre("Error LoadFailed"));
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(player->DurationMs(), 0.0);
}

TEST_F(VideoPlayers, AShippedVideoIsReadyAtTheNextFrameStartAndPlaysToItsEndOnce) {
    Ship("intro.mp4", 2000.0);
    ASSERT_TRUE(player->Open(VideoLocation::StreamingAssets, "intro.mp4", true));
    EXPECT_EQ(player->DurationMs(), 0.0);
    // This frame makes the media ready and starts it but does not advance it, so the position is
    // still 0 after 0.25 s.
    Engine::RunFrame(0.25f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "Started"));
    EXPECT_EQ(player->DurationMs(), 2000.0);
    EXPECT_EQ(player->CurrentTimeMs(), 0.0);

    Time::SetTimeScale(0.0f);  // the video keeps the unscaled pace
    // Four frames of 250 ms give 1000 ms. Of the next ten, four reach the end at 2000 ms and the
    // other six must neither move the position nor raise a second FinishedPlaying.
    Engine::RunFrames(4, 0.25f);
    EXPECT_DOUBLE_EQ(player->CurrentTimeMs(), 1000.0);
    Engine::RunFrames(10, 0.25f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "Started", "FinishedPlaying"));
    EXPECT_EQ(player->CurrentTimeMs(), 2000.0);
    EXPECT_FALSE(player->isPlaying());

    player->Play();  // from the start again, without a second Started
    // The first frame after Play does not advance the media, so two frames give 250 ms, not 500.
    Engine::RunFrames(2, 0.25f);
    EXPECT_DOUBLE_EQ(player->CurrentTimeMs(), 250.0);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(VideoPlayers, TheCatalogDecidesWhenAMediaIsReadyAndWhereItFails) {
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/slow.mp4", .durationMs = 5000.0, .framesUntilReady = 3});
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/never.mp4", .durationMs = 5000.0, .neverReady = true});
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/broken.mp4", .durationMs = 5000.0, .decodeFailureMs = 1500.0});

    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/slow.mp4", false);
    // With framesUntilReady at 3, two frames must pass in silence and the third raises
    // ReadyToPlay.
    Engine::RunFrames(2, 0.5f);
    EXPECT_TRUE(seen.empty());
    Engine::RunFrame(0.5f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay"));  // not asked to play
    Engine::RunFrames(2, 0.5f);
    EXPECT_EQ(player->CurrentTimeMs(), 0.0);

    seen.clear();
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/never.mp4", true);
    Engine::RunFrames(20, 0.5f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(player->DurationMs(), 0.0);

    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/broken.mp4", true);
    // One frame to get ready, then three of 500 ms reach the failure at 1500 ms; the remaining six
    // change nothing. The duration stays known after the failure.
    Engine::RunFrames(10, 0.5f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "Started", "Error DecodeFailed"));
    EXPECT_EQ(player->CurrentTimeMs(), 1500.0);
    EXPECT_EQ(player->DurationMs(), 5000.0);
    // Unlike after a normal end, Play does not restart a failed media: the position stays at 1500
    // ms.
    player->Play();
    Engine::RunFrames(2, 0.5f);
    EXPECT_EQ(player->CurrentTimeMs(), 1500.0);
}

TEST_F(VideoPlayers, SeekClampsAndReopeningStartsAtZeroDroppingTheOldEvents) {
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/a.mp4", .durationMs = 3000.0});
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/a.mp4", false);
    player->Seek(1000.0);  // nothing is known yet
    EXPECT_EQ(player->CurrentTimeMs(), 0.0);
    Engine::RunFrame(0.1f);
    player->Seek(-5.0);
    EXPECT_EQ(player->CurrentTimeMs(), 0.0);
    player->Seek(99999.0);
    EXPECT_EQ(player->CurrentTimeMs(), 3000.0);
    EXPECT_THROW(player->Seek(std::nan("")), ArgumentException);
    player->Seek(2000.0);
    // Play and Pause fall between two frame starts, so no Started is raised for this opening.
    player->Play();
    player->Pause();

    // Two openings without a frame between them: the second drops the first one's pending
    // LoadFailed, which is why no Error appears below.
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/unknown.mp4", true);
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/a.mp4", true);
    EXPECT_EQ(player->CurrentTimeMs(), 0.0);
    EXPECT_EQ(player->DurationMs(), 0.0);
    Engine::RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "ReadyToPlay", "Started"));

    // Fields are kind, address, autoPlay and time. The early Seek is kept although it moved
    // nothing, while the NaN one is absent because it threw.
    const std::vector<VideoPlayerCall> expected{
        {VideoCallKind::Open, "https://v.test/a.mp4", false, 0.0},
        {VideoCallKind::Seek, "", false, 1000.0},
        {VideoCallKind::Seek, "", false, -5.0},
        {VideoCallKind::Seek, "", false, 99999.0},
        {VideoCallKind::Seek, "", false, 2000.0},
        {VideoCallKind::Play, "", false, 0.0},
        {VideoCallKind::Pause, "", false, 0.0},
        {VideoCallKind::Open, "https://v.test/unknown.mp4", true, 0.0},
        {VideoCallKind::Open, "https://v.test/a.mp4", true, 0.0},
    };
    EXPECT_EQ(player->calls(), expected);
}

// Opening b inside a's ReadyToPlay must cut a's step short before Started. The request to play a
// does not carry over, as b is opened with autoPlay false.
TEST_F(VideoPlayers, AListenerThatOpensAnotherMediaEndsTheStepOfTheFirst) {
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/a.mp4", .durationMs = 3000.0});
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/b.mp4", .durationMs = 3000.0});
    player->events.AddListener([this](VideoPlayer& p, VideoEventType type, VideoErrorCode) {
        // The address check keeps b's own ReadyToPlay from opening b again.
        if (type == VideoEventType::ReadyToPlay && p.address().ends_with("a.mp4")) p.Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/b.mp4", false);
    });
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/a.mp4", true);
    Engine::RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay"));  // a's Started never comes
    Engine::RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "ReadyToPlay"));
    EXPECT_FALSE(player->isPlaying());

    // This removes the fixture's recorder too, so seen stays at two lines even though Play is
    // called.
    player->events.RemoveAllListeners();
    player->Play();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(VideoPlayers, SubtitlesChangeTheirTextAsTheVideoPlaysAndWhenSwitchedOff) {
    Ship("story.mp4", 4000.0);
    // Cue 2 ends before it starts, cue 3 has no time line, and cue 4 has extra fields after its
    // times. The literal is split after the leading bytes because the digit 1 would otherwise be
    // read as part of the last hex escape.
    Files::WriteText(AppPaths::StreamingAssetsPath() / "story.srt",
                        "\xEF\xBB\xBF" "1\r\n00:00:00,500 --> 00:00:01,500\r\nHello\r\nthere\r\n\r\n"
                        "2\r\n00:00:02,000 --> 00:00:01,000\r\nbackwards\r\n\r\n"
                        "3\r\nsoon\r\n\r\n"
                        "4\r\n00:00:02,000 --> 00:00:03,000 X1:10 X2:20\r\n<u>Bye</u>\r\n");
    RecordingLogSink log;
    // Enabled before Open, and the cues still apply to the media opened afterwards.
    ASSERT_TRUE(player->EnableSubtitles(VideoLocation::StreamingAssets, "story.srt"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Subtitles: cue 2 (line 6) skipped: it ends before it starts"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Subtitles: cue 3 (line 10) skipped"));

    player->Open(VideoLocation::StreamingAssets, "story.mp4", true);
    // Stops at 2750 ms, inside cue 4 (2000 to 3000), so a text is still showing when subtitles are
    // switched off. Line breaks in a cue arrive as a single \n and its tags are kept.
    Engine::RunFrames(12, 0.25f);  // ready, then 2.75 s
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "Started", "SubtitleChanged \"Hello\nthere\"", "SubtitleChanged \"\"",
                                  "SubtitleChanged \"<u>Bye</u>\""));
    // Switching off leaves the current text in place until the next frame start, which clears it
    // and raises the event.
    player->DisableSubtitles();
    EXPECT_EQ(player->CurrentSubtitleText(), "<u>Bye</u>");
    Engine::RunFrame(0.25f);
    EXPECT_EQ(seen.back(), "SubtitleChanged \"\"");

    EXPECT_FALSE(player->EnableSubtitles(VideoLocation::StreamingAssets, "missing.srt"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Subtitles not found: "));
}

// The media is never played: the cue at 0 appears in the frame that makes it ready, and a Seek to
// 1500 ms alone brings up the second cue at the next frame start.
TEST_F(VideoPlayers, CataloguedCuesServeSubtitlesThatAreNoLocalFile) {
    VideoMediaCatalog::Add(VideoMedia{.address = "https://v.test/ep.mp4", .durationMs = 3000.0});
    VideoMediaCatalog::AddSubtitles("https://v.test/ep.srt", {{0, 1000, "one"}, {1000, 2000, "two"}});
    ASSERT_TRUE(player->EnableSubtitles(VideoLocation::AbsolutePathOrUrl, "https://v.test/ep.srt"));
    player->Open(VideoLocation::AbsolutePathOrUrl, "https://v.test/ep.mp4", false);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(player->CurrentSubtitleText(), "one");
    player->Seek(1500.0);
    Engine::RunFrame(0.1f);
    EXPECT_THAT(seen, ElementsAre("ReadyToPlay", "SubtitleChanged \"one\"", "SubtitleChanged \"two\""));
}

TEST_F(VideoPlayers, ContentFillsTheCatalogAndEngineResetEmptiesIt) {
    VideoMediaCatalogAsset& asset = DataAsset::Create<VideoMediaCatalogAsset>();
    // One valid entry, one with an empty address and one with a negative duration. Each of the
    // last two logs an error and is skipped, without stopping the entries around them from being
    // added.
    asset.media = {VideoMedia{.address = "https://v.test/120.mp4", .durationMs = 120000.0},
                   VideoMedia{.address = "", .durationMs = 1.0}, VideoMedia{.address = "https://v.test/bad.mp4", .durationMs = -1.0}};
    asset.subtitles = {VideoSubtitleTrack{"https://v.test/120.srt", {{0, 10, "x"}}}};
    RecordingLogSink log;
    asset.AddToCatalog();
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(VideoMediaCatalog::Find("https://v.test/120.mp4").has_value());
    EXPECT_FALSE(VideoMediaCatalog::Find("https://v.test/bad.mp4").has_value());
    ASSERT_NE(VideoMediaCatalog::FindSubtitles("https://v.test/120.srt"), nullptr);
    // The checks after the reset go through the catalog's static functions only and no longer
    // touch asset or player.
    Engine::Reset();
    EXPECT_FALSE(VideoMediaCatalog::Find("https://v.test/120.mp4").has_value());
    EXPECT_EQ(VideoMediaCatalog::FindSubtitles("https://v.test/120.srt"), nullptr);
}

// Start, Stop, Start leaves the indicator shown with counts of 2 and 1; the counts are totals, not
// a balance.
TEST_F(VideoPlayers, TheActivityIndicatorIsRecordedUntilReset) {
    ActivityIndicator::Start();
    ActivityIndicator::Stop();
    ActivityIndicator::Start();
    EXPECT_TRUE(ActivityIndicator::isShown());
    EXPECT_EQ(ActivityIndicator::startCount(), 2);
    EXPECT_EQ(ActivityIndicator::stopCount(), 1);
    Engine::Reset();
    EXPECT_FALSE(ActivityIndicator::isShown());
    EXPECT_EQ(ActivityIndicator::startCount(), 0);
}

}  // namespace
}  // namespace Platform
