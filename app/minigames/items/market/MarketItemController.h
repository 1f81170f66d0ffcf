#pragma once
// One good of the market: on the shelf (shown, named, dragged into the cart, tapped), in the
// cart (a body that falls and can be pushed), on the checkout belt (carried by the saucer, moved
// along, stopped at the scanner, removed) and at the end (dragged to the mouth and eaten). The
// locations set its flags and listen to its events; it handles input, physics and its own
// animation.

#include <functional>
#include <memory>
#include <optional>

#include "app/minigames/items/market/MarketDescription.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

class MainCamera;

class MarketItemController final : public virtual Platform::IDisposable {
public:
    static constexpr int DragOrder = 500;
    static constexpr int DropOrder = 300;
    static constexpr int PlaceOrder = 100;
    static constexpr float BeltNudge = 0.3f;
    static constexpr const char* DragLayer = "MarketItems";
    static constexpr const char* RestLayer = "MarketCollectItems";

    MarketItemController(MarketLevelItemDescription& level, MarketItemHierarchy& hierarchy, int baseSortingOrder,
                         const MarketMaterials* marketMaterials);
    ~MarketItemController() override;
    MarketItemController(const MarketItemController&) = delete;
    MarketItemController& operator=(const MarketItemController&) = delete;

    Platform::Event<MarketItemController&> AddToCart;
    Platform::Event<MarketItemController&> WrongTry;
    Platform::Event<MarketItemController&> Clicked;
    Platform::Event<MarketItemController&> BeginTake;
    Platform::Event<> Eaten;
    Platform::Event<> Taken;
    Platform::Event<> Drop;
    Platform::Event<> SpeedChanged;

    bool CanBeAddToCart = false;
    bool IsDragBlocked = false;
    bool Locked = false;
    int PlaceIndex = 0;
    MarketLevelItemDescription* Description() const noexcept { return _description.Get(); }
    Platform::Transform* ItemTransform() const;
    Platform::Transform* ItemSpriteTransform() const;
    Platform::SpriteRenderer* ItemSprite() const noexcept { return _itemSprite.Get(); }
    Platform::Rigidbody2D* Body() const noexcept { return _rigidbody2D.Get(); }
    MarketItemHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    bool IsEaten() const noexcept { return _isEaten; }
    bool IsHintPlayed() const noexcept { return _isHintPlayed; }
    bool InZone() const noexcept { return _inZone; }
    bool PreparedToEat() const noexcept { return _preparedToEat; }
    bool Highlighted() const noexcept { return _highlighted; }
    Platform::Vector3 SavedScale() const noexcept { return _savedScale; }
    Platform::SpriteRenderer* Glow() const noexcept { return _glowSpriteRenderer.Get(); }
    const Platform::TweenSequence& MoveSequence() const noexcept { return _moveTween; }

    // The drop zone: the cart's trigger or the mouth; matched by name.
    void SetZone(Platform::Collider2D* zone);
    Platform::TweenSequence Show(Platform::Vector3 startPosition, int order, bool isNew);
    Platform::TweenSequence MoveToStartPosition(Platform::TweenSequence sequence);
    void Hide();
    void Highlight();
    void DisableHighlight();
    void Push();
    Platform::TweenSequence MoveToTerminal(UfoController& ufoController, Platform::Vector3 position);
    void SetHorizontalSpeed(float horizontalVelocity);
    void StopMove();
    void ContinueMove();
    void Eat(std::function<void()> callback);
    void PrepareToEat();
    void OnMoveToCartCompleted();
    void Dispose() override;

    // The pointer's handlers (the proxy's events), for the locations' doubles in tests too.
    void HandleBeginDrag(Platform::PointerEventData& e);
    void HandleDrag(Platform::PointerEventData& e);
    void HandleEndDrag(Platform::PointerEventData& e);
    void HandlePointerUp(Platform::PointerEventData& e);

private:
    void AssignPointerHandlers();
    void UnAssignPointerHandlers();
    void SetOrder(int order);
    void SetLayer(const char* name);
    void SetPointerCollider(bool enabled);
    void StartSpeedTracking();
    void StopSpeedTracking();
    void CheckSpeed();

    MainCamera* _mainCamera;
    Corvane::Services::EngineEventProxy* _eventProxy;
    Platform::Ref<MarketLevelItemDescription> _description;
    Platform::Ref<MarketItemHierarchy> _hierarchy;
    Platform::Ref<Platform::Rigidbody2D> _rigidbody2D;
    int _baseSortingOrder;
    Platform::Vector3 _savedPosition;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    std::string _zoneName;
    bool _zoneSet = false;
    bool _inZone = false, _preparedToEat = false, _highlighted = false;
    bool _isEaten = false, _isHintPlayed = false;
    Platform::TweenSequence _moveTween, _eatTween;
    Platform::Ref<Platform::SpriteRenderer> _itemSprite, _glowSpriteRenderer;
    Platform::Vector3 _savedSpritePosition;
    Platform::Vector2 _lastVelocityValue;
    int _savedItemOrder = 0;
    std::optional<Platform::Vector3> _previousPositionOnBelt;
    Platform::Vector3 _savedScaleForSpeedTracking = Platform::Vector3::one;
    std::vector<Platform::EventToken> _pointerTokens;
    Platform::EventToken _enterToken, _exitToken, _speedToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
