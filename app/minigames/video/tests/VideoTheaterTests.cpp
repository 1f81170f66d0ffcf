/*
 * Drives whole video sessions on the fake engine, backend and media player, and checks the panels
 * shown, the values kept in the store and the calls the player made. A test seeds the server's
 * settings, prepares the bed, starts the game, catalogues stream lengths and then opens episodes
 * by their index in the list, which is not their id. Seeding has to come before Prepare, because
 * Prepare copies the settings into the account before the game starts. The frames or seconds run
 * between two steps decide which state the next check reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/video/tests/VideoTestSupport.h"
#include "foundation/engine/storage/IStorageService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama::Testing {
namespace {

using Strings = std::vector<std::string>;
using Platform::VideoCallKind;

// The sample cartoons: episodes 101 to 105 (105 coming soon, 104 new), paths "cartoonN/<quality>.mp4".
std::string Stream(int n, const char* quality = "hd") {
    return std::string(CartoonsServer) + "cartoon" + std::to_string(n) + "/" + quality + ".mp4";
}

class VideoTheaterTest : public VideoGameTest {
protected:
    Kestrel::Storage::IStorageService& Store() {
        return Kestrel::Service::ServiceContainer::PermanentServices().GetService<Kestrel::Storage::IStorageService>();
    }
    // An absent key gives nullopt rather than an empty string, so a check can tell a value that
    // was never written from a default that was written.
    std::optional<std::string> Stored(const std::string& key) {
        if (!Store().Exists(key)) return std::nullopt;
        return Store().Get(key);
    }
    // The analytics lines of the "VideoWatched" event.
    Strings Watched() {
        Strings lines;
        // The lines are gathered from the whole run of the bed, not from one episode, and keep the
        // order in which they were reported.
        for (const auto& line : bed->App().AnalyticsEvents())
            if (line.starts_with("event VideoWatched")) lines.push_back(line);
        return lines;
    }
};

TEST_F(VideoTheaterTest, AFirstRunHasNothingStoredAndEpisodesStartAtTheirBeginning) {
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    // -1 means that no episode has been shown; 0 would already be the first index in the list.
    EXPECT_EQ(game.LastShownVideoIndex(), -1);
    EXPECT_EQ(game.VideoQuality(), VideoQuality::HD);
    for (VideoData* video : game.Videos()) {
        EXPECT_FALSE(game.VideoIsShown(video->Id()));
        EXPECT_EQ(game.GetSavedVideoTime(video->Id()), 0.0f);
    }
    EXPECT_EQ(game.Videos().size(), 5u);
    EXPECT_EQ(game.MinStartSeconds(), 10);
    EXPECT_EQ(game.MinEndSeconds(), 20);
    // The scene-side selection is open and the window shows the selection panel.
    ASSERT_NE(game.VideoController(), nullptr);
    EXPECT_NE(game.VideoController()->Selection(), nullptr);
    EXPECT_TRUE(game.Window()->SelectionPanel()->activeSelf());
    EXPECT_FALSE(game.Window()->TheaterPanel()->activeSelf());

    Catalogue(300000, {Stream(1)});
    // Only one frame runs here, so the start time is read while the stream is still coming up. The
    // three frames further down let it reach Play.
    Open(game, 0, 1);
    MediaKitView& player = Player(game);
    // With no saved place the start is 0.01 s, not 0, which is why a seek to 10 ms is expected
    // right after the open.
    EXPECT_EQ(player.StartTime(), 0.01f);
    EXPECT_TRUE(game.Window()->TheaterPanel()->activeSelf());
    EXPECT_EQ(game.VideoController()->Selection(), nullptr);
    EXPECT_NE(game.VideoController()->Theater(), nullptr);
    bed->RunFrames(3);
    // The order matters: the stream is opened without autoplay, then moved to its start, and only
    // then played, so the first picture is already the right one.
    const auto& calls = player.MediaPlayer()->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, VideoCallKind::Open);
    EXPECT_EQ(calls[0].address, Stream(1));
    EXPECT_FALSE(calls[0].autoPlay);
    EXPECT_EQ(calls[1].kind, VideoCallKind::Seek);
    EXPECT_NEAR(calls[1].timeMs, 10.0, 1e-3);  // 0.01 s
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Play);
    EXPECT_FALSE(Platform::ActivityIndicator::isShown());
}

TEST_F(VideoTheaterTest, TheServersFlagsOverrideTheAssetsForThisRun) {
    // The first pass overrides episode 102 and names an id, 999, that no episode has, which must
    // do no harm. The second pass sends no entries, so a flag left over from the first would show
    // up.
    for (const std::string& videos : {std::string(R"({"102": {"isNew": false, "comingSoon": true}, "999": {"comingSoon": true}})"),
                                     std::string("{}")}) {
        // The fixture has already run SetUp once before the body. Running it again at the top of
        // each pass replaces the bed and clears the seeded settings, so the passes share no state.
        SetUp();
        SeedSettings(Settings(CartoonsServer, videos));
        Prepare();
        auto& game = StartGame();
        const auto episodes = game.Videos();
        const bool flagged = videos != "{}";
        // Index 1 is episode 102. It is coming soon in the first pass only; its asset leaves the
        // flag off.
        EXPECT_EQ(episodes[1]->ComingSoon, flagged) << videos;
        EXPECT_FALSE(episodes[1]->IsNew);
        // Episodes without an entry keep their asset's flags.
        EXPECT_TRUE(episodes[3]->IsNew);
        EXPECT_TRUE(episodes[4]->ComingSoon);
        EXPECT_FALSE(episodes[0]->ComingSoon);
        // The fixture calls TearDown once more after the body, which is harmless because resetting
        // an empty bed does nothing.
        TearDown();
    }
}

TEST_F(VideoTheaterTest, LeavingAnEpisodeSavesItsPlaceByTheMargins) {
    struct Case {
        double leaveMs;
        std::optional<int> saved;
    };
    // The margins are 10 s at the start and 20 s at the end of a 300 s stream. 12.7 s is kept as
    // 12, and 9.9 s is too early. 280 s leaves exactly 20 s and is kept, 280.5 s still counts as
    // 280, and 281 s leaves 19 s, so the place is removed.
    const std::vector<Case> cases = {{12700, 12}, {9900, std::nullopt}, {280000, 280}, {280500, 280}, {281000, std::nullopt}};
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    Catalogue(300000, {Stream(1)});
    for (const Case& c : cases) {
        // Without this value a removed place could not be told from one that was never saved,
        // since both read as 0.
        game.SaveVideoTime(101, 50);  // an older place, replaced or removed
        Open(game, 0);
        MediaKitView& player = Player(game);
        ASSERT_EQ(player.CurrentState(), MediaKitView::States::Play);
        // No frame is run between the seek and the back click, so playback cannot carry the
        // position past the case's value.
        player.MediaPlayer()->Seek(c.leaveMs);
        player.BackClicked();
        bed->RunFrames(2);
        if (c.saved)
            EXPECT_EQ(game.GetSavedVideoTime(101), static_cast<float>(*c.saved)) << c.leaveMs;
        else
            EXPECT_EQ(game.GetSavedVideoTime(101), 0.0f) << c.leaveMs;
        // Back on the selection, with a new scene-side selection and no theater.
        EXPECT_TRUE(game.Window()->SelectionPanel()->activeSelf());
        EXPECT_NE(game.VideoController()->Selection(), nullptr);
        EXPECT_EQ(game.VideoController()->Theater(), nullptr);
    }
    // Reopening from a saved place starts two seconds earlier, never before 0.
    for (const auto& [saved, start] : std::vector<std::pair<int, float>>{{30, 28.0f}, {1, 0.01f}, {2, 0.0f}}) {
        // Saved 30 starts at 28. Saved 1 would fall to -1 and starts at 0.01 instead, while saved
        // 2 lands exactly on 0 and stays there. Each round writes its own place first, so what the
        // previous back click saved has no effect.
        game.SaveVideoTime(101, saved);
        Open(game, 0, 1);
        EXPECT_EQ(Player(game).StartTime(), start) << saved;
        bed->RunFrames(4);
        Player(game).BackClicked();
        bed->RunFrames(2);
    }
}

TEST_F(VideoTheaterTest, TheFlowSkipsComingSoonEpisodesAndReportsWatchedOnes) {
    // A, B coming soon, C; 120 s streams.
    bed->Ship("video-test", {{"Assets/Bundle/VideoTest/A.asset", EpisodeJson("A", 1, 1, {"a.mp4"})},
                             {"Assets/Bundle/VideoTest/B.asset", EpisodeJson("B", 2, 2, {"b.mp4"}, true)},
                             {"Assets/Bundle/VideoTest/C.asset", EpisodeJson("C", 3, 3, {"c.mp4"})},
                             {"Assets/Bundle/VideoTest/Description.asset", R"({"type": "Parlorama.VideoDescription", "name": "Description",
  "fields": {"MiniGameName": "Cartoons", "miniGameType": "Cartoons",
    "Location": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Location.blueprint"},
    "Selection": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Selection.blueprint"},
    "Theater": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Theater.blueprint"},
    "VideoWindow": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/VideoWindow.blueprint"},
    "_videos": [{"asset": "Assets/Bundle/VideoTest/A.asset"}, {"asset": "Assets/Bundle/VideoTest/B.asset"},
                {"asset": "Assets/Bundle/VideoTest/C.asset"}]}})"}});
    SeedSettings(Settings());
    Prepare();
    // Both bundles are needed: the description and its episodes are in "video-test", but the
    // blueprints it names are in "video".
    auto& game = StartGame("Cartoons", "Assets/Bundle/VideoTest/Description.asset", {"video", "video-test"});
    ASSERT_EQ(game.Videos().size(), 3u);
    // B gets no stream length because the flow must never open it.
    Catalogue(120000, {std::string(CartoonsServer) + "a.mp4", std::string(CartoonsServer) + "c.mp4"});

    // The index counts coming soon episodes too, so C is at 2 although only A and C can be played.
    Open(game, 2);  // C: no previous (B is coming soon)
    TheaterInformer& theater = *game.VideoController()->Theater();
    EXPECT_FALSE(theater.CanListPrev());
    EXPECT_FALSE(theater.CanListNext());
    // A click with no previous episode must leave C in place, even though A is playable further
    // back.
    Player(game).PrevVideoClicked();
    bed->RunFrames(2);
    EXPECT_EQ(theater.Video()->Id(), 3);
    // StartTheater with a theater present does nothing.
    game.VideoController()->StartTheater(*game.Videos()[0]);
    EXPECT_EQ(game.VideoController()->Theater(), &theater);
    EXPECT_EQ(theater.Video()->Id(), 3);
    Player(game).BackClicked();
    bed->RunFrames(2);

    Open(game, 0);  // A: no next; its end returns to the selection
    ASSERT_NE(game.VideoController()->Theater(), nullptr);
    EXPECT_FALSE(game.VideoController()->Theater()->CanListNext());
    // One second more than the 120 s stream, so that its end is passed whatever the few frames
    // already played.
    bed->RunSeconds(121);
    EXPECT_EQ(game.VideoController()->Theater(), nullptr);
    EXPECT_TRUE(game.Window()->SelectionPanel()->activeSelf());
    // Reaching the end removes the place, so A would start from its beginning next time.
    EXPECT_EQ(game.GetSavedVideoTime(1), 0.0f);
    EXPECT_TRUE(game.VideoIsShown(1));
    // This is the index in the list, 0 for A, and not the id 1.
    EXPECT_EQ(game.LastShownVideoIndex(), 0);
    const Strings watched = Watched();
    // Five lines that cover five different stages mean that each stage was reported exactly once
    // in the run, which also includes the short visit to C.
    ASSERT_EQ(watched.size(), 5u);
    for (const char* stage : {"Stage=int:0", "Stage=int:25", "Stage=int:50", "Stage=int:75", "Stage=int:100"})
        EXPECT_NE(std::find_if(watched.begin(), watched.end(), [stage](const std::string& l) { return l.find(stage) != std::string::npos; }),
                  watched.end())
            << stage;
    EXPECT_NE(watched.back().find("MiniGame=text:Cartoons"), std::string::npos) << watched.back();
    EXPECT_NE(watched.back().find("Episode=int:1"), std::string::npos) << watched.back();
    EXPECT_NE(watched.back().find("Quality=text:HD"), std::string::npos) << watched.back();
}

TEST_F(VideoTheaterTest, NextSavesThePlaceFirstAndOpensTheNextAtItsOwn) {
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    Catalogue(300000, {Stream(1), Stream(2)});
    // 102 gets its own place beforehand, so the check on the start time shows that it is used
    // instead of the 40 s reached in 101.
    game.SaveVideoTime(102, 30);
    Open(game, 0);
    Player(game).MediaPlayer()->Seek(40000);
    Player(game).NextVideoClicked();
    bed->RunFrames(3);
    EXPECT_EQ(game.GetSavedVideoTime(101), 40.0f);
    // The same informer stays across episodes and only its video changes, so this reference is
    // still good when 103 comes up below.
    TheaterInformer& theater = *game.VideoController()->Theater();
    EXPECT_EQ(theater.Video()->Id(), 102);
    // The two second step back applies on this path too: 30 - 2 = 28.
    EXPECT_EQ(Player(game).StartTime(), 28.0f);
    EXPECT_TRUE(theater.CanListPrev());
    // The end of an episode with a next one removes its place.
    Player(game).MediaPlayer()->Seek(299000);
    // From 299 s, two seconds carry the 300 s stream past its end, and the theater goes on to 103
    // without a click.
    bed->RunSeconds(2);
    EXPECT_EQ(game.GetSavedVideoTime(102), 0.0f);
    EXPECT_EQ(theater.Video()->Id(), 103);
}

TEST_F(VideoTheaterTest, SongsKeepTheirOwnKeysAndTheDebugResetClearsThem) {
    // The songs get a server URL of their own, so their streams are looked up under it and not
    // under the cartoons' address.
    SeedSettings(Settings(), Settings("https://video.example/songs/"));
    Prepare();
    auto& game = StartGame("Songs", SongsDescriptionPath);
    Catalogue(120000, {"https://video.example/songs/song1/hd.mp4"});
    Open(game, 0);
    bed->RunSeconds(1.5f);
    Player(game).ChangeQuality(VideoQuality::SD);
    Player(game).MediaPlayer()->Seek(40000);
    Player(game).BackClicked();
    bed->RunFrames(2);
    // The game's name is the prefix of each key. The ids are stored as a list, the places as a map
    // from id to whole seconds, and the last shown episode as its index.
    EXPECT_EQ(Stored("Songs.ShownEpisodes"), "[201]");
    EXPECT_EQ(Stored("Songs.SavedVideoTime"), R"({"201":40})");
    EXPECT_EQ(Stored("Songs.LastShownVideoIndex"), "0");
    // The quality is stored as a number: SD is 1, and the reset below brings back 2, the HD
    // default.
    EXPECT_EQ(Stored("Songs.VideoQuality"), "1");
    for (const char* key : {"Cartoons.ShownEpisodes", "Cartoons.SavedVideoTime", "Cartoons.LastShownVideoIndex", "Cartoons.VideoQuality"})
        EXPECT_FALSE(Store().Exists(key)) << key;

    // Unchanged values write nothing.
    auto& state = Layer<VideoStateData>("SongsLayer");
    // The handlers are added after the values above were stored, so only the repeated saves below
    // could raise the count.
    int changes = 0;
    state.ShownEpisodes()->OnChanged.Add([&changes](auto&, auto&) { ++changes; });
    state.LastShownVideoIndex()->OnChanged.Add([&changes](auto&, auto&) { ++changes; });
    state.Quality()->OnChanged.Add([&changes](auto&, auto&) { ++changes; });
    game.SaveShownVideo(201);
    game.SaveLastShownVideoIndex(0);
    game.SaveVideoQuality(VideoQuality::SD);
    game.RemoveSavedVideoTime(999);
    EXPECT_EQ(changes, 0);

    // The debug reset returns all four to their defaults in the store, then leaves.
    for (const auto& button : bed->DebugMenu().FindGroup("MainGroup")->Buttons)
        if (button->Title().starts_with("G:Reset")) {
            // The loop stops at the first title with this prefix, so the reset runs once, in line
            // with the single exit expected below.
            button->HandleButtonClick();
            break;
        }
    bed->RunFrames(2);
    // For the two collections, a removed key and a stored empty value are both accepted. The index
    // and the quality must really be written with their defaults.
    EXPECT_EQ(Stored("Songs.ShownEpisodes").value_or("[]"), "[]");
    EXPECT_EQ(Stored("Songs.SavedVideoTime").value_or("{}"), "{}");
    EXPECT_EQ(Stored("Songs.LastShownVideoIndex"), "-1");
    EXPECT_EQ(Stored("Songs.VideoQuality"), "2");
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(VideoTheaterTest, ALostServerShowsOneMessageAndItsReturnClosesIt) {
    SeedSettings(Settings());
    Prepare();
    // The first two probes fail and the third falls through to the route from Prepare, which
    // answers 200.
    bed->App().Backend().QueueFault(Platform::HttpMethod::Get, "/cartoons/", Platform::Testing::FakeFault::ConnectionFailed(), 2);
    // No frames are run while starting, so the handler below is attached before the first probe
    // can report its failure.
    auto& game = StartGame("Cartoons", CartoonsDescriptionPath, {"video"}, 0);
    std::vector<bool> changes;
    game.OnConnectionAvailableChanged().Add([&changes](bool available) { changes.push_back(available); });
    bed->RunSeconds(1);
    EXPECT_EQ(bed->Lines(std::string("[ConnectionAvailabilityService] Started Url='") + CartoonsServer + "'"), 1);
    EXPECT_EQ(changes, std::vector<bool>{false});
    // The controller is held here so that IsClosed can still be asked once the message has gone
    // from the screen.
    const auto message = Message();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->ConfirmMessageTid, "Advertise_CheckConnectionMessage");
    EXPECT_EQ(message->Icon, Corvane::UI::WindowIconType::Wifi);
    EXPECT_EQ(prompt->calls, Strings{"start 6"});
    // Long enough for one more probe. It fails like the first, and an unchanged state must raise
    // no event and start no second prompt.
    bed->RunSeconds(10.5f);  // the second failure
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(prompt->calls, Strings{"start 6"});
    bed->RunSeconds(10.5f);  // the server answers
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(message->IsClosed());
    EXPECT_EQ(prompt->calls, (Strings{"start 6", "stop"}));
}

TEST_F(VideoTheaterTest, PlayingFollowsTheServersReachability) {
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    Catalogue(300000, {Stream(1)});
    // Lets the first probe finish, so that its result does not mix with the changes the test
    // raises by hand.
    bed->RunSeconds(1);
    Open(game, 0);
    MediaKitView& player = Player(game);
    ASSERT_EQ(player.CurrentState(), MediaKitView::States::Play);
    // Marks where the recorded calls stand now; only opens after this point count as reopening.
    const std::size_t opens = player.MediaPlayer()->calls().size();

    // A loss pauses and shows back; the return resumes without reopening.
    game.OnConnectionAvailableChanged().Invoke(false);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Pause);
    EXPECT_FALSE(player.MediaPlayer()->isPlaying());
    game.OnConnectionAvailableChanged().Invoke(true);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Play);
    // The state returns to Play at once, but the media player itself is only checked after two
    // frames.
    bed->RunFrames(2);
    EXPECT_TRUE(player.MediaPlayer()->isPlaying());
    std::size_t reopened = 0;
    for (std::size_t i = opens; i < player.MediaPlayer()->calls().size(); ++i) reopened += player.MediaPlayer()->calls()[i].kind == VideoCallKind::Open;
    EXPECT_EQ(reopened, 0u);

    // A pause the child chose stays through a loss and a return.
    player.PauseClicked();
    game.OnConnectionAvailableChanged().Invoke(false);
    game.OnConnectionAvailableChanged().Invoke(true);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Pause);

    // The return in Error reopens the stream.
    player.MediaPlayerEvent(*player.MediaPlayer(), Platform::VideoEventType::Error, Platform::VideoErrorCode::DecodeFailed);
    ASSERT_EQ(player.CurrentState(), MediaKitView::States::Error);
    game.OnConnectionAvailableChanged().Invoke(true);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::LoadingToPlay);
    EXPECT_EQ(player.MediaPlayer()->calls().back().kind, VideoCallKind::Open);
    bed->RunFrames(3);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Play);
}

TEST_F(VideoTheaterTest, WithoutServerSettingsNothingIsProbedAndEpisodesFail) {
    // An empty text seeds "{}", which holds no cartoons settings at all. The other two have
    // settings whose URL is no web address, so all three must end without a probe.
    for (const std::string& settings : {std::string(), Settings("not a url"), Settings("file:///etc/")}) {
        SetUp();
        SeedSettings(settings);
        Prepare();
        auto& game = StartGame();
        bed->RunSeconds(1);
        EXPECT_EQ(bed->Lines("[ConnectionAvailabilityService] Started"), 0);
        EXPECT_EQ(bed->App().Backend().RequestsTo(Platform::HttpMethod::Get, "/cartoons/").size(), 0u);
        EXPECT_FALSE(Layer<ConnectionAvailabilityService>("CartoonsLayer").Available());
        // The message and the parent prompt appear although no request was sent: a server that
        // cannot be probed counts as unavailable.
        ASSERT_TRUE(Message()) << settings;
        EXPECT_EQ(prompt->calls, Strings{"start 6"});
        // Without settings both margins fall back to 0; the other two cases carry 10 and 20 from
        // the helper's defaults.
        if (settings.empty()) {
            EXPECT_EQ(game.MinStartSeconds(), 0);
            EXPECT_EQ(game.MinEndSeconds(), 0);
        }
        Open(game, 0);
        EXPECT_EQ(Player(game).CurrentState(), MediaKitView::States::Error);
        EXPECT_EQ(bed->Lines("[MediaKitView] Episode 101 cannot open"), 1);
        TearDown();
    }
}

TEST_F(VideoTheaterTest, APathLeavingTheServerPutsThePlayerInError) {
    // Joined to the server's URL, "../x.mp4" would climb out of its "cartoons/" folder. B has no
    // qualities, so there is no path to join at all.
    bed->Ship("video-test", {{"Assets/Bundle/VideoTest/A.asset", EpisodeJson("A", 7, 1, {"../x.mp4"})},
                             {"Assets/Bundle/VideoTest/B.asset", EpisodeJson("B", 8, 2, {})},
                             {"Assets/Bundle/VideoTest/Description.asset", R"({"type": "Parlorama.VideoDescription", "name": "Description",
  "fields": {"MiniGameName": "Cartoons", "miniGameType": "Cartoons",
    "Location": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Location.blueprint"},
    "Selection": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Selection.blueprint"},
    "Theater": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Theater.blueprint"},
    "VideoWindow": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/VideoWindow.blueprint"},
    "_videos": [{"asset": "Assets/Bundle/VideoTest/A.asset"}, {"asset": "Assets/Bundle/VideoTest/B.asset"}]}})"}});
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame("Cartoons", "Assets/Bundle/VideoTest/Description.asset", {"video", "video-test"});
    Open(game, 0);
    EXPECT_EQ(Player(game).CurrentState(), MediaKitView::States::Error);
    EXPECT_EQ(bed->Lines("[MediaKitView] Episode 7 cannot open"), 1);
    // The address is refused before the media player is involved, so not even an open is recorded.
    EXPECT_TRUE(Player(game).MediaPlayer()->calls().empty());
    Player(game).BackClicked();
    bed->RunFrames(2);
    Open(game, 1);
    EXPECT_EQ(Player(game).CurrentState(), MediaKitView::States::Error);
    EXPECT_EQ(bed->Lines("Qualities not defined in video"), 1);
}

TEST_F(VideoTheaterTest, TheWindowsCloseButtonLeavesTheGameAndItsDisposalClearsTheScene) {
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    Catalogue(300000, {Stream(1)});
    Open(game, 0);
    game.Window()->OnCloseButtonClicked();
    EXPECT_EQ(bed->ExitCount(), 1);
    // Closing only asks for the exit, which the bed counts; the game is taken down here, and its
    // reference must not be used afterwards.
    bed->StopGame();
    bed->RunFrames(2);
    EXPECT_EQ(Platform::EngineObject::FindFirst<VideoViewInformer>(), nullptr);
    EXPECT_EQ(Platform::EngineObject::FindFirst<VideoInformer>(), nullptr);
    EXPECT_EQ(Platform::EngineObject::FindFirst<TheaterInformer>(), nullptr);
}

}  // namespace
}  // namespace Parlorama::Testing
