/*
 * Drives a real panel through simulated frames and checks what was drawn, which callbacks ran and
 * what was logged. The fixture hosts the panel in a scene node, so each frame calls OnGUI for its
 * passes, and a click is queued first and delivered by the next frame. Expected rectangles are
 * worked out from units of 24 x 27 pixels, the size at the starting resolution. Engine state is
 * shared by the whole process, so every test begins and ends with a reset. The last test covers
 * the console logger, which needs only the log event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/debug/ConsoleLogger.h"
#include "foundation/engine/debug/DebugPanelBase.h"
#include "foundation/engine/device/VersionInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gui/GuiDriver.h"
#include "platform/gui/GuiHost.h"
#include "platform/input/EventSystem.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {
namespace {

using Platform::GuiDraw;
using Platform::GuiDriver;
using Platform::GuiEvent;
using Platform::GuiEventType;
using Platform::Rect;
using Platform::Vector2;
using namespace std::chrono;

class DebugPanelTest : public ::testing::Test {
protected:
    // The reset comes first because it would otherwise take away what is set up after it. The
    // host's callback captures the fixture, so it may only run while the fixture is alive.
    void SetUp() override {
        Platform::Engine::Reset();
        log_ = std::make_unique<Platform::RecordingLogSink>();
        Platform::GuiHost& host = Platform::SceneNode::Create("panel").AddComponent<Platform::GuiHost>();
        host.draw = [this] { panel.OnGUI(); };
    }
    // Resetting here, before the members are destroyed, ends the frames that could still call into
    // the panel.
    void TearDown() override {
        log_.reset();
        Platform::Engine::Reset();
    }

    // The callbacks write to the shared journal, so a test can compare the order across groups as
    // one list. Draw adds the current event type, which tells the passes of one frame apart.
    std::shared_ptr<DebugPanelBase::MenuGroup> Group(const std::string& name) {
        auto g = std::make_shared<DebugPanelBase::MenuGroup>();
        g->Name = name;
        g->OnShown = [this, name] { journal.push_back(name + ".OnShown"); };
        g->OnHidden = [this, name] { journal.push_back(name + ".OnHidden"); };
        g->Draw = [this, name] { journal.push_back(name + ".Draw@" + Platform::ToString(GuiEvent::Current().type())); };
        return g;
    }

    // Frames of dt seconds; the first one clicks at the point when one is given.
    void Frames(int count, float dt = 1.0f / 30.0f) { Platform::Engine::RunFrames(count, dt); }
    void ClickFrame(Vector2 point, float dt = 1.0f / 30.0f) {
        GuiDriver::Click(point);
        Platform::Engine::RunFrame(dt);
    }
    // Entries are in drawing order: the roll-out button is 0, then come the tabs, each followed by
    // whatever its active group draws. The index is checked, so a missing control ends the test
    // with an exception.
    static const GuiDraw& Drawn(std::size_t i) { return GuiDriver::LastDraws(GuiEventType::Repaint).at(i); }
    static Vector2 Centre(const Rect& r) { return r.center(); }

    DebugPanelBase panel;
    std::vector<std::string> journal;
    std::unique_ptr<Platform::RecordingLogSink> log_;
};

TEST_F(DebugPanelTest, TheRollOutButtonAndTheTabsSitInUnitsOfTheScreen) {
    panel.Groups = {Group("Info"), Group("Console")};
    Frames(1);
    ASSERT_EQ(GuiDriver::LastDraws(GuiEventType::Repaint).size(), 1u) << "hidden: the roll-out button only";
    // 6 units of 24 pixels give 144, 5 give 120, and 2 units of 27 give 54.
    EXPECT_EQ(Drawn(0).rect, Rect(144, 0, 120, 54));
    EXPECT_EQ(Drawn(0).texts.at(0).text, "▼");
    ASSERT_NE(panel.ButtonStyle(), nullptr);
    EXPECT_EQ(panel.ButtonStyle()->fontSize, 27);
    // 1080 / 55 is 19.6 and is cut to 19.
    EXPECT_EQ(panel.SmallTextStyle()->fontSize, 19);
    EXPECT_TRUE(panel.ButtonStyle()->wordWrap && panel.SmallTextStyle()->wordWrap);

    // The event system stands in for the game's UI input, which a click on the panel has to switch
    // off for one frame.
    Platform::EventSystem& events = Platform::SceneNode::Create("events").AddComponent<Platform::EventSystem>();
    ClickFrame(Centre(Drawn(0).rect));
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(events.enabled()) << "the game's input is off for the next frame";
    // The roll-out button and two tabs: the Repaint of the click's own frame already shows the
    // opened row.
    ASSERT_EQ(GuiDriver::LastDraws(GuiEventType::Repaint).size(), 3u);
    EXPECT_EQ(Drawn(0).texts.at(0).text, "▲");
    // 11 units give 264 and half of the 70 units gives 840, so the second tab starts at 264 + 840
    // = 1104.
    EXPECT_EQ(Drawn(1).rect, Rect(264, 0, 840, 54));
    EXPECT_EQ(Drawn(1).texts.at(0).text, "Info");
    EXPECT_EQ(Drawn(2).rect, Rect(1104, 0, 840, 54));
    Frames(1);
    EXPECT_TRUE(events.enabled());

    // Units are read at each call; one group spans 70 units from 11; the label may come from a callback.
    Platform::Screen::SetResolution(800, 400);
    panel.Groups = {Group("Only")};
    panel.Groups[0]->OnButtonText = [] { return std::string("Named"); };
    Frames(1);
    // At 800 x 400 both units are 10 pixels, so 6 and 5 units become 60 and 50.
    EXPECT_EQ(Drawn(0).rect, Rect(60, 0, 50, 20));
    EXPECT_EQ(Drawn(1).rect, Rect(110, 0, 700, 20));
    EXPECT_EQ(Drawn(1).texts.at(0).text, "Named");
    EXPECT_EQ(panel.ButtonStyle()->fontSize, 27) << "styles follow the screen of the first pass";
}

TEST_F(DebugPanelTest, ATabShowsItsGroupAndHidesTheOthers) {
    panel.Groups = {Group("Info"), Group("Console")};
    // The point lies within the roll-out button, which spans 144 to 264 across and 0 to 54 down.
    ClickFrame(Vector2(200, 20));  // roll out
    ClickFrame(Centre(Rect(264, 0, 840, 54)));
    // The tab used the click: the rest of that pass sees a Used event.
    EXPECT_EQ(journal, (std::vector<std::string>{"Info.OnShown", "Info.Draw@Used", "Info.Draw@Repaint"}));

    journal.clear();
    ClickFrame(Centre(Rect(1104, 0, 840, 54)));
    // Info's tab is handled first, so it still draws in the Click pass before Console's tab takes
    // the event. The new group's OnShown comes before the old one's OnHidden, and only Console is
    // left to draw in the Repaint.
    EXPECT_EQ(journal, (std::vector<std::string>{"Info.Draw@Layout", "Info.Draw@Click", "Console.OnShown", "Info.OnHidden",
                                                 "Console.Draw@Used", "Console.Draw@Repaint"}));
    EXPECT_FALSE(panel.Groups[0]->IsActive);
    EXPECT_TRUE(panel.Groups[1]->IsActive);

    journal.clear();
    ClickFrame(Centre(Rect(1104, 0, 840, 54)));
    // A click on the active tab closes it. The tab is tested before the group draws, so there is
    // no Draw in the Click pass or after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Console.Draw@Layout", "Console.OnHidden"}));
    EXPECT_FALSE(panel.Groups[0]->IsActive || panel.Groups[1]->IsActive);
    // With two groups, 2 is the first index out of range.
    EXPECT_THROW(panel.ChangeGroupVisibility(2), Platform::ArgumentOutOfRangeException);
}

TEST_F(DebugPanelTest, FramesPerSecondAreTheSameAtEveryTimeScaleAboveZero) {
    ClickFrame(Vector2(200, 20));
    EXPECT_FLOAT_EQ(panel.Fps(), 30.0f) << "the first pass while shown gives a value";
    Frames(200);
    EXPECT_FLOAT_EQ(panel.Fps(), 30.0f);
    // At scale 2 the step doubles to 2/30, and 2 / (2/30) is still 30. The 200 frames cover
    // several intervals, so the value checked was measured at the new scale.
    Platform::Time::SetTimeScale(2.0f);
    Frames(200);
    EXPECT_FLOAT_EQ(panel.Fps(), 30.0f);
}

TEST_F(DebugPanelTest, FramesPerSecondAreRenewedOnceThePassesStepsReachFourSeconds) {
    // Steps exact in binary: the value taken at the first pass (4 a second), then the click
    // frame's Repaint at 0.25 s and 30 passes at 0.125 s make the next one.
    ClickFrame(Vector2(200, 20), 0.25f);
    // The Click pass opens the panel and is measured at once: 1 / 0.25 is 4, and a new interval of
    // 4 seconds begins.
    EXPECT_FLOAT_EQ(panel.Fps(), 4.0f);
    // Each frame has two measured passes, so 14 frames take 3.5 seconds. With the 0.25 of the
    // click frame's Repaint that makes 3.75, just short of a renewal.
    Frames(14, 0.125f);
    EXPECT_FLOAT_EQ(panel.Fps(), 4.0f);
    // Two more passes of 0.125 bring the sum to exactly 4 seconds, so the second of them renews
    // the value.
    Frames(1, 0.125f);
    // One pass at rate 4 and thirty at rate 8 average 244 / 31, about 7.87.
    EXPECT_FLOAT_EQ(panel.Fps(), (4.0f + 30 * 8.0f) / 31.0f);
}

TEST_F(DebugPanelTest, APassWithoutScaledTimeLeavesTheMeasurementAlone) {
    ClickFrame(Vector2(200, 20));
    // Two passes a frame make 10 seconds of steps, so two renewals are done and a third interval
    // is partly filled when time stops.
    Frames(150);
    Platform::Time::SetTimeScale(0.0f);
    // At scale 0 the passes go on but add neither a rate nor a count, so the last value stays.
    Frames(50);
    EXPECT_FLOAT_EQ(panel.Fps(), 30.0f);
    Platform::Time::SetTimeScale(1.0f);
    Frames(150);
    EXPECT_FALSE(std::isnan(panel.Fps()));
    EXPECT_FLOAT_EQ(panel.Fps(), 30.0f);
}

TEST_F(DebugPanelTest, AGroupWithoutDrawAndAnEarlyCurrentContextAreRefused) {
    auto broken = Group("Broken");
    // The helper always supplies a Draw, so it is removed to make the group incomplete. The panel
    // notices only once the group is active, hence the second click on its tab.
    broken->Draw = nullptr;
    panel.Groups = {broken};
    ClickFrame(Vector2(200, 20));
    // A single tab takes all 70 units, which is 1680 pixels.
    ClickFrame(Centre(Rect(264, 0, 1680, 54)));
    // The exception is thrown inside a GUI pass and does not reach the test; it is looked for as
    // an error in the log.
    EXPECT_TRUE(log_->Contains(Platform::LogType::Error,
                               "System.InvalidOperationException: DebugPanelBase: the group \"Broken\" has no Draw"));

    auto buttons = std::make_shared<DebugPanelBase::ButtonList>();
    // A try block is used rather than EXPECT_THROW so that the message can be checked for the name
    // of the call that has to come first.
    try {
        panel.SetCurrentContextButtons("Scene", buttons, false);
        ADD_FAILURE() << "no exception";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("CreateCurrentContextMenuGroup"), std::string::npos) << e.what();
    }
}

TEST_F(DebugPanelTest, TheCurrentContextGroupDrawsTheCallersOwnButtons) {
    auto current = panel.CreateCurrentContextMenuGroup();
    EXPECT_EQ(current->Name, "Current");
    panel.Groups = {current};
    int clicks = 0;
    auto buttons = std::make_shared<DebugPanelBase::ButtonList>();
    // Capturing the pointer by value is enough, as it points to a string literal that outlives the
    // buttons.
    for (const char* text : {"One", "Two", "Three", "Four"})
        buttons->push_back({[text] { return std::string(text); }, [&clicks] { ++clicks; }});
    panel.SetCurrentContextButtons("Scene", buttons, false);
    EXPECT_EQ(current->Name, "Scene");

    ClickFrame(Vector2(200, 20));
    ClickFrame(Centre(Rect(264, 0, 1680, 54)));
    Frames(1);  // the grid joins the Layout pass
    // A grid of 3 columns as high and wide as the content area ((240, 81), 1560 x 945), in a
    // scroll view with 1 pixel of padding.
    const GuiDraw& grid = Drawn(3);
    // Index 3 follows the roll-out button, the tab and the scroll view.
    ASSERT_EQ(grid.control, Platform::GuiControl::SelectionGrid);
    EXPECT_EQ(grid.rect, Rect(241, 82, 1560, 945)) << "the area's width";
    ASSERT_EQ(grid.texts.size(), 4u);
    // The click is aimed at the cell by its label and takes effect in the next frame.
    GuiDriver::ClickControl("Four");
    Frames(1);
    EXPECT_EQ(clicks, 1);

    panel.SetCurrentContextButtons("Scene", buttons, true);
    Frames(1);
    EXPECT_EQ(Drawn(3).rect, Rect(241, 82, 1560, 945)) << "a list: one column of the area's width and height";
    // Four rows share the height of 945, so each is 236.25 high and the fourth starts three rows
    // down.
    EXPECT_EQ(Drawn(3).texts.at(3).rect, Rect(241, 82 + 3 * 945 / 4.0f, 1560, 945 / 4.0f));

    panel.ClearCurrentContextButtons();
    EXPECT_TRUE(buttons->empty()) << "the caller's list itself";
}

TEST_F(DebugPanelTest, AButtonGridOfFewerThanThreeIsAThirdOfTheArea) {
    int chosen = -1;
    DebugPanelBase::ButtonList buttons{{[] { return std::string("A"); }, [&chosen] { chosen = 0; }},
                                       {[] { return std::string("B"); }, [&chosen] { chosen = 1; }}};
    auto group = Group("Grid");
    // Replaces the journal's Draw with a real grid; the captures by reference are fine because the
    // frames run within this test.
    group->Draw = [&] { panel.DrawButtonsGrid(buttons, 2); };
    panel.Groups = {group};
    ClickFrame(Vector2(200, 20));
    ClickFrame(Centre(Rect(264, 0, 1680, 54)));
    Frames(1);
    // The area is 945 high and two buttons get a third of it, 315. The grid sits at index 2 here
    // because there is no scroll view before it.
    EXPECT_EQ(Drawn(2).rect, Rect(240, 81, 1560, 315));
    GuiDriver::ClickControl("B");
    Frames(1);
    EXPECT_EQ(chosen, 1);

    Vector2 scroll;
    // Starts at -2, a value the call never returns, so the -1 below proves that the grid was
    // drawn.
    int index = -2;
    group->Draw = [&] { index = panel.DrawButtonsGridScrolled(std::vector<std::string>{"x", "y", "z"}, scroll, 3); };
    Frames(1);
    EXPECT_EQ(index, -1);
    GuiDriver::ClickControl("z");
    Frames(1);
    // Draw assigns index in every pass, so the Repaint overwrites the choice made in the Click
    // pass. The choice of 2 is therefore read from the recorded Click draws.
    EXPECT_EQ(index, -1) << "the Repaint after the click";
    EXPECT_EQ(GuiDriver::LastDraws(GuiEventType::Click).at(3).result, 2);
}

TEST_F(DebugPanelTest, TheRevisionTextShowsTheRecordInUtcAndLocalTime) {
    auto& version = Platform::DataAsset::Create<VersionInfo>();
    version.RevisionVersion.BranchName = "main";
    version.RevisionVersion.Sha = "abc123";
    version.RevisionVersion.IsDirty = true;
    // Turns a calendar date and time into whole seconds since the epoch, the form in which the
    // record stores its times.
    const auto at = [](sys_days day, hours h, minutes m, seconds s = seconds(0)) {
        return duration_cast<seconds>((day + h + m + s).time_since_epoch()).count();
    };
    version.RevisionVersion.DateTimeUtcLong = at(sys_days(2024y / 3 / 5), hours(14), minutes(7));
    version.RevisionVersion.BuildTimeUtcLong = at(sys_days(2024y / 3 / 6), hours(9), minutes(30));
    Platform::Resources::Register("VersionInfo", version);
    // Fixing the clock makes the elapsed time exact: from 5 March 14:07:00 to 7 March 16:08:09 is
    // 2 days, 2 hours, 1 minute and 9 seconds.
    const Platform::ManualClock clock(sys_days(2024y / 3 / 7) + hours(16) + minutes(8) + seconds(9));
    const Platform::ScopedClock installed(clock);
    Platform::LocaleInfo locale;
    // Three hours ahead of UTC turns 14:07 into 17:07 and 09:30 into 12:30.
    locale.utcOffset = hours(3);
    Platform::DeviceLocale::Set(locale);

    EXPECT_FALSE(DebugPanelBase::RevisionText().has_value());
    panel.InitializeBase();
    const std::string blanks = "\r\n         ";
    // The expected text has no colour marks, so it pins the wording and the values only.
    EXPECT_EQ(DebugPanelBase::RevisionText().value(),
              "Branch: main Revision: abc123" + blanks + "(HasUncomittedChanges: True) RevisionTimeUtc: 05/03/2024 14:07" +
                  blanks + "(RevisionTimeLocal: 05/03/2024 17:07,  passedDaysSince: 02.02:01:09)" + blanks +
                  "BuildTimeUtc: 06/03/2024 09:30 (BuildTimeLocal: 06/03/2024 12:30)");
    EXPECT_EQ(log_->entries().size(), 0u);

    DebugPanelBase::SetVersion("1.4.27");
    EXPECT_EQ(DebugPanelBase::VersionText().value(), "Ver:1.4.27");
    EXPECT_EQ(DebugPanelBase::GetColoredOnOff(true) + DebugPanelBase::GetColoredBool(false) +
                  DebugPanelBase::GetColoredSwitch("x", true),
              "OnFalsex");
    // The reset runs the hook registered on the first use of the shared texts, which empties both
    // of them.
    Platform::Engine::Reset();
    EXPECT_FALSE(DebugPanelBase::VersionText().has_value() || DebugPanelBase::RevisionText().has_value());
}

TEST_F(DebugPanelTest, WithoutVersionInfoTheRevisionRecordIsEmptyWithOneWarning) {
    // Empty records have times of 0, the epoch, so a clock at 3 January 1970 01:00 gives 2 days
    // and 1 hour elapsed.
    const Platform::ManualClock clock(sys_days(1970y / 1 / 3) + hours(1));
    const Platform::ScopedClock installed(clock);
    panel.InitializeBase();
    const std::string blanks = "\r\n         ";
    EXPECT_EQ(DebugPanelBase::RevisionText().value(),
              "Branch:  Revision: " + blanks + "(HasUncomittedChanges: False) RevisionTimeUtc: 01/01/1970 00:00" + blanks +
                  "(RevisionTimeLocal: 01/01/1970 00:00,  passedDaysSince: 02.01:00:00)" + blanks +
                  "BuildTimeUtc: 01/01/1970 00:00 (BuildTimeLocal: 01/01/1970 00:00)");
    ASSERT_EQ(log_->entries().size(), 1u);
    EXPECT_EQ(log_->entries()[0].type, Platform::LogType::Warning);
    EXPECT_EQ(log_->entries()[0].message, "[DebugPanelBase] No VersionInfo asset: the revision text shows an empty record");
}

// ---- Console logger ------------------------------------------------------------------------------

TEST_F(DebugPanelTest, TheConsoleKeepsTheLastMessagesUpToItsSize) {
    struct Case {
        int size;
        std::vector<std::string> kept;
    } cases[] = {{3, {"m3", "m4", "m5"}}, {0, {}}, {-1, {}}, {9, {"m1", "m2", "m3", "m4", "m5"}}};
    // Only size 3 is compared text by text, because the logged exception carries its type name
    // before m4; the other sizes compare just the number kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Built anew in each round, so it hears only that round's five messages, and its
        // destructor unsubscribes before the next round starts.
        ConsoleLogger console(c.size);
        Platform::Debug::Log("m1");
        Platform::Debug::LogWarning("m2");
        Platform::Debug::LogError("m3");
        Platform::Debug::LogException(Platform::ArgumentException("m4"));
        Platform::Debug::Log("m5");
        std::vector<std::string> kept;
        for (const auto& m : console.Messages()) kept.push_back(m.Message);
        if (c.size == 3) {
            EXPECT_EQ(kept, (std::vector<std::string>{"m3", "System.ArgumentException: m4", "m5"}));
            EXPECT_EQ(console.Messages()[0].Type, Platform::LogType::Error);
            // A logged exception arrives with type Error, just like the LogError before it.
            EXPECT_EQ(console.Messages()[1].Type, Platform::LogType::Error);
            EXPECT_EQ(console.Messages()[1].StackTrace, "System.ArgumentException: m4\n");
            EXPECT_EQ(console.Messages()[2].Type, Platform::LogType::Log);
        } else {
            EXPECT_EQ(kept.size(), c.kept.size());
        }
    }
    Platform::Debug::Log("after the consoles are gone");  // nothing hears it
}

}  // namespace
}  // namespace Kestrel::Engine
