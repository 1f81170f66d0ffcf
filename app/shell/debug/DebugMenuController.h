#pragma once
// The debug menu's groups of buttons, headless: services, windows and games add their testers'
// buttons to named groups and remove them when they go. The panel, its show and console buttons
// and the frame-rate readout are the menu's own and not here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Dictionary.h"

namespace Parlorama {

class DebugButtonController;

class DebugMenuController final : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugMenuController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view DebugMainGroup = "MainGroup";
    static constexpr std::string_view DebugResetGroup = "Reset";

    using ClickHandler = std::function<void(DebugButtonController&)>;

    DebugMenuController();

    void Initialize() override;

    // Logs "[DebugMenu] Add group <name>"; a name already present throws ArgumentException.
    void AddGroup(const std::string& groupName, const std::string& parentGroupName = {});
    // A button in the group (KeyNotFoundException for an unknown group); kept by the menu until
    // removed.
    std::shared_ptr<DebugButtonController> AddButton(const std::string& groupName, const std::string& title,
                                                     ClickHandler clickHandler);
    // Takes the button out of its group and disposes it; nothing for one not in the menu.
    void RemoveButton(DebugButtonController& button);

    // The group's buttons in the order they were added (KeyNotFoundException for an unknown one).
    const std::vector<std::shared_ptr<DebugButtonController>>& Buttons(const std::string& groupName) const;
    // The first button of the group titled so, or null.
    DebugButtonController* FindButton(const std::string& groupName, std::string_view title) const;

private:
    Platform::Dictionary<std::string, std::vector<std::shared_ptr<DebugButtonController>>> _groups;
};

class DebugButtonController final {
public:
    DebugButtonController(std::string groupName, std::string title, DebugMenuController::ClickHandler clickHandler)
        : _group(std::move(groupName)), _title(std::move(title)), _clickHandler(std::move(clickHandler)) {}

    const std::string& Group() const noexcept { return _group; }
    const std::string& Title() const noexcept { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    // Calls the click handler with the button, when it has one and is not disposed.
    void HandleButtonClick();
    bool IsDisposed() const noexcept { return _disposed; }
    void Dispose() noexcept { _disposed = true; }

private:
    std::string _group;
    std::string _title;
    DebugMenuController::ClickHandler _clickHandler;
    bool _disposed = false;
};

}  // namespace Parlorama
