#pragma once
// The immediate-mode GUI: controls that code draws on every GUI pass, from the OnGUI callback of
// its components (Component.h; GuiHost calls a function it is given) or from GuiDriver::RunFrame.
// Nothing is drawn on a headless machine: every control is recorded per pass (GuiDriver.h),
// and clicks come from GuiDriver. Pixels count from the screen's top-left corner, y downwards.
//
//   void OnGUI() override {
//       if (Gui::Button(Rect(10, 10, 100, 20), "Go")) Go();            // placed
//       GuiLayout::BeginArea(Rect(0, 40, 300, 200));                    // laid out
//       scroll_ = GuiLayout::BeginScrollView(scroll_, {GuiLayout::Height(120)});
//       for (const std::string& line : lines_) GuiLayout::Label(line);
//       GuiLayout::EndScrollView();
//       if (GuiLayout::Button("Clear")) lines_.clear();
//       GuiLayout::EndArea();
//   }
//
// Placed controls take a rectangle in the current space: the screen, an area's rectangle, or a
// scroll view's content. A Button is true in the Click pass whose point lies inside it (and
// inside every area and scroll view window around it), and uses the click.
//
// Laid-out controls (GuiLayout) stack downwards in their group (an area, a scroll view's
// content, else the screen), each as wide as the group unless Width says, as high as its text
// needs (the UI's monospace text model at the style's font size, wrapped to the width less the
// padding when the style wraps, plus the vertical padding) within its height options. Options
// apply in their order: Height sets the minimum and the maximum, MinHeight and MaxHeight one of
// them (moving the other when they would cross), so the later option wins. The Layout pass
// computes every rectangle; the later passes of the frame must make the same calls (areas, scroll
// views, spaces and controls, in the same order), which are given those rectangles; a differing
// call is an InvalidOperationException naming the pass, which the pass runner logs.
//
// Scroll views: a view is its content's height plus its style's vertical padding, at most the
// height left in its group (within an area or the screen) unless its options say otherwise;
// its content is laid out in the view's width less the padding, at minus the scroll position,
// which is clamped to the content for placement only; controls outside the window miss clicks.
// BeginScrollView returns the position it was given, except at the first Layout pass after a
// scripted scroll of that view (GuiDriver::Scroll). The scroll bars take no room.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiStyle.h"

namespace Platform {

class Gui {
public:
    Gui() = delete;

    static GuiSkin& Skin() noexcept;

    // Controls throw InvalidOperationException outside a GUI pass.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
    static bool Button(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void Label(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void Box(const Rect& rect, std::string_view text);
    // Equal cells, xCount columns (ArgumentOutOfRangeException below 1), rows as many as the
    // texts need; the clicked cell's index, else selected.
    static int SelectionGrid(const Rect& rect, int selected, const std::vector<std::string>& texts, int xCount,
                             const GuiStyle& style);
    static int SelectionGrid(const Rect& rect, int selected, const std::vector<std::string>& texts, int xCount);

    // The rectangle of the last laid-out entry finished in this pass, in the space it was placed
    // in (a scroll view's after its EndScrollView); empty during Layout.
    static Rect LastRect();
    // A point of the current space in screen pixels.
    static Vector2 ToScreenPoint(Vector2 point);
};

class GuiLayoutOption {
public:
    enum class Kind { Width, Height, MinHeight, MaxHeight };

    // ArgumentOutOfRangeException for a value that is negative or not finite.
    GuiLayoutOption(Kind kind, float value);

    Kind kind() const noexcept { return kind_; }
    float value() const noexcept { return value_; }

private:
    Kind kind_;
    float value_;
};

// Options handed to one call: a braced list, a vector or a span, viewed for the call only.
class GuiLayoutOptions {
public:
    GuiLayoutOptions() = default;
    GuiLayoutOptions(std::initializer_list<GuiLayoutOption> options) noexcept : items_(options.begin(), options.size()) {}
    GuiLayoutOptions(std::span<const GuiLayoutOption> options) noexcept : items_(options) {}
    GuiLayoutOptions(const std::vector<GuiLayoutOption>& options) noexcept : items_(options) {}

    std::span<const GuiLayoutOption> items() const noexcept { return items_; }

private:
    std::span<const GuiLayoutOption> items_;
};

class GuiLayout {
public:
    GuiLayout() = delete;

    static GuiLayoutOption Width(float pixels) { return {GuiLayoutOption::Kind::Width, pixels}; }
    static GuiLayoutOption Height(float pixels) { return {GuiLayoutOption::Kind::Height, pixels}; }
    static GuiLayoutOption MinHeight(float pixels) { return {GuiLayoutOption::Kind::MinHeight, pixels}; }
    static GuiLayoutOption MaxHeight(float pixels) { return {GuiLayoutOption::Kind::MaxHeight, pixels}; }

    // A group at a rectangle of the current space; it takes no room in the enclosing group.
    static void BeginArea(const Rect& rect);
    static void EndArea();

    // The skin's scroll bars, or the two given.
    static Vector2 BeginScrollView(Vector2 position, GuiLayoutOptions options = {});
    static Vector2 BeginScrollView(Vector2 position, const GuiStyle& horizontalScrollbar, const GuiStyle& verticalScrollbar,
                                   GuiLayoutOptions options = {});
    static void EndScrollView();

    static void Label(std::string_view text, GuiLayoutOptions options = {});
    static void Label(std::string_view text, const GuiStyle& style, GuiLayoutOptions options = {});
    static bool Button(std::string_view text, GuiLayoutOptions options = {});
    static bool Button(std::string_view text, const GuiStyle& style, GuiLayoutOptions options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, GuiLayoutOptions options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const GuiStyle& style,
                             GuiLayoutOptions options = {});
    // Empty room of that height (>= 0 and finite; ArgumentOutOfRangeException otherwise).
    static void Space(float pixels);
};

}  // namespace Platform
