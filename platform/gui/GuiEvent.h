#pragma once
// The event of the immediate-mode GUI pass in progress. Each frame with a GUI to run (Gui.h)
// has a Layout pass, one Click pass per click queued for the frame, then a Repaint pass; a Click
// becomes Used once a control took it, so later controls (of any host) let it pass.

#include "platform/engine/Vector2.h"

namespace Platform {

enum class GuiEventType { Layout, Click, Repaint, Used };

class GuiEvent {
public:
    // The event of the pass in progress; InvalidOperationException outside a pass.
    static GuiEvent& Current();

    GuiEventType type() const noexcept { return type_; }
    // Where the click is: in screen pixels from the top-left, and in the current space (inside
    // areas and scroll views, Gui::ToScreenPoint's inverse). Zero in Layout and Repaint.
    Vector2 screenPoint() const noexcept { return screenPoint_; }
    Vector2 point() const;
    // A Click becomes Used; other events stay as they are.
    void Use() noexcept {
        if (type_ == GuiEventType::Click) type_ = GuiEventType::Used;
    }

    // The GUI's own (the pass runner sets the event).
    GuiEvent(GuiEventType type, Vector2 screenPoint) noexcept : type_(type), screenPoint_(screenPoint) {}

private:
    GuiEventType type_;
    Vector2 screenPoint_;
};

// "Layout", "Click", "Repaint", "Used".
const char* ToString(GuiEventType type) noexcept;

}  // namespace Platform
