// One drag event over a main-menu carousel of 60 items: every item moved (wrapping, fading, its
// preview placed and scaled, its name written) and the sibling order sorted again.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/shell/AppModule.h"
#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/ui/RectTransform.h"

namespace {

// Builds a swipe panel over 60 menu items without loading a prefab, then times its drag handler
// alone, with no engine frames between events. Rect makes each node, and a null parent leaves it
// at the root. Every item is a hierarchy component whose references are filled by hand, a
// controller built on it, and a place in the list that the panel shares. Modules and the assets
// service are registered before the first item, and the end of the function takes it all down
// again.
Platform::RectTransform& Rect(const std::string& name, Platform::Transform* parent) {
    Platform::RectTransform& rect = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    return rect;
}

void BM_DragOverSixtyCarouselItems(benchmark::State& state) {
    Platform::Engine::Reset();
    // The services and modules are cleared and registered anew, so the result does not depend on
    // which benchmark ran before.
    Kestrel::Service::ServiceContainer::Reset();
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    Parlorama::RegisterAppModules();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parlorama-bench-carousel";
    std::filesystem::create_directories(folder);
    // Points persistent data at a temporary folder, which keeps the benchmark away from real saved
    // data.
    Platform::AppPaths::SetPersistentDataPath(folder);
    Kestrel::Service::ServiceContainer::PermanentServices().Add<Corvane::UI::AssetsManager>(std::make_shared<Corvane::UI::AssetsManager>(
        "Qzr_RemoteBundles", Corvane::Services::BundleAssetsSourceInEditor::EngineDatabase));

    Platform::RectTransform& panel = Rect("Panel", nullptr);
    auto& panelHierarchy = panel.sceneNode().AddComponent<Parlorama::MainMenuItemSwipePanelHierarchy>();
    Platform::RectTransform& container = Rect("Items", &panel);
    // The panel receives this same shared list, not a copy, so the items must stay in it until the
    // panel is disposed.
    auto items = std::make_shared<std::vector<std::shared_ptr<Parlorama::MainMenuItemController>>>();
    constexpr int Count = 60;
    for (int i = 0; i < Count; ++i) {
        // Coming soon: the look needs no player.
        auto& header = Platform::DataAsset::Create<Parlorama::MiniGameHeaderDescription>();
        header.ComingSoon = true;
        Platform::RectTransform& root = Rect("Item", &container);
        auto& hierarchy = root.sceneNode().AddComponent<Parlorama::MainMenuItemHierarchy>();
        // The references are set before the controller is constructed, as it works on the parts it
        // finds in the hierarchy.
        hierarchy.ItemCanvasGroup = &root.sceneNode().AddComponent<Platform::CanvasGroup>();
        hierarchy.IconGlow = &Rect("Glow", &root).sceneNode().AddComponent<Platform::Image>();
        hierarchy.Line = &Rect("Line", &root).sceneNode().AddComponent<Platform::Image>();
        Platform::RectTransform& preview = Rect("Preview", &root);
        hierarchy.PreviewTransform = &preview;
        hierarchy.PreviewCanvasGroup = &preview.sceneNode().AddComponent<Platform::CanvasGroup>();
        hierarchy.ItemAnimationChanger = &root.sceneNode().AddComponent<Corvane::UI::BundleReadyStageVisualizer>();
        items->push_back(std::make_shared<Parlorama::MainMenuItemController>(hierarchy, &header, nullptr));
        // Items stand 380 apart, from 0 to 22,420. The second value is the length of the whole
        // ring, 60 * 380 = 22,800, one spacing beyond the last item, so the gap from item 59 round
        // to item 0 is also 380.
        items->back()->Show(static_cast<float>(i) * 380.0f, Count * 380.0f, 1700.0f);
    }
    Parlorama::MainMenuItemSwipePanel swipe(panelHierarchy, items);
    swipe.ShowItems(0, 0);
    Platform::PointerEventData drag;
    // The same event is sent each time, so the strip keeps moving in one direction and items go on
    // wrapping during the whole run.
    drag.delta = {7, 0};
    for (auto _ : state) swipe.HandleDrag(drag);
    benchmark::DoNotOptimize(swipe.GetNearestToCenterItem());
    // The panel is disposed while its items, the services and the scene still exist; the list is
    // emptied next and the engine reset after that.
    swipe.Dispose();
    items->clear();
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
    // Removed last, once the services that could use the folder are gone.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DragOverSixtyCarouselItems);

}  // namespace
