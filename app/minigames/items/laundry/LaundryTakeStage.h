#pragma once
// The laundry's first stage: the run's garments hang on the level's wall hanger; each is
// presented in turn (named, or asked through a short conversation), then the avatar asks for
// the selected ones one at a time and the child drags each into the basket. The garments'
// two behaviours of this stage sit here too: the presentation up front and the basket drag.

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class MainCamera;
class NewItemFxController;
class PhraseProvider;
class PlayerModel;
class RecognitionAvailabilityService;
class SoundsManager;
class WordStatisticProvider;

// Invisible until its turn; brought up front enlarged, then back to its hanger place.
class LaundryItemShowBehaviour final : public LaundryItemBehaviour {
public:
    void Init(LaundryItemContext context) override;
    void Dispose() override;

    Platform::TweenSequence Show(Platform::Vector3 startPosition, int order, bool isItemNew);
    Platform::TweenSequence MoveToStartPosition(Platform::TweenSequence moveSequence);
    void StopAndHide();

private:
    int CurrentOrder() const;
    Platform::TweenSequence _moveTween;
    Platform::Vector3 _savedSpritePosition;
    int _savedItemOrder = 0;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
};

// Touch wobbles it; a drop into the basket is taken only for the requested garment.
class MoveToBasketLaundryItemBehaviour final : public DropToContainerLaundryItemBehaviour {
public:
    static constexpr float WobbleStepSeconds = 0.16f;

    MoveToBasketLaundryItemBehaviour(Platform::Collider2D* collider2D, Platform::Ref<Platform::Material> glowMaterial);

    void Init(LaundryItemContext context) override;
    void Dispose() override;
    void SetLocked(bool locked);
    bool AllowDropInContainer = false;

protected:
    void HandleEndDrag(Platform::PointerEventData& e) override;

private:
    void HandleBeginTake();
    void Wobble();

    Platform::Vector3 _position;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    std::shared_ptr<bool> _ownAlive = std::make_shared<bool>(true);
};

class LaundryTakeStage final : public ILaundryStage {
public:
    static constexpr const char* Tag = "Laundry";
    static constexpr int ShowOrder = 3900;
    static constexpr float NewConversationDelay = 2.0f;
    static constexpr float KnownHoldSeconds = 1.3f;
    static constexpr float KnownPauseSeconds = 1.1f;

    explicit LaundryTakeStage(LaundryStageArgs& args);
    ~LaundryTakeStage() override;
    LaundryTakeStage(const LaundryTakeStage&) = delete;
    LaundryTakeStage& operator=(const LaundryTakeStage&) = delete;

    void StartStage() override;
    void Dispose() override;

    // For tests.
    const std::vector<std::shared_ptr<LaundryItemController>>& Items() const noexcept { return _items; }
    const std::vector<std::shared_ptr<LaundryItemController>>& OrderedItems() const noexcept { return _orderedItems; }
    LaundryItemController* Requested() const;
    int RequestCount() const noexcept { return _requestCount; }
    ConversationController* CurrentConversation() const noexcept { return _currentConversation.get(); }
    bool HintPending() const noexcept { return _hintTween.IsActive(); }
    static MoveToBasketLaundryItemBehaviour* BasketBehaviour(const LaundryItemController& item);

private:
    std::shared_ptr<LaundryItemController> CreateItem(LaundryLevelItemDescription& description, int order, int place);
    void ShowNext();
    void NextPresentation();
    void StartRequest(LaundryItemController& item, bool first);
    void SetLocked(bool locked);
    void HandleAddToContainer(LaundryItemController& item);
    void HandleWrongTry();
    void HandleBeginTake(LaundryItemController& item);
    void HandleClicked(LaundryItemController& item);
    Platform::TweenSequence PlayItemName(LaundryItemController& item);
    void StartHint();
    void StopHint();
    void Complete();
    std::string Tid(const LaundryItemController& item) const;
    bool Offline() const;

    LaundryStageArgs& _args;
    SoundsManager* _soundsManager;
    Corvane::UI::AssetsManager* _assetsManager;
    MainCamera* _camera;
    PhraseProvider* _phraseProvider;
    WordStatisticProvider* _wordStatistic;
    PlayerModel* _playerModel;
    RecognitionAvailabilityService* _recognitionAbility;
    std::vector<std::shared_ptr<LaundryItemController>> _items;
    std::vector<std::shared_ptr<LaundryItemController>> _orderedItems;
    int _currentShowItemIndex = 0;
    Platform::TweenSequence _moveSequence;
    std::shared_ptr<ConversationController> _currentConversation;
    std::shared_ptr<NewItemFxController> _newItemFx;
    int _addToCartItemIndex = 0;
    int _requestCount = 0;
    Platform::TweenSequence _hintTween;
    Platform::Tween _soon;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
