#pragma once
// A window with a menu of tabs and the content of the selected tab. Menu items and content blocks
// are presenters that register with the window controller (AddPresenter) in one of three groups:
// the menu, the scrolling content or the fixed content. Selecting a tab broadcasts its name; each
// presenter redraws only when its own selection changes (always at the first broadcast).
//
//   auto window = ControllerFactory::Create<ProfileWindowController>(informer);
//   window->Initialize();
//   window->AddPresenter(std::make_shared<ProfileMenuItemWidgetPresenter>(description), true, false);
//   window->AddPresenter(std::make_shared<MyBlock>("Account", blockTemplate), false, true);
//   window->Show("Account");

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/login/UserIdViewController.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Playforge::Profile {

class WidgetsGroupPresenter;

class TabbedWindowSignals {
public:
    Platform::Event<const std::string&> TabSelected;

    void SendTabSelected(const std::string& selectedTabName) {
        if (!TabSelected.Empty()) TabSelected.Invoke(selectedTabName);
    }
};

class IGroupedWidgetPresenter : public virtual Platform::IDisposable {
public:
    virtual void SetWidgetGroup(WidgetsGroupPresenter& group) = 0;
};

class ITabbedWindowWidgetPresenter : public virtual IGroupedWidgetPresenter {
public:
    virtual void SetTabbedWindowSignals(std::shared_ptr<TabbedWindowSignals> signals) = 0;
};

struct ProfileWidgetsDrawerContext {
    Platform::Ref<Platform::RectTransform> Panel;
    std::vector<std::shared_ptr<IGroupedWidgetPresenter>> Presenters;
};

// One group of presenters under one panel; owns them and disposes them in order of addition.
class WidgetsGroupPresenter : public virtual Platform::IDisposable {
public:
    explicit WidgetsGroupPresenter(Platform::RectTransform* panel);
    ~WidgetsGroupPresenter() override;
    WidgetsGroupPresenter(const WidgetsGroupPresenter&) = delete;
    WidgetsGroupPresenter& operator=(const WidgetsGroupPresenter&) = delete;

    void Add(std::shared_ptr<IGroupedWidgetPresenter> presenter);
    // A copy of blueprint under the panel, in the panel's own space. MissingReferenceException
    // once the panel is gone.
    Platform::SceneNode& Instantiate(const Platform::SceneNode& blueprint);
    void Dispose() override;

    Platform::RectTransform* Panel() const noexcept { return _context.Panel.Get(); }
    const std::vector<std::shared_ptr<IGroupedWidgetPresenter>>& Presenters() const noexcept { return _context.Presenters; }

private:
    ProfileWidgetsDrawerContext _context;
};

struct TabbedWindowContext {
    std::shared_ptr<WidgetsGroupPresenter> MenuPresenter;
    std::shared_ptr<WidgetsGroupPresenter> ListPresenter;
    std::shared_ptr<WidgetsGroupPresenter> UnscrollableListPresenter;
    std::shared_ptr<TabbedWindowSignals> Signals;

    // The menu group when menu, else the scrolling group when scrollable, else the fixed one.
    WidgetsGroupPresenter& GetGroupPresenter(bool menu, bool scrollable) const;
};

// A presenter that follows the tab broadcasts: TabSelected holds no value until the first one.
class TabbedWindowWidgetPresenterBase : public virtual ITabbedWindowWidgetPresenter {
public:
    ~TabbedWindowWidgetPresenterBase() override;

    void SetTabbedWindowSignals(std::shared_ptr<TabbedWindowSignals> signals) override;
    void SetWidgetGroup(WidgetsGroupPresenter& group) override { GroupPresenter = &group; }
    void Dispose() override;

    virtual const std::string& TabName() const = 0;

    const std::optional<bool>& TabSelected() const noexcept { return _tabSelected; }

protected:
    TabbedWindowWidgetPresenterBase() = default;

    virtual void Redraw(bool tabSelected) = 0;
    virtual void OnDispose() = 0;

    WidgetsGroupPresenter* GroupPresenter = nullptr;
    std::shared_ptr<TabbedWindowSignals> Signals;

private:
    void OnTabSelected(const std::string& tabName);
    void Unsubscribe();

    std::optional<bool> _tabSelected;
    Platform::EventToken _tabToken{};
};

// A content block of one tab, made from its template the first time the tab is shown.
class TabbedWindowContentWidgetBase : public TabbedWindowWidgetPresenterBase {
public:
    TabbedWindowContentWidgetBase(std::string tabName, Platform::SceneNode& blueprint);

    const std::string& TabName() const override { return _tabName; }
    // The block, null before its tab was first shown.
    Platform::SceneNode* SceneNode() const noexcept { return _sceneNode.Get(); }

protected:
    void Redraw(bool tabSelected) override;
    void OnDispose() override;
    virtual void OnSceneNodeCreated(Platform::SceneNode& sceneNode);

    Platform::Ref<Platform::SceneNode> _blueprint;
    Platform::Ref<Platform::SceneNode> _sceneNode;

private:
    std::string _tabName;
};

class TabbedWindowController;

class TabbedWindowInformer : public Platform::ComponentT<TabbedWindowInformer, Informers::WindowInformer<TabbedWindowController>> {
    PLATFORM_CLASS(TabbedWindowInformer, "Corvane.Playforge.Profile", PLATFORM_FIELD(BackButton), PLATFORM_FIELD(MenuPanel),
                   PLATFORM_FIELD(ContentPanel), PLATFORM_FIELD(UnscrollableContentPanel))

public:
    TabbedWindowInformer() = default;
    TabbedWindowInformer(const TabbedWindowInformer&) = default;

    Platform::Ref<Platform::Button> BackButton;
    Platform::Ref<Platform::RectTransform> MenuPanel;
    Platform::Ref<Platform::RectTransform> ContentPanel;
    Platform::Ref<Platform::RectTransform> UnscrollableContentPanel;
};

class TabbedWindowController : public Informers::WindowController<TabbedWindowInformer, TabbedWindowController>,
                               public virtual Platform::IDisposable {
    PLATFORM_CLASS(TabbedWindowController, "Corvane.Playforge.Profile", PLATFORM_INTERFACES(Platform::IDisposable),
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<TabbedWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(TabbedWindowInformer)))

public:
    ~TabbedWindowController() override;

    // Adds presenter to the group of menu / scrollable and hands it the window's signals.
    void AddPresenter(std::shared_ptr<ITabbedWindowWidgetPresenter> presenter, bool menu, bool scrollable);
    // Broadcasts the tab's name.
    virtual void Show(const std::string& groupName);
    // Disposes the scrolling, the fixed and the menu group, in that order.
    void Dispose() override;

    const TabbedWindowContext& Context() const noexcept { return _context; }

protected:
    explicit TabbedWindowController(TabbedWindowInformer& informer);

    TabbedWindowContext _context;

private:
    Platform::EventToken _backToken{};
};

class ProfileWindowController;

class ProfileWindowInformer : public Platform::ComponentT<ProfileWindowInformer, TabbedWindowInformer> {
    PLATFORM_CLASS(ProfileWindowInformer, "Corvane.Playforge.Profile", PLATFORM_BASE(TabbedWindowInformer),
                   PLATFORM_FIELD(UserIdViewHierarchy))

public:
    ProfileWindowInformer() = default;
    ProfileWindowInformer(const ProfileWindowInformer&) = default;

    Platform::Ref<UI::UserIdViewHierarchy> UserIdViewHierarchy;
};

// The tabbed window with the user-id view, shown before each broadcast.
class ProfileWindowController : public TabbedWindowController {
    PLATFORM_CLASS(ProfileWindowController, "Corvane.Playforge.Profile", PLATFORM_BASE(TabbedWindowController),
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<ProfileWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(ProfileWindowInformer)))

public:
    void Show(const std::string& groupName) override;

protected:
    explicit ProfileWindowController(ProfileWindowInformer& informer);

    std::unique_ptr<Account::UserIdViewController> _userIdViewController;
};

}  // namespace Corvane::Playforge::Profile
