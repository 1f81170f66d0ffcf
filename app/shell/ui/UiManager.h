#pragma once
// Windows made from templates: by asset path from the loaded content bundles, or from a template
// in hand, placed under a panel of the UI root.

#include <concepts>
#include <string_view>

#include "app/shell/ui/UIController.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Ref.h"

namespace Parlorama {

class UiManager : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(UiManager, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // Takes the "Permanent" layer's UI root and asset manager.
    void Initialize() override;

    // The template at the asset path in the asset manager's loaded bundles, then as the overload
    // below. InvalidOperationException when no loaded bundle holds a template there.
    template <class T>
        requires std::derived_from<T, Platform::Component>
    T& CreateWindow(std::string_view path, Corvane::UI::FormShowMode showMode) {
        return CreateWindow<T>(LoadTemplate(path), showMode);
    }
    template <class T>
        requires std::derived_from<T, Platform::Component>
    T& CreateWindow(const Platform::SceneNode& windowBlueprint, Corvane::UI::FormShowMode showMode) {
        return Ui().CreateWindow<T>(windowBlueprint, showMode);
    }

private:
    UIController& Ui() const;
    const Platform::SceneNode& LoadTemplate(std::string_view path) const;

    std::weak_ptr<UIController> _uiController;
    // A service of the same layer, so it lives as long as this one; null without one.
    const Corvane::UI::AssetsManager* _assetsManager = nullptr;
};

}  // namespace Parlorama
