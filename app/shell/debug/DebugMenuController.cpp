#include "app/shell/debug/DebugMenuController.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/UiManager.h"
#include "framework/services/config/Config.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/device/LogConsole.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

bool ConfigEnablesDebugButtons() {
    const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
    return config != nullptr && config->EnableDebugButtons();
}

}  // namespace

// ---- DebugButtonController ----------------------------------------------------------------------

DebugButtonController::DebugButtonController(std::string groupName, std::string title, ClickHandler clickHandler,
                                             Platform::SceneNode* buttonSceneNode)
    : _clickHandler(std::move(clickHandler)), _buttonSceneNode(buttonSceneNode), _group(std::move(groupName)), _buttonName(std::move(title)) {
    if (buttonSceneNode == nullptr) return;
    buttonSceneNode->SetName(_buttonName);
    _visible = buttonSceneNode->activeSelf();
    _titleText = buttonSceneNode->GetComponentInChildren<Platform::RichTextLabel>(true);
    if (Platform::RichTextLabel* label = _titleText.Get()) label->SetTextValue(_buttonName);
    _backgroundImage = buttonSceneNode->GetComponentInChildren<Platform::Image>(true);
    if (const Platform::Image* image = _backgroundImage.Get()) _baseColor = image->color();
    _button = buttonSceneNode->GetComponentInChildren<Platform::Button>(true);
    if (Platform::Button* button = _button.Get()) _clickToken = button->onClick.AddListener([this] { HandleButtonClick(); });
}

DebugButtonController::~DebugButtonController() {
    if (Platform::Button* button = _button.Get()) button->onClick.RemoveListener(_clickToken);
}

std::string DebugButtonController::Title() const {
    if (const Platform::RichTextLabel* label = _titleText.Get()) return label->text().value_or(std::string());
    return _buttonName;
}

void DebugButtonController::SetTitle(const std::string& title) {
    if (Platform::RichTextLabel* label = _titleText.Get()) label->SetTextValue(title);
    else _buttonName = title;
}

void DebugButtonController::HandleButtonClick() {
    if (_clickHandler) _clickHandler(*this);
}

void DebugButtonController::SwitchVisible(bool visible) {
    _visible = visible;
    if (Platform::SceneNode* node = _buttonSceneNode.Get()) node->SetActive(visible);
    if (VisibilityChanged) VisibilityChanged(*this, visible);
}

bool DebugButtonController::IsVisible() const {
    const Platform::SceneNode* node = _buttonSceneNode.Get();
    return node != nullptr ? node->activeSelf() : _visible;
}

void DebugButtonController::SetHighlight(bool on) {
    Platform::Image* image = _backgroundImage.Get();
    if (image == nullptr) return;
    // Always from the base colour, so a second highlight adds nothing.
    Platform::Color color = _baseColor;
    if (on) color.a += 0.1f;
    image->SetColor(color);
}

void DebugButtonController::Dispose() {
    if (Platform::Button* button = _button.Get()) button->onClick.RemoveListener(_clickToken);
    _clickToken = {};
    if (Platform::SceneNode* node = _buttonSceneNode.Get()) Platform::EngineObject::Destroy(node);
}

// ---- DebugMenuController ------------------------------------------------------------------------

void DebugMenuController::Initialize() {
    _uiManager = &PermanentServices().GetService<UiManager>();
    _engineEventProxy = &PermanentServices().GetService<Corvane::Services::EngineEventProxy>();
    _account = &AppContext::Account();

    CreatePanel();

    AddGroup(std::string(DebugMainGroup));
    AddButton(std::string(DebugMainGroup), ServerButtonTitle(), [this](DebugButtonController& button) {
        AppContext::SwitchServer();
        button.SetTitle(ServerButtonTitle());
    });
    AddGroup(std::string(DebugResetGroup));
    _currentActiveGroup = std::string(DebugMainGroup);
    SwitchActiveGroupVisible(true);

    const Platform::EventToken updated = _engineEventProxy->Updated.Add([this] { HandleUpdate(); });
    Corvane::Services::EngineEventProxy* proxy = _engineEventProxy;
    AddDisposable([proxy, updated] { proxy->Updated.Remove(updated); });

    UpdateText();
    SetVisible(_account->IsInternalTester || ConfigEnablesDebugButtons());
    SetGridVisible(false);
}

