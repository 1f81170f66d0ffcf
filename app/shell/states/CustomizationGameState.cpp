/*
 * Fills the customizer's layer with its one controller.
 */
#include "app/shell/states/CustomizationGameState.h"

#include <memory>

#include "app/conversation/customizer/AvatarCustomizerWindowController.h"

namespace Parlorama {

void CustomizationGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<AvatarCustomizerWindowController>();
    // Connected before the controller joins the layer, so that no Exit raised from there on is
    // missed.
    ExitOn(controller->Exit);
    layer.Add<AvatarCustomizerWindowController>(controller);
}

}  // namespace Parlorama
