/*
 * Fills the layers of three games and picks among their states by type. Each AddServices makes the
 * controller from the description, hooks its Exit before anything is registered and then adds it
 * as the first service. The factory knows just these three types.
 */
#include "app/shell/states/games/pending/PendingMiniGameStates.h"

#include "app/minigames/emotions/EmotionsController.h"
#include "app/minigames/items/market/MarketController.h"
#include "app/minigames/videocall/VideoCallController.h"
#include "framework/services/engine/EngineEventProxy.h"

namespace Parlorama {

void MarketMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<MarketController>(Description());
    ExitOn(controller->Exit);
    layer.Add<MarketController>(controller);
}

void EmotionsMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<EmotionsController>(Description());
    ExitOn(controller->Exit);
    // Goes in before the proxy: the layer initializes and disposes in registration order, so the
    // controller comes first both times.
    layer.Add<EmotionsController>(controller);
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
}

void VideoCallMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<VideoCallController>(Description());
    ExitOn(controller->Exit);
    layer.Add<VideoCallController>(controller);
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
}

// Constructs the state without starting it. A type handled by CreateMiniGameState alone, such as
// the bathroom, gives null here, so the caller has to check the result.
std::shared_ptr<IState> CreatePendingMiniGameState(MiniGameType type, Platform::Ref<MiniGameHeaderDescription> description) {
    switch (type) {
        case MiniGameType::Market: return std::make_shared<MarketMiniGameState>(std::move(description));
        case MiniGameType::Emotions: return std::make_shared<EmotionsMiniGameState>(std::move(description));
        case MiniGameType::VideoCall: return std::make_shared<VideoCallMiniGameState>(std::move(description));
        default: return nullptr;
    }
}

}  // namespace Parlorama
