#pragma once
// A testers' service: the debug menu's "Test" group shows each of the app's permission dialogs
// exactly as configured (texts, buttons, icon) without asking for anything, uploads the user
// properties at the backend client's next pass, and opens the account's login window. Nothing in
// the app registers it; whoever adds it to the "Permanent" layer gets its buttons until the layer
// goes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "framework/ui/windows/UIController.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class DebugMenuController;
class UIController;

class TestHelperService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(TestHelperService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view TestGroupName = "Test";
    static constexpr std::string_view UserUpdateCaption = "UserUpdate";
    static constexpr std::string_view LoginCaption = "Login";

    struct ConfirmWindowSettings {
        std::optional<std::string> TitleTid;
        std::string MessageTid;
        std::vector<Corvane::UI::ConfirmWindowButton> Buttons;
        Corvane::UI::WindowIconType Icon = Corvane::UI::WindowIconType::None;
        std::optional<std::string> CustomConfirmButtonTid;
    };

    TestHelperService();

    void Initialize() override;

    // Caption and dialog, in the order of the buttons.
    const std::vector<std::pair<std::string, ConfirmWindowSettings>>& Dialogs() const noexcept { return _confirmWindowSettings; }

private:
    void ShowDialog(const ConfirmWindowSettings& settings);

    std::vector<std::pair<std::string, ConfirmWindowSettings>> _confirmWindowSettings;
    UIController* _uiController = nullptr;
    DebugMenuController* _debugMenu = nullptr;
};

}  // namespace Parlorama
