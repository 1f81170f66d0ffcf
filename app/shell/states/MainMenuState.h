#pragma once
// The main menu: builds "MainMenuLayer" around the menu window, shows the view with the parent
// panel and the news bell, runs the start queue, and turns the child's choices into the next
// state: a mini-game, the customizer, the bundle reloading after a language change, or a
// transition to a fresh menu after an account change.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/menu/MainMenuStarter.h"
#include "app/shell/menu/MainMenuView.h"
#include "app/shell/menu/StoreAddress.h"
#include "app/shell/state/AppStateBase.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {
class CallParentsService;
class NewsButtonController;
}  // namespace Corvane::Services

namespace Parlorama {

class MainMenuWindowController;

class MainMenuState : public AppStateBase, public std::enable_shared_from_this<MainMenuState> {
public:
    static constexpr std::string_view MainMenuLayerId = "MainMenuLayer";

    // Takes the parental gate of the "Permanent" layer when there is one.
    MainMenuState();
    ~MainMenuState() override;
    MainMenuState(const MainMenuState&) = delete;
    MainMenuState& operator=(const MainMenuState&) = delete;

    // The same as the settings button: clears the menu, then shows the settings window.
    void OpenSettingsWindow();

    // The handlers (public for the view, the window and tests).
    void HandleMenuItemClicked(MiniGameType type, bool active);
    void HandleCustomizationClicked();
    void HandleAccountClosed(bool changed);
    void HandleNewsClicked();
    void HandleCrossPromoAppClicked(const MainMenuViewInformer::App& app);
    void HandleSettingsClosed(const std::string& previousLanguage);

    // What the state holds (tests).
    MainMenuWindowController* Window() const noexcept { return _mainMenu; }
    MainMenuViewController* View() const noexcept { return _mainMenuController.get(); }
    const std::optional<MiniGameType>& PreviousMenuItemClicked() const noexcept { return _previousMenuItemClicked; }
    const std::shared_ptr<IState>& NextState() const noexcept { return _nextState; }
    MainMenuStarter* Starter() const noexcept { return _starter.get(); }
    Corvane::Services::NewsButtonController* NewsButton() const noexcept { return _newsButtonController.get(); }

    // The app's one address check (StoreAddress): an absolute "https:" or "market:" address.
    static bool IsStoreAddress(std::string_view url) { return StoreAddress::IsOpenable(url); }
    // Opens a store address with the system's opener; anything else is a warning naming the
    // address without its query, and opens nothing. True when it opened.
    static bool OpenStoreAddress(std::string_view url) { return StoreAddress::TryOpen(url, "[MainMenu] ", "Not a store address: "); }

protected:
    void OnStart() override;
    void OnStop() override;
    StateConfigBase* GetStateConfig() override;

private:
    void BuildMenu();
    void ShowMainMenuView();
    void ClearMenu();
    void ShowSettingsWindow();
    void LaunchMiniGame(MiniGameType type);
    void OpenUrlBehindParentalGate(const std::string& url);
    void GoTo(std::shared_ptr<IState> next);
    MiniGameHeaderDescription* FindHeader(MiniGameType type) const;

    Platform::Ref<MainMenuStateConfig> _stateConfig;
    std::shared_ptr<MainMenuViewController> _mainMenuController;
    std::shared_ptr<IState> _nextState;
    Corvane::Services::CallParentsService* _parentalGate = nullptr;
    MainMenuWindowController* _mainMenu = nullptr;
    std::shared_ptr<Corvane::Services::NewsButtonController> _newsButtonController;
    std::optional<MiniGameType> _previousMenuItemClicked;
    std::unique_ptr<MainMenuStarter> _starter;
    bool _menuBuilt = false;
    bool _stopping = false;
    Platform::EventToken _descriptionLoadedToken{};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Parlorama
