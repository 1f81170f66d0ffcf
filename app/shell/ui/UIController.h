#pragma once
// The app's UI root: the framework's root controller over the app's root view, with the window
// templates the app registers and windows cloned from templates given by code. The start-up
// finds the view in the scene or clones it (UiControllerCreator) and registers the controller.

#include <concepts>
#include <string>

#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UIController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama {

class UIInformer : public Platform::ComponentT<UIInformer, Corvane::UI::UIInformerBase> {
    PLATFORM_CLASS(UIInformer, "Parlorama")

public:
    UIInformer() = default;
    UIInformer(const UIInformer&) = default;
};

class UIController : public Corvane::UI::UIControllerBase<UIInformer> {
    PLATFORM_CLASS(UIController, "Parlorama",
                   PLATFORM_ATTRIBUTES(Corvane::Informers::ControllerFor<UIInformer>(), CORVANE_CONTROLLER_CONSTRUCTOR(UIInformer)))

public:
    // The shared owner the factory made; null for a controller made otherwise.
    std::shared_ptr<UIController> Shared() const { return std::dynamic_pointer_cast<UIController>(SharedOwner()); }

    // The root view's camera; null when the view has none.
    Platform::Camera* Camera() const;

    // T's window template: path in landscape, no portrait one (an earlier entry of T is replaced).
    template <class T>
    UIController& RegisterDefaultInformerSource(std::string path) {
        UIControllerBase::RegisterDefaultInformerSource<T>(std::move(path));
        return *this;
    }

    // A clone of windowBlueprint under the show mode's panel, as its T. ArgumentOutOfRangeException
    // for a show mode without a panel (nothing is cloned); InvalidOperationException when the
    // clone has no T.
    template <class T>
        requires std::derived_from<T, Platform::Component>
    T& CreateWindow(const Platform::SceneNode& windowBlueprint, Corvane::UI::FormShowMode showMode) {
        Platform::SceneNode& window = CloneWindow(windowBlueprint, showMode);
        T* component = window.GetComponent<T>();
        if (component == nullptr)
            throw Platform::InvalidOperationException("The window " + window.name() + " has no " + Platform::TypeOf<T>().FullName());
        return *component;
    }

protected:
    explicit UIController(UIInformer& view) : UIControllerBase(view) {}

private:
    Platform::SceneNode& CloneWindow(const Platform::SceneNode& windowBlueprint, Corvane::UI::FormShowMode showMode);
};

// Finds the root view or clones it, and makes its controller.
class UiControllerCreator {
public:
    UiControllerCreator() = delete;

    // The loaded scenes' UIInformer, else a clone of blueprint, made a child of parent (without
    // keeping its world placement), with the controller the factory makes for it.
    // ArgumentNullException when there is no view in the scene and no blueprint.
    static std::shared_ptr<UIController> FindOrCreate(const UIInformer* blueprint, Platform::Transform& parent);
};

// Two panel references set in the editor; nothing reads them.
class UiHierarchy : public Platform::ComponentT<UiHierarchy> {
    PLATFORM_CLASS(UiHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(WindowPanel),
                   PLATFORM_FIELD(DialogPanel))

public:
    Platform::Ref<Platform::RectTransform> WindowPanel;
    Platform::Ref<Platform::RectTransform> DialogPanel;
};

}  // namespace Parlorama
