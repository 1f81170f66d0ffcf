/*
 * Registers the runtime types of the "Parlorama" module, then calls the registration functions of
 * the account, conversation, mini-game, drawing and item-game modules. Work starts with three sets
 * of hooks, installed on every call. A lookup by module name then picks one of two paths: with the
 * module present just the other modules are called; otherwise the type list is built, handed to
 * the registry as pointers and followed by the same calls. The registry is the state that carries
 * over between calls and decides which path the next one takes.
 */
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
#include "app/shell/config/ParloramaConfig.h"
#include "app/shell/debug/DebugSummaryInfo.h"
#include "app/shell/debug/MainMenuDebugHooks.h"
#include "app/shell/debug/TestHelperService.h"
#include "app/shell/parents/ParloramaCallParentsService.h"
#include "app/shell/parents/RateUsService.h"
#include "app/shell/settings/LanguageSelect.h"
#include "app/shell/settings/SettingsMenuHooks.h"
#include "app/shell/settings/SettingsWindow.h"
#include "app/shell/customizer/AvatarCustomizerWindow.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/menu/ShakeController.h"
#include "app/shell/debug/DebugPanel.h"
#include "app/shell/gallery/SaveToGalleryHelper.h"
#include "app/shell/qa/RecognitionFailsView.h"
#include "app/shell/input/AnimatedButtonComponent.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "app/shell/menu/MainMenuRecords.h"
#include "app/shell/menu/MainMenuView.h"
#include "app/shell/menu/MainMenuWindowController.h"
#include "app/shell/menu/SwipeController.h"
#include "app/shell/loading/LocalizationService.h"
#include "app/shell/loading/ParloramaNewsProvider.h"
#include "app/shell/states/AppStateHooks.h"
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

// Whether the types are already in place is read from the registry, not from a static flag here.
// Once the registry has been emptied, FindModule gives null and the full list is registered anew;
// with a static flag the types would stay missing after such a reset.
void RegisterAppModules() {
    using Platform::TypeOf;
    namespace I = Corvane::Informers;
    // The menu's states of its neighbours, set again with every registration (tests reset them).
    InstallMainMenuStateHooks();
    // Like the menu's hooks, these run ahead of the module check. Placed below it, they would be
    // skipped on a call that finds the module registered and returns early.
    InstallSettingsMenuHooks();
    InstallMainMenuDebugHooks();
    // The check covers the "Parlorama" name alone and says nothing about the other modules, so
    // this branch still calls their registrations before it returns. For example, with "Parlorama"
    // present and "Parlorama.Account" absent, the account call adds its types; with both present
    // it returns at once.
    if (Platform::FindModule(AppModuleName) != nullptr) {
        // These eight calls match the ones at the end of the function, in the same order. A module
        // added to one list must be added to the other, or it is registered on just one of the two
        // paths.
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
    // The list refers to the type descriptors without copying them; std::reference_wrapper is
    // needed because a vector cannot store plain references. Each template instantiation is a type
    // of its own and needs its own entry: ControllerBase<UIInformer> does not cover
    // ControllerBase<MainMenuViewInformer>, so a new window can bring several entries, as the
    // settings window and main menu groups show.
    const std::vector<std::reference_wrapper<const Platform::Type>> types = {
        // state
        TypeOf<IStateConfig>(),
        TypeOf<StateConfigBase>(),
        TypeOf<LogoStateConfig>(),
        TypeOf<LoadingStateConfig>(),
        TypeOf<MainMenuStateConfig>(),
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
        // parents, settings and their debug services
        TypeOf<ParloramaCallParentsService>(),
        TypeOf<RateUsService>(),
        TypeOf<TestHelperService>(),
        TypeOf<DebugSummaryInfo>(),
        TypeOf<DebugLanguageSelector>(),
        TypeOf<DebugOnBoarding>(),
        TypeOf<DebugAccount>(),
        TypeOf<ParloramaConfig>(),
        TypeOf<BuildConfig>(),
        TypeOf<LanguageSelectItemInformer>(),
        TypeOf<LanguageSelectViewInformer>(),
        TypeOf<I::ITypedController<LanguageSelectViewInformer>>(),
        TypeOf<I::ControllerBase<LanguageSelectViewInformer>>(),
        TypeOf<LanguageSelectController>(),
        TypeOf<SettingsWindowAppItem>(),
        TypeOf<CrossPromoAppIcon>(),
        TypeOf<I::IControlledSceneInformer<SettingsWindowController>>(),
        TypeOf<I::IWindowInformer<SettingsWindowController>>(),
        TypeOf<I::SceneControllerInformerBase<SettingsWindowController>>(),
        TypeOf<I::WindowInformer<SettingsWindowController>>(),
        TypeOf<SettingsWindowInformer>(),
        TypeOf<I::ITypedController<SettingsWindowInformer>>(),
        TypeOf<I::ControllerBase<SettingsWindowInformer>>(),
        TypeOf<I::WindowController<SettingsWindowInformer, SettingsWindowController>>(),
        TypeOf<SettingsWindowController>(),
        // states
        TypeOf<LogoViewInformer>(),
        TypeOf<LoadingStateDebugFlags>(),
        TypeOf<SaveToGalleryDebugFlags>(),
        // qa
        TypeOf<RecognitionFailsUserHierarchy>(),
        TypeOf<RecognitionFailsRequestHierarchy>(),
        TypeOf<ListWithUpdateButtonHierarchy>(),
        TypeOf<OperationListHierarchy>(),
        TypeOf<RecognitionFailsOperationViewHierarchy>(),
        TypeOf<RecognitionFailsView>(),
        TypeOf<OperationListController::StatusFilter>(),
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
        TypeOf<MainMenuWindowHierarchy>(),
        TypeOf<MainMenuWindowController>(),
        TypeOf<I::IControlledSceneInformer<MainMenuViewController>>(),
        TypeOf<I::IWindowInformer<MainMenuViewController>>(),
        TypeOf<I::SceneControllerInformerBase<MainMenuViewController>>(),
        TypeOf<I::WindowInformer<MainMenuViewController>>(),
        TypeOf<MainMenuViewInformer>(),
        TypeOf<I::ITypedController<MainMenuViewInformer>>(),
        TypeOf<I::ControllerBase<MainMenuViewInformer>>(),
        TypeOf<I::WindowController<MainMenuViewInformer, MainMenuViewController>>(),
        TypeOf<MainMenuViewController>(),
        // customizer
        TypeOf<AvatarCustomizationWindowSounds>(),
        TypeOf<AvatarCustomizerCategoryHierarchy>(),
        TypeOf<AvatarCustomizerPartItem>(),
        TypeOf<AvatarCustomizerWindow>(),
    };
    std::vector<const Platform::Type*> listed;
    // Naming the element type as const Platform::Type& makes each wrapper convert to the
    // descriptor it refers to, so the address taken is the descriptor's own. It does not point
    // into the local vector and does not dangle when that vector is destroyed.
    for (const Platform::Type& type : types) listed.push_back(&type);
    // The name must be the constant given to FindModule above. Under another name the check would
    // keep missing this module, and each later call would try to register the whole list again.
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
