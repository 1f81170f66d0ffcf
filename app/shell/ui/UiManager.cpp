/*
 * Looks up its two services once, in Initialize, then resolves the UI root again for each window,
 * so a root that is gone gives an exception and not a dangling pointer.
 */
#include "app/shell/ui/UiManager.h"

#include <memory>
#include <string>

#include "platform/runtime/Exceptions.h"

namespace Parlorama {

void UiManager::Initialize() {
    UIController& ui = PermanentServices().GetService<UIController>();
    // Null for a controller the factory did not make; Ui() then throws as if uninitialized.
    _uiController = ui.Shared();
    _assetsManager = PermanentServices().TryGetService<Corvane::UI::AssetsManager>();
}

UIController& UiManager::Ui() const {
    const std::shared_ptr<UIController> ui = _uiController.lock();
    if (!ui) throw Platform::InvalidOperationException("UiManager: no UI root (not initialized, or the root is gone)");
    return *ui;
}

const Platform::SceneNode& UiManager::LoadTemplate(std::string_view path) const {
    // Without an asset manager, a path ends in the same exception as an unknown one.
    if (_assetsManager != nullptr)
        if (const auto* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(path)) return *blueprint;
    throw Platform::InvalidOperationException("UiManager: no loaded bundle holds a window template at " + std::string(path));
}

}  // namespace Parlorama
