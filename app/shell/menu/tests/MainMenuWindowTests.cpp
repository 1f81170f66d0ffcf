// The main menu's window over the shipped "menu" bundle: items, avatar, gauge, taps and locks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "platform/audio/AudioLog.h"
#include "platform/storage/Preferences.h"

namespace Parlorama::Testing {
namespace {

// Drives the real menu window, built from the shipped bundle, for a level 1 player whose welcome
// lists are empty. SetUp prepares the saved player and the "Data" layer; each test then adjusts
// descriptions or language, calls OpenWindow, and acts through the window's own methods, events
// and buttons. Results are read back from the scene nodes, the audio log, the stored preferences
// and the static last selected index, which the base fixture resets before each test.
class MenuWindow : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Level 1 with a quarter of the way to level 2 (100).
        app.SeedPreference("Qzr.Player", R"({"Level":1,"Experience":25})");
        // The player's seed has to be written before this call, which starts the app and creates
        // the player model.
        StartWithData();
        // No greeting: the flow completes at once.
        Welcome().FirstStartConversations.clear();
        Welcome().WelcomeConversations.clear();
    }
    // Returns a reference, so a type without an item throws and ends the test at once.
    MainMenuItemController& ItemOf(MiniGameType type) const {
        for (const auto& item : window->Items())
            if (item->MiniGameType() == type) return *item;
        throw std::runtime_error("no item");
    }
    // Call it after OpenWindow, since it subscribes to the window. A tap on a locked item is
    // recorded as well, for example "Market inactive".
    void Record() {
        window->Clicked.Add([this](MiniGameType type, bool active) {
            clicks.push_back(ToString(type) + (active ? " active" : " inactive"));
        });
    }
    // Event and clip must both match, so other kinds of audio entry for the same clip are not
    // counted.
    static int OneShots(const Platform::AudioLog& log, const std::string& clip) {
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.event == Platform::AudioLogEvent::OneShot && entry.clip == clip) ++count;
        return count;
    }
    std::vector<std::string> clicks;
};

TEST_F(MenuWindow, ItemsWaitPastTheCarouselUntilTheWelcomeEndsThenTheAvatarStepsAside) {
    OpenWindow();
    const auto& items = window->Items();
    ASSERT_EQ(items.size(), 4u);
    // The hidden template marks the centre. With four items and a step of 380, item 0 waits at 4 *
    // 380 = 1520 from it and item 3 at 7 * 380 = 2660, so the whole row starts one full length
    // away.
    const float centre = window->Hierarchy()->MainMenuItemBlueprint->transform().localPosition().x;
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i]->Hierarchy().transform().localPosition().x - centre, static_cast<float>(4 + i) * 380.0f) << i;
    EXPECT_FALSE(window->Hierarchy()->MainMenuItemBlueprint->sceneNode().activeSelf()) << "the template is hidden";
    EXPECT_FALSE(window->Hierarchy()->HintArrows->activeSelf());
    EXPECT_FALSE(window->Hierarchy()->MenuButtonsCanvasGroup->sceneNode().activeSelf());
    ASSERT_NE(window->Avatar(), nullptr);
    // This is a reference to the live transform: the same variable shows the centred avatar here
    // and the moved one at the end.
    const Platform::Transform& avatar = *window->Avatar()->ModelRoot();
    EXPECT_EQ(avatar.position(), (Platform::Vector3{0.0f, -2.38f, 0.0f}));
    EXPECT_EQ(avatar.localScale(), (Platform::Vector3{1.8f, 1.8f, 1.8f}));

    int completed = 0;
    // Subscribed before Start, because a flow with no conversations has nothing to wait for. The
    // count also catches a completion raised twice.
    window->WelcomeConversationCompleted.Add([&] { ++completed; });
    window->Start();
    // The second gives the buttons time to reach full alpha and the avatar time to reach its place
    // at the side.
    app.RunSeconds(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(window->InitializedAfterWelcome());
    EXPECT_TRUE(window->Hierarchy()->MenuButtonsCanvasGroup->sceneNode().activeSelf());
    EXPECT_FLOAT_EQ(window->Hierarchy()->MenuButtonsCanvasGroup->alpha(), 1.0f);
    ASSERT_NE(window->SwipePanel(), nullptr);
    EXPECT_EQ(window->SwipePanel()->GetNearestToCenterItem(), items[0].get()) << "the first run centres item 0";
    EXPECT_NE(window->Hint(), nullptr) << "no award parts: the hint starts";
    const Platform::Vector3 aside = avatar.position();
    EXPECT_NEAR(aside.x, window->AvatarAsidePosition().x, 1e-4f);
    EXPECT_NEAR(aside.y, -1.5f, 1e-4f);
    EXPECT_EQ(avatar.localScale(), (Platform::Vector3{1.3f, 1.3f, 1.3f}));
}

