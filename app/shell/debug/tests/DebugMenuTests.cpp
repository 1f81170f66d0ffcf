#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "framework/services/config/Config.h"
#include "platform/device/LogConsole.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {
namespace {

using Testing::TestApp;
using Lines = std::vector<std::string>;

// The started app's menu (its panel from the test app's template); tests choose the debug-button
// switch and a test endpoint before the start.
class DebugMenuTest : public ::testing::Test {
protected:
    DebugMenuController& Start(bool debugButtons = false) {
        app.Environment().enableDebugButtons = debugButtons;
        app.Environment().additionalRemotePointSettings.remoteServiceEndPoints = {"https://backend-test.test/api/"};
        app.Start();
        menu = &AppContext::GetService<DebugMenuController>();
        menu->VisibleChanged.Add([this](bool v) { events.push_back(std::string("visible ") + (v ? "1" : "0")); });
        menu->TransparencyChanged.Add([this](bool v) { events.push_back(std::string("transparency ") + (v ? "1" : "0")); });
        return *menu;
    }
    DebugMenuHierarchy& Panel() const { return *menu->Hierarchy(); }
    DebugButtonController& Opener(const std::string& group) const { return *menu->FindGroup(group)->GroupButton; }
    // "name+" for a shown button, "name-" for a hidden one.
    std::string Shown(const std::string& group) const {
        std::string text;
        for (const DebugButtonPtr& button : menu->FindGroup(group)->Buttons) text += button->Title() + (button->IsVisible() ? "+ " : "- ");
        return text;
    }
    static void Click(DebugButtonController& button) { button.SceneNode()->GetComponentInChildren<Platform::Button>(true)->onClick.Invoke(); }
    static float Alpha(const DebugButtonController& button) {
        return button.SceneNode()->GetComponentInChildren<Platform::Image>(true)->color().a;
    }
    bool GridShown() const { return Panel().Grid->activeSelf(); }

