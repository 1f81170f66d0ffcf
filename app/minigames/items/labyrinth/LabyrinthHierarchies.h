#pragma once
// The scene parts of the labyrinth, set in its templates: a maze cell with its two walls and
// their picture groups, a wall decoration, the location with its parallax layers, collect bar
// and swipe panel, a word picture and one collect-bar entry.

#include <vector>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

using LabyrinthNodeGroup = std::vector<Platform::Ref<Platform::SceneNode>>;

// One cell template: 1.19 world units, centred on its origin, the left wall on its left edge and
// the bottom wall on its bottom edge; the wall objects carry the colliders that stop the piece.
class LabyrinthCellHierarchy final : public Platform::ComponentT<LabyrinthCellHierarchy> {
    PLATFORM_CLASS(LabyrinthCellHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(WallLeft),
                   PLATFORM_FIELD(StandardLeftWallVariants), PLATFORM_FIELD(NoConnectionUpLeftWallVariants),
                   PLATFORM_FIELD(NoConnectionDownLeftWallVariants), PLATFORM_FIELD(WallBottom), PLATFORM_FIELD(StandardBottomWallVariants),
                   PLATFORM_FIELD(BottomWallDecorVariants), PLATFORM_FIELD(NoConnectionLeftBottomWallVariants),
                   PLATFORM_FIELD(NoConnectionRightBottomWallVariants), PLATFORM_FIELD(LeftAndUp), PLATFORM_FIELD(RightAndUp),
                   PLATFORM_FIELD(LeftAndDown), PLATFORM_FIELD(RightAndDown), PLATFORM_FIELD(LeftAndRight), PLATFORM_FIELD(UpAndDown))

public:
    Platform::Ref<Platform::SceneNode> WallLeft;
    LabyrinthNodeGroup StandardLeftWallVariants;
    LabyrinthNodeGroup NoConnectionUpLeftWallVariants;
    LabyrinthNodeGroup NoConnectionDownLeftWallVariants;
    Platform::Ref<Platform::SceneNode> WallBottom;
    LabyrinthNodeGroup StandardBottomWallVariants;
    LabyrinthNodeGroup BottomWallDecorVariants;
    // Carried by the template; drawing leaves them as they are.
    LabyrinthNodeGroup NoConnectionLeftBottomWallVariants;
    LabyrinthNodeGroup NoConnectionRightBottomWallVariants;
    Platform::Ref<Platform::SceneNode> LeftAndUp;
    Platform::Ref<Platform::SceneNode> RightAndUp;
    Platform::Ref<Platform::SceneNode> LeftAndDown;
    Platform::Ref<Platform::SceneNode> RightAndDown;
    Platform::Ref<Platform::SceneNode> LeftAndRight;
    Platform::Ref<Platform::SceneNode> UpAndDown;
};

// A decoration of a wall: placed at a random x of its range each time it shows.
class LabyrinthDecorationHierarchy final : public Platform::ComponentT<LabyrinthDecorationHierarchy> {
    PLATFORM_CLASS(LabyrinthDecorationHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_minX),
                   PLATFORM_FIELD(_maxX))

public:
    float _minX = -0.5f;
    float _maxX = 0.6f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Platform::Ref<Platform::Transform> _transform;
    Platform::Vector3 _localPosition;
    bool _remembered = false;
};

// The location template.
class LabyrinthLocationCollectItemHierarchy;
class LabyrinthLocationHierarchy final : public Platform::ComponentT<LabyrinthLocationHierarchy> {
    PLATFORM_CLASS(LabyrinthLocationHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Background),
                   PLATFORM_FIELD(ThirdPlan), PLATFORM_FIELD(SecondPlan), PLATFORM_FIELD(CollectItems), PLATFORM_FIELD(SwipePanel))

public:
    // Parallax layers, farthest first.
    Platform::Ref<Platform::Transform> Background;
    Platform::Ref<Platform::Transform> ThirdPlan;
    Platform::Ref<Platform::Transform> SecondPlan;
    // The collect bar, one entry per picture to fetch.
    std::vector<Platform::Ref<LabyrinthLocationCollectItemHierarchy>> CollectItems;
    // Covers the play area.
    Platform::Ref<PointerEventProxyComponent> SwipePanel;
};

// A word picture: its trigger tells when a collider enters or leaves it.
class LabyrinthItemHierarchy final : public Platform::ComponentT<LabyrinthItemHierarchy> {
    PLATFORM_CLASS(LabyrinthItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(SpriteRenderer),
                   PLATFORM_FIELD(Fx), PLATFORM_FIELD(Collider2d), PLATFORM_FIELD(Button))

public:
    LabyrinthItemHierarchy() = default;
    // Subscriptions stay with the original.
    LabyrinthItemHierarchy(const LabyrinthItemHierarchy& other)
        : ComponentT(other), SpriteRenderer(other.SpriteRenderer), Fx(other.Fx), Collider2d(other.Collider2d), Button(other.Button) {}

    Platform::Event<> TriggerEnter;
    Platform::Event<> TriggerExit;
    Platform::Ref<Platform::SpriteRenderer> SpriteRenderer;
    // Shown when the picture is collected.
    Platform::Ref<Platform::SceneNode> Fx;
    Platform::Ref<Platform::Collider2D> Collider2d;
    Platform::Ref<PointerEventProxyComponent> Button;

protected:
    void OnTriggerEnter(Platform::Collider2D& other) override;
    void OnTriggerExit(Platform::Collider2D& other) override;
};

// One entry of the collect bar; its sprite's material has the float "_SilhouetteLerp".
class LabyrinthLocationCollectItemHierarchy final : public Platform::ComponentT<LabyrinthLocationCollectItemHierarchy> {
    PLATFORM_CLASS(LabyrinthLocationCollectItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(SpriteRenderer), PLATFORM_FIELD(CheckMark), PLATFORM_FIELD(Button))

public:
    Platform::Ref<Platform::SpriteRenderer> SpriteRenderer;
    Platform::Ref<Platform::SceneNode> CheckMark;
    Platform::Ref<PointerEventProxyComponent> Button;
};

}  // namespace Parlorama
