/*
 * Runs GUI frames with small drawing functions and checks what the controls return, what the
 * driver records and what is logged. Most tests queue input, call GuiDriver::RunFrame and then
 * read LastDraws or LastFrame; the last ones go through Engine::RunFrame with real components.
 * Order matters: a queued click goes to the next frame, while ClickControl and Scroll look up the
 * frame before. A drawing function runs once per pass, so its counters and lists grow by at least
 * two passes a frame. Exceptions thrown in a pass are logged instead of reaching the test, hence
 * the log sinks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiDriver.h"
#include "platform/gui/GuiHost.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

using Testing::Journal;

class GuiTest : public Testing::EngineTest {
protected:
    // The event type each pass of one frame saw, with what fn returned in it.
    template <class F>
    static std::vector<std::pair<GuiEventType, int>> Passes(F&& fn) {
        std::vector<std::pair<GuiEventType, int>> seen;
        GuiDriver::RunFrame([&] {
            // The type is read before fn runs, because a control that takes the click turns the
            // event from Click into Used.
            const GuiEventType type = GuiEvent::Current().type();
            seen.emplace_back(type, fn());
        });
        return seen;
    }
};

using Seen = std::vector<std::pair<GuiEventType, int>>;

TEST_F(GuiTest, AButtonIsTrueInTheOneClickPassWhosePointIsInside) {
    const auto go = [] { return Gui::Button(Rect(10, 10, 100, 20), "Go") ? 1 : 0; };
    EXPECT_EQ(Passes(go), (Seen{{GuiEventType::Layout, 0}, {GuiEventType::Repaint, 0}}));

    // Needs the frame above: the text is looked up among the draws of its Repaint pass.
    GuiDriver::ClickControl("Go");
    EXPECT_EQ(Passes(go), (Seen{{GuiEventType::Layout, 0}, {GuiEventType::Click, 1}, {GuiEventType::Repaint, 0}}));
    ASSERT_EQ(GuiDriver::LastDraws(GuiEventType::Click).size(), 1u);
    EXPECT_EQ(GuiDriver::LastDraws(GuiEventType::Click)[0].result, 1);

    // Two queued clicks give one frame two Click passes. The button spans x 10 to 110 and y 10 to
    // 30, so the first point falls short of it and the second is exactly its far corner.
    GuiDriver::Click(Vector2(5, 5));
    GuiDriver::Click(Vector2(110, 30));  // the maximum edges are outside
    EXPECT_EQ(Passes(go), (Seen{{GuiEventType::Layout, 0},
                                {GuiEventType::Click, 0},
                                {GuiEventType::Click, 0},
                                {GuiEventType::Repaint, 0}}));
}

TEST_F(GuiTest, AUsedClickReachesNoLaterControlAndTheEventTellsItsPoint) {
    std::vector<std::string> log;
    GuiDriver::Click(Vector2(50, 15));
    GuiDriver::RunFrame([&] {
        const bool first = Gui::Button(Rect(0, 0, 100, 30), "A");
        const bool second = Gui::Button(Rect(0, 0, 100, 30), "B");
        // By now button A has taken the click and the type is Used, so a test for Click would log
        // nothing. The point (50, 15) lies in both buttons, yet B returns false, and the event
        // still tells its point after use.
        if (GuiEvent::Current().type() != GuiEventType::Repaint && GuiEvent::Current().type() != GuiEventType::Layout)
            log.push_back(std::to_string(first) + std::to_string(second) + ToString(GuiEvent::Current().type()) + " " +
                          GuiEvent::Current().screenPoint().ToString(0));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"10Used (50, 15)"}));
}

// Five texts in three columns need two rows, so each cell of the 300 by 100 grid is 100 by 50. The
// click (150, 75) is in column 1 of row 1, giving 1 * 3 + 1 = 4. The click (250, 75) hits the
// sixth cell, which has no text, and (150, 100) is on the bottom edge, outside; both leave the
// selection at 1.
TEST_F(GuiTest, ASelectionGridGivesTheClickedCellElseTheSelection) {
    const std::vector<std::string> texts{"a", "b", "c", "d", "e"};
    struct Case {
        Vector2 click;
        int expected;
    } cases[] = {{{150, 75}, 4}, {{10, 10}, 0}, {{299, 49}, 2}, {{250, 75}, 1}, {{150, 100}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.ToString(0));
        GuiDriver::Click(c.click);
        const Seen seen = Passes([&] { return Gui::SelectionGrid(Rect(0, 0, 300, 100), 1, texts, 3); });
        // The passes are Layout, Click and Repaint, so index 1 below is the Click pass.
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1].second, c.expected);
    }
    const GuiDraw& grid = GuiDriver::LastDraws(GuiEventType::Repaint).at(0);
    ASSERT_EQ(grid.texts.size(), 5u);
    EXPECT_EQ(grid.texts[4].text, "e");
    EXPECT_EQ(grid.texts[4].rect, Rect(100, 50, 100, 50));
    RecordingLogSink log;
    // The exception is thrown inside the callback, where the pass runner catches it, so the test
    // looks for it in the log and not with EXPECT_THROW.
    GuiDriver::RunFrame([&] { Gui::SelectionGrid(Rect(0, 0, 1, 1), 0, texts, 0); });
    EXPECT_TRUE(log.Contains(LogType::Error, "ArgumentOutOfRangeException: xCount")) << "the pass logs it";
}

TEST_F(GuiTest, EntriesStackDownwardsMeasuredByTheTextModelWithinTheirOptions) {
    GuiStyle style{"s", 20, true, {2, 2, 2, 2}};  // 10 pixels a character, 20 a line
    using O = std::vector<GuiLayoutOption>;
    // The options are kept as vectors because GuiLayoutOptions is just a view and would not keep a
    // braced list alive. Each y is the sum of the heights above it. "abcd" needs 4 * 10 + 4 = 44
    // pixels, exactly the area's width, and stays on one line of 20 + 4 = 24. In the last case the
    // minimum of 15 pushes the maximum up from 10 to 15, which then cuts the natural 24 down to
    // 15.
    struct Case {
        const char* text;
        O options;
        Rect expected;  // in the area
    } cases[] = {
        {"abcd", {}, Rect(0, 0, 44, 24)},
        {"abcd efgh", {}, Rect(0, 24, 44, 44)},  // wrapped to two lines
        {"x", {GuiLayout::Width(30), GuiLayout::MinHeight(50)}, Rect(0, 68, 30, 50)},
        {"x", {GuiLayout::MaxHeight(10), GuiLayout::Height(30)}, Rect(0, 118, 44, 30)},
        {"x", {GuiLayout::Height(30), GuiLayout::MaxHeight(10)}, Rect(0, 148, 44, 10)},
        {"x", {GuiLayout::MaxHeight(10), GuiLayout::MinHeight(15)}, Rect(0, 158, 44, 15)},
    };
    std::vector<Rect> layoutRects, repaintRects;
    // No click is queued, so this runs twice, and each list gets one rectangle per label.
    GuiDriver::RunFrame([&] {
        GuiLayout::BeginArea(Rect(100, 200, 44, 400));
        for (const Case& c : cases) {
            GuiLayout::Label(c.text, style, c.options);
            (GuiEvent::Current().type() == GuiEventType::Layout ? layoutRects : repaintRects).push_back(Gui::LastRect());
        }
        GuiLayout::Space(7);
        GuiLayout::Label("no wrap at all here", GuiStyle{"n", 20, false, {}});
        (GuiEvent::Current().type() == GuiEventType::Layout ? layoutRects : repaintRects).push_back(Gui::LastRect());
        GuiLayout::EndArea();
    });
    ASSERT_EQ(repaintRects.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(layoutRects[i], Rect()) << "Layout knows no rectangle yet";
        EXPECT_EQ(repaintRects[i], cases[i].expected) << cases[i].text << " " << i;
    }
    // The last case ends at 158 + 15 = 173 and the space adds 7, giving 180. Without wrapping or
    // padding the text takes one line of 20, and the width is still the area's 44.
    EXPECT_EQ(repaintRects.back(), Rect(0, 180, 44, 20));
    const GuiDraw& first = GuiDriver::LastDraws(GuiEventType::Repaint).at(0);
    EXPECT_EQ(first.rect, Rect(100, 200, 44, 24)) << "draws are in screen pixels";
    EXPECT_EQ(first.style, style);
    EXPECT_FALSE(first.clipped);
}

TEST_F(GuiTest, DifferingCallsAreLoggedNamingThePass) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        const char* message;
    } cases[] = {
        {"extra label at repaint",
         [] {
             GuiLayout::Label("a");
             if (GuiEvent::Current().type() == GuiEventType::Repaint) GuiLayout::Label("extra");
         },
         "System.InvalidOperationException: GUI: the Repaint pass called Label after the Layout pass's last entry"},
        {"other kind at click",
         [] {
             if (GuiEvent::Current().type() == GuiEventType::Layout) GuiLayout::Label("a");
             else GuiLayout::Button("a");
         },
         "System.InvalidOperationException: GUI: the Click pass called Button where the Layout pass called Label"},
        {"missing call",
         [] {
             GuiLayout::Label("a");
             // Leaving out a trailing call makes no single call fail, so the difference shows when
             // the pass ends, and the message carries no exception type.
             if (GuiEvent::Current().type() == GuiEventType::Layout) GuiLayout::Space(3);
         },
         "GUI: the Click pass made 1 of the Layout pass's 2 layout calls"},
        {"group ended early",
         [] {
             GuiLayout::BeginArea(Rect(0, 0, 10, 10));
             if (GuiEvent::Current().type() == GuiEventType::Layout) GuiLayout::Space(3);
             GuiLayout::EndArea();
         },
         "System.InvalidOperationException: GUI: the Click pass called EndArea before the Layout pass's last entry of "
         "the group"},
        {"end without begin", [] { GuiLayout::EndScrollView(); }, "System.InvalidOperationException: GUI: EndScrollView without BeginScrollView"},
        {"area left open", [] { GuiLayout::BeginArea(Rect(0, 0, 10, 10)); },
         "GUI: the Layout pass ended with 1 area or scroll view not ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogSink log;
        // The point is away from the controls; the click is there to add a Click pass between
        // Layout and Repaint.
        GuiDriver::Click(Vector2(1000, 1000));
        GuiDriver::RunFrame(c.draw);
        // Later passes may log the same kind of mismatch again, so just the first entry is
        // compared.
        ASSERT_GE(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        EXPECT_EQ(log.entries()[0].message, c.message);
    }
}

TEST_F(GuiTest, ScrollViewsPlaceTheirContentAtMinusTheOffsetAndClipIt) {
    Vector2 position;
    std::vector<Vector2> returned;
    int topClicks = 0, bottomClicks = 0;
    // The result is recorded but not stored back into position, so each pass hands in the test's
    // own value. That is what makes the single scripted return visible further down.
    const auto draw = [&] {
        GuiLayout::BeginArea(Rect(10, 10, 200, 400));
        const Vector2 result = GuiLayout::BeginScrollView(position, {GuiLayout::Height(52)});
        returned.push_back(result);
        topClicks += GuiLayout::Button("Top", {GuiLayout::Height(30)}) ? 1 : 0;
        bottomClicks += GuiLayout::Button("Bottom", {GuiLayout::Height(30)}) ? 1 : 0;
        GuiLayout::Button("Third", {GuiLayout::Height(30)});
        GuiLayout::EndScrollView();
        // LastRect is empty during Layout, so the check waits for Repaint. The corner (200, 52) is
        // in the area's space, and the area's origin (10, 10) moves it to (210, 62).
        if (GuiEvent::Current().type() == GuiEventType::Repaint) {
            EXPECT_EQ(Gui::LastRect(), Rect(0, 0, 200, 52));
            EXPECT_EQ(Gui::ToScreenPoint(Gui::LastRect().max()), Vector2(210, 62));
        }
        GuiLayout::EndArea();
    };
    GuiDriver::RunFrame(draw);
    // The window is (11, 11) to (209, 61): "Bottom" shows its first 20 pixels.
    const auto& draws = GuiDriver::LastDraws(GuiEventType::Repaint);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].control, GuiControl::ScrollView);
    EXPECT_EQ(draws[1].rect, Rect(11, 11, 198, 30));
    EXPECT_FALSE(draws[1].clipped);
    // "Bottom" covers y 41 to 71 while the window ends at 61, so it counts as clipped though
    // partly visible.
    EXPECT_EQ(draws[2].rect, Rect(11, 41, 198, 30));
    EXPECT_TRUE(draws[2].clipped);

    // Scrolled by 35; 45 would be clamped to the content's 90 less the window's 50.
    position = Vector2(0, 45);
    GuiDriver::RunFrame(draw);
    // "Top" lies at 11 - 40 = -29, since placement uses the clamped offset.
    EXPECT_EQ(GuiDriver::LastDraws(GuiEventType::Repaint)[1].rect, Rect(11, -29, 198, 30));
    position = Vector2(0, 35);
    returned.clear();
    GuiDriver::RunFrame(draw);
    EXPECT_EQ(returned, (std::vector<Vector2>{{0, 35}, {0, 35}})) << "the position given";
    EXPECT_EQ(GuiDriver::LastDraws(GuiEventType::Repaint)[1].rect, Rect(11, -24, 198, 30));
    GuiDriver::ClickControl("Top");  // its centre is above the window
    // At offset 35 "Top" ends at y 6 and "Bottom" covers 6 to 36, so y 15 hits "Bottom" inside the
    // window.
    GuiDriver::Click(Vector2(100, 15));
    GuiDriver::RunFrame(draw);
    EXPECT_EQ(topClicks, 0) << "a button scrolled out of view takes no click";
    EXPECT_EQ(bottomClicks, 1);

    GuiDriver::Scroll(0, Vector2(0, 5));
    returned.clear();
    GuiDriver::RunFrame(draw);
    GuiDriver::RunFrame(draw);
    // Two frames of two passes give four returns: the scripted position in the first Layout, then
    // the position passed in.
    EXPECT_EQ(returned, (std::vector<Vector2>{{0, 5}, {0, 35}, {0, 35}, {0, 35}}))
        << "only the first Layout pass after a scripted scroll returns it";
    EXPECT_THROW(GuiDriver::Scroll(1, Vector2()), ArgumentOutOfRangeException);
}

TEST_F(GuiTest, AScrollViewTakesAtMostTheRoomLeftInItsArea) {
    Rect view;
    GuiDriver::RunFrame([&] {
        GuiLayout::BeginArea(Rect(0, 0, 100, 100));
        GuiLayout::Space(40);
        GuiLayout::BeginScrollView(Vector2());
        // The content is 200 high, but the space of 40 leaves 60 of the area's 100, and the view
        // is cut to that.
        for (int i = 0; i < 10; ++i) GuiLayout::Space(20);
        GuiLayout::EndScrollView();
        view = Gui::LastRect();
        GuiLayout::EndArea();
    });
    EXPECT_EQ(view, Rect(0, 40, 100, 60));
}

TEST_F(GuiTest, TheDriverRefusesWhatItCannotDo) {
    EXPECT_THROW(Gui::Label(Rect(), "x"), InvalidOperationException);
    EXPECT_THROW(GuiEvent::Current(), InvalidOperationException);
    EXPECT_THROW(GuiDriver::ClickControl("nothing"), ArgumentException);
    GuiDriver::RunFrame([] { Gui::Label(Rect(0, 0, 10, 10), "x"); });
    EXPECT_THROW(GuiDriver::ClickControl("x", 1), ArgumentException);
    EXPECT_THROW(GuiDriver::Click(Vector2(NAN, 0)), ArgumentException);
    EXPECT_THROW(GuiLayout::Height(-1), ArgumentOutOfRangeException);
    // The last frame drew one placed label and no scroll view, so even index 0 is out of range.
    EXPECT_THROW(GuiDriver::Scroll(0, Vector2()), ArgumentOutOfRangeException);

    RecordingLogSink log;
    GuiDriver::RunFrame([] { GuiDriver::RunFrame([] {}); });
    EXPECT_EQ(log.Count(LogType::Error), 2u) << "a nested frame is refused in each pass";
}

TEST_F(GuiTest, ResetForgetsQueuedClicksAndRestoresTheSkin) {
    Gui::Skin().scrollView.padding = RectOffset();
    Gui::Skin().fontSize = 30;
    GuiDriver::Click(Vector2(1, 1));
    Engine::Reset();
    EXPECT_EQ(Gui::Skin().fontSize, GuiSkin().fontSize);
    EXPECT_EQ(Gui::Skin().scrollView, GuiSkin().scrollView);
    GuiDriver::RunFrame([] {});
    // Layout and Repaint remain; a click that survived the reset would make three passes.
    EXPECT_EQ(GuiDriver::LastFrame().size(), 2u) << "no click pass";
}

// ---- The engine's passes -----------------------------------------------------------------------

class Painter : public ComponentT<Painter> {
public:
    explicit Painter(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    void OnGUI() override { Journal().push_back(tag + Platform::ToString(GuiEvent::Current().type())); }
};

// Does not override OnGUI, so the Gui phase must pass it by.
class Silent : public ComponentT<Silent> {};

TEST_F(GuiTest, TheGuiPhaseVisitsOnlyComponentsOverridingOnGuiInCreationOrder) {
    // Painter does not install the hooks when it wakes, as GuiHost does, so the test does it
    // before the engine runs.
    InstallGui();
    EXPECT_EQ(Painter().UsedCallbacks() & kCallbackGui, kCallbackGui);
    EXPECT_EQ(Silent().UsedCallbacks() & kCallbackGui, 0);

    SceneNode& a = SceneNode::Create("a");
    a.AddComponent<Silent>();
    a.AddComponent<Painter>("a");
    SceneNode& b = SceneNode::Create("b");
    Painter& bp = b.AddComponent<Painter>("b");
    GuiDriver::Click(Vector2(1, 1));
    Engine::RunFrame(0.1f);
    // All components finish one pass before the next pass starts. Neither painter uses the click,
    // so both see Click.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"aLayout", "bLayout", "aClick", "bClick", "aRepaint", "bRepaint"}));

    Journal().clear();
    bp.SetEnabled(false);
    a.SetActive(false);
    GuiDriver::Click(Vector2(1, 1));
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(Journal().empty());
    // A frame with no GUI to run leaves an empty record, not the one of the frame before.
    EXPECT_TRUE(GuiDriver::LastFrame().empty());
    a.SetActive(true);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"aLayout", "aRepaint"})) << "the click went with the frame without GUI";
}

TEST_F(GuiTest, AHostDrawsItsFunctionAndAFailingHostLeavesTheOthersDrawn) {
    SceneNode& node = SceneNode::Create("host");
    GuiHost& failing = node.AddComponent<GuiHost>();
    failing.draw = [] {
        // The area is left open on purpose: the throw skips EndArea, and the next host must still
        // not be laid out inside it.
        GuiLayout::BeginArea(Rect(0, 0, 50, 50));
        throw InvalidOperationException("boom");
    };
    GuiHost& host = node.AddComponent<GuiHost>();
    int calls = 0;
    host.draw = [&] {
        ++calls;
        GuiLayout::Label("after");
    };
    RecordingLogSink log;
    Engine::RunFrame(0.1f);
    EXPECT_EQ(calls, 2);
    // One entry for Layout and one for Repaint; the area left open by the throw adds no entry of
    // its own.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "System.InvalidOperationException: boom");
    EXPECT_EQ(log.entries()[0].contextId, failing.GetInstanceID());
    EXPECT_EQ(GuiDriver::LastDraws(GuiEventType::Repaint).at(0).rect.y, 0.0f) << "each host lays out from the top";
}

}  // namespace
}  // namespace Platform