    TestApp app;
    DebugMenuController* menu = nullptr;
    Lines events;
};

TEST_F(DebugMenuTest, StartsWithMainGroupTheServerButtonAndResetAndFollowsTheConfiguration) {
    EXPECT_FALSE(DebugMenuController().Visible()) << "unset reads as false";
    Start(true);
    EXPECT_EQ(app.Lines("[DebugMenu] Add group MainGroup"), 1);
    EXPECT_EQ(app.Lines("[DebugMenu] Add group Reset"), 1);
    EXPECT_EQ(app.Lines("DebugMenuController True"), 1);
    EXPECT_TRUE(menu->Visible());
    EXPECT_TRUE(Panel().sceneNode().activeSelf());
    EXPECT_EQ(Shown("MainGroup"), "Srv[LIVE]+ Reset+ Info+ Lang+ ");
    EXPECT_FALSE(Panel().ButtonBlueprint->activeSelf());
    EXPECT_FALSE(GridShown());
    EXPECT_FALSE(Panel().TextPanel->activeSelf());
    EXPECT_EQ(Panel().CanvasGroup->alpha(), 1.0f);

    // Equal values raise nothing and write nothing.
    const std::size_t lines = app.Log().entries().size();
    menu->SetVisible(true);
    menu->SetTransparency(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app.Log().entries().size(), lines);

    // The show button folds the panel away and back.
    Platform::PointerEventData data;
    Panel().ShowButton->OnPointerUp(data);
    EXPECT_FALSE(menu->Transparency());
    EXPECT_FALSE(Panel().ButtonPanel->sceneNode().activeSelf());
    EXPECT_EQ(Panel().CanvasGroup->alpha(), 0.0f);
    Panel().ShowButton->OnPointerUp(data);
    EXPECT_EQ(events, (Lines{"transparency 0", "transparency 1"}));
    EXPECT_EQ(Panel().CanvasGroup->alpha(), 1.0f);

    // The console button opens the log console.
    Panel().ConsoleButton->OnPointerUp(data);
    EXPECT_TRUE(Platform::LogConsole::IsShown());
}

TEST_F(DebugMenuTest, GroupsOpenOneAtATimeAndTheirOpenerClosesThem) {
    Start();
    menu->AddGroup("A");
    menu->AddGroup("B");
    menu->AddButton("A", "a1", nullptr);
    const Platform::Color base = Platform::Color(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_EQ(Shown("A"), "a1- ") << "added to a closed group: hidden";

    Click(Opener("A"));
    EXPECT_EQ(menu->CurrentActiveGroup(), "A");
    EXPECT_EQ(Shown("A"), "a1+ ");
    EXPECT_TRUE(GridShown());
    EXPECT_FLOAT_EQ(Alpha(Opener("A")), base.a + 0.1f);
    menu->AddButton("A", "a2", nullptr);
    EXPECT_EQ(Shown("A"), "a1+ a2+ ") << "added to the open group: shown";

    // B opened while A is: A hidden and plain first, then B shown and highlighted.
    menu->AddButton("B", "b1", nullptr);
    Click(Opener("B"));
    EXPECT_EQ(Shown("A"), "a1- a2- ");
    EXPECT_FLOAT_EQ(Alpha(Opener("A")), base.a);
    EXPECT_EQ(Shown("B"), "b1+ ");
    EXPECT_FLOAT_EQ(Alpha(Opener("B")), base.a + 0.1f);

    // Its own opener closes it: "MainGroup" is active, the opener plain, the grid still on.
    Click(Opener("B"));
    EXPECT_EQ(menu->CurrentActiveGroup(), "MainGroup");
    EXPECT_EQ(Shown("B"), "b1- ");
    EXPECT_FLOAT_EQ(Alpha(Opener("B")), base.a);
    EXPECT_TRUE(GridShown());
    EXPECT_EQ(Shown("MainGroup"), "Srv[LIVE]+ Reset+ Info+ Lang+ A+ B+ ");

    // Highlighting twice adds 0.1 once.
    Opener("A").SetHighlight(true);
    Opener("A").SetHighlight(true);
    EXPECT_FLOAT_EQ(Alpha(Opener("A")), base.a + 0.1f);
}

TEST_F(DebugMenuTest, RemovingGroupsAndButtons) {
    Start();
    menu->AddGroup("A");
    menu->AddGroup("Sub", std::string("A"));
    menu->AddButton("A", "a1", nullptr);
    menu->AddGroup("B");
    EXPECT_EQ(Shown("A"), "Sub- a1- ");

    // Removing another group leaves the open one as it was.
    Click(Opener("A"));
    menu->RemoveGroup("B");
    EXPECT_EQ(app.Lines("[DebugMenu] Remove group B"), 1);
    EXPECT_EQ(menu->FindGroup("B"), nullptr);
    EXPECT_EQ(menu->CurrentActiveGroup(), "A");
    EXPECT_EQ(Shown("MainGroup"), "Srv[LIVE]+ Reset+ Info+ Lang+ A+ ");

    // By title: the first that carries it; an unknown title does nothing.
    menu->RemoveButton("A", "nothing");
    menu->RemoveButton("A", "a1");
    EXPECT_EQ(Shown("A"), "Sub+ ");

    // Removing the open group shows "MainGroup" again.
    menu->RemoveGroup("A");
    EXPECT_EQ(menu->CurrentActiveGroup(), "MainGroup");
    EXPECT_EQ(Shown("MainGroup"), "Srv[LIVE]+ Reset+ Info+ Lang+ ");
    EXPECT_TRUE(GridShown());

    // Programming errors throw and leave the groups as they were.
    EXPECT_THROW(menu->AddGroup("Reset"), Platform::DuplicateKeyException);
    EXPECT_THROW(menu->AddGroup("Orphan", std::string("Missing")), Platform::KeyNotFoundException);
    EXPECT_EQ(menu->FindGroup("Orphan"), nullptr);
    EXPECT_THROW(menu->AddButton("Missing", "x", nullptr), Platform::KeyNotFoundException);
    EXPECT_THROW(menu->RemoveGroup("Missing"), Platform::KeyNotFoundException);
    app.RunFrames(1);  // destroyed nodes go at the frame's end
    // Every removed button's node is gone; the services' own buttons in "Reset" and "Lang" stay.
    EXPECT_EQ(Panel().GridPanel->childCount(),
              static_cast<int>(menu->FindGroup("Reset")->Buttons.size() + menu->FindGroup("Lang")->Buttons.size()));
}

TEST_F(DebugMenuTest, TheServerButtonSwitchesQuitsAndRetitles) {
    Start();
    DebugButtonController& server = *menu->FindGroup("MainGroup")->Buttons.front();
    EXPECT_EQ(server.Title(), "Srv[LIVE]");
    Click(server);
    EXPECT_TRUE(Corvane::Services::Config::IsTestServer());
    EXPECT_TRUE(Platform::Application::isQuitRequested());
    EXPECT_EQ(server.Title(), "Srv[TEST]");
    EXPECT_EQ(server.SceneNode()->name(), "Srv[LIVE]") << "the node keeps the first title";
}

TEST_F(DebugMenuTest, AnInternalTesterSeesThePanelWithinASecond) {
    Start();
    EXPECT_FALSE(menu->Visible());
    EXPECT_FALSE(Panel().sceneNode().activeSelf());
    EXPECT_EQ(app.Lines("DebugMenuController False"), 1);
    app.RunSeconds(0.5f);
    AppContext::Account().IsInternalTester = true;
    app.RunSeconds(1.0f);
    EXPECT_TRUE(menu->Visible());
    EXPECT_TRUE(Panel().sceneNode().activeSelf());
    EXPECT_EQ(events, (Lines{"visible 1"}));
}

TEST_F(DebugMenuTest, TheReadoutShowsTheRateOfTheLastFrameAtMostOnceASecond) {
    Start();
    Platform::RichTextLabel& readout = *Panel().ConsoleButton->GetComponentInChildren<Platform::RichTextLabel>(true);
    readout.SetTextValue("before");
    app.RunSeconds(1.5f);  // hidden: checked every frame, nothing shown
    // The panel comes in a frame of no time (game time paused): the readout stays as it was.
    AppContext::Account().IsInternalTester = true;
    Platform::Engine::RunFrame(0.0f);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(readout.text(), "before");

    menu->SetTextFunction([] { return std::string("summary"); });
    EXPECT_TRUE(Panel().TextPanel->activeSelf());
    app.RunFrames(59);  // not a second yet
    EXPECT_EQ(readout.text(), "before");
    Platform::Engine::RunFrame(1.0f / 30.0f);
    EXPECT_EQ(readout.text(), "LOGS [30.0]");
    EXPECT_EQ(Panel().TextPanelText->text(), "summary");
    menu->SetTextFunction(nullptr);
    EXPECT_FALSE(Panel().TextPanel->activeSelf());
}

TEST_F(DebugMenuTest, WithoutItsTemplateTheMenuSaysSoAndItsGroupsStillWork) {
    Platform::Resources::Unregister(DebugMenuController::PanelTemplatePath);
    Start(true);
    EXPECT_EQ(app.Lines("[DebugMenu] No panel template Blueprints/Common/DebugPanel"), 1);
    EXPECT_EQ(menu->Hierarchy(), nullptr);
    EXPECT_TRUE(menu->Visible());
    menu->AddGroup("A");
    const DebugButtonPtr button = menu->AddButton("A", "a1", nullptr);
    EXPECT_EQ(Shown("A"), "a1- ");
    menu->SwitchGroup("A");
    EXPECT_EQ(Shown("A"), "a1+ ");
    menu->SetTextFunction([] { return std::string("text"); });
    menu->SetTransparency(false);
    menu->RemoveGroup("A");
    app.RunSeconds(1.5f);
    EXPECT_EQ(Shown("MainGroup"), "Srv[LIVE]+ Reset+ Info+ Lang+ ");
}

}  // namespace
}  // namespace Parlorama
