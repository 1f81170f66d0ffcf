#pragma once
// One tile of the drawing gallery: a page's thumbnail, a lock with the level needed, or the
// coming-soon tile at the end. Tiles hang from an anchor and sway; scrolling the gallery pushes
// them like pictures on strings. A tile that opens in this run plays the unlock animation, and a
// tile computes the scroll that brings it fully into view.

#include <vector>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"

namespace Parlorama {

class DrawingMenuItemHierarchy : public Platform::ComponentT<DrawingMenuItemHierarchy> {
    PLATFORM_CLASS(DrawingMenuItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Anchor), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(Icon), PLATFORM_FIELD(Locked), PLATFORM_FIELD(ComingSoon), PLATFORM_FIELD(LockedTitle),
                   PLATFORM_FIELD(PadLockRoot), PLATFORM_FIELD(UnlockParticleSystem))

public:
    // Rotated by the sway.
    Platform::Ref<Platform::Transform> Anchor;
    Platform::Ref<PointerEventProxyComponent> Button;
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::SceneNode> Locked;
    Platform::Ref<Platform::SceneNode> ComingSoon;
    Platform::Ref<Platform::RichTextLabel> LockedTitle;
    Platform::Ref<Platform::Transform> PadLockRoot;
    Platform::Ref<Platform::ParticleSystem> UnlockParticleSystem;
};

// The gallery's editor-set references.
class DrawingMenuLocationHierarchy : public Platform::ComponentT<DrawingMenuLocationHierarchy> {
    PLATFORM_CLASS(DrawingMenuLocationHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(GalleryItemBlueprints),
                   PLATFORM_FIELD(Panel), PLATFORM_FIELD(HintArrow))

public:
    // Tile templates inside the gallery's scroll content, cycled through by tile index.
    std::vector<Platform::Ref<DrawingMenuItemHierarchy>> GalleryItemBlueprints;
    Platform::Ref<Platform::Transform> Panel;
    // Points at the suggested tile.
    Platform::Ref<Platform::Transform> HintArrow;
};

class DrawingMenuItemController {
public:
    enum class VisualState { Open = 0, Locked = 1, ComingSoon = 2 };

    static constexpr float StartVelocity = 2.0f;
    static constexpr float AcceleratingRatio = 3.0f;
    static constexpr float ScrollSeconds = 0.6f;

    // A page tile, locked or open.
    DrawingMenuItemController(DrawingLevelDescription& level, DrawingMenuItemHierarchy& hierarchy, Platform::ScrollView& scrollRect,
                              bool locked);
    // A tile without a page.
    DrawingMenuItemController(DrawingMenuItemHierarchy& hierarchy, Platform::ScrollView& scrollRect, VisualState visualState);
    DrawingMenuItemController(const DrawingMenuItemController&) = delete;
    DrawingMenuItemController& operator=(const DrawingMenuItemController&) = delete;
    ~DrawingMenuItemController();

    // An open tile was tapped.
    Platform::Event<DrawingLevelDescription&> Clicked;

    // Null for the coming-soon tile.
    DrawingLevelDescription* LevelDescription() const noexcept { return _level.Get(); }
    VisualState State() const noexcept { return _visualState; }
    Platform::Vector3 Position() const;
    Platform::Image* Icon() const noexcept;
    DrawingMenuItemHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    float Angle() const noexcept { return _angle; }
    float Velocity() const noexcept { return _velocity; }
    void SetSwing(float angle, float velocity) noexcept {
        _angle = angle;
        _velocity = velocity;
    }

    void SetIcon(Platform::Sprite* sprite);
    void ResetLastPosition();
    // One step of the sway; once per frame.
    void Update();
    // The unlock animation: 1.7 s, after which the tile is open.
    Platform::TweenSequence DoOpen();
    // The 0.6 s scroll that brings the tile fully into the viewport (made now, played when its
    // sequence reaches it); screenPoint is where the tile's centre will be on the screen.
    Platform::Tween ScrollToScreen(Platform::Vector3& screenPoint);

    void HandleTap(Platform::PointerEventData& e);
    void HandleScrollChanged();

private:
    void SetUp();

    Platform::Ref<DrawingLevelDescription> _level;
    Platform::Ref<DrawingMenuItemHierarchy> _hierarchy;
    float _angle = 0.0f;
    float _velocity = StartVelocity;
    float _acceleratingRatio = AcceleratingRatio;
    Platform::Vector3 _lastPosition;
    Platform::Ref<Platform::ScrollView> _scrollRect;
    VisualState _visualState = VisualState::Open;
    ProxySubscriptions _subscriptions;
    Platform::EventToken _scrollToken{};
};

}  // namespace Parlorama
