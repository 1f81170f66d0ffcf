#pragma once
// GuiHost: a component whose OnGUI calls the drawing function it is given, for code that draws
// a GUI without a component class of its own (a plain panel object, a tool).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/runtime/Type.h"

namespace Platform {

class GuiHost final : public ComponentT<GuiHost> {
    PLATFORM_CLASS(GuiHost, "Platform", PLATFORM_BASE(Behaviour))

public:
    GuiHost() = default;
    GuiHost(const GuiHost&) = default;

    // Called in every GUI pass while the host is enabled on an active node; empty: nothing.
    std::function<void()> draw;

    void Awake() override;
    void OnGUI() override;
};

}  // namespace Platform
