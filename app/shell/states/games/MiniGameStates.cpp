/*
 * Fills the service layer of each mini-game and picks the state that belongs to a game type.
 * Starting a state leads to its AddServices, which makes the controller from the state's
 * description, hooks the controller's Exit through ExitOn and then hands the services to the
 * layer. The order of the Add calls is part of the behaviour, because a layer initializes and
 * disposes its services in registration order. The two theater games share one AddServices and
 * differ only in their type and layer id.
 */
#include "app/shell/states/games/MiniGameStates.h"

#include "app/minigames/drawing/DrawingController.h"
#include "app/minigames/drawing/DrawingDataProvider.h"
#include "app/minigames/emotions/EmotionsController.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/labyrinth/LabyrinthController.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/market/MarketController.h"
#include "app/minigames/video/ConnectionAvailabilityService.h"
#include "app/minigames/video/VideoGameController.h"
#include "app/minigames/video/VideoStateData.h"
#include "app/minigames/videocall/VideoCallController.h"
#include "framework/services/engine/EngineEventProxy.h"

namespace Parlorama {

namespace {

using Corvane::Services::EngineEventProxy;

}  // namespace

void BathroomMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    // The controller is held in a local pointer so that one and the same instance is hooked to
    // ExitOn and registered; the Exit that ends the state is then the one raised by the game in
    // the layer.
    auto controller = std::make_shared<BathroomController>(Description());
    ExitOn(controller->Exit);
    layer.Add<BathroomController>(controller);
    // Follows the controller, so it is initialized after it and not yet disposed while the
    // controller is being disposed.
    layer.Add<EngineEventProxy>(std::make_shared<EngineEventProxy>());
}

void DrawingMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<DrawingController>(Description());
    ExitOn(controller->Exit);
    // Here the controller goes in last, unlike in the other games: the data provider and the proxy
    // are already initialized when its Initialize runs, and both are disposed before it.
    layer.Add<DrawingDataProvider>(std::make_shared<DrawingDataProvider>());
    layer.Add<EngineEventProxy>(std::make_shared<EngineEventProxy>());
    layer.Add<DrawingController>(controller);
}

void LaundryMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<LaundryController>(Description());
    ExitOn(controller->Exit);
    layer.Add<LaundryController>(controller);
    layer.Add<EngineEventProxy>(std::make_shared<EngineEventProxy>());
}

void LabyrinthMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<LabyrinthController>(Description());
    ExitOn(controller->Exit);
    layer.Add<LabyrinthController>(controller);
    layer.Add<EngineEventProxy>(std::make_shared<EngineEventProxy>());
}

void MarketMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<MarketController>(Description());
    ExitOn(controller->Exit);
    // The controller is the whole layer; this game registers no engine-event proxy.
    layer.Add<MarketController>(controller);
}

void EmotionsMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<EmotionsController>(Description());
    ExitOn(controller->Exit);
    layer.Add<EmotionsController>(controller);
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
}

void VideoCallMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<VideoCallController>(Description());
    ExitOn(controller->Exit);
    layer.Add<VideoCallController>(controller);
    layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
}

void TheaterMiniGameState::AddServices(Kestrel::Service::ServiceContainerLayer& layer) {
    auto controller = std::make_shared<VideoGameController>(Description());
    ExitOn(controller->Exit);
    layer.Add<VideoGameController>(controller);
    // Type() is virtual, so this one body gives each theater game its own name: the cartoons state
    // passes "Cartoons", the songs state the name of its own type.
    layer.Add<VideoStateData>(std::make_shared<VideoStateData>(ToString(Type())));
    layer.Add<ConnectionAvailabilityService>(std::make_shared<ConnectionAvailabilityService>());
}

// Only constructs the state. Its layer does not exist until the state machine starts it.
std::shared_ptr<IState> CreateMiniGameState(MiniGameType type, Platform::Ref<MiniGameHeaderDescription> description) {
    switch (type) {
        // One branch runs per call, so the description is moved from at most once.
        case MiniGameType::Market: return std::make_shared<MarketMiniGameState>(std::move(description));
        case MiniGameType::Bathroom: return std::make_shared<BathroomMiniGameState>(std::move(description));
        case MiniGameType::Drawing: return std::make_shared<DrawingMiniGameState>(std::move(description));
        case MiniGameType::Laundry: return std::make_shared<LaundryMiniGameState>(std::move(description));
        case MiniGameType::Emotions: return std::make_shared<EmotionsMiniGameState>(std::move(description));
        case MiniGameType::Labyrinth: return std::make_shared<LabyrinthMiniGameState>(std::move(description));
        case MiniGameType::Cartoons: return std::make_shared<CartoonsMiniGameState>(std::move(description));
        case MiniGameType::Songs: return std::make_shared<SongsMiniGameState>(std::move(description));
        case MiniGameType::VideoCall: return std::make_shared<VideoCallMiniGameState>(std::move(description));
        // A new game type needs its own case above; without one it ends here, and the caller must
        // check for null before starting the result.
        default: return nullptr;
    }
}

}  // namespace Parlorama
