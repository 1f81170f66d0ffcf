#pragma once
// The laundry's second stage: the child drags each collected garment from the basket into the
// washing machine; then the powder box pours on its own and the machine washes, slowing down
// unless the child taps it, while the avatar bounces with its shaking. While garments are being
// loaded, tapping the basket, the basin, the powder box or the machine makes the avatar name it,
// and the thing bounces; garments glow, a spoken hint repeats and arrows point at the machine
// for a child who does not start. The garments' behaviour of this stage sits here too.

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

class MainCamera;
class PhraseProvider;
class SoundsManager;
class WashingMachineController;
class WashingPowderController;

// Dragged into the machine it stays there; let go elsewhere it flies back to where its drag began.
class WashLaundryItemBehaviour final : public DropToContainerLaundryItemBehaviour {
public:
    WashLaundryItemBehaviour(std::shared_ptr<WashingMachineController> washingMachine, Platform::Collider2D* collider2D,
                             Platform::Ref<Platform::Material> glowMaterial);

    // The garment and the seconds since its drag began.
    Platform::Event<LaundryItemController&, float> ItemDrag;

    // Enables the garment's pointer input.
    void Unlock();
    void Dispose() override;

protected:
    void HandleBeginDrag(Platform::PointerEventData& e) override;
    void HandleDrag(Platform::PointerEventData& e) override;
    void HandleEndDrag(Platform::PointerEventData& e) override;

private:
    void MakeSolid();

    std::weak_ptr<WashingMachineController> _washingMachine;
    float _startDragTime = 0.0f;
    Platform::Vector3 _startDragPosition;
    std::shared_ptr<bool> _ownAlive = std::make_shared<bool>(true);
};

class LaundryWashStage final : public ILaundryStage {
public:
    static constexpr const char* Tag = "Laundry";
    static constexpr Platform::Vector3 StartAvatarPosition{9.85f, 0.96f, -5.0f};
    static constexpr Platform::Vector3 CameraPosition{9.1f, 0.0f, -15.0f};
    static constexpr float IntroSeconds = 2.0f;
    static constexpr float AvatarScale = 1.1f;
    static constexpr int AvatarSortingOrder = 900;
    static constexpr int HintRepeats = 100;
    static constexpr int ArrowsAfterMisses = 3;
    static constexpr float BounceStepSeconds = 0.16f;
    static constexpr float AvatarBounceFactor = 3.0f;

    LaundryWashStage(LaundryStageArgs& args, std::shared_ptr<WashingMachineController> washingMachine,
                     std::shared_ptr<WashingPowderController> washingPowder);
    ~LaundryWashStage() override;
    LaundryWashStage(const LaundryWashStage&) = delete;
    LaundryWashStage& operator=(const LaundryWashStage&) = delete;

    // Completed carries 0: this stage counts no errors; the run's record is the shared args.
    void StartStage() override;
    void Dispose() override;

    // For tests.
    LaundryStageArgs& Args() const noexcept { return _args; }
    bool HintCycleRunning() const noexcept { return _delayHintSequence.IsActive(); }
    bool TapsEnabled() const noexcept { return _tapsEnabled; }
    int ItemReturnsCount() const noexcept { return _itemReturnsCount; }
    int AddToContainerCount() const noexcept { return _addToContainerCount; }
    ConversationController* WakeUpConversation() const noexcept { return _wakeUpConversation.get(); }
    Platform::Vector3 AvatarPosition() const noexcept { return _avatarPosition; }
    static WashLaundryItemBehaviour* WashBehaviour(const LaundryItemController& item);

private:
    struct ItemHandlers {
        std::weak_ptr<WashLaundryItemBehaviour> Behaviour;
        Platform::EventToken Drag, Wrong;
    };
    struct TapHandler {
        Platform::Ref<PointerEventProxyComponent> Proxy;
        Platform::EventToken Token;
    };

    void PlayHint(const std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo>& language);
    void StartDelayedHint();
    void DestroyDelayHint();
    void HighlightAll(bool on);
    void EnableTaps();
    void AddTap(PointerEventProxyComponent* proxy, Platform::Behaviour* animated, const std::string& phraseTid);
    void DisableTaps();
    void PlaySoundAndAnimate(const std::string& phraseTid, Platform::Transform& animatedTransform);
    void HandleItemDrag(float seconds);
    void HandleWrongTry();
    void HandleDropInContainer(LaundryItemController& item);
    void HandleWashingStarted();
    void HandleWakeUpApplied();
    void HandleMachinePositionChanged(float deltaY);
    void HandleWashingFinished();

    LaundryStageArgs& _args;
    SoundsManager* _soundsManager;
    PhraseProvider* _phraseProvider;
    MainCamera* _camera;
    std::shared_ptr<WashingMachineController> _washingMachine;
    std::shared_ptr<WashingPowderController> _washingPowder;
    Platform::TweenSequence _delayHintSequence;
    Platform::TweenSequence _moveSequence;
    Platform::Vector3 _avatarPosition = StartAvatarPosition;
    int _itemReturnsCount = 0;
    int _addToContainerCount = 0;
    bool _unsubscribedForReturnAndDrag = false;
    std::shared_ptr<ConversationController> _wakeUpConversation;
    Platform::TweenSequence _lastScaleSequence;

    std::vector<ItemHandlers> _itemHandlers;
    // Releases on the powder box, the basket and the basin, and the machine's clicks.
    std::vector<TapHandler> _tapHandlers;
    Platform::EventToken _machineClickToken;
    bool _tapsEnabled = false;
    Platform::EventToken _powderToken, _finishedToken, _startedToken, _wakeUpToken, _positionToken;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
