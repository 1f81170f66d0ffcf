#include "app/shell/AppModule.h"

#include <functional>
#include <string>
#include <vector>

#include "app/conversation/ConversationModule.h"
#include "app/minigames/MiniGamesModule.h"
#include "app/minigames/drawing/DrawingModule.h"
#include "app/minigames/items/bathroom/BathroomModule.h"
#include "app/minigames/items/laundry/LaundryModule.h"
#include "app/minigames/items/labyrinth/LabyrinthModule.h"
#include "app/minigames/items/market/MarketModule.h"
#include "app/shell/account/AccountModule.h"
#include "app/shell/config/ConfigRecords.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/menu/ShakeController.h"
#include "app/shell/debug/DebugPanel.h"
#include "app/shell/input/AnimatedButtonComponent.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "app/shell/menu/MainMenuRecords.h"
#include "app/shell/menu/SwipeController.h"
#include "app/shell/loading/LocalizationService.h"
#include "app/shell/loading/ParloramaNewsProvider.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/states/LogoViewInformer.h"
#include "app/shell/startup/AppConfig.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/state/StateConfig.h"
#include "app/shell/state/StateMachine.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/windows/ControllerBase.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterAppModules() {
    using Platform::TypeOf;
    namespace I = Corvane::Informers;
    if (Platform::FindModule(AppModuleName) != nullptr) {
        RegisterAppShellAccountModule();
        RegisterConversationModule();
        RegisterMiniGamesModule();
        RegisterDrawingModule();
        RegisterBathroomModule();
        RegisterLaundryModule();
        RegisterLabyrinthModule();
        RegisterMarketModule();
        return;
    }
    const std::vector<std::reference_wrapper<const Platform::Type>> types = {
        // state
        TypeOf<IStateConfig>(),
        TypeOf<StateConfigBase>(),
        TypeOf<LogoStateConfig>(),
        TypeOf<LoadingStateConfig>(),
        TypeOf<IStateMachine>(),
        TypeOf<StateMachine>(),
        // ui
        TypeOf<UIInformer>(),
        TypeOf<I::ITypedController<UIInformer>>(),
        TypeOf<I::ControllerBase<UIInformer>>(),
        TypeOf<Corvane::UI::UIControllerBase<UIInformer>>(),
        TypeOf<UIController>(),
        TypeOf<UiHierarchy>(),
        TypeOf<MainCamera>(),
        TypeOf<UiManager>(),
        // startup
        TypeOf<UISettings>(),
        TypeOf<LocalizationSettings>(),
        TypeOf<AppConfig>(),
        TypeOf<Kestrel::SceneSingleton<ParloramaStarter>>(),
        TypeOf<ParloramaStarter>(),
        // input
        TypeOf<PointerEventProxyComponent>(),
        TypeOf<Trigger2DProxyComponent>(),
        TypeOf<AnimatedButtonComponent>(),
        // debug
        TypeOf<DebugMenuHierarchy>(),
        TypeOf<DebugMenuController>(),
        TypeOf<ShakeController>(),
        TypeOf<DebugPanel>(),
        // loading
        TypeOf<LocalizationService>(),
        TypeOf<ParloramaNewsProvider>(),
        TypeOf<LoadingViewInformer>(),
        // states
        TypeOf<LogoViewInformer>(),
        TypeOf<LoadingStateDebugFlags>(),
        TypeOf<SendAPNTokenProgressTask>(),
        // config
        TypeOf<AssetBundleReference>(),
        TypeOf<AssetBundleLocalizedReference>(),
        TypeOf<PageType>(),
        TypeOf<StoryPageConfigBase>(),
        TypeOf<StoryPageConfig>(),
        TypeOf<StoryPageConfigFork>(),
        TypeOf<StoryConfig>(),
        TypeOf<BoneUpdater>(),
        TypeOf<BackgroundConvertor>(),
        // menu
        TypeOf<EventType>(),
        TypeOf<SwipeController>(),
        TypeOf<MenuNotificationIconSprite>(),
        TypeOf<StoryStatus>(),
        TypeOf<Story>(),
        TypeOf<MainMenuConfig>(),
        TypeOf<MainMenuDebugFlags>(),
        TypeOf<MainMenuItemVisualState>(),
        TypeOf<MainMenuItemHierarchy>(),
        TypeOf<MainMenuItemSwipePanelHierarchy>(),
    };
    std::vector<const Platform::Type*> listed;
    for (const Platform::Type& type : types) listed.push_back(&type);
    Platform::RegisterModule(std::string(AppModuleName), listed);
    // The account and the backend service, "Parlorama.Account".
    RegisterAppShellAccountModule();
    // "Parlorama.Conversation" and "Parlorama.MiniGames".
    RegisterConversationModule();
    RegisterMiniGamesModule();
    // The drawing book's content types, "Parlorama.Drawing".
    RegisterDrawingModule();
    // The item games' content types: "Parlorama.Bathroom", "Parlorama.Laundry", "Parlorama.Labyrinth",
    // "Parlorama.Market".
    RegisterBathroomModule();
    RegisterLaundryModule();
    RegisterLabyrinthModule();
    RegisterMarketModule();
}

}  // namespace Parlorama