void DebugMenuController::CreatePanel() {
    const auto* blueprint = Platform::Resources::Load<Platform::SceneNode>(PanelTemplatePath);
    if (blueprint == nullptr || blueprint->GetComponent<DebugMenuHierarchy>() == nullptr) {
        Platform::Debug::LogError("[DebugMenu] No panel template " + std::string(PanelTemplatePath) + "; the menu has nothing on screen");
        return;
    }
    DebugMenuHierarchy& hierarchy = _uiManager->CreateWindow<DebugMenuHierarchy>(*blueprint, Corvane::UI::FormShowMode::Front);
    _hierarchy = &hierarchy;
    AddDisposable(Platform::Ref<Platform::SceneNode>(&hierarchy.sceneNode()));

    if (PointerEventProxyComponent* show = hierarchy.ShowButton.Get()) {
        Platform::Ref<PointerEventProxyComponent> ref(show);
        const Platform::EventToken token = show->PointerUp.Add([this](Platform::PointerEventData&) { SetTransparency(!Transparency()); });
        AddDisposable([ref, token] {
            if (ref) ref->PointerUp.Remove(token);
        });
    }
    if (PointerEventProxyComponent* console = hierarchy.ConsoleButton.Get()) {
        Platform::Ref<PointerEventProxyComponent> ref(console);
        const Platform::EventToken token = console->PointerUp.Add([](Platform::PointerEventData&) { Platform::LogConsole::Show(); });
        AddDisposable([ref, token] {
            if (ref) ref->PointerUp.Remove(token);
        });
        _fpsCounterText = console->GetComponentInChildren<Platform::RichTextLabel>(true);
    }
    if (Platform::SceneNode* buttonBlueprint = hierarchy.ButtonBlueprint.Get()) buttonBlueprint->SetActive(false);
}

std::string DebugMenuController::ServerButtonTitle() const {
    return std::string("Srv[") + (Corvane::Services::Config::IsTestServer() ? "TEST" : "LIVE") + "]";
}

DebugButtonGroup& DebugMenuController::GetGroup(const std::string& groupName) { return _groups[groupName]; }

const DebugButtonGroup* DebugMenuController::FindGroup(const std::string& groupName) const { return _groups.TryGet(groupName); }

void DebugMenuController::AddGroup(const std::string& groupName, const std::optional<std::string>& parentGroupName) {
    Platform::Debug::Log("[DebugMenu] Add group " + groupName);
    const bool isMain = groupName == DebugMainGroup;
    const std::string parent = parentGroupName.value_or(std::string(DebugMainGroup));
    // Checked first, so a failed call leaves no group without an opener.
    if (!isMain && !_groups.ContainsKey(parent)) GetGroup(parent);
    _groups.Add(groupName, DebugButtonGroup{});
    if (isMain) return;
    DebugButtonPtr opener = AddButton(parent, groupName, [this, groupName](DebugButtonController&) {
        SwitchGroup(_currentActiveGroup == groupName ? std::string(DebugMainGroup) : groupName);
    });
    GetGroup(groupName).GroupButton = std::move(opener);
}

DebugButtonPtr DebugMenuController::AddButton(const std::string& groupName, const std::string& title,
                                              DebugButtonController::ClickHandler clickHandler) {
    DebugButtonGroup& group = GetGroup(groupName);
    const bool isMain = groupName == DebugMainGroup;
    Platform::SceneNode* node = nullptr;
    if (DebugMenuHierarchy* hierarchy = _hierarchy.Get(); hierarchy != nullptr && hierarchy->ButtonBlueprint) {
        Platform::Transform* parent = isMain ? hierarchy->ButtonPanel.Get() : hierarchy->GridPanel.Get();
        node = &Platform::EngineObject::Instantiate(hierarchy->ButtonBlueprint.Value(), parent);
    }
    auto button = std::make_shared<DebugButtonController>(groupName, title, std::move(clickHandler), node);
    group.Buttons.push_back(button);
    button->SwitchVisible(isMain || groupName == _currentActiveGroup);
    return button;
}

void DebugMenuController::RemoveButton(DebugButtonController& button) {
    button.SwitchVisible(false);
    if (DebugButtonGroup* group = _groups.TryGet(button.Group())) {
        auto& buttons = group->Buttons;
        for (auto it = buttons.begin(); it != buttons.end(); ++it) {
            if (it->get() != &button) continue;
            // Kept alive through its disposal: the list may hold the last owner.
            const DebugButtonPtr keep = *it;
            buttons.erase(it);
            keep->Dispose();
            return;
        }
    }
    button.Dispose();
}

