/*
 * Runs the video game on a testbed and checks the player and the selection carousel through the
 * calls a child's taps and swipes would make. Player tests seed settings, start the game, register
 * streams in the media catalogue and open an episode, then let simulated time pass. Carousel tests
 * ship a generated bundle of episodes first, so that the number of episodes and their marks can
 * vary. Order matters throughout: settings and bundles come before the game starts, and streams
 * come before the episode that plays them is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/video/tests/VideoTestSupport.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/TextAsset.h"

namespace Parlorama::Testing {
namespace {

using Platform::VideoCallKind;

// Has to equal the address the game builds from its server and the episode's path, since streams
// are registered and compared by it. Stream(1, "sd") is CartoonsServer followed by
// cartoon1/sd.mp4.
std::string Stream(int n, const char* quality = "hd") {
    return std::string(CartoonsServer) + "cartoon" + std::to_string(n) + "/" + quality + ".mp4";
}

class VideoPlayerTest : public VideoGameTest {
protected:
    // Registers the three qualities of the first cartoon only, all with the same length, so a
    // change of quality keeps the timeline comparable.
    VideoGameController& Run(double durationMs) {
        SeedSettings(Settings());
        Prepare();
        VideoGameController& game = StartGame();
        Catalogue(durationMs, {Stream(1, "low"), Stream(1, "sd"), Stream(1)});
        return game;
    }
    // The handler is not removed again, so recording the same player twice would list each report
    // twice.
    void Record(MediaKitView& player) {
        player.OnVideoWatchingProgressChanged.Add([this](int, int percent, VideoQuality) { reports.push_back(percent); });
    }
    std::vector<int> reports;
};

TEST_F(VideoPlayerTest, ProgressIsReportedOncePerQuarter) {
    auto& game = Run(120000);
    Record(Player(game));
    Open(game, 0);
    // A quarter of 120 s is 30 s; the two extra seconds leave room for loading and let the end be
    // reached.
    bed->RunSeconds(122);
    EXPECT_EQ(reports, (std::vector<int>{0, 25, 50, 75, 100}));
}

TEST_F(VideoPlayerTest, ASeekOrAResumePlaceSkipsTheStepsJumpedOver) {
    auto& game = Run(120000);
    Record(Player(game));
    Open(game, 0);
    // 12 s of 120 s is 10 %, still below the first quarter, so only the opening 0 has been
    // reported.
    bed->RunSeconds(12);
    ASSERT_EQ(reports, std::vector<int>{0});
    // The child drags the timeline to 80 %.
    Player(game).VideoSliderMoved(0.8f);
    // The jump lands at 96 s, and 80 % rounds down to the 75 step; 25 and 50 are never reported.
    // The remaining 24 s fit into these 30.
    bed->RunSeconds(30);
    EXPECT_EQ(reports, (std::vector<int>{0, 75, 100}));

    Player(game).BackClicked();
    bed->RunFrames(2);
    reports.clear();
    Catalogue(300000, {Stream(1)});
    // Saved only after the theater has been left, because leaving writes or removes the saved
    // place itself. Of 300 s, everything from 150 s up to 225 s belongs to the 50 step, and 202
    // lies inside it.
    game.SaveVideoTime(101, 202);
    Open(game, 0);
    Record(Player(game));
    bed->RunSeconds(1.5f);
    ASSERT_FALSE(reports.empty());
    // Only the first entry is compared, as the second Record may have doubled the list.
    EXPECT_EQ(reports.front(), 50);  // 66 % floored
}

TEST_F(VideoPlayerTest, AQualityChosenWhilePlayingIsStoredAtOnceAndAppliedOnPlay) {
    auto& game = Run(300000);
    Open(game, 0);
    MediaKitView& player = Player(game);
    bed->RunSeconds(3);
    player.PauseClicked();
    const float reached = player.CurrentTime();
    player.QualityMidValueChanged(true);
    // The choice is stored at once while the stream in use stays HD; the two differ until play is
    // pressed.
    EXPECT_EQ(game.VideoQuality(), VideoQuality::SD);
    EXPECT_EQ(player.CurrentQuality(), VideoQuality::HD);
    player.QualityLowValueChanged(false);  // a toggle going off chooses nothing
    EXPECT_EQ(player.NewQuality(), VideoQuality::SD);
    player.PlayClicked();
    // Play has to load another address here, so the player passes through loading instead of
    // resuming directly.
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::LoadingToPlay);
    EXPECT_EQ(player.MediaPlayer()->calls().back().address, Stream(1, "sd"));
    bed->RunFrames(3);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Play);
    const auto& calls = player.MediaPlayer()->calls();
    // Searched from the newest call backwards, since opening the episode may have made a seek of
    // its own.
    const auto seek = std::find_if(calls.rbegin(), calls.rend(), [](const Platform::VideoPlayerCall& c) { return c.kind == VideoCallKind::Seek; });
    ASSERT_NE(seek, calls.rend());
    // CurrentTime counts seconds and the call milliseconds; the new stream must continue where the
    // old one stopped.
    EXPECT_NEAR(seek->timeMs, reached * 1000.0, 1.0);
}

TEST_F(VideoPlayerTest, APauseDuringLoadingHoldsWhenTheStreamIsReady) {
    SeedSettings(Settings());
    Prepare();
    auto& game = StartGame();
    Platform::VideoMediaCatalog::Add(Platform::VideoMedia{Stream(1), 300000, 10, false, -1.0});
    Open(game, 0, 1);
    MediaKitView& player = Player(game);
    // One frame is too few for this stream to become ready, which leaves time to press pause while
    // it loads.
    bed->RunFrames(1);
    ASSERT_EQ(player.CurrentState(), MediaKitView::States::LoadingToPlay);
    player.PauseClicked();
    // The pause does not cancel the load; it only changes the state in which the load will end.
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::LoadingToPause);
    bed->RunFrames(12);
    EXPECT_EQ(player.CurrentState(), MediaKitView::States::Pause);
    EXPECT_FALSE(player.MediaPlayer()->isPlaying());
    auto* timeline = Platform::EngineObject::FindFirst<Platform::Slider>();
    ASSERT_NE(timeline, nullptr);
    // Nothing has played, so the timeline stands at its start, yet it can already be dragged.
    EXPECT_EQ(timeline->value(), 0.0f);
    EXPECT_TRUE(timeline->interactable());
}

TEST_F(VideoPlayerTest, LabelsShowTheEpisodeNumberAndTheTimes) {
    auto& game = Run(300000);
    Open(game, 0);
    MediaKitView& player = Player(game);
    VideoData& seventh = Platform::DataAsset::Create<VideoData>();
    seventh.SetItem(7, 7, "Seventh");
    player.UpdateTitle(seventh);
    auto label = [](const char* name) {
        for (auto* l : Platform::EngineObject::FindObjectsByType<Platform::RichTextLabel>(Platform::FindObjectsInactive::Include))
            if (l->sceneNode().name() == name) return l->textOrEmpty();
        return std::string("<none>");
    };
    EXPECT_EQ(label("Episode"), "07.");
    // No frame runs between the seek and the checks, so the labels must be up to date when
    // PauseClicked returns: 65000 ms is 01:05 of 05:00.
    player.MediaPlayer()->Seek(65000);
    player.PauseClicked();
    EXPECT_EQ(label("CurrentTime"), "01:05");
    EXPECT_EQ(label("Duration"), "05:00");
    // Subtitles go through the markup rule.
    player.EnableSubtitles(Platform::VideoLocation::AbsolutePathOrUrl, "subs.srt");
    Platform::VideoMediaCatalog::AddSubtitles("subs.srt", {{0, 1000000, "<font color=#f00>a</font> <u>b</u>"}});
    // Asked for again now that the file is registered; the cue starts at 0 and lasts well past the
    // 65 s reached by the seek.
    player.EnableSubtitles(Platform::VideoLocation::AbsolutePathOrUrl, "subs.srt");
    player.PlayClicked();
    bed->RunFrames(3);
    EXPECT_EQ(label("Subtitles"), "<color=#f00>a</color> b");
}

// ---- the carousel ---------------------------------------------------------------------------

struct CarouselCase {
    const char* name;
    int episodes;
    std::vector<int> watched;  // indexes
    // Index of the episode that last reported progress, or -1 for none.
    int lastShown;
    std::vector<int> isNew, comingSoon;
    bool back;  // returning from the theater rather than a new run
    // Index expected in the centre. It also indexes the button list, so it can't be negative.
    int centred;
};

class VideoCarouselTest : public VideoGameTest {
protected:
    // Episode i gets id 1000 + i and number i + 1, and all of them share the path e.mp4. Tests
    // therefore mark index 2 as watched through id 1002.
    VideoGameController& StartWith(int episodes, const std::vector<int>& isNew = {}, const std::vector<int>& comingSoon = {},
                                   bool rightToLeft = false) {
        std::vector<MiniGameTestbed::BundleFile> files;
        std::string list;
        for (int i = 0; i < episodes; ++i) {
            const std::string path = "Assets/Bundle/VideoTest/E" + std::to_string(i) + ".asset";
            const bool soon = std::find(comingSoon.begin(), comingSoon.end(), i) != comingSoon.end();
            const bool fresh = std::find(isNew.begin(), isNew.end(), i) != isNew.end();
            files.push_back({path, EpisodeJson("E" + std::to_string(i), 1000 + i, i + 1, {"e.mp4"}, soon, fresh)});
            // The separator goes before each entry except the first, which keeps the JSON list
            // valid for any count, zero included.
            list += (list.empty() ? "" : ", ") + std::string(R"({"asset": ")") + path + "\"}";
        }
        files.push_back({"Assets/Bundle/VideoTest/Description.asset", R"({"type": "Parlorama.VideoDescription", "name": "Description",
  "fields": {"MiniGameName": "Cartoons", "miniGameType": "Cartoons",
    "Location": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Location.blueprint"},
    "Selection": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Selection.blueprint"},
    "Theater": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/Theater.blueprint"},
    "VideoWindow": {"_name": "", "_guid": "", "_path": "Assets/Bundle/Video/VideoWindow.blueprint"},
    "_videos": [)" + list + "]}}"});
        // Shipped before the game starts, since the description and its episodes are loaded from
        // this bundle.
        bed->Ship("video-test", files);
        SeedSettings(Settings());
        Prepare();
        // The language is set before the game starts because the direction decides where the
        // buttons are placed.
        if (rightToLeft)
            Kestrel::Engine::Localization::Localizator::SetForcedLanguage(
                std::make_shared<Kestrel::Engine::Localization::LanguageInfo>("Arabic", true, "ar"));
        // Both bundles are named: the description comes from the generated one, while the
        // blueprints it refers to lie under Assets/Bundle/Video.
        return StartGame("Cartoons", "Assets/Bundle/VideoTest/Description.asset", {"video", "video-test"});
    }
    static int Centred(VideoGameController& game) {
        const VideoButton* active = game.Window()->carousel()->ActiveButton();
        // -2 stands for no active button, apart from any index and from the -1 used for no last
        // episode.
        return active == nullptr ? -2 : active->Index();
    }
};

TEST_F(VideoCarouselTest, TheScreenCentresTheEpisodeOfHighestPriority) {
    // The rows show the order of preference. A new episode wins over unwatched ones before it (3
    // over 0), and otherwise the first unwatched one is taken. With everything watched, coming
    // back stays on the last shown, 9, while a new run begins at 0.
    const std::vector<CarouselCase> cases = {
        {"nothing watched", 10, {}, -1, {}, {}, false, 0},
        {"back after the first", 10, {0}, 0, {}, {}, true, 1},
        {"new run after four", 10, {0, 1, 2, 3}, 3, {}, {}, false, 4},
        {"all watched, back", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, {}, {}, true, 9},
        {"all watched, new run", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, {}, {}, false, 0},
        {"a new episode", 6, {}, -1, {3}, {}, false, 3},
        {"only coming soon", 4, {}, -1, {}, {0, 1, 2, 3}, false, 0},
    };
    for (const CarouselCase& c : cases) {
        // Each row gets its own game. The test framework also calls SetUp before the first row and
        // TearDown after the last, so both must bear running twice in a row.
        SetUp();
        auto& game = StartWith(c.episodes, c.isNew, c.comingSoon);
        // The window chose its centre when the game started, before this state was stored, so one
        // of the two paths below has to make it choose again.
        for (int i : c.watched) game.SaveShownVideo(1000 + i);
        game.SaveLastShownVideoIndex(c.lastShown);
        VideoViewInformer& window = *game.Window();
        if (c.back) {
            window.ShowTheater();
            window.ShowSelection();
        } else {
            // Passing true asks for the choice of a new run, without the visit to the theater that
            // marks a return.
            window.carousel()->UpdateButtons(window, true);
        }
        EXPECT_EQ(Centred(game), c.centred) << c.name;
        EXPECT_TRUE(window.Buttons()[static_cast<std::size_t>(c.centred)].Get()->IsHighlighted()) << c.name;
        TearDown();
    }
}

TEST_F(VideoCarouselTest, AShortSwipeMovesOneEpisodeAndWraps) {
    auto& game = StartWith(5);
    Carousel& carousel = *game.Window()->carousel();
    auto swipe = [&](float dx) {
        Platform::PointerEventData e;
        carousel.OnBeginDrag(e);
        Platform::RectTransform& strip = *carousel.Content();
        // The strip is moved by hand because the event carries no position; the carousel judges
        // the swipe by how far its content has shifted.
        strip.SetAnchoredPosition(strip.anchoredPosition() + Platform::Vector2(dx, 0));
        carousel.OnDrag(e);
        carousel.OnEndDrag(e);
        // A second lets the glide finish, so that the next swipe starts from rest.
        bed->RunSeconds(1);
    };
    EXPECT_EQ(Centred(game), 0);
    swipe(-30);  // a short swipe to the left
    EXPECT_EQ(Centred(game), 1);
    EXPECT_FALSE(carousel.IsGliding());
    // At rest the strip sits at minus the button's own position, which brings that button to the
    // centre.
    EXPECT_FLOAT_EQ(carousel.Content()->anchoredPosition().x, -game.Window()->Buttons()[1].Get()->RectTransform().anchoredPosition().x);
    swipe(30);
    EXPECT_EQ(Centred(game), 0);
    swipe(30);  // before the first: the last
    EXPECT_EQ(Centred(game), 4);
    swipe(-30);  // after the last: the first
    EXPECT_EQ(Centred(game), 0);
    // A second finger does nothing.
    Platform::PointerEventData second;
    second.pointerId = 1;
    carousel.OnBeginDrag(second);
    // A drag would have cleared the active button; it is still there, so pointer 1 started none.
    EXPECT_NE(carousel.ActiveButton(), nullptr);
    // Five buttons allow indexes 0 to 4, and 5 is refused instead of wrapping as a swipe does.
    EXPECT_THROW(carousel.MoveToVideoButton(5), Platform::ArgumentOutOfRangeException);
}

TEST_F(VideoCarouselTest, InARightToLeftLanguageButtonsRunLeftAndTheSameSwipeGoesBack) {
    auto& game = StartWith(5, {}, {}, true);
    Carousel& carousel = *game.Window()->carousel();
    // Button 0 lies at the origin and the following ones at negative positions.
    EXPECT_LT(game.Window()->Buttons()[1].Get()->RectTransform().anchoredPosition().x, 0.0f);
    Platform::PointerEventData e;
    carousel.OnBeginDrag(e);
    Platform::RectTransform& strip = *carousel.Content();
    strip.SetAnchoredPosition(strip.anchoredPosition() + Platform::Vector2(-30, 0));
    carousel.OnEndDrag(e);
    bed->RunSeconds(1);
    // A swipe of -30 means next in the other direction; here it goes back from 0 and wraps to 4.
    EXPECT_EQ(Centred(game), 4);
    // The episode number reads from the right too.
    Catalogue(300000, {std::string(CartoonsServer) + "e.mp4"});
    Open(game, 0);
    Player(game).PauseClicked();
    std::string episode;
    for (auto* l : Platform::EngineObject::FindObjectsByType<Platform::RichTextLabel>(Platform::FindObjectsInactive::Include))
        if (l->sceneNode().name() == "Episode") episode = l->textOrEmpty();
    EXPECT_EQ(episode, ".01");
}

TEST_F(VideoCarouselTest, WithThreeButtonsTheStripNeitherWrapsNorScales) {
    auto& game = StartWith(3);
    Carousel& carousel = *game.Window()->carousel();
    carousel.MoveToVideoButton(2);
    bed->RunSeconds(1);
    EXPECT_EQ(Centred(game), 2);
    for (const auto& button : game.Window()->Buttons()) {
        EXPECT_EQ(button.Get()->Item()->localScale().x, 1.0f);
        // Wrapping would have carried a button to the left of the first one, to a negative
        // position.
        EXPECT_GE(button.Get()->RectTransform().anchoredPosition().x, 0.0f);
    }
    // Four or more do scale the centred one.
    SetUp();
    // SetUp has begun a fresh run, so game and carousel from above belong to the earlier one and
    // should not be used below.
    auto& more = StartWith(4);
    more.Window()->carousel()->MoveToVideoButton(1);
    bed->RunSeconds(1);
    EXPECT_NEAR(more.Window()->Buttons()[1].Get()->Item()->localScale().x, 1.1f, 1e-3f);
}

TEST_F(VideoCarouselTest, TheNewMarkGoesOnceTheEpisodeIsWatched) {
    auto& game = StartWith(4, {2});
    VideoViewInformer& window = *game.Window();
    VideoButton& button = *window.Buttons()[2].Get();
    EXPECT_TRUE(button.NewMark()->activeSelf());
    EXPECT_FALSE(window.Buttons()[1].Get()->NewMark()->activeSelf());
    // Id 1002 is index 2. The mark is checked only after the selection is shown again, which
    // refreshes the buttons.
    game.SaveShownVideo(1002);
    window.ShowTheater();
    window.ShowSelection();
    EXPECT_FALSE(button.NewMark()->activeSelf());
}

}  // namespace
}  // namespace Parlorama::Testing

namespace Parlorama::Testing {
namespace {

// The sample content plays as shipped: its catalogue and its server settings.
TEST_F(VideoPlayerTest, TheSampleCartoonsPlayFromTheirCatalogue) {
    // No settings are seeded here: they come from the sample file and must reach the account
    // before StartGame, which takes the start and end limits from them.
    Prepare();
    auto& assets = Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    auto handler = assets.GetAssetBundleHandler("video");
    handler->Start([](Corvane::Services::IFileHandler&) {});
    bed->RunFrames(3);
    auto* settings = assets.LoadAsset<Platform::TextAsset>("Assets/Bundle/Video/SampleVersionSettings.json");
    ASSERT_NE(settings, nullptr);
    auto& account = Kestrel::Service::ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
    account.VersionSettings()->SetValue(
        std::make_shared<Brindlewick::Core::VersionSettings>(Platform::Json::Deserialize<Brindlewick::Core::VersionSettings>(settings->text())));
    auto* catalog = assets.LoadAsset<Platform::VideoMediaCatalogAsset>("Assets/Bundle/Video/MediaCatalog.asset");
    ASSERT_NE(catalog, nullptr);
    // Without this the episodes' addresses would have no media behind them, and Open could not
    // reach the Play state.
    catalog->AddToCatalog();
    EXPECT_EQ(catalog->media.size(), 24u);
    auto& game = StartGame();
    EXPECT_EQ(game.MinStartSeconds(), 10);
    EXPECT_EQ(game.MinEndSeconds(), 20);
    EXPECT_TRUE(game.Videos()[4]->ComingSoon);
    EXPECT_TRUE(game.Videos()[3]->IsNew);
    for (int index : {0, 1}) {
        Open(game, index, 6);
        EXPECT_EQ(Player(game).CurrentState(), MediaKitView::States::Play) << index;
        EXPECT_EQ(Player(game).VideoDuration(), index == 0 ? 120.0f : 300.0f);
        Player(game).BackClicked();
        // Two frames let the theater go before the next episode is opened.
        bed->RunFrames(2);
    }
    // Released last, because the game above still uses assets from this bundle.
    handler->MarkUnused();
}

}  // namespace
}  // namespace Parlorama::Testing

namespace Parlorama::Testing {
namespace {

TEST_F(VideoPlayerTest, BadStoredStateAndTinyEpisodesGiveSafeValues) {
    // A stored quality outside Low…HD, and a stored list that is no list.
    bed->SeedPreference("Cartoons.VideoQuality", "7");
    bed->SeedPreference("Cartoons.ShownEpisodes", "{\"a\": 1}");
    auto& game = Run(500);
    EXPECT_EQ(game.VideoQuality(), VideoQuality::HD);
    EXPECT_FALSE(game.VideoIsShown(101));
    // A list that can't be read counts as empty and must still accept new entries.
    game.SaveShownVideo(101);
    EXPECT_TRUE(game.VideoIsShown(101));
    // An episode under one second reports nothing and divides by nothing.
    Record(Player(game));
    Open(game, 0);
    // 500 ms is zero whole seconds, so the percentage has to be 0 without a division.
    EXPECT_EQ(Player(game).GetVideoProgressPercent(), 0);
    bed->RunSeconds(2);
    EXPECT_TRUE(reports.empty());
    // Its end moved on to the next episode.
    ASSERT_NE(game.VideoController()->Theater(), nullptr);
    // Only the first cartoon has streams in the catalogue, so this checks which episode was chosen
    // next, not that it plays.
    EXPECT_EQ(game.VideoController()->Theater()->Video()->Id(), 102);
}

}  // namespace
}  // namespace Parlorama::Testing
