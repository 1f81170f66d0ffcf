#include "app/shell/debug/DebugMenuController.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

DebugMenuController::DebugMenuController() = default;

void DebugMenuController::Initialize() {
    AddGroup(std::string(DebugMainGroup));
    AddGroup(std::string(DebugResetGroup));
}

void DebugMenuController::AddGroup(const std::string& groupName, const std::string& parentGroupName) {
    Platform::Debug::Log("[DebugMenu] Add group " + groupName);
    if (_groups.ContainsKey(groupName)) throw Platform::ArgumentException("The debug group " + groupName + " exists already");
    _groups.Add(groupName, {});
    if (groupName != DebugMainGroup)
        AddButton(parentGroupName.empty() ? std::string(DebugMainGroup) : parentGroupName, groupName, nullptr);
}

std::shared_ptr<DebugButtonController> DebugMenuController::AddButton(const std::string& groupName, const std::string& title,
                                                                      ClickHandler clickHandler) {
    auto& buttons = _groups[groupName];
    auto button = std::make_shared<DebugButtonController>(groupName, title, std::move(clickHandler));
    buttons.push_back(button);
    return button;
}

void DebugMenuController::RemoveButton(DebugButtonController& button) {
    if (!_groups.ContainsKey(button.Group())) return;
    auto& buttons = _groups[button.Group()];
    std::erase_if(buttons, [&button](const auto& b) { return b.get() == &button; });
    button.Dispose();
}

const std::vector<std::shared_ptr<DebugButtonController>>& DebugMenuController::Buttons(const std::string& groupName) const {
    return _groups[groupName];
}

DebugButtonController* DebugMenuController::FindButton(const std::string& groupName, std::string_view title) const {
    if (!_groups.ContainsKey(groupName)) return nullptr;
    for (const auto& button : _groups[groupName])
        if (button->Title() == title) return button.get();
    return nullptr;
}

void DebugButtonController::HandleButtonClick() {
    if (!_disposed && _clickHandler) _clickHandler(*this);
}

}  // namespace Parlorama
