/*
 * Builds a started test app and a swipe panel with menu items entirely from code. The constructor
 * ships the content, starts the app, fills and initialises the "Data" layer and puts together the
 * panel's node tree. AddItem then hangs items below the container, ShowAll places them in a row,
 * and MakePanel creates the panel over the same shared item list. ShowAll takes the row's length
 * from the items added so far, so it belongs after the last AddItem.
 */
#pragma once
// Carousel items built by code over the started test app, with the "Data" services the items
// read (the player's level).

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "platform/storage/Preferences.h"
#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "app/testing/ShippedManifest.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama::Testing {

// With a null parent the node stays a root of its own, as the panel does. The component belongs to
// its scene node, so callers keep plain pointers to the result.
inline Platform::RectTransform& CarouselRect(const std::string& name, Platform::Transform* parent) {
    Platform::RectTransform& rect = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    rect.SetSizeDelta({300, 300});
    return rect;
}

// The app started, its "Data" layer with the player, and a panel whose node holds the items.
class Carousel {
public:
    // A stored play history (JSON) may be given.
    explicit Carousel(const std::string& playHistory = "") {
        // The bundles are in place before the app starts, and the manifest is checked once it
        // runs.
        ShipContentBundles(app, {"general", "loc-general"}, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content");
        app.Start();
        CheckManifest(app);
        // Written before the history model is created and its layer initialised, so the stored
        // text is there whichever of the two reads it. An empty argument leaves the preferences
        // untouched.
        if (!playHistory.empty()) Platform::Preferences::SetString(std::string(MiniGamesPlayHistoryModel::StorageKey), playHistory);
        using Kestrel::Service::ServiceContainer;
        // Every service is registered before the one InitializeLayer call, so none is initialised
        // while a neighbour it may look up is still absent.
        auto& data = ServiceContainer::DataServices();
        data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        data.Add<PlayerModel>(std::make_shared<PlayerModel>());
        data.Add<MiniGamesPlayHistoryModel>(std::make_shared<MiniGamesPlayHistoryModel>());
        data.Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
        data.Add<WordStatisticProvider>(std::make_shared<WordStatisticProvider>());
        data.Add<PhraseProvider>(std::make_shared<PhraseProvider>());
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
        Platform::RectTransform& panel = CarouselRect("Panel", nullptr);
        // The references are filled in by hand, and all of them are set before MakePanel passes
        // the hierarchy on.
        panelHierarchy = &panel.sceneNode().AddComponent<MainMenuItemSwipePanelHierarchy>();
        panelHierarchy->PointerEventProxy = &CarouselRect("Around", &panel).sceneNode().AddComponent<PointerEventProxyComponent>();
        panelHierarchy->SwipeLeftButton = &CarouselRect("Left", &panel).sceneNode().AddComponent<Platform::Button>();
        panelHierarchy->SwipeRightButton = &CarouselRect("Right", &panel).sceneNode().AddComponent<Platform::Button>();
        panelHierarchy->SwipePanelCanvasGroup = &panel.sceneNode().AddComponent<Platform::CanvasGroup>();
        container = &CarouselRect("Items", &panel);
    }

    // The name comes from the count before the item is added, so the first is "Game0", the second
    // "Game1"; a play history refers to games by these names. The returned reference stays valid
    // when more items are added, because the list holds shared pointers and only those move.
    MainMenuItemController& AddItem(int minimalLevel = 0, MiniGameType type = MiniGameType::Unknown, bool comingSoon = false) {
        auto& header = Platform::DataAsset::Create<MiniGameHeaderDescription>();
        header.MiniGameName = "Game" + std::to_string(items->size());
        header.MinimalAvatarLevel = minimalLevel;
        header.miniGameType = type;
        header.ComingSoon = comingSoon;
        // Headers are kept in the order of the items: headers[i] describes items[i].
        headers.push_back(&header);
        Platform::RectTransform& root = CarouselRect(header.MiniGameName, container);
        auto& hierarchy = root.sceneNode().AddComponent<MainMenuItemHierarchy>();
        hierarchy.Button = &CarouselRect("Button", &root).sceneNode().AddComponent<PointerEventProxyComponent>();
        hierarchy.ItemCanvasGroup = &root.sceneNode().AddComponent<Platform::CanvasGroup>();
        hierarchy.Icon = &CarouselRect("Icon", &root).sceneNode().AddComponent<Platform::Image>();
        hierarchy.IconGlow = &CarouselRect("Glow", &root).sceneNode().AddComponent<Platform::Image>();
        hierarchy.Line = &CarouselRect("Line", &root).sceneNode().AddComponent<Platform::Image>();
        Platform::RectTransform& preview = CarouselRect("Preview", &root);
        hierarchy.PreviewTransform = &preview;
        hierarchy.PreviewCanvasGroup = &preview.sceneNode().AddComponent<Platform::CanvasGroup>();
        hierarchy.PreviewImage = &CarouselRect("PreviewImage", &preview).sceneNode().AddComponent<Platform::Image>();
        hierarchy.LockedPanel = &CarouselRect("Locked", &root).sceneNode();
        hierarchy.ComingSoonPanel = &CarouselRect("ComingSoon", &root).sceneNode();
        hierarchy.ItemAnimationChanger = &root.sceneNode().AddComponent<Corvane::UI::BundleReadyStageVisualizer>();
        items->push_back(std::make_shared<MainMenuItemController>(hierarchy, &header, nullptr));
        return *items->back();
    }
    // Each item shown at its multiple of 380, as the window shows them.
    void ShowAll(float visibleZone = 1700.0f) {
        // The length of the whole row, over which positions wrap. Three items give 3 x 380 = 1140,
        // with the items at 0, 380 and 760.
        const float total = static_cast<float>(items->size()) * MainMenuItemController::ItemSpacing;
        for (std::size_t i = 0; i < items->size(); ++i)
            (*items)[i]->Show(static_cast<float>(i) * MainMenuItemController::ItemSpacing, total, visibleZone);
    }
    // A second call destroys the earlier panel, so a reference from the first call must not be
    // used after it.
    MainMenuItemSwipePanel& MakePanel() {
        panel = std::make_unique<MainMenuItemSwipePanel>(*panelHierarchy, items);
        return *panel;
    }

    // Declared first and so destroyed last: the panel, the items and the headers all go while the
    // app still exists.
    TestApp app;
    std::vector<Platform::Ref<MiniGameHeaderDescription>> headers;
    MainMenuItemSwipePanelHierarchy* panelHierarchy = nullptr;
    // The parent of every item's root node, itself a child of the panel's node.
    Platform::RectTransform* container = nullptr;
    // The hint keeps its own raw pointers; the panel goes with the carousel.
    MainMenuItemSwipePanel::Items items = std::make_shared<std::vector<std::shared_ptr<MainMenuItemController>>>();
    // Null until MakePanel has run.
    std::unique_ptr<MainMenuItemSwipePanel> panel;
};

}  // namespace Parlorama::Testing
