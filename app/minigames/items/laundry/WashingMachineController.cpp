/*
 * Drives the washing machine and the powder box of the laundry through tweens, animator parameters
 * and events. The machine must be given the garments by AllClothesLoaded and then a powder level
 * of 1 by SetPowder, which starts the wash. The wash is one timeline that slows down by itself; a
 * press of the start button brings it back to full speed. World gravity is off for the length of
 * the wash, so both the finish and Dispose put it back. The powder box plays a single pour
 * timeline and reports its level as it goes.
 */
#include "app/minigames/items/laundry/WashingMachineController.h"

#include <utility>

#include "app/minigames/items/laundry/LaundryItemController.h"
#include "platform/engine/Debug.h"
#include "platform/physics2d/Physics2D.h"

namespace Parlorama {

using Platform::Vector2;
using Platform::Vector3;

// Animator parameters are addressed by the hash of their name, so these strings must match the
// names in the animator exactly. The field name may differ, as with WashingProgress, which stands
// for "Progress".
const int WashingMachineController::DetergentDoorOpen = Platform::Animator::NameHash("DetergentDoorOpen");
const int WashingMachineController::DetergentLevel = Platform::Animator::NameHash("DetergentLevel");
const int WashingMachineController::WashingProgress = Platform::Animator::NameHash("Progress");
const int WashingMachineController::Tap = Platform::Animator::NameHash("Tap");
const int WashingMachineController::Wash = Platform::Animator::NameHash("Wash");
const int WashingMachineController::WashSpeed = Platform::Animator::NameHash("WashSpeed");
const int WashingMachineController::ClothDoorOpen = Platform::Animator::NameHash("ClothDoorOpen");

// ---- WashingMachineController ---------------------------------------------------------------------

WashingMachineController::WashingMachineController(WashingMachineHierarchy& hierarchy) : _hierarchy(hierarchy) {
    if (PointerEventProxyComponent* button = hierarchy.StartButton.Get()) {
        std::weak_ptr<bool> alive = _alive;
        _startButtonToken = button->PointerUp.Add([this, alive](Platform::PointerEventData&) {
            if (!alive.expired()) HandleStartButtonClicked();
        });
    }
    // Gravity is saved here, before any wash can switch it off, and this value is restored later.
    // The position is the starting point for the first change that ReportPosition sends.
    _savedGravity = Platform::Physics2D::gravity();
    _machinePosition = hierarchy.transform().position();
    SetHintArrowsVisible(false);
}

WashingMachineController::~WashingMachineController() { *_alive = false; }

Platform::Animator* WashingMachineController::Animator() const {
    WashingMachineHierarchy* h = _hierarchy.Get();
    return h != nullptr ? h->Animator.Get() : nullptr;
}

void WashingMachineController::PlaySource(const Platform::Ref<Platform::AudioSource>& source) {
    if (Platform::AudioSource* s = source.Get()) s->Play();
}

// Takes over the list of garments to tumble and clean, closes the clothes door and opens the
// detergent door with an empty level, ready for the pour. It does not start the wash.
void WashingMachineController::AllClothesLoaded(std::vector<std::shared_ptr<LaundryItemController>> items) {
    _allClothesLoaded = true;
    _items = std::move(items);
    SetClothDoorOpen(false);
    SetDetergentDoorOpen(true);
    SetDetergentLevel(0.0f);
    PlayCloseSound();
}

// Levels below 1 only move the detergent display. The first level of 1 or more closes the
// detergent door and starts the wash. The clothes are not checked here, so the caller must have
// called AllClothesLoaded before.
void WashingMachineController::SetPowder(float value) {
    if (value < 1.0f) {
        SetDetergentLevel(value);
        PlayCloseSound();
        return;
    }
    // A second full report would otherwise count as a wake-up tap.
    if (_powderLoaded) return;
    _powderLoaded = true;
    SetDetergentDoorOpen(false);
    PlayCloseSound();
    StartWashingMachine();
}

void WashingMachineController::HandleStartButtonClicked() {
    WashingMachineHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    // Raised before the loading check, so a press is reported even while clothes are still
    // missing; the stage uses this to have the machine named. A listener may dispose the
    // controller, hence the check that follows.
    Clicked.Invoke(h->transform());
    if (_disposed) return;
    if (_pushTween.IsActive()) _pushTween.Kill();
    // Before both loads are in, a press ends here. The full powder report itself starts the wash,
    // so a press that gets past this line normally finds the machine running and counts as a
    // wake-up.
    if (!_allClothesLoaded || !_powderLoaded) return;
    Platform::Transform& machine = h->transform();
    // The scale jumps to PressScale at once, so the first tween, which leads to the same value,
    // holds the pressed look for one step. Then the machine swells to 1.1 and settles at 1.
    machine.SetLocalScale(Vector3(PressScale, PressScale, PressScale));
    _pushTween = Platform::Tweens::Sequence();
    _pushTween.Append(Platform::Tweens::Scale(machine, PressScale, PressStepSeconds));
    _pushTween.Append(Platform::Tweens::Scale(machine, 1.1f, PressStepSeconds));
    _pushTween.Append(Platform::Tweens::Scale(machine, 1.0f, PressStepSeconds));
    StartWashingMachine();
}

// The first call starts the wash and later calls are wake-up taps, told apart by _started. After
// the finish or Dispose it does nothing, so no timeline can be started again.
void WashingMachineController::StartWashingMachine() {
    WashingMachineHierarchy* h = _hierarchy.Get();
    if (h == nullptr || _finished || _disposed) return;
    Platform::Debug::Log("StartWashingMachine");
    if (Platform::ParticleSystem* click = h->ClickParticleSystem.Get()) click->Play(true);
    PlaySource(h->ClickAudioSource);

    if (_started) {
        if (Platform::ParticleSystem* bubbles = h->BubblesParticleSystem.Get()) bubbles->Emit(WakeUpBubbles);
        // Undoes the slowdown at once, and CreateDecreaseSequence then starts the wait for the
        // next one from the beginning. The event comes last, when the machine is already back at
        // full speed.
        _movingSequence.SetTimeScale(1.0f);
        SpeedUp();
        CreateDecreaseSequence();
        WakeUpApplied.Invoke();
        return;
    }

    Platform::Debug::Log("OldGravity " + Platform::Physics2D::gravity().ToString());
    // Without gravity the garments are not pulled to the bottom, and the radial force below shapes
    // their movement. It is switched off before WashingStarted is raised, so if a listener
    // disposes the controller there, Dispose has the last word and gravity is back on.
    Platform::Physics2D::SetGravity(Vector2::zero);
    _started = true;
    WashingStarted.Invoke();
    if (_disposed || _hierarchy.Get() == nullptr) return;
    if (Platform::ParticleSystem* bubbles = h->BubblesParticleSystem.Get()) bubbles->Play(true);
    PlaySource(h->WashingAudioSource);

    std::weak_ptr<bool> alive = _alive;
    _movingSequence = Platform::Tweens::Sequence();
    // Runs on the physics clock because the drum's update callback adds forces to the garments,
    // and these should come in time with the physics steps.
    _movingSequence.SetClock(Platform::TweenClock::PhysicsStep);
    _movingSequence.SetTimeScale(1.0f);
    if (Platform::Transform* drum = h->DrumTransform.Get()) {
        Platform::Ref<Platform::Transform> drumRef(*drum);
        // FastBeyond360 lets the angle run past a full turn instead of taking the shortest way to
        // the end angle. While the drum turns, each garment gets a force relative to the drum's
        // present centre.
        Platform::Tween turn =
            Platform::Tweens::LocalRotate(*drum, Vector3(0.0f, 0.0f, DrumEndAngle), WashSeconds, Platform::RotateMode::FastBeyond360);
        turn.OnUpdate([this, alive, drumRef] {
            if (alive.expired()) return;
            const Platform::Transform* d = drumRef.Get();
            if (d == nullptr) return;
            const Vector2 center(d->position());
            for (const auto& item : _items)
                if (item) item->AddRadialForce(center);
        });
        _movingSequence.Insert(0.0f, turn);
    } else {
        Platform::Debug::LogWarning("[Laundry] The washing machine has no drum");
    }
    // Cleaning has its own length, apart from that of the wash. All tracks are inserted at 0 and
    // so run side by side, and the time scale of the sequence slows them together.
    _movingSequence.Insert(0.0f, Platform::Tweens::Value(0.0f, 1.0f, CleanSeconds, [this, alive](float value) {
        if (alive.expired()) return;
        for (const auto& item : _items)
            if (item) item->Clean(value);
    }));
    Platform::Tween punch = Platform::Tweens::Punch(h->transform(), Platform::PunchKind::Position, PunchAmount, PunchSeconds, PunchVibrations, 1.0f)
                                .SetLoops(PunchLoops);
    punch.OnUpdate([this, alive] {
        if (!alive.expired()) ReportPosition();
    });
    _movingSequence.Insert(0.0f, punch);
    _movingSequence.Insert(0.0f, Platform::Tweens::Value(0.0f, 1.0f, WashSeconds, [this, alive](float value) {
                                     if (!alive.expired()) SetProgress(value);
                                 }).SetEase(Platform::Ease::Linear));
    // Appended and not inserted, so it runs after the longest of the tracks above. Because it lies
    // on the same timeline, a slowed machine also finishes later: at half speed, ten seconds of
    // washing take twenty.
    _movingSequence.AppendCallback([this, alive] {
        if (!alive.expired()) HandleWashingFinished();
    });

    SetWashing(true);
    CreateDecreaseSequence();
}

void WashingMachineController::ReportPosition() {
    WashingMachineHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    const Vector3 position = h->transform().position();
    const float deltaY = position.y - _machinePosition.y;
    _machinePosition = position;
    MachinePositionChanged.Invoke(deltaY);
}

// Sets full speed, waits SlowDownDelay and then eases down to SlowSpeed. Each wake-up replaces the
// old sequence; left running, it would go on pulling the speed down against the new one. Timeline
// and animator get the same value, so movement and animation slow together.
void WashingMachineController::CreateDecreaseSequence() {
    if (_decreaseSequence.IsActive()) _decreaseSequence.Kill();
    SetWashingSpeed(1.0f);
    std::weak_ptr<bool> alive = _alive;
    _decreaseSequence = Platform::Tweens::Sequence();
    _decreaseSequence.AppendInterval(SlowDownDelay);
    _decreaseSequence.Append(Platform::Tweens::Value(1.0f, SlowSpeed, SlowDownSeconds, [this, alive](float speed) {
        if (alive.expired()) return;
        _movingSequence.SetTimeScale(speed);
        SetWashingSpeed(speed);
    }));
}

void WashingMachineController::HandleWashingFinished() {
    _finished = true;
    // Killed here because it is separate from the wash timeline and would otherwise keep changing
    // the speed after the end.
    if (_decreaseSequence.IsActive()) _decreaseSequence.Kill();
    WashingMachineHierarchy* h = _hierarchy.Get();
    if (h != nullptr)
        if (Platform::AudioSource* washing = h->WashingAudioSource.Get()) washing->Stop();
    if (h != nullptr && _startButtonToken)
        if (PointerEventProxyComponent* button = h->StartButton.Get()) button->PointerUp.Remove(_startButtonToken);
    // The button is no longer listened to, and the cleared token tells Dispose that there is
    // nothing left to remove.
    _startButtonToken = {};
    Platform::Physics2D::SetGravity(_savedGravity);
    SetClothDoorOpen(true);
    SetWashing(false);
    SetProgress(0.0f);
    PlayCloseSound();
    if (h != nullptr)
        if (Platform::ParticleSystem* bubbles = h->BubblesParticleSystem.Get()) bubbles->Stop(true);
    // Raised last, when gravity, door, sound and animator are already in their end state, since a
    // listener may tear down the stage from here.
    WashingFinished.Invoke();
}

void WashingMachineController::OpenDoor() {
    SetClothDoorOpen(true);
    PlayCloseSound();
}

void WashingMachineController::SetHintArrowsVisible(bool visible) {
    if (WashingMachineHierarchy* h = _hierarchy.Get())
        if (Platform::SceneNode* arrows = h->HintArrows.Get()) arrows->SetActive(visible);
}

void WashingMachineController::PlayDropSound() {
    if (WashingMachineHierarchy* h = _hierarchy.Get()) PlaySource(h->DropItemAudioSource);
}

void WashingMachineController::PlayCloseSound() {
    if (WashingMachineHierarchy* h = _hierarchy.Get()) PlaySource(h->CloseAudioSource);
}

void WashingMachineController::SetClothDoorOpen(bool open) {
    if (Platform::Animator* a = Animator()) a->SetBool(ClothDoorOpen, open);
}

void WashingMachineController::SetDetergentDoorOpen(bool open) {
    if (Platform::Animator* a = Animator()) a->SetBool(DetergentDoorOpen, open);
}

void WashingMachineController::SetDetergentLevel(float value) {
    if (Platform::Animator* a = Animator()) a->SetFloat(DetergentLevel, value);
}

void WashingMachineController::SetWashing(bool washing) {
    if (Platform::Animator* a = Animator()) a->SetBool(Wash, washing);
}

void WashingMachineController::SetWashingSpeed(float speed) {
    if (Platform::Animator* a = Animator()) a->SetFloat(WashSpeed, speed);
}

void WashingMachineController::SetProgress(float value) {
    if (Platform::Animator* a = Animator()) a->SetFloat(WashingProgress, value);
}

void WashingMachineController::SpeedUp() {
    if (Platform::Animator* a = Animator()) a->SetTrigger(Tap);
}

// Runs once. Gravity is restored whether or not a wash was under way; before a wash this sets the
// value read in the constructor. The tweens are killed before the garments are released, so no
// update is left to work on them.
void WashingMachineController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Leaving mid-wash must not leave later scenes floating.
    Platform::Physics2D::SetGravity(_savedGravity);
    if (_movingSequence.IsActive()) _movingSequence.Kill();
    if (_pushTween.IsActive()) _pushTween.Kill();
    if (_decreaseSequence.IsActive()) _decreaseSequence.Kill();
    if (WashingMachineHierarchy* h = _hierarchy.Get(); h != nullptr && _startButtonToken)
        if (PointerEventProxyComponent* button = h->StartButton.Get()) button->PointerUp.Remove(_startButtonToken);
    _startButtonToken = {};
    _items.clear();
}

