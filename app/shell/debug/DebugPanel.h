#pragma once
// The developer panel on the immediate-mode GUI: three tabs, "Info" (the build and account facts a
// tester is asked for, a time-scale switch, a server switch and a copy-to-clipboard button),
// "Resets" (the account reset) and "Console" (opens the in-app log console). Initialize builds
// the tabs; nothing in the app places the panel (its reset clears the account), so its host
// calls Initialize before the first pass.

#include <string>
#include <vector>

#include "foundation/engine/debug/DebugPanelBase.h"
#include "platform/engine/Component.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class DebugPanel : public Platform::ComponentT<DebugPanel>, public Kestrel::Engine::DebugPanelBase {
    PLATFORM_CLASS(DebugPanel, "Parlorama", PLATFORM_BASE(Platform::Behaviour))

public:
    DebugPanel() = default;
    DebugPanel(const DebugPanel& other) : ComponentT(other), DebugPanelBase(other) {}

    void Initialize();

    // "Info"'s texts as last built (when the tab was shown).
    const std::string& InfoText() const noexcept { return infoText; }
    const std::string& BundlesPathText() const noexcept { return bundlesPathText; }

    // Both the component's and the panel's GUI pass.
    void OnGUI() override { DebugPanelBase::OnGUI(); }

private:
    void BuildInfoTexts();
    void DrawInfo();
    void DrawResets();

    std::string infoText;
    std::string bundlesPathText;
    ButtonList _resetButtons;
};

}  // namespace Parlorama
