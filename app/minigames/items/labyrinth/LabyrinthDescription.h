#pragma once
// The labyrinth's content: the game's description with its templates, phrases and timings, and
// one level (the maze size, the pictures to fetch and the result table).

#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2Int.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Parlorama {

class LabyrinthLevelDescription : public Platform::DataAssetT<LabyrinthLevelDescription> {
    PLATFORM_CLASS(LabyrinthLevelDescription, "Parlorama", PLATFORM_FIELD(Id), PLATFORM_FIELD(AvatarLevelOffset), PLATFORM_FIELD(Size),
                   PLATFORM_FIELD(ItemsCount), PLATFORM_FIELD(MaxItemsCount), PLATFORM_FIELD(Results))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/LabyrinthLevel";
    static constexpr std::string_view AssetFileName = "LabyrinthLevel";

    std::string Id;
    // Played at avatar level MinimalAvatarLevel + this offset.
    int AvatarLevelOffset = 0;
    // Columns and rows, the border column and row included.
    Platform::Vector2Int Size{10, 10};
    // Pictures to fetch; the rest of MaxItemsCount are distractors.
    int ItemsCount = 4;
    int MaxItemsCount = 6;
    std::vector<MiniGameResult> Results;
};

class LabyrinthDescription : public Platform::DataAssetT<LabyrinthDescription, MiniGameDescription> {
    PLATFORM_CLASS(LabyrinthDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(LabyrinthWindow),
                   PLATFORM_FIELD(Trail), PLATFORM_FIELD(Player), PLATFORM_FIELD(Cell), PLATFORM_FIELD(Item),
                   PLATFORM_FIELD(LabyrinthLocation), PLATFORM_FIELD(HintSwipe4Sides), PLATFORM_FIELD(HintRay), PLATFORM_FIELD(Levels),
                   PLATFORM_FIELD(TidIntro), PLATFORM_FIELD(TidPickFirst), PLATFORM_FIELD(TidPickSecond), PLATFORM_FIELD(CollectTimeSec),
                   PLATFORM_FIELD(SwipeHintDelay), PLATFORM_FIELD(RayHintDelay), PLATFORM_FIELD(DecorationProbability))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Labyrinth";
    static constexpr std::string_view AssetFileName = "Labyrinth";

    // A window with a LabyrinthWindowHierarchy.
    Kestrel::Engine::SceneNodeReference LabyrinthWindow;
    // Made for every swipe.
    Kestrel::Engine::SceneNodeReference Trail;
    // The piece: a 2D body with its collider.
    Kestrel::Engine::SceneNodeReference Player;
    // One grid cell with a LabyrinthCellHierarchy.
    Kestrel::Engine::SceneNodeReference Cell;
    // One picture with a LabyrinthItemHierarchy.
    Kestrel::Engine::SceneNodeReference Item;
    // The scene with a LabyrinthLocationHierarchy.
    Kestrel::Engine::SceneNodeReference LabyrinthLocation;
    Kestrel::Engine::SceneNodeReference HintSwipe4Sides;
    // With a line renderer.
    Kestrel::Engine::SceneNodeReference HintRay;
    std::vector<Platform::Ref<LabyrinthLevelDescription>> Levels;
    std::string TidIntro = "Say_Labirint_Intro";
    std::string TidPickFirst = "Say_Labirint_Pick_First";
    std::string TidPickSecond = "Say_Labirint_Pick_Second";
    float CollectTimeSec = 2.0f;
    float SwipeHintDelay = 10.0f;
    float RayHintDelay = 20.0f;
    // Chance of a decoration on an inner bottom wall.
    float DecorationProbability = 0.8f;
};

// The game's window.
class LabyrinthWindowHierarchy final : public Platform::ComponentT<LabyrinthWindowHierarchy> {
    PLATFORM_CLASS(LabyrinthWindowHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(BackButton),
                   PLATFORM_FIELD(SwipePanel), PLATFORM_FIELD(CollectProgressImage))

public:
    Platform::Ref<Platform::Button> BackButton;
    // Not read by the game.
    Platform::Ref<PointerEventProxyComponent> SwipePanel;
    // Its fill shows how far a picture is collected.
    Platform::Ref<Platform::Image> CollectProgressImage;
};

}  // namespace Parlorama
