#pragma once
// The in-app debug menu: a column of buttons ("MainGroup"), some opening named groups of further
// buttons in a grid, a show button that folds the panel away, a console button that opens the log
// console and shows the frame rate, a server switch and the "Reset" group. Services that offer a
// debug action add their buttons in their initialization and remove them when disposed.
//
// The panel is on screen for internal testers and in builds whose configuration enables debug
// buttons; the check runs at initialization and then at most once a second. At most one group
// besides "MainGroup" is open at a time.
//
//   auto& menu = ServiceContainer::PermanentServices().GetService<DebugMenuController>();
//   auto button = menu.AddButton(DebugMenuController::DebugResetGroup, "Counters", [](auto&) { ... });
//   AddDisposable([&menu, button] { menu.RemoveButton(*button); });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

class ParloramaAccount;
class UiManager;

// References of the panel template, set in the editor.
class DebugMenuHierarchy : public Platform::ComponentT<DebugMenuHierarchy> {
    PLATFORM_CLASS(DebugMenuHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(ShowButton),
                   PLATFORM_FIELD(ConsoleButton), PLATFORM_FIELD(ButtonPanel), PLATFORM_FIELD(ButtonBlueprint),
                   PLATFORM_FIELD(Grid), PLATFORM_FIELD(GridPanel), PLATFORM_FIELD(TextPanel), PLATFORM_FIELD(TextPanelText),
                   PLATFORM_FIELD(CanvasGroup))

public:
    Platform::Ref<PointerEventProxyComponent> ShowButton;
    Platform::Ref<PointerEventProxyComponent> ConsoleButton;
    // Where the buttons of "MainGroup" go, and those of every other group.
    Platform::Ref<Platform::Transform> ButtonPanel;
    Platform::Ref<Platform::SceneNode> ButtonBlueprint;
    Platform::Ref<Platform::SceneNode> Grid;
    Platform::Ref<Platform::Transform> GridPanel;
    Platform::Ref<Platform::SceneNode> TextPanel;
    Platform::Ref<Platform::RichTextLabel> TextPanelText;
    Platform::Ref<Platform::CanvasGroup> CanvasGroup;
};

// One button of the menu over its scene node (the first label, image and button below it).
class DebugButtonController : public Kestrel::Disposable::IDisposable {
public:
    using ClickHandler = std::function<void(DebugButtonController&)>;

    // Called after every visibility switch when set.
    std::function<void(DebugButtonController&, bool)> VisibilityChanged;

    // Names the node and its label with the title; a null node makes a button with nothing on screen.
    DebugButtonController(std::string groupName, std::string title, ClickHandler clickHandler, Platform::SceneNode* buttonSceneNode);
    ~DebugButtonController() override;
    DebugButtonController(const DebugButtonController&) = delete;
    DebugButtonController& operator=(const DebugButtonController&) = delete;

    const std::string& Group() const noexcept { return _group; }
    // The label's text (the title given when there is no label).
    std::string Title() const;
    // The label only; the node keeps its name.
    void SetTitle(const std::string& title);
    void HandleButtonClick();
    void SwitchVisible(bool visible);
    bool IsVisible() const;
    // On: the base colour with its alpha raised by 0.1; off: the base colour.
    void SetHighlight(bool on);
    Platform::SceneNode* SceneNode() const { return _buttonSceneNode.Get(); }
    // Destroys the node.
    void Dispose() override;

private:
    ClickHandler _clickHandler;
    Platform::Ref<Platform::RichTextLabel> _titleText;
    Platform::Ref<Platform::Image> _backgroundImage;
    Platform::Ref<Platform::SceneNode> _buttonSceneNode;
    Platform::Ref<Platform::Button> _button;
    Platform::EventToken _clickToken;
    Platform::Color _baseColor = Platform::Color::white;
    std::string _group;
    std::string _buttonName;
    bool _visible = false;
};

using DebugButtonPtr = std::shared_ptr<DebugButtonController>;

struct DebugButtonGroup {
    DebugButtonPtr GroupButton;  // the opener; none for "MainGroup"
    std::vector<DebugButtonPtr> Buttons;
};

class DebugMenuController : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugMenuController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view DebugMainGroup = "MainGroup";
    static constexpr std::string_view DebugResetGroup = "Reset";
    static constexpr std::string_view PanelTemplatePath = "Blueprints/Common/DebugPanel";

    Platform::Event<bool> VisibleChanged;
    Platform::Event<bool> TransparencyChanged;

    // Builds the panel (from the packed template, in the Front panel) with "MainGroup", the server
    // button and "Reset", and starts the once-a-second check. Needs the "Permanent" layer's
    // UiManager, EngineEventProxy and ParloramaAccount. A missing template is an error line:
    // groups and buttons then work with nothing on screen.
    void Initialize() override;

    // "[DebugMenu] Add group <name>"; an opener titled with the name joins the parent group
    // ("MainGroup" when none). A name in use, or a parent that does not exist, throws.
    void AddGroup(const std::string& groupName, const std::optional<std::string>& parentGroupName = std::nullopt);
    // Shown when its group is the open one or "MainGroup". A group that does not exist throws.
    DebugButtonPtr AddButton(const std::string& groupName, const std::string& title, DebugButtonController::ClickHandler clickHandler);
    // Hides, forgets and disposes the button.
    void RemoveButton(DebugButtonController& button);
    // The first button of the group carrying the title; nothing when none does. A group that does
    // not exist throws.
    void RemoveButton(const std::string& groupName, const std::string& title);
    // "[DebugMenu] Remove group <name>"; its opener and buttons go; "MainGroup" opens when it was
    // the open one. A group that does not exist throws.
    void RemoveGroup(const std::string& groupName);
    void SwitchGroup(const std::string& groupName);
    void SwitchActiveGroupVisible(bool visible);
    void SetGridVisible(bool visible);
    // While set, the text panel shows what the function gives; none clears it.
    void SetTextFunction(std::function<std::string()> textFunc);
    void UpdateText();

    // False until first set.
    bool Visible() const noexcept { return _visible.value_or(false); }
    void SetVisible(bool value);
    // True: the buttons are shown and the panel opaque.
    bool Transparency() const noexcept { return _transparency; }
    void SetTransparency(bool value);

    const std::string& CurrentActiveGroup() const noexcept { return _currentActiveGroup; }
    // The group of that name; null when there is none.
    const DebugButtonGroup* FindGroup(const std::string& groupName) const;
    DebugMenuHierarchy* Hierarchy() const { return _hierarchy.Get(); }

private:
    void CreatePanel();
    void HandleUpdate();
    void ApplyTransparency();
    DebugButtonGroup& GetGroup(const std::string& groupName);
    std::string ServerButtonTitle() const;

    Platform::Ref<DebugMenuHierarchy> _hierarchy;
    UiManager* _uiManager = nullptr;
    Corvane::Services::EngineEventProxy* _engineEventProxy = nullptr;
    ParloramaAccount* _account = nullptr;
    Platform::Dictionary<std::string, DebugButtonGroup> _groups;
    std::string _currentActiveGroup = std::string(DebugMainGroup);
    Platform::Ref<Platform::RichTextLabel> _fpsCounterText;
    float _lastUpdateTime = 0.0f;
    std::function<std::string()> _textFunction;
    std::optional<bool> _visible;
    bool _transparency = true;
};

}  // namespace Parlorama
