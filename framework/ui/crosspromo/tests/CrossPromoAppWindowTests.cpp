/*
 * Drives the cross-promotion window through its informer and controller and checks what ends up
 * active, tracked, logged or opened. Open stores the apps and window settings in the account,
 * builds the scene nodes, then asks the service for the apps and hands them to the controller.
 * Tests then press buttons, swipe or run frames on the informer and read the result from the
 * controller's index and the recorded events. The session has to be set before the service is
 * asked, because the settings only allow the window from session 1 on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/crosspromo/CrossPromoAppWindow.h"
#include "framework/ui/crosspromo/tests/CrossPromoFixture.h"
#include "platform/device/UrlOpener.h"
#include "platform/storage/Files.h"

namespace Corvane::Testing {
namespace {

using Informers::UI::Direction;
using Playforge::Account::CrossPromoAppsWindowSettings;
using UI::CrossPromoAppWindowController;
using UI::CrossPromoAppWindowInformer;

// Adds a ready-made window to the shared fixture; informer points at the window built last, so a
// second Open replaces it.
class CrossPromoWindow : public CrossPromoTest {
protected:
    // Goes through the real service rather than passing ids straight to the controller, so the
    // session rule applies here too. The ids serve as both the stored apps and the window's list.
    // A changeTime of 4 means four seconds between automatic changes.
    std::shared_ptr<CrossPromoAppWindowController> Open(const std::vector<std::string>& ids, float changeTime = 4.0f,
                                                        std::vector<std::string> pictured = {}) {
        account->StoreApps(ids);
        account->window = std::make_shared<CrossPromoAppsWindowSettings>(CrossPromoAppsWindowSettings{true, 5, 1, changeTime, ids});
        auto& node = Platform::SceneNode::Create("Window");
        informer = &node.AddComponent<CrossPromoAppWindowInformer>();
        auto group = [&](const char* name) {
            CrossPromoAppWindowInformer::PageGroup parts;
            auto& groupNode = Platform::SceneNode::Create(name);
            parts.Group = &groupNode.AddComponent<Platform::CanvasGroup>();
            parts.Left = &Platform::SceneNode::Create("Left").AddComponent<Platform::Image>();
            parts.Right = &Platform::SceneNode::Create("Right").AddComponent<Platform::Image>();
            parts.Icon = &Platform::SceneNode::Create("Icon").AddComponent<Platform::Image>();
            return parts;
        };
        auto& pageControl = Platform::SceneNode::Create("Pages");
        auto& blueprint = Platform::SceneNode::Create("Page");
        blueprint.transform().SetParent(&pageControl.transform());
        std::vector<CrossPromoAppWindowInformer::AppImage> images;
        // An empty pictured list means that each app gets pictures; naming some ids leaves the
        // others without.
        if (pictured.empty()) pictured = ids;
        for (const auto& id : pictured)
            images.push_back({id, &Platform::Sprite::Create({0, 0, 1, 1}, {0.5f, 0.5f}), &Platform::Sprite::Create({0, 0, 1, 1}, {0.5f, 0.5f})});
        informer->SetParts(images, group("Group1"), group("Group2"), &pageControl, &blueprint);
        auto controller = Informers::ControllerFactory::Create<CrossPromoAppWindowController>(*informer);
        controller->Initialize();
        auto apps = service->GetCrossPromoForWindow();
        // When the service declines to show the window, the controller still gets a list, an empty
        // one.
        controller->Init(apps ? *apps : std::vector<Playforge::Account::CrossPromoApp>{});
        return controller;
    }

    // Lists the apps in the order their view events were recorded. It keeps one character after
    // "text:", so the ids in these tests have to be single letters.
    std::vector<std::string> Views() const {
        std::vector<std::string> apps;
        for (const auto& line : Events("CrossPromoPopUpView")) apps.push_back(line.substr(line.find("text:") + 5, 1));
        return apps;
    }

    CrossPromoAppWindowInformer* informer = nullptr;
};

// With three apps the index wraps both ways: left from 0 gives 2, and right from 2 gives 0.
TEST_F(CrossPromoWindow, ButtonsSwipesAndTheTimerGoRoundTheApps) {
    SetSession(1);
    auto controller = Open({"a", "b", "c"});
    EXPECT_EQ(informer->Indicators().size(), 3u);
    EXPECT_TRUE(informer->IndicatorIsOn(0));
    informer->OnLeftButtonClicked();
    EXPECT_EQ(controller->ActiveAppIndex(), 2);
    EXPECT_TRUE(informer->IndicatorIsOn(2));
    EXPECT_FALSE(informer->IndicatorIsOn(0));
    informer->OnRightButtonClicked();
    EXPECT_EQ(controller->ActiveAppIndex(), 0);
    // A left swipe steps back just as the left button does, so 0 becomes 2 again.
    informer->OnSwipe(Direction::Left);
    EXPECT_EQ(controller->ActiveAppIndex(), 2);
    informer->OnSwipe(Direction::Up);
    informer->OnSwipe(Direction::Down);
    EXPECT_EQ(controller->ActiveAppIndex(), 2);
    informer->OnSwipe(Direction::Right);
    EXPECT_EQ(controller->ActiveAppIndex(), 0);
    // Each change restarts the automatic one.
    Platform::Engine::RunFrames(70, 0.05f);
    EXPECT_EQ(controller->ActiveAppIndex(), 0);
    // The 70 frames above took 3.5 s, still short of the 4 s counted from the last swipe. These 12
    // add 0.6 s and make 4.1 s, enough for exactly one automatic change.
    Platform::Engine::RunFrames(12, 0.05f);
    EXPECT_EQ(controller->ActiveAppIndex(), 1);
    // The first "a" comes from opening, the next two entries from the buttons, two more from the
    // sideways swipes and "b" from the timer. The up and down swipes leave no entry.
    EXPECT_EQ(Views(), (std::vector<std::string>{"a", "c", "a", "c", "a", "b"}));
    // Another 0.55 s gives the change between the two groups time to finish before the alphas are
    // compared.
    Platform::Engine::RunFrames(11, 0.05f);
    EXPECT_EQ(informer->Group(informer->ActiveGroupIndex()).Group->alpha(), 1.0f);
    // The groups are numbered 1 and 2, so 3 minus the active number is the other one: 3 - 1 = 2
    // and 3 - 2 = 1.
    EXPECT_EQ(informer->Group(3 - informer->ActiveGroupIndex()).Group->alpha(), 0.0f);
    // Closing has to stop the automatic change, or it would go on firing for a closed window.
    controller->Close();
    EXPECT_FALSE(informer->AutoChange().IsActive());
}

TEST_F(CrossPromoWindow, OneAppHasNoIndicatorsNoTimerAndIgnoresSwipes) {
    SetSession(1);
    auto controller = Open({"a"});
    EXPECT_TRUE(informer->Indicators().size() <= 1u);
    EXPECT_FALSE(informer->AutoChange().IsActive());
    informer->OnSwipe(Direction::Right);
    // The single entry is the view from opening; the swipe must not count the same app as viewed
    // again.
    EXPECT_EQ(Views(), (std::vector<std::string>{"a"}));
}

// Zero and negative times both switch the timer off; neither may be taken as "change at once".
TEST_F(CrossPromoWindow, NoAutomaticChangeWithoutAPositiveTime) {
    SetSession(1);
    for (const float time : {0.0f, -1.0f}) {
        auto controller = Open({"a", "b"}, time);
        Platform::Engine::RunFrames(3, 0.05f);
        EXPECT_FALSE(informer->AutoChange().IsActive()) << time;
        EXPECT_EQ(controller->ActiveAppIndex(), 0) << time;
        controller->Close();
        // Showing the window in session 1 moved the next allowed session on by 5. Without this
        // reset the second pass, still in session 1, would get no apps.
        account->CrossPromoAppsWindowNextSession()->AssignAndSave(0);
    }
    EXPECT_EQ(Views(), (std::vector<std::string>{"a", "a"}));
}

// Only "b" has pictures, so opening on "a" logs the missing images and records no view. The window
// stays usable, and moving on shows "b".
TEST_F(CrossPromoWindow, AnAppWithoutPicturesIsNotShown) {
    SetSession(1);
    auto controller = Open({"a", "b"}, 4.0f, {"b"});
    EXPECT_EQ(Lines("CrossPromoAppWindowInformer: Background images for a - not found"), 1);
    EXPECT_TRUE(Views().empty());
    // 0 means that neither group has been shown yet, since the groups count from 1.
    EXPECT_EQ(informer->ActiveGroupIndex(), 0);
    informer->OnRightButtonClicked();
    EXPECT_EQ(Views(), (std::vector<std::string>{"b"}));
}

// Builds the window by hand instead of using Open, because the stored record of "a" needs an icon
// address before the service reads it.
TEST_F(CrossPromoWindow, TheIconComesFromTheCacheFolder) {
    SetSession(1);
    const auto folderPath = Platform::AppPaths::PersistentDataPath() / std::string(CrossPromoAppWindowInformer::IconCacheFolder);
    Platform::Files::CreateFolders(folderPath);
    // The file name matches the last part of the icon address set below. The content is no valid
    // image, yet the path is still expected to be filled in.
    Platform::Files::WriteText(folderPath / "icon_a.png", "not a picture");
    account->StoreApps({"a", "b"});
    auto apps = *account->CrossPromoApps()->Value();
    apps[0].AppIconSquare = "https://promo.example/icon_a.png";
    account->CrossPromoApps()->AssignAndSave(std::make_shared<std::vector<Playforge::Account::CrossPromoApp>>(apps));
    account->window = std::make_shared<CrossPromoAppsWindowSettings>(CrossPromoAppsWindowSettings{true, 5, 1, 4.0f, {"a", "b"}});
    auto& node = Platform::SceneNode::Create("Window");
    informer = &node.AddComponent<CrossPromoAppWindowInformer>();
    informer->SetParts({{"a", {}, {}}, {"b", {}, {}}}, {}, {}, nullptr, nullptr);
    auto controller = Informers::ControllerFactory::Create<CrossPromoAppWindowController>(*informer);
    controller->Initialize();
    controller->Init(*service->GetCrossPromoForWindow());
    EXPECT_EQ(controller->Apps[0].IconSquarePath, (folderPath / "icon_a.png").string());
    // "b" has no icon address, but that is logged only once "b" is displayed, not while the list
    // is prepared.
    EXPECT_EQ(Lines("b AppIconSquare == null"), 0);
    informer->OnRightButtonClicked();
    EXPECT_EQ(Lines("b AppIconSquare == null"), 1);
}

// The held gate separates the click from its effect: no event and no opened address until Solve,
// then both for "b", the app on display.
TEST_F(CrossPromoWindow, StoreButtonTracksAndOpensOnlyAfterTheGate) {
    SetSession(1);
    auto controller = Open({"a", "b"});
    informer->OnRightButtonClicked();
    informer->OnOpenShopClicked();
    EXPECT_TRUE(Events("CrossPromoPopUpDownloadButtonClicked").empty());
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    gate->Solve();
    EXPECT_EQ(gate->references, (std::vector<std::string>{"CrossPromoAppWindow"}));
    EXPECT_EQ(Events("CrossPromoPopUpDownloadButtonClicked"),
              (std::vector<std::string>{"event CrossPromoPopUpDownloadButtonClicked {App=text:b}"}));
    EXPECT_EQ(Platform::UrlOpener::Opened(), (std::vector<std::string>{"store/b"}));
}

}  // namespace
}  // namespace Corvane::Testing
