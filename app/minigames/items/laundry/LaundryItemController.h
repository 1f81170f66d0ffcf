/*
 * Splits a garment into a scene component that holds references, a controller that moves it, and a
 * replaceable behaviour that reaches the scene through a context of raw pointers. Stages drive the
 * controller, whose move methods hand back tween sequences that the caller can extend or wait on.
 * Drag behaviours report the other way, through events that carry the controller. A behaviour
 * needs its context from Init before its accessors return anything but null.
 */
#pragma once
// One garment of a laundry run: its motion between the stages, its physics switches, dirt,
// clothespins and landing squash. How it answers the child's touch is its behaviour, which each
// stage installs (SetBehaviour); DropToContainerLaundryItemBehaviour is the base of the
// drag-and-drop ones.

#include <functional>
#include <memory>
#include <vector>

#include "app/minigames/items/laundry/LaundryDescription.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

// Forward declarations are enough here because these types appear only as pointers or references;
// code that calls into them needs their full headers.
class MainCamera;
class UfoController;

// Scene side of the garment, with data and references but no logic. A reference can be empty, so
// users go through Get() and test the result for null.
class LaundryItemHierarchy final : public Platform::ComponentT<LaundryItemHierarchy> {
    // All eight fields below are repeated in this list, so adding or renaming one means changing
    // both places. The type itself is also listed in RegisterLaundryModule.
    PLATFORM_CLASS(LaundryItemHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(PointerEventProxy),
                   PLATFORM_FIELD(Trigger2DProxy), PLATFORM_FIELD(RigidBody), PLATFORM_FIELD(SortingGroup), PLATFORM_FIELD(ItemSprite),
                   PLATFORM_FIELD(DirtSprites), PLATFORM_FIELD(DryPosition), PLATFORM_FIELD(ClothesPinPositions))

public:
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    Platform::Ref<Trigger2DProxyComponent> Trigger2DProxy;
    // A child of the root, carrying the garment's collider.
    Platform::Ref<Platform::Rigidbody2D> RigidBody;
    Platform::Ref<Platform::SortingGroup> SortingGroup;
    Platform::Ref<Platform::SpriteRenderer> ItemSprite;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> DirtSprites;
    // The hanging point, from the garment's origin.
    Platform::Vector3 DryPosition;
    // x offsets from DryPosition.
    std::vector<float> ClothesPinPositions;
};

// Neither pointer owns its target, so whoever keeps a context must not use it after the garment
// has gone. Both start null, and the behaviour accessors test Hierarchy alone; code that uses
// LaundryItem has to make its own check.
struct LaundryItemContext {
    LaundryItemHierarchy* Hierarchy = nullptr;
    LaundryItemController* LaundryItem = nullptr;
};

class LaundryItemBehaviour : public virtual Platform::IDisposable {
public:
    ~LaundryItemBehaviour() override = default;
    // Until this has stored a context, Hierarchy is null and the accessors below return null. An
    // override has to store the context too, most simply by calling this version.
    virtual void Init(LaundryItemContext context) { Context = context; }
    // Does nothing at this level, so a behaviour that holds subscriptions or tweens must override
    // it. The base destructor cannot reach such an override, since the derived part is already
    // destroyed by then; a derived class needs its own destructor for that cleanup.
    void Dispose() override {}

    LaundryItemContext Context;

protected:
    // Null has two causes here and in the accessors below that read a reference: no hierarchy in
    // the context yet, or an empty reference in the hierarchy.
    Trigger2DProxyComponent* Trigger2DProxy() const { return Context.Hierarchy ? Context.Hierarchy->Trigger2DProxy.Get() : nullptr; }
    PointerEventProxyComponent* PointerEventProxy() const {
        return Context.Hierarchy ? Context.Hierarchy->PointerEventProxy.Get() : nullptr;
    }
    // This is the transform of the node that carries the hierarchy component, not that of the
    // child with the rigid body.
    Platform::Transform* ItemRootTransform() const { return Context.Hierarchy ? &Context.Hierarchy->transform() : nullptr; }
    Platform::Rigidbody2D* Rigidbody2D() const { return Context.Hierarchy ? Context.Hierarchy->RigidBody.Get() : nullptr; }
    Platform::SortingGroup* ItemSortingGroup() const { return Context.Hierarchy ? Context.Hierarchy->SortingGroup.Get() : nullptr; }
    Platform::SpriteRenderer* ItemSprite() const { return Context.Hierarchy ? Context.Hierarchy->ItemSprite.Get() : nullptr; }
    // Alpha of the picture and every dirt spot, colours kept.
    void SetSpritesAlpha(float alpha);
};

