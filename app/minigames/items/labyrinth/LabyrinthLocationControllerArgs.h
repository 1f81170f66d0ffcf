#pragma once
// The one record a labyrinth run's location, player and swipe controllers are built with.

#include "app/minigames/items/labyrinth/LabyrinthDescription.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

class AvatarController;
class GeneralDescriptionAccessor;
class LabyrinthUfo;
class PlayerModel;

struct LabyrinthLocationControllerArgs {
    // The game's root: every object of the run hangs under it.
    Platform::Ref<Platform::SceneNode> Root;
    AvatarController* Avatar = nullptr;
    Platform::Ref<LabyrinthLevelDescription> Level;
    Platform::Ref<LabyrinthDescription> GameDescription;
    // Null when the general description has no UFO.
    LabyrinthUfo* Ufo = nullptr;
    GeneralDescriptionAccessor* GeneralDescription = nullptr;
    PlayerModel* Player = nullptr;
    // Set by the location.
    Platform::Ref<PointerEventProxyComponent> SwipePanel;
    Platform::Vector3 PlayerScale = Platform::Vector3::one;
};

}  // namespace Parlorama
