/*
 * Opens the parental gate form and links its controller to the caller's callbacks, the voice
 * prompt and analytics. ShowParentalGate picks a template and starts the form; the rest happens in
 * the callback that receives the finished informer.
 */
#include "framework/services/parental/CallParentsService.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/runtime/Any.h"
#include "framework/services/parental/ParentalGateView.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UIController.h"
#include "framework/ui/windows/UiOrientationService.h"

namespace Corvane::Services {

using Kestrel::Service::ServiceContainer;

void CallParentsService::ShowParentalGate(std::function<void()> onSolved, std::function<void()> onWrongAnswer,
                                          std::function<void()> onClosed, std::optional<std::string> customPath,
                                          CallParentsReference reference) {
    UI::IUIController& ui = ServiceContainer::GetService<UI::IUIController>("Permanent");
    const auto& orientation = ServiceContainer::GetService<UI::UiOrientationService>("Permanent");
    // A custom path wins over the orientation, and anything but landscape gets the portrait
    // template.
    const std::string path = customPath ? *customPath
                             : orientation.CurrentOrientation() == UI::UiOrientationService::Orientation::Landscape
                                 ? std::string(LandscapePath)
                                 : std::string(PortraitPath);
    // The callbacks are moved into the lambda so that they do not depend on this call's
    // parameters.
    ui.BeginCreateForm<ParentalGateViewInformer>(
        [this, &ui, reference, onSolved = std::move(onSolved), onWrongAnswer = std::move(onWrongAnswer),
         onClosed = std::move(onClosed)](ParentalGateViewInformer& informer) {
            // The same test guards the stop in the closed handler, so each prompt started has its
            // stop.
            if (reference != CallParentsReference::None) CallParentStart(reference);
            auto controller = Informers::ControllerFactory::Create<ParentalGateViewController>(informer);
            controller->Initialize();
            controller->SetStyle(reference);
            if (onSolved) controller->Solved().Add(onSolved);
            controller->AddClosed([this, reference, onClosed](Informers::IWindowController&) {
                if (reference != CallParentsReference::None) CallParentStop();
                if (onClosed) onClosed();
            });
            // The error is tracked even when the caller gave no onWrongAnswer, and with None as
            // well.
            controller->WrongAnswer().Add([reference, onWrongAnswer] {
                auto props = std::make_shared<Analytics::AnalyticProperties>();
                props->Add("Where", Platform::Any(Corvane::Services::ToString(reference)));
                Analytics::StandardAnalyticTracker::TrackParentalGateError(props);
                if (onWrongAnswer) onWrongAnswer();
            });
            ui.FadeOutAll(nullptr, true);
        },
        UI::FormShowParams{UI::FormShowMode::Front}, path);
}

}  // namespace Corvane::Services