class LaundryItemController final : public virtual Platform::IDisposable {
public:
    // Fixed shifts on the garment's own base order, so garments in the same state keep their order
    // among themselves. Bases 3 and 4 give 803 and 804 while dragged, -97 and -96 in the
    // container. A dragged garment stays above a contained one as long as the contained one's base
    // is less than 900 higher.
    static constexpr int BaseDragSortingOrder = 800;
    static constexpr int BaseInContainerSortingOrder = 100;
    static constexpr const char* PhysicsLayer = "MarketCollectItems";
    static constexpr float FlightZ = -9.0f;
    static constexpr float FlightInSeconds = 1.2f;
    static constexpr float FlightCarrySeconds = 1.6f;
    static constexpr float FlightAwaySeconds = 1.2f;

    LaundryItemController(LaundryLevelItemDescription& description, LaundryItemHierarchy& itemHierarchy, int baseSortingOrder,
                          Platform::SceneNode* dropFxBlueprint);
    ~LaundryItemController() override;
    // A copy would share the behaviour and the _alive flag with the original, so neither could
    // tell its own end from the other's.
    LaundryItemController(const LaundryItemController&) = delete;
    LaundryItemController& operator=(const LaundryItemController&) = delete;

    LaundryLevelItemDescription* Description() const noexcept { return _description.Get(); }
    Platform::Transform* ItemTransform() const;
    Platform::Transform* ItemRootTransform() const;
    Platform::SpriteRenderer* MainSpriteRenderer() const;
    LaundryItemHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    Platform::Vector3 SavedScale() const noexcept { return _savedScale; }
    int DragSortingOrder() const noexcept { return _baseSortingOrder + BaseDragSortingOrder; }
    int InContainerSortingOrder() const noexcept { return _baseSortingOrder - BaseInContainerSortingOrder; }
    // A borrowed pointer: it is null when no behaviour is set, and may dangle once SetBehaviour
    // installs another. Fetch it again rather than store it.
    LaundryItemBehaviour* Behaviour() const noexcept { return _behaviour.get(); }
    // Refers to the member itself, so a kept reference shows whichever sequence was assigned last,
    // not the one that was running when it was taken.
    const Platform::TweenSequence& MoveSequence() const noexcept { return _moveSequence; }
    // Starts at 0, so a garment that was never given a place cannot be told from one at the first
    // index.
    int PlaceIndex = 0;

    // The controller shares ownership, so a stage that keeps its own pointer can still reach the
    // behaviour after it has been replaced here.
    void SetBehaviour(std::shared_ptr<LaundryItemBehaviour> behaviour);
    void SetSortingOrder(int order);

    Platform::TweenSequence MoveToWashMachine(Platform::Vector3 position);
    // The basin stage appends its closing step to the sequence returned for the last garment and
    // raises the time scale of earlier ones when hurried. The result must therefore still accept
    // additions when it is returned.
    Platform::TweenSequence MoveToBasin(Platform::Vector3 position, float duration);
    // Saucer flights (the guess-and-dry stage). A null pin sprite pins nothing.
    Platform::TweenSequence StartMoveTo(UfoController& ufoController, Platform::Vector3 position);
    Platform::TweenSequence ContinueMove(UfoController& ufoController, Platform::Vector3 position,
                                         const Platform::Ref<Platform::Sprite>& clothespinSprite);
    Platform::TweenSequence MoveToDryer(UfoController& ufoController, Platform::Vector3 position,
                                        const Platform::Ref<Platform::Sprite>& clothespinSprite, std::function<void()> dropCallback,
                                        Platform::TweenSequence playItemNameSequence);
    void Clean(float value);
    void AddRadialForce(Platform::Vector2 center);
    void StartSpeedTracking();
    void StopMoving();
    void Hide();
    void CreateClothesPins(const Platform::Ref<Platform::Sprite>& sprite);
    void PrepareForFlyAndAddDrops();
    void Dispose() override;

private:
    void WatchLanding();
    void StopWatch();
    void SetBodyType(Platform::RigidbodyType2D type);
    Platform::TweenSequence NewMove();
    // The flight preparation, then rotation and scale back to plain over 1.6 s.
    Platform::TweenSequence Straighten();
    void SetWorldZ(float z);

