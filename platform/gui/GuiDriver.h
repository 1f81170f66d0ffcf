#pragma once
// Drives the immediate-mode GUI in tests and tools: queues clicks and scripted scrolls for the
// next GUI frame, runs a frame without the engine, and keeps what the last frame drew.
//
// A GUI frame runs in the engine's Gui phase when a component overriding OnGUI is started and
// enabled on an active node (or in GuiDriver::RunFrame): the Layout pass, one Click pass per
// queued click (queued clicks are taken by that frame, also when it has no GUI to run), the
// Repaint pass; each pass calls every such component's OnGUI in creation order. What escapes a
// callback is logged with the component as context, and the rest of the pass goes on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiStyle.h"

namespace Platform {

enum class GuiControl { Label, Button, Box, SelectionGrid, ScrollView };

struct GuiDrawnText {
    std::string text;
    Rect rect;  // screen pixels
};

// One control drawn in a pass.
struct GuiDraw {
    GuiControl control = GuiControl::Label;
    Rect rect;             // screen pixels; empty for laid-out entries during Layout
    bool clipped = false;  // partly or wholly outside the windows of its areas and scroll views
    std::vector<GuiDrawnText> texts;  // a grid's cells in order; none for a scroll view
    GuiStyle style;
    int result = 0;  // Button: 1 when it returned true; SelectionGrid: the index it returned
};

struct GuiPassRecord {
    GuiEventType type = GuiEventType::Layout;
    std::vector<GuiDraw> draws;
};

class GuiDriver {
public:
    GuiDriver() = delete;

    // A click for the next GUI frame, in screen pixels from the top-left (ArgumentException when
    // not finite).
    static void Click(Vector2 screenPoint);
    // Clicks the centre of the occurrence-th text (0 first, in drawing order) that the last
    // frame's Repaint drew; ArgumentException when there is none.
    static void ClickControl(std::string_view text, int occurrence = 0);
    // At the next Layout pass, the viewIndex-th scroll view (in the order the last frame's Layout
    // began them) returns position from its BeginScrollView. ArgumentOutOfRangeException for an
    // index the last frame did not reach, ArgumentException for a position that is not finite.
    static void Scroll(int viewIndex, Vector2 position);

    // Runs one GUI frame with draw as its only host, without the engine (InvalidOperationException
    // inside a pass).
    static void RunFrame(const std::function<void()>& draw);

    // The passes of the last GUI frame, in order.
    static const std::vector<GuiPassRecord>& LastFrame() noexcept;
    // The draws of the last pass of that type in the last frame (none when there was none).
    static const std::vector<GuiDraw>& LastDraws(GuiEventType type) noexcept;

    // Forgets queued input and records and restores the skin (also Engine::Reset's hook).
    static void Reset();
};

// The GUI frame hook and its reset hook, unless installed; RegisterGuiModule, GuiHost and
// GuiDriver call it.
void InstallGui();

}  // namespace Platform
