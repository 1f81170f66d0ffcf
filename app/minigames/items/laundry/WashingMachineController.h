#pragma once
// The laundry room's washing machine and its box of washing powder. Once every garment is in the
// drum the machine shuts its cloth door and opens its detergent drawer; the box flies to the
// drawer and pours, and when the pour is complete the machine washes by itself: the 2D gravity
// is off so that the garments float, the drum turns ten times swirling them, their dirt fades,
// the machine shakes, and it slows down to 30 % unless the child taps its start button. At the
// end the gravity comes back, the cloth door opens and the machine reports.

#include <memory>
#include <vector>

#include "app/minigames/items/laundry/LaundryDescription.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class LaundryItemController;

class WashingMachineController final : public virtual Platform::IDisposable {
public:
    static constexpr float WashSeconds = 10.0f;
    static constexpr float CleanSeconds = 9.0f;
    static constexpr float DrumEndAngle = -3600.0f;
    static constexpr Platform::Vector3 PunchAmount{0.0f, 0.05f, 0.0f};
    static constexpr float PunchSeconds = 0.1f;
    static constexpr int PunchVibrations = 10;
    static constexpr int PunchLoops = 100;
    static constexpr float SlowDownDelay = 0.5f;
    static constexpr float SlowDownSeconds = 3.0f;
    static constexpr float SlowSpeed = 0.3f;
    static constexpr int WakeUpBubbles = 10;
    static constexpr float PressScale = 0.95f;
    static constexpr float PressStepSeconds = 0.1f;

    // Animator parameter ids.
    static const int DetergentDoorOpen;
    static const int DetergentLevel;
    static const int WashingProgress;
    static const int Tap;
    static const int Wash;
    static const int WashSpeed;
    static const int ClothDoorOpen;

    // Saves the 2D gravity of now, which the end of the washing and the disposal bring back.
    explicit WashingMachineController(WashingMachineHierarchy& hierarchy);
    ~WashingMachineController() override;
    WashingMachineController(const WashingMachineController&) = delete;
    WashingMachineController& operator=(const WashingMachineController&) = delete;

    Platform::Event<> WashingStarted;
    Platform::Event<> WakeUpApplied;
    Platform::Event<> WashingFinished;
    // The machine's vertical move since the last report.
    Platform::Event<float> MachinePositionChanged;
    // The start button was released; carries the machine's transform.
    Platform::Event<Platform::Transform&> Clicked;

    // Cloth door shut, detergent drawer open and empty.
    void AllClothesLoaded(std::vector<std::shared_ptr<LaundryItemController>> items);
    // The pour's progress; at 1 the drawer shuts and the washing starts.
    void SetPowder(float value);
    // The first start, or a wake-up while washing.
    void StartWashingMachine();
    void OpenDoor();
    void SetHintArrowsVisible(bool visible);
    void PlayDropSound();
    void PlayCloseSound();

    void SetClothDoorOpen(bool open);
    void SetDetergentDoorOpen(bool open);
    void SetDetergentLevel(float value);
    void SetWashing(bool washing);
    void SetWashingSpeed(float speed);
    void SetProgress(float value);
    void SpeedUp();

    void Dispose() override;

    // For tests.
    WashingMachineHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    const Platform::TweenSequence& WashingSequence() const noexcept { return _movingSequence; }
    bool Started() const noexcept { return _started; }
    bool PowderLoaded() const noexcept { return _powderLoaded; }
    Platform::Vector2 SavedGravity() const noexcept { return _savedGravity; }

private:
    void HandleStartButtonClicked();
    void CreateDecreaseSequence();
    void HandleWashingFinished();
    void ReportPosition();
    Platform::Animator* Animator() const;
    static void PlaySource(const Platform::Ref<Platform::AudioSource>& source);

    Platform::Ref<WashingMachineHierarchy> _hierarchy;
    Platform::TweenSequence _movingSequence;
    Platform::TweenSequence _decreaseSequence;
    Platform::TweenSequence _pushTween;
    bool _powderLoaded = false;
    std::vector<std::shared_ptr<LaundryItemController>> _items;
    bool _started = false;
    Platform::Vector2 _savedGravity;
    Platform::Vector3 _machinePosition;
    bool _allClothesLoaded = false;
    bool _finished = false;
    bool _disposed = false;
    Platform::EventToken _startButtonToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class WashingPowderController final : public virtual Platform::IDisposable {
public:
    static constexpr int PourSortingOrder = 3100;
    static constexpr float PourAngle = -25.0f;
    static constexpr float PourSeconds = 1.0f;
    static constexpr float BackSeconds = 1.0f;
    static constexpr float BackTurnSeconds = 0.3f;

    WashingPowderController(WashingPowderHierarchy& hierarchy, Platform::Vector3 powderAnchorPosition);
    ~WashingPowderController() override;
    WashingPowderController(const WashingPowderController&) = delete;
    WashingPowderController& operator=(const WashingPowderController&) = delete;

    // 0 to 1 while the powder pours.
    Platform::Event<float> PowderStatusChanged;

    // Flies to the drawer over `duration`, pours for a second and goes back.
    void Apply(float duration);
    void Dispose() override;

    // For tests.
    WashingPowderHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    const Platform::TweenSequence& MoveTween() const noexcept { return _moveTween; }

private:
    Platform::Ref<WashingPowderHierarchy> _hierarchy;
    Platform::Vector3 _savedPosition;
    int _savedSortingOrder = 0;
    Platform::Vector3 _powderAnchorPosition;
    Platform::TweenSequence _moveTween;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
