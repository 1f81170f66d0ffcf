/*
 * Turns a fixed table of dialog settings into debug buttons, with two more for the user update and
 * the login window. Initialize fetches the services, adds the group and registers a matching
 * removal for everything it adds, so disposing the service clears the menu again. A dialog button
 * passes its settings to ShowDialog, which needs the UI controller stored by Initialize.
 */
#include "app/shell/debug/TestHelperService.h"

#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/UIController.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/login/LoginViews.h"
#include "framework/ui/windows/ConfirmWindow.h"

namespace Parlorama {

namespace {

using Corvane::UI::ConfirmWindowButton;
using Corvane::UI::WindowIconType;
// Text id that the three "NoPermission" dialogs put on their only button.
constexpr std::string_view GoToSettings = "CheckPermissions_GoToSettings";

}  // namespace

// Each entry is a caption, then title, message, buttons, icon and custom confirm text. The
// "Request" entries offer Ok and Cancel; the "NoPermission" ones offer Confirm alone. The two iOS
// entries share one message and differ in buttons, icon and confirm text.
TestHelperService::TestHelperService()
    : _confirmWindowSettings{
          {"Android Storage Request",
           {"AndroidPermissionRequest_Title", "AndroidPermissionRequest_Message", {ConfirmWindowButton::Ok, ConfirmWindowButton::Cancel},
            WindowIconType::SaveFile, std::nullopt}},
          {"Android Storage NoPermission",
           {"AndroidNoPermission_Title", "AndroidNoPermission_Message", {ConfirmWindowButton::Confirm}, WindowIconType::SaveFile,
            std::string(GoToSettings)}},
          {"Microphone Request",
           {std::nullopt, "General_MicrophoneNeed", {ConfirmWindowButton::Ok, ConfirmWindowButton::Cancel}, WindowIconType::Microphone,
            std::nullopt}},
          {"Microphone NoPermission",
           {std::nullopt, "General_MicrophoneFail", {ConfirmWindowButton::Confirm}, WindowIconType::SaveFile, std::string(GoToSettings)}},
          {"iOS Media Request",
           {std::nullopt, "MediaLibrary_PermissionRequest_Message", {ConfirmWindowButton::Ok, ConfirmWindowButton::Cancel},
            WindowIconType::Microphone, std::nullopt}},
          {"iOS Media NoPermission",
           {std::nullopt, "MediaLibrary_PermissionRequest_Message", {ConfirmWindowButton::Confirm}, WindowIconType::SaveFile,
            std::string(GoToSettings)}},
      } {}

void TestHelperService::Initialize() {
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    _uiController = &PermanentServices().GetService<UIController>();
    DebugMenuController* menu = _debugMenu;
    const std::string group(TestGroupName);
    menu->AddGroup(group);
    // The disposers hold copies of the menu pointer and the names, and work in either order: if
    // the group goes first, the button disposers find no group and skip.
    AddDisposable([menu, group] { menu->RemoveGroup(group); });
    const auto addButton = [this, menu, &group](const std::string& caption, DebugButtonController::ClickHandler handler) {
        static_cast<void>(menu->AddButton(group, caption, std::move(handler)));
        // The group's removal disposes its buttons first; a button already gone is skipped.
        AddDisposable([menu, group, caption] {
            if (menu->FindGroup(group) != nullptr) menu->RemoveButton(group, caption);
        });
    };
    for (const auto& [caption, settings] : _confirmWindowSettings) {
        // Each handler keeps its own copy of the settings, so a click does not go back to the
        // table.
        const ConfirmWindowSettings copy = settings;
        addButton(caption, [this, copy](DebugButtonController&) { ShowDialog(copy); });
    }
    // The remote service and the account are looked up at the click, so neither has to be
    // registered when Initialize runs.
    addButton(std::string(UserUpdateCaption),
              [](DebugButtonController&) { PermanentServices().GetService<ParloramaRemoteService>().ScheduleUserPropertiesUpdate(); });
    addButton(std::string(LoginCaption), [](DebugButtonController&) {
        PermanentServices().GetService<Corvane::Playforge::Account::AccountV3>().LoginViewPresenter().Show("DebugMenu", nullptr);
    });
}

void TestHelperService::ShowDialog(const ConfirmWindowSettings& settings) {
    // Copied out of `settings`, so the window callback does not depend on how long the caller's
    // reference lives.
    const std::optional<std::string> custom = settings.CustomConfirmButtonTid;
    _uiController->BeginShowModal(
        settings.TitleTid, settings.MessageTid, settings.Buttons,
        [custom](const std::shared_ptr<Corvane::UI::ConfirmWindowController>& window) {
            // Without a custom id, as in "Microphone Request", the confirm button's text is left
            // alone.
            if (custom && !custom->empty()) window->CommandSetCustomConfirmButtonText(*custom);
            // Looking only: either answer closes the dialog and asks for nothing.
            window->Confirmed.Add([](Corvane::UI::ConfirmWindowController& w) { w.CommandClose(); });
            window->Cancelled.Add([](Corvane::UI::ConfirmWindowController& w) { w.CommandClose(); });
        },
        std::nullopt, settings.Icon, std::nullopt);
}

}  // namespace Parlorama
