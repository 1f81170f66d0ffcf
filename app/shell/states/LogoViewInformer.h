#pragma once
// The logo screen's 2D view: a full-screen background whose tap ends the logo early.

#include <functional>

#include "framework/ui/windows/SceneInformerBase.h"

namespace Parlorama {

class LogoViewInformer : public Platform::ComponentT<LogoViewInformer, Corvane::Informers::SceneInformerBase> {
    PLATFORM_CLASS(LogoViewInformer, "Parlorama", PLATFORM_METHOD(BackgroundClicked))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/Views/LogoView";

    LogoViewInformer() = default;
    LogoViewInformer(const LogoViewInformer&) = default;

    std::function<void()> OnBackgroundClicked;

    // Bound to the background button.
    void BackgroundClicked();
};

}  // namespace Parlorama