// ---- WashingPowderController ----------------------------------------------------------------------

WashingPowderController::WashingPowderController(WashingPowderHierarchy& hierarchy, Vector3 powderAnchorPosition)
    : _hierarchy(hierarchy), _savedPosition(hierarchy.transform().position()), _powderAnchorPosition(powderAnchorPosition) {
    // The box's own drawing order is kept from the start, because Apply raises it for the pour and
    // puts this value back at the end.
    if (Platform::SpriteRenderer* box = hierarchy.BoxSpriteRenderer.Get()) _savedSortingOrder = box->sortingOrder();
}

WashingPowderController::~WashingPowderController() { *_alive = false; }

// Plays the whole pour: the box moves to the anchor while tilting, pours, then returns. The
// duration covers only the way there; pouring and return have fixed lengths. A running pour is
// killed first, and if the box is gone no level is ever reported.
void WashingPowderController::Apply(float duration) {
    if (_moveTween.IsActive()) _moveTween.Kill();
    WashingPowderHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (Platform::SpriteRenderer* box = h->BoxSpriteRenderer.Get()) box->SetSortingOrder(PourSortingOrder);
    Platform::Transform& box = h->transform();
    Platform::Ref<WashingPowderHierarchy> ref(*h);
    std::weak_ptr<bool> alive = _alive;
    _moveTween = Platform::Tweens::Sequence();
    _moveTween.Append(Platform::Tweens::Move(box, _powderAnchorPosition, duration));
    _moveTween.Join(Platform::Tweens::Rotate(box, Vector3(0.0f, 0.0f, PourAngle), duration));
    _moveTween.AppendCallback([ref] {
        if (WashingPowderHierarchy* p = ref.Get()) {
            if (Platform::ParticleSystem* powder = p->PowderParticleSystem.Get()) powder->Play(true);
            if (Platform::AudioSource* sound = p->PowderSound.Get()) sound->Play();
        }
    });
    // Sends the level from 0 to 1 over PourSeconds. The stage passes it to the machine, so the
    // wash starts at the final report, while the box has still to travel back.
    _moveTween.Append(Platform::Tweens::Value(0.0f, 1.0f, PourSeconds, [this, alive](float value) {
        if (!alive.expired()) PowderStatusChanged.Invoke(value);
    }));
    _moveTween.AppendCallback([ref] {
        if (WashingPowderHierarchy* p = ref.Get()) {
            if (Platform::ParticleSystem* powder = p->PowderParticleSystem.Get()) powder->Stop(true);
            if (Platform::AudioSource* sound = p->PowderSound.Get()) sound->Stop();
        }
    });
    _moveTween.Append(Platform::Tweens::Move(box, _savedPosition, BackSeconds));
    // Joined to the move, so both start together though their lengths differ. The callback after
    // them waits for the longer one before it lowers the drawing order.
    _moveTween.Join(Platform::Tweens::Rotate(box, Vector3::zero, BackTurnSeconds));
    const int order = _savedSortingOrder;
    _moveTween.AppendCallback([ref, order] {
        if (WashingPowderHierarchy* p = ref.Get())
            if (Platform::SpriteRenderer* sprite = p->BoxSpriteRenderer.Get()) sprite->SetSortingOrder(order);
    });
}

void WashingPowderController::Dispose() {
    // Ends the level reports along with the movement, so a pour cut short can no longer start the
    // machine.
    if (_moveTween.IsActive()) _moveTween.Kill();
}

}  // namespace Parlorama
