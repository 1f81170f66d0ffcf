#pragma once
// The bathroom's first stage: the run's items ride an endless belt among distractors; the child
// taps the real ones, each flies to the front and is named in a conversation, then its
// counterpart shows in the room. After the last one the belt sinks away, the avatar comes down
// and a closing conversation plays; then Completed. One BathroomItemController per object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {
class EngineEventProxy;
}
namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class MainCamera;
class NewItemFxController;
class PlayerModel;
class RecognitionAvailabilityService;
class WordStatisticProvider;

class BathroomItemController final : public virtual Platform::IDisposable {
public:
    BathroomItemController(Platform::SceneNode& sceneNode, BathroomLevelItemDescription& itemDescription, bool isStub);
    ~BathroomItemController() override;
    BathroomItemController(const BathroomItemController&) = delete;
    BathroomItemController& operator=(const BathroomItemController&) = delete;

    Platform::Event<BathroomItemController&> Clicked;

    BathroomLevelItemDescription* ItemDescriptionDescription() const noexcept { return _description.Get(); }
    bool IsStub() const noexcept { return _isStub; }
    bool Locked = false;
    Platform::Vector3 SavedScale() const noexcept { return _savedScale; }
    Platform::Transform* ItemRootTransform() const;
    Platform::SpriteRenderer* MainSpriteRenderer() const;
    Platform::SceneNode* SceneNode() const noexcept { return _sceneNode.Get(); }
    float MaxOffset() const noexcept { return _maxOffset; }

    void SetMaxOffset(float maxOffset) noexcept { _maxOffset = maxOffset; }
    // Beyond the wrap limit (world x) the object comes back 2 × the limit to the left.
    void SetPosition(Platform::Vector3 position);
    void StartMoveOnConveyor(float speed);
    Platform::TweenSequence Show(Platform::Vector3 position, int sortingOrder);
    void Hide();
    void Dispose() override;

private:
    void Tick();
    void HandlePointerDown();
    void HandlePointerUp();
    void StopTicking();

    Platform::Ref<Platform::SceneNode> _sceneNode;
    Platform::Ref<BathroomLevelItemDescription> _description;
    Corvane::Services::EngineEventProxy* _engineEventProxy;
    Platform::Ref<BathroomItemHierarchy> _hierarchy;
    float _maxOffset = 0.0f;
    Platform::Vector3 _speed;
    Platform::TweenSequence _moveSequence;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    bool _isStub;
    Platform::EventToken _tick, _down, _up;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class BathroomTakeStage final : public virtual Platform::IDisposable {
public:
    static constexpr int BeltObjects = 7;
    static constexpr int MaxRealForStubs = 5;
    static constexpr float HiddenY = -10.0f;
    static constexpr float AvatarLift = 0.95f;
    static constexpr float AvatarScale = 2.2f;
    static constexpr const char* Tag = "Bathroom";
    static constexpr const char* ShowItemTitleMessage = "ShowItemTitle";
    // The new-item effect's sorting: during the item's flight, then its dimmed screen and title.
    static constexpr int NewItemFxFlightOrder = 2890;
    static constexpr int NewItemFxBackgroundOrder = 2889;
    static constexpr int NewItemFxTitleOrder = 2910;

    struct BeltLayout {
        float Length = 0.0f;   // L
        float Spacing = 0.0f;  // d
        float MaxOffset = 0.0f;
    };
    // L = max(view width + 3, 3 n), d = L / (n − 1); one object or none: d = L.
    static BeltLayout Spread(int objects, float viewWidth);
    // Distractors that join the real items.
    static int StubCount(int realItems, int stubItems);

    enum class NamingConversation { New, NotFamiliar, WhatIsIt, NewOffline, NotNewOffline };
    static NamingConversation ChooseNaming(bool offline, bool newAndFirst, int correctAnswers);

    explicit BathroomTakeStage(BathroomStageArgs bathroomStageArgs);
    ~BathroomTakeStage() override;
    BathroomTakeStage(const BathroomTakeStage&) = delete;
    BathroomTakeStage& operator=(const BathroomTakeStage&) = delete;

    // Raised once; its subscribers are dropped then.
    Platform::Event<> Completed;

    void Start(const ItemSelectResult<BathroomLevelItemDescription>& itemSelectResult);
    void InvokeComplete();
    void Dispose() override;

    // For tests and the debug panel.
    const std::vector<std::shared_ptr<BathroomItemController>>& Items() const noexcept { return _items; }
    ConversationController* CurrentConversation() const noexcept { return _currentConversation.get(); }
    bool TitleVisible() const noexcept { return _titleVisible; }
    // The effect of the item being named; null without one.
    NewItemFxController* CurrentNewItemFx() const noexcept { return _newItemFxs.empty() ? nullptr : _newItemFxs.back().get(); }
    bool HintPending() const noexcept { return _hintSequence.IsActive(); }

private:
    std::shared_ptr<BathroomItemController> CreateItem(BathroomLevelItemDescription& description, bool isStub);
    void CreateBelt();
    void SetItemLocked(bool locked);
    void HandleClicked(BathroomItemController& item);
    void StartPlaceItem(const std::shared_ptr<BathroomItemController>& item);
    void HandleShowItemConversationCompleted();
    // An instance of the general description's effect at the front, or null without a template.
    std::shared_ptr<NewItemFxController> CreateNewItemFx();
    // The conversation becomes current and starts; `completed` runs when it ends. A missing
    // conversation is skipped with a warning: `completed` runs at the next tween update.
    void PlayConversation(const BathroomDescription::Conversation& conversation, std::function<void()> completed);
    void DisposeCurrentConversation();
    void ScheduleHintIfNeeded();
    void PlayHint();
    void StopHint();
    void RaiseCompleted();
    void ShowElementsOf(const WordDescription* word, bool grow);
    void PlayClip(const Platform::Ref<Platform::AudioClip>& clip);
    BathroomConveyorHierarchy* Conveyor() const;

    BathroomStageArgs _args;
    Corvane::UI::AssetsManager* _assetsManager;
    MainCamera* _camera;
    RecognitionAvailabilityService* _recognitionAbility;
    WordStatisticProvider* _wordStatistic;
    PlayerModel* _playerModel;
    std::vector<std::shared_ptr<BathroomItemController>> _items;
    std::vector<Platform::Ref<BathroomElementHierarchy>> _elements;
    Platform::TweenSequence _moveSequence;
    std::shared_ptr<ConversationController> _currentConversation;
    // Stands for a missing conversation until the next tween update.
    Platform::Tween _skippedConversation;
    std::shared_ptr<BathroomItemController> _currentItem;
    // The current item's effect last; earlier ones until they have hidden.
    std::vector<std::shared_ptr<NewItemFxController>> _newItemFxs;
    float _savedConveyorMaxVolume = 0.0f;
    bool _newItemConversationPlayed = false;
    ItemSelectResult<BathroomLevelItemDescription> _selectedResult;
    Platform::TweenSequence _hintSequence;
    bool _hintPlayed = false;
    bool _titleVisible = true;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
