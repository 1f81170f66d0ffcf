#pragma once
// The looks of immediate-mode GUI controls. Nothing is drawn: a style is the font size, word
// wrapping and padding that the layout measures texts with, and what the driver records beside
// each draw (GuiDriver.h). Styles are values; controls take them by reference for the call only.

#include <string>

#include "platform/ui/LayoutGroup.h"  // RectOffset

namespace Platform {

struct GuiStyle {
    std::string name;
    // Pixels; 0 takes the skin's font size.
    int fontSize = 0;
    bool wordWrap = false;
    RectOffset padding;  // pixels kept free inside the control's rectangle

    friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

// The styles controls take when given none. Gui::Skin() is the one skin: code may change it;
// Engine::Reset restores these values.
struct GuiSkin {
    int fontSize = 14;
    GuiStyle button{"button", 0, false, {6, 6, 3, 3}};
    GuiStyle label{"label", 0, true, {2, 2, 2, 2}};
    GuiStyle box{"box", 0, true, {4, 4, 4, 4}};
    GuiStyle scrollView{"scrollview", 0, false, {1, 1, 1, 1}};
    GuiStyle horizontalScrollbar{"horizontalscrollbar", 0, false, {}};
    GuiStyle verticalScrollbar{"verticalscrollbar", 0, false, {}};
    GuiStyle none{"none", 0, false, {}};

    // The font size a style measures its texts with.
    int FontSizeOf(const GuiStyle& style) const noexcept { return style.fontSize > 0 ? style.fontSize : fontSize; }
};

}  // namespace Platform
