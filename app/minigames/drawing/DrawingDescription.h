#pragma once
// The drawing book's content: the game's description and one colouring page.

#include <string>
#include <vector>

#include "app/minigames/drawing/DrawingPencil.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"

namespace Parlorama {

// One colouring page.
class DrawingLevelDescription : public Platform::DataAssetT<DrawingLevelDescription> {
    PLATFORM_CLASS(DrawingLevelDescription, "Parlorama", PLATFORM_FIELD(Id), PLATFORM_FIELD(MinimalZonesDrawen), PLATFORM_FIELD(Word),
                   PLATFORM_FIELD(BorderSprite), PLATFORM_FIELD(BackgroundZones), PLATFORM_FIELD(LevelSelectClip),
                   PLATFORM_FIELD(TakePhotoSceneNode))

public:
    // The page's key and the stem of its file names.
    std::string Id;
    // Distinct zones to colour for the page to count as drawn.
    int MinimalZonesDrawen = 0;
    // Its AvatarLevel orders and opens the page in the gallery.
    Platform::Ref<WordDescription> Word;
    // Outlines opaque, the rest transparent; the texture must be readable.
    Kestrel::Engine::SpriteReference BorderSprite;
    // Background seeds in texture pixels.
    std::vector<Platform::Vector2Int> BackgroundZones{Platform::Vector2Int(0, 0)};
    Kestrel::Engine::AudioClipReference LevelSelectClip;
    Kestrel::Engine::SceneNodeReference TakePhotoSceneNode;

    // The word's level; 0 without a word.
    int WordLevel() const noexcept;
};

class DrawingDescription : public Platform::DataAssetT<DrawingDescription, MiniGameDescription> {
    PLATFORM_CLASS(DrawingDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(DrawingWindow),
                   PLATFORM_FIELD(Location), PLATFORM_FIELD(Experience), PLATFORM_FIELD(Levels), PLATFORM_FIELD(MenuLocation),
                   PLATFORM_FIELD(PencilSets), PLATFORM_FIELD(QuestionTimeoutSeconds), PLATFORM_FIELD(WhatOnPictureTid),
                   PLATFORM_FIELD(HintTimeoutTid), PLATFORM_FIELD(LetsPaintThisTid), PLATFORM_FIELD(PaintSound),
                   PLATFORM_FIELD(TakePhotoSound))

public:
    // The game's window; it carries a MiniGameWindowHierarchy whose BackButton leaves the game.
    Kestrel::Engine::SceneNodeReference DrawingWindow;
    // One colouring page's scene (a DrawingLevelHierarchy at its root).
    Kestrel::Engine::SceneNodeReference Location;
    // Given once per run when a page reaches its minimum.
    std::int64_t Experience = 5;
    std::vector<Platform::Ref<DrawingLevelDescription>> Levels;
    // The gallery (a DrawingMenuLocationHierarchy at its root).
    Kestrel::Engine::SceneNodeReference MenuLocation;
    std::vector<Platform::Ref<DrawingPencilSetDescription>> PencilSets;
    // Carried by the asset; the game does not read them.
    float QuestionTimeoutSeconds = 15.0f;
    std::string WhatOnPictureTid;
    // Seconds of each pause of the hint, despite the name.
    float HintTimeoutTid = 10.0f;
    std::string LetsPaintThisTid = "Say_Drawing_LetsTryThis";
    // One is picked at random for every fill.
    std::vector<Kestrel::Engine::AudioClipReference> PaintSound;
    Kestrel::Engine::AudioClipReference TakePhotoSound;
};


}  // namespace Parlorama
