/*
 * Finds or clones the root view and has the framework's factory make its controller, which in turn
 * clones windows and leaves their placement to the framework's show mode handling.
 */
#include "app/shell/ui/UIController.h"

#include "platform/engine/Transform.h"

namespace Parlorama {

Platform::Camera* UIController::Camera() const {
    const UIInformer* view = Informer();
    return view != nullptr ? view->UICamera() : nullptr;
}

Platform::SceneNode& UIController::CloneWindow(const Platform::SceneNode& windowBlueprint, Corvane::UI::FormShowMode showMode) {
    using Corvane::UI::FormShowMode;
    // Tested ahead of the cloning, so a refused mode leaves no stray window in the scene.
    if (showMode != FormShowMode::Usual && showMode != FormShowMode::Foreground && showMode != FormShowMode::Front)
        throw Platform::ArgumentOutOfRangeException("showMode: no panel for the show mode " + std::to_string(static_cast<int>(showMode)));
    Platform::SceneNode& window = Platform::EngineObject::Instantiate(windowBlueprint);
    ChangeShowMode(window, showMode);
    return window;
}

std::shared_ptr<UIController> UiControllerCreator::FindOrCreate(const UIInformer* blueprint, Platform::Transform& parent) {
    UIInformer* view = Platform::EngineObject::FindFirst<UIInformer>();
    if (view == nullptr) {
        // Checked just when the search found no view, so a null blueprint is accepted while the
        // scene has one.
        Platform::ThrowIfNull(blueprint, "blueprint");
        view = &Platform::EngineObject::Instantiate(*blueprint);
    }
    view->transform().SetParent(&parent, false);
    return Corvane::Informers::ControllerFactory::Create<UIController>(*view);
}

}  // namespace Parlorama