void DebugMenuController::RemoveButton(const std::string& groupName, const std::string& title) {
    for (const DebugButtonPtr& button : GetGroup(groupName).Buttons) {
        if (button->Title() != title) continue;
        const DebugButtonPtr keep = button;
        RemoveButton(*keep);
        return;
    }
}

void DebugMenuController::RemoveGroup(const std::string& groupName) {
    Platform::Debug::Log("[DebugMenu] Remove group " + groupName);
    const bool wasActive = _currentActiveGroup == groupName;
    GetGroup(groupName);  // a group that does not exist throws before anything changes
    if (wasActive) SwitchActiveGroupVisible(false);
    DebugButtonGroup group = std::move(GetGroup(groupName));
    _groups.Remove(groupName);
    if (group.GroupButton) RemoveButton(*group.GroupButton);
    for (const DebugButtonPtr& button : group.Buttons) button->Dispose();
    if (wasActive) {
        _currentActiveGroup = std::string(DebugMainGroup);
        SwitchActiveGroupVisible(true);
    }
}

void DebugMenuController::SwitchGroup(const std::string& groupName) {
    if (_currentActiveGroup != DebugMainGroup) SwitchActiveGroupVisible(false);
    _currentActiveGroup = groupName;
    SwitchActiveGroupVisible(true);
}

void DebugMenuController::SwitchActiveGroupVisible(bool visible) {
    DebugButtonGroup& group = GetGroup(_currentActiveGroup);
    if (group.GroupButton) group.GroupButton->SetHighlight(visible);
    // A copy: a button's visibility callback may change the list.
    const std::vector<DebugButtonPtr> buttons = group.Buttons;
    for (const DebugButtonPtr& button : buttons) button->SwitchVisible(visible);
    SetGridVisible(visible);
}

void DebugMenuController::SetGridVisible(bool visible) {
    if (DebugMenuHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::SceneNode* grid = hierarchy->Grid.Get()) grid->SetActive(visible);
}

void DebugMenuController::SetTextFunction(std::function<std::string()> textFunc) {
    _textFunction = std::move(textFunc);
    UpdateText();
}

void DebugMenuController::UpdateText() {
    DebugMenuHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (Platform::SceneNode* panel = hierarchy->TextPanel.Get()) panel->SetActive(static_cast<bool>(_textFunction));
    if (!_textFunction) return;
    if (Platform::RichTextLabel* label = hierarchy->TextPanelText.Get()) label->SetTextValue(_textFunction());
}

void DebugMenuController::ApplyTransparency() {
    DebugMenuHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (Platform::Transform* panel = hierarchy->ButtonPanel.Get()) panel->sceneNode().SetActive(_transparency);
    if (Platform::CanvasGroup* group = hierarchy->CanvasGroup.Get()) group->SetAlpha(_transparency ? 1.0f : 0.0f);
}

void DebugMenuController::SetVisible(bool value) {
    if (_visible == value) return;
    _visible = value;
    if (DebugMenuHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(value);
    ApplyTransparency();
    VisibleChanged.Invoke(value);
    Platform::Debug::Log(std::string("DebugMenuController ") + (value ? "True" : "False"));
}

void DebugMenuController::SetTransparency(bool value) {
    if (_transparency == value) return;
    _transparency = value;
    TransparencyChanged.Invoke(value);
    ApplyTransparency();
}

void DebugMenuController::HandleUpdate() {
    const float now = Platform::Time::time();
    if (now - _lastUpdateTime < 1.0f) return;
    if (_account->IsInternalTester) {
        SetVisible(true);
    } else {
        SetVisible(ConfigEnablesDebugButtons());
        // Hidden: checked again next frame.
        if (!Visible()) return;
    }
    _lastUpdateTime = now;
    // The rate of the last frame alone; a frame of no time leaves the readout as it was.
    const float frame = Platform::Time::deltaTime();
    if (Platform::RichTextLabel* readout = _fpsCounterText.Get(); readout != nullptr && frame > 0.0f)
        readout->SetTextValue(Platform::Format(Platform::Culture::Invariant(), "LOGS [{0:F1}]", 1.0f / frame));
    UpdateText();
}

}  // namespace Parlorama