TEST_F(MenuWindow, TheGaugeTurnsWithTheExperienceAndTheOtherWayRightToLeft) {
    OpenWindow();
    struct Case {
        const char* language;
        float degrees;
    };
    // The seeded 25 of 100 is a quarter of the way, shown as 45 degrees. Arabic is the
    // right-to-left language that StartWithData adds to the list, and it turns the gauge by the
    // same amount the other way.
    for (const Case& c : {Case{"English", 45.0f}, Case{"Arabic", -45.0f}}) {
        Kestrel::Engine::Localization::Localizator::SetCurrentLanguage(c.language);
        // A change of the model redraws the gauge (the forced update is only the rest check).
        Player().ModelChanged.Invoke();
        float z = window->Hierarchy()->AvatarExperienceProgress->localEulerAngles().z;
        // Euler angles are read back from 0 to 360, so a turn of -45 arrives as 315 and is brought
        // back by subtracting 360.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, c.degrees, 1e-3f) << c.language;
        EXPECT_TRUE(window->Hierarchy()->AvatarExperienceProgressCutter->activeSelf()) << "below 0.3";
        EXPECT_TRUE(window->Hierarchy()->AvatarLevelPanel->activeSelf());
        EXPECT_FALSE(window->Hierarchy()->MaxLevelReached->activeSelf());
    }
}

TEST_F(MenuWindow, ALockedTapClicksAndPlaysTheLockedConversationAnActiveTapStartsAndCounts) {
    // Set before the window opens. The entry is guarded with empty conditions, which pass, so the
    // locked tap has a conversation it may play.
    Welcome().LockedGameConversation = &Guarded(Waiting("Locked"), true);
    OpenWindow();
    Record();
    Platform::AudioLog log;
    MainMenuItemController& market = ItemOf(MiniGameType::Market);
    ASSERT_FALSE(market.IsActive()) << "level 2 game, level 1 player";
    window->HandleItemClicked(market);
    // "Locked" is the name of the sound here and, separately, of the conversation checked below;
    // one tap must bring both.
    EXPECT_EQ(OneShots(log, "Locked"), 1);
    ASSERT_NE(window->CustomConversation(), nullptr);
    EXPECT_EQ(window->CustomConversation()->Description()->name(), "Locked");
    // The index is stored for a locked item too: Market is item 1, and the Bathroom tap later
    // replaces it with 0.
    EXPECT_EQ(MainMenuWindowController::LastSelectedIndex(), 1);

    MainMenuItemController& bathroom = ItemOf(MiniGameType::Bathroom);
    ASSERT_TRUE(bathroom.IsActive());
    // The item hands out its header as const, and the test needs a start sound whose clip name it
    // knows. The change is made before the tap, which is when the sound is played.
    auto* header = const_cast<MiniGameHeaderDescription*>(bathroom.MiniGameHeaderHeader());
    header->StartSound = Kestrel::Engine::AudioClipReference("Cat", "", "Assets/Bundle/General/Sounds/Cat.mp3");
    window->HandleItemClicked(bathroom);
    app.RunFrames(1);
    EXPECT_EQ(OneShots(log, "Cat"), 1);
    // The started game must reach the saved preferences, not just the model in memory, so the
    // stored text itself is searched.
    EXPECT_NE(Platform::Preferences::GetString(std::string(MiniGamesPlayHistoryModel::StorageKey)).find("Bathroom"), std::string::npos);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Market inactive", "Bathroom active"}));
    EXPECT_EQ(MainMenuWindowController::LastSelectedIndex(), 0);
}

TEST_F(MenuWindow, AFlippedCarouselStoresTheMirroredIndex) {
    // The language is switched before the window opens, so the carousel is laid out right to left
    // from the start.
    Kestrel::Engine::Localization::Localizator::SetCurrentLanguage("Arabic");
    OpenWindow();
    window->HandleItemClicked(*window->Items()[0]);
    EXPECT_EQ(MainMenuWindowController::LastSelectedIndex(), 4) << "n - 0 brings item 0 back to the centre";
    // With n = 4 the stored value is n - i: item 3 gives 4 - 3 = 1. The mirrored range is
    // therefore 1 to 4, where the unmirrored one is 0 to 3.
    window->HandleItemClicked(*window->Items()[3]);
    EXPECT_EQ(MainMenuWindowController::LastSelectedIndex(), 1);
}

TEST_F(MenuWindow, ADisposedStartGameConversationUnlocksACompletedOneKeepsTheLock) {
    OpenWindow();
    int launched = 0;
    // The waiting conversation cannot finish by itself within the test, so the unlocking below can
    // come only from disposing it.
    window->LockButtonsAndPlay(Waiting("Start game"), [&] { ++launched; });
    EXPECT_TRUE(window->ButtonsLocked());
    window->DisposeCustomConversation();
    EXPECT_FALSE(window->ButtonsLocked()) << "disposed before it completed: no launch follows";
    EXPECT_EQ(launched, 0);

    window->LockButtonsAndPlay(Waiting("First"), [&] { ++launched; });
    // Starting the second conversation replaces the first while it still waits. The first callback
    // must not run, so launched ends at 1 and not 2, and ending the first must not leave the
    // buttons unlocked.
    window->LockButtonsAndPlay(Completing("Second", true), [&] { ++launched; });
    app.RunFrames(2);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(window->ButtonsLocked()) << "completed: the launch comes with the buttons locked";

    int customization = 0;
    window->CustomizationClicked.Add([&] { ++customization; });
    window->Hierarchy()->CustomizationButton->onClick.Invoke();
    EXPECT_EQ(customization, 0) << "ignored while locked";
    // Completion keeps the lock, so it has to be released explicitly before the same button works
    // again.
    window->UnlockButtons();
    window->Hierarchy()->CustomizationButton->onClick.Invoke();
    EXPECT_EQ(customization, 1);
}

}  // namespace
}  // namespace Parlorama::Testing