    Platform::Ref<LaundryLevelItemDescription> _description;
    Platform::Ref<LaundryItemHierarchy> _hierarchy;
    LaundryItemContext _context;
    // Has no default value, like _baseSortingOrder below, so every constructor has to set it.
    Corvane::Services::EngineEventProxy* _eventProxy;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    int _baseSortingOrder;
    Platform::Ref<Platform::SceneNode> _dropFxBlueprint;
    Platform::TweenSequence _moveSequence;
    Platform::TweenSequence _speedTween;
    Platform::Vector2 _lastVelocityValue;
    bool _preparedForFlight = false;
    std::shared_ptr<LaundryItemBehaviour> _behaviour;
    Platform::EventToken _watch;
    // Callbacks can hold a weak_ptr to this flag and test it before touching the controller. A
    // strong copy kept in a callback would defeat that, since the flag would then outlive its
    // owner.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Abstract, because the end of a drag is left to the derived class, while the start and the
// movement have default handling here.
class DropToContainerLaundryItemBehaviour : public LaundryItemBehaviour {
public:
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr float PulseSeconds = 0.4f;

    DropToContainerLaundryItemBehaviour(Platform::Collider2D* collider2D, Platform::Ref<Platform::Material> glowMaterial);
    ~DropToContainerLaundryItemBehaviour() override;

    // Handlers get the garment by reference, which does not keep it alive; one that needs it later
    // must hold its own owning pointer.
    Platform::Event<LaundryItemController&> AddToContainer;
    Platform::Event<LaundryItemController&> WrongTry;
    Platform::Event<LaundryItemController&> BeginTake;
    Platform::Event<LaundryItemController&> Clicked;
    bool IsHintPlayed = false;
    bool InZone = false;
    Platform::TweenSequence MoveTween;

    void Init(LaundryItemContext context) override;
    void Dispose() override;

    void Highlight();
    void DisableHighlight();
    Platform::TweenSequence ReturnToPosition(Platform::Vector3 position);
    void Unsubscribe();
    void InvokeAddToContainer();
    void InvokeWrongTry();

    Platform::SpriteRenderer* Glow() const noexcept { return _glowSpriteRenderer.Get(); }
    bool Highlighted() const noexcept { return _highlighted; }
    const Platform::TweenSequence& HighlightTween() const noexcept { return _highlightTween; }

protected:
    // An override replaces this step entirely, so it has to call the base version if the default
    // handling should still run.
    virtual void HandleBeginDrag(Platform::PointerEventData& e);
    virtual void HandleDrag(Platform::PointerEventData& e);
    virtual void HandleEndDrag(Platform::PointerEventData& e) = 0;

private:
    Platform::Ref<Platform::Collider2D> _containerZoneCollider2D;
    std::string _zoneName;
    MainCamera* _mainCamera;
    Platform::Ref<Platform::Material> _glowMaterial;
    Platform::Ref<Platform::SpriteRenderer> _glowSpriteRenderer;
    bool _highlighted = false;
    Platform::TweenSequence _highlightTween;
    // Removing a handler takes the token that adding it returned, so these must be kept until the
    // handlers are removed.
    std::vector<Platform::EventToken> _pointerTokens;
    Platform::EventToken _enterToken, _exitToken;
    // Separate from the controller's flag because a behaviour can be replaced while its garment
    // lives on; callbacks into the behaviour must expire with the behaviour.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
