/*
 * Fills two hooks of the main menu with functions that open the settings window and set up a
 * cross-promotion icon. The first passes the menu's callbacks on to the window's events once a
 * controller exists. The second wires the icon's press, starts its image download and hands back a
 * function that replays its animation.
 */
#include "app/shell/settings/SettingsMenuHooks.h"

#include <memory>

#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/settings/SettingsWindow.h"
#include "platform/ui/Button.h"

namespace Parlorama {

void InstallSettingsMenuHooks() {
    MainMenuHooks& hooks = MainMenuHooks::Current();
    hooks.OpenSettingsWindow = [](SettingsWindowCallbacks callbacks) {
        SettingsWindowController::Open([callbacks = std::move(callbacks)](const std::shared_ptr<SettingsWindowController>& window) {
            // Empty callbacks are not subscribed, since invoking an empty std::function throws.
            if (callbacks.LoadingScreenShown) window->OnLoadingScreenShown.Add(callbacks.LoadingScreenShown);
            if (callbacks.LoadingScreenHided) window->OnLoadingScreenHided.Add(callbacks.LoadingScreenHided);
            if (callbacks.Closed)
                window->AddClosed([closed = callbacks.Closed](Corvane::Informers::IWindowController&) { closed(); });
        });
    };
    hooks.CrossPromoIcon = [](Platform::SceneNode& icon, const Corvane::Playforge::Account::CrossPromoApp& app, std::function<void()> clicked,
                              Platform::Behaviour& host) -> std::function<void()> {
        CrossPromoAppIcon* component = icon.GetComponent<CrossPromoAppIcon>();
        if (component == nullptr) {
            // An icon template without the component: its button still leads to the app.
            if (auto* button = icon.GetComponentInChildren<Platform::Button>(true)) button->onClick.AddListener([clicked] {
                    if (clicked) clicked();
                });
            // There is nothing to animate here, so the result is an empty function that the caller
            // has to test before calling.
            return {};
        }
        component->OnButtonClicked = [clicked](const Corvane::Playforge::Account::CrossPromoApp&) {
            if (clicked) clicked();
        };
        // A template that does not bind its button to the icon gets the binding here.
        if (auto* button = icon.GetComponentInChildren<Platform::Button>(true); button != nullptr && button->onClick.editorListenerCount() == 0) {
            // Added just when the editor bound no listener; otherwise one press would reach
            // OnButtonPressed twice.
            const Platform::Ref<CrossPromoAppIcon> ref(component);
            button->onClick.AddListener([ref] {
                if (CrossPromoAppIcon* target = ref.Get()) target->OnButtonPressed();
            });
        }
        component->Init(app, host);
        const Platform::Ref<CrossPromoAppIcon> ref(component);
        // Does nothing once the icon is destroyed, and PlayAnimation itself does nothing until the
        // image has loaded.
        return [ref] {
            if (CrossPromoAppIcon* target = ref.Get()) target->PlayAnimation();
        };
    };
}

}  // namespace Parlorama
