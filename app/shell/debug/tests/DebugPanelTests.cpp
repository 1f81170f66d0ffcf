/*
 * Drives the debug panel by simulated clicks on its drawn controls and checks what comes out: its
 * texts, the clipboard, the time scale, a quit request and the log console. Controls are found by
 * their current captions, so a caption that changes with state has to be drawn before it can be
 * clicked. The fixture starts the app, adds the panel and unrolls it, and its click helper runs
 * one frame after each click. The tests then open a tab by name, press a button in it and read the
 * state of the platform services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugPanel.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/config/Config.h"
#include "platform/device/Clipboard.h"
#include "platform/device/LogConsole.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gui/GuiDriver.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {
namespace {

using Platform::GuiDriver;
using Testing::TestApp;

// The started app with a panel on a node of its own, rolled out; the environment is named.
class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Environment().SetName("EnvTest");
        app.Start();
        Platform::Screen::SetResolution(800, 400);
        panel = &Platform::SceneNode::Create("Panel").AddComponent<DebugPanel>();
        panel->Initialize();
        Kestrel::Engine::DebugPanelBase::SetVersion("1.2.3");
        app.RunFrames(1);
        Click("▼");
    }
    // The frame after the click lets the panel make a pass, so the caller's checks see its state
    // after the press.
    void Click(std::string_view control) {
        GuiDriver::ClickControl(control);
        app.RunFrames(1);
    }
    void OpenTab(std::string_view name) { Click(name); }
    // The device id and the revision text are read from the running app rather than fixed here; a
    // missing revision leaves an empty line in its place.
    std::string Golden() const {
        const std::string deviceId = AppContext::GetService<Corvane::Services::AuthInfoProvider>().DeviceId();
        return "Ver:1.2.3\r\n\r\n" + Kestrel::Engine::DebugPanelBase::RevisionText().value_or("") +
               "\r\n\r\nConfigClient: EnvTest\r\nConfigPath: https://backend.test/api/\r\nLanguage: English\r\nUserId: 0"
               "\r\nAccount.GameLanguage: English\r\nDeviceId: " +
               deviceId + "\r\n";
    }

    TestApp app;
    DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, InfoShowsTheBuildAndAccountFactsAndCopiesThem) {
    // No stored version settings: the bundles line is empty and nothing throws.
    OpenTab("Info");
    EXPECT_EQ(panel->InfoText(), Golden());
    EXPECT_EQ(panel->BundlesPathText(), "BundlesPath: \r\n");

    auto settings = std::make_shared<Brindlewick::Core::VersionSettings>();
    settings->UpdateSettings = UpdateSettings{};
    settings->UpdateSettings->UpdateURL = "https://cdn.test/bundles/";
    AppContext::Account().VersionSettings()->SetValue(settings);
    OpenTab("Info");  // closed
    OpenTab("Info");  // shown again: rebuilt
    EXPECT_EQ(panel->BundlesPathText(), "BundlesPath: https://cdn.test/bundles/\r\n");
    Click("Copy");
    // The first text already ends with a line break, so the extra one leaves a blank line before
    // the bundles line.
    EXPECT_EQ(Platform::Clipboard::Text(), Golden() + "\r\n" + "BundlesPath: https://cdn.test/bundles/\r\n");
    EXPECT_EQ(app.Lines("GUI:"), 0) << "every pass draws the same controls";
}

TEST_F(DebugPanelTest, TheTimeButtonTogglesBetweenOneAndFiveAndTheServerButtonFollowsTheRelease) {
    OpenTab("Info");
    Click("Time:x1.0");
    EXPECT_EQ(Platform::Time::timeScale(), 5.0f);
    Click("Time:x5.0");
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
    // A scale set from outside, neither 1 nor 5: the caption shows x0.5 after a frame, and the
    // press goes to 5, not to 1.
    Platform::Time::SetTimeScale(0.5f);
    app.RunFrames(1);
    Click("Time:x0.5");
    EXPECT_EQ(Platform::Time::timeScale(), 5.0f);

    // The caption follows the release configuration, not the chosen endpoint.
    ASSERT_TRUE(Corvane::Services::Config::Instance()->IsLiveConfig());
    Click("Server:[Live]");
    EXPECT_TRUE(Platform::Application::isQuitRequested());
    auto& other = Platform::DataAsset::Create<Corvane::Services::EnvSpecificConfig>();
    Corvane::Services::Config::Instance()->SetCurrentEnvConfig(&other);
    // The next click names the new caption, so a frame runs first to have it drawn.
    app.RunFrames(1);
    Click("Server:[Test]");
}

TEST_F(DebugPanelTest, ResetsResetsTheAccountAndConsoleOpensTheLogConsole) {
    int resets = 0;
    AppContext::Account().OnReset.Add([&] { ++resets; });
    OpenTab("Resets");
    Click("Account");
    EXPECT_EQ(resets, 1);

    // The tab carries the measured frame rate.
    auto console = [this] { return Platform::Format(Platform::Culture::Invariant(), "Console [{0:00.0}]", panel->Fps()); };
    EXPECT_FALSE(Platform::LogConsole::IsShown());
    // The caption is formatted again at each use, because it holds the current rate and a kept
    // string would no longer name the tab after more frames.
    OpenTab(console());
    EXPECT_TRUE(Platform::LogConsole::IsShown());
    // After thirty more frames the format 00.0 gives exactly 60.0, and the tab is then clicked
    // under that caption.
    app.RunFrames(30);
    EXPECT_EQ(console(), "Console [60.0]");
    OpenTab(console());
    EXPECT_FALSE(Platform::LogConsole::IsShown());
}

}  // namespace
}  // namespace Parlorama
