/*
 * Throws the collected garments into the basin one after another, then moves the avatar and camera
 * on and reports completion. Each throw starts a flight and, unless it is the last, a pause whose
 * callback throws the next garment. A click on the avatar cuts that pause short and speeds up the
 * flight under way. The index of the next garment is shared by the timer and the click, and
 * decides when the closing step is attached.
 */
#include "app/minigames/items/laundry/LaundryMoveToBasinStage.h"

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

using Platform::Vector3;

LaundryMoveToBasinStage::LaundryMoveToBasinStage(LaundryStageArgs& args)
    : _camera(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>()), _args(args) {}

LaundryMoveToBasinStage::~LaundryMoveToBasinStage() {
    *_alive = false;
    Unsubscribe();
}

void LaundryMoveToBasinStage::StartStage() {
    if (_started || _disposed) return;
    _started = true;
    if (const std::shared_ptr<AvatarController>& avatar = _args.Avatar) {
        _clickSource = avatar;
        // The callback holds the flag weakly, so it does not prolong the flag's life and does
        // nothing once the stage has been destroyed.
        std::weak_ptr<bool> alive = _alive;
        _clickToken = avatar->ClickOnAvatar.Add([this, alive] {
            if (!alive.expired()) HandleClickOnAvatar();
        });
    }
    LaundryLocationHierarchy* location = _args.Location.Get();
    LaundryBasketHierarchy* basin = location != nullptr ? location->Basin.Get() : nullptr;
    const bool canThrow = basin != nullptr && basin->SpawnPosition;
    if (!canThrow || _args.CollectedItems.empty()) {
        // Nothing can be thrown: the stage still moves on and completes rather than wait for ever.
        Platform::Debug::LogWarning(canThrow ? "[Laundry] No collected garment to throw into the basin"
                                             : "[Laundry] The basin has no spawn position; no garment is thrown");
        // Marks all garments as thrown, so a later call to MoveAndPlayItemName returns at once.
        _itemIndex = static_cast<int>(_args.CollectedItems.size());
        Unsubscribe();
        _finalSequence = Platform::Tweens::Sequence();
        AppendFinalStep(_finalSequence);
        return;
    }
    MoveAndPlayItemName();
}

void LaundryMoveToBasinStage::MoveAndPlayItemName() {
    const int count = static_cast<int>(_args.CollectedItems.size());
    if (_disposed || _itemIndex >= count) return;
    LaundryLocationHierarchy* location = _args.Location.Get();
    LaundryBasketHierarchy* basin = location != nullptr ? location->Basin.Get() : nullptr;
    Platform::Transform* spawn = basin != nullptr ? basin->SpawnPosition.Get() : nullptr;
    // After a click the old pause may still be running; left alive, its callback would throw a
    // further garment too early.
    if (_delaySequence.IsActive()) _delaySequence.Kill();
    _delaySequence = Platform::Tweens::Sequence();
    _delaySequence.AppendInterval(ThrowPauseSeconds);
    const std::shared_ptr<LaundryItemController>& item = _args.CollectedItems[static_cast<std::size_t>(_itemIndex)];
    // An empty entry or missing spawn point gets a plain wait of the same length, which keeps the
    // rhythm and still gives the closing step a sequence to attach to.
    if (item && spawn != nullptr) _moveToBasinSequence = item->MoveToBasin(spawn->position(), ThrowSeconds);
    else _moveToBasinSequence = Platform::Tweens::Sequence().AppendInterval(ThrowSeconds);
    ++_itemIndex;
    // With three garments, the throws of indexes 0 and 1 leave _itemIndex at 1 and 2 and schedule
    // another; the throw of index 2 leaves it at 3 and falls through to the closing step.
    if (_itemIndex < count) {
        std::weak_ptr<bool> alive = _alive;
        _delaySequence.AppendCallback([this, alive] {
            if (!alive.expired()) MoveAndPlayItemName();
        });
        return;
    }
    // Every garment is in the air: the move on follows the last one, and hurrying is over.
    _delaySequence.Kill();
    Unsubscribe();
    AppendFinalStep(_moveToBasinSequence);
}

void LaundryMoveToBasinStage::AppendFinalStep(Platform::TweenSequence& sequence) {
    std::weak_ptr<bool> alive = _alive;
    sequence.AppendCallback([this, alive] {
        // Dispose does not kill _moveToBasinSequence, so this can still be reached after disposal
        // and must check for it.
        if (alive.expired() || _disposed) return;
        if (_args.Avatar) _args.Avatar->DoMove(AvatarPosition, AvatarScale, MoveOnSeconds);
        Platform::Transform& camera = _camera->Transform();
        // Relative to where the camera is when the move starts.
        _cameraTween = Platform::Tweens::Move(camera, camera.position() + CameraShift, MoveOnSeconds);
    });
    // The moves above are started from a callback and are not part of this sequence, so it needs a
    // wait of equal length before completing.
    sequence.AppendInterval(MoveOnSeconds);
    sequence.AppendCallback([this, alive] {
        if (!alive.expired()) Complete();
    });
}

void LaundryMoveToBasinStage::HandleClickOnAvatar() {
    if (_disposed || _itemIndex >= static_cast<int>(_args.CollectedItems.size())) {
        Unsubscribe();
        return;
    }
    // Must come before the next throw, which replaces _moveToBasinSequence; afterwards the new
    // flight would be hurried instead of the current one.
    if (_moveToBasinSequence.IsActive()) _moveToBasinSequence.SetTimeScale(HurryTimeScale);
    MoveAndPlayItemName();
}

void LaundryMoveToBasinStage::Unsubscribe() {
    // An empty token means nothing is subscribed, which makes repeated calls harmless. The avatar
    // is held weakly, and if it has already gone only the token needs clearing.
    if (!_clickToken) return;
    if (std::shared_ptr<AvatarController> avatar = _clickSource.lock()) avatar->ClickOnAvatar.Remove(_clickToken);
    _clickToken = {};
    _clickSource.reset();
}

void LaundryMoveToBasinStage::Complete() {
    if (_completed || _disposed) return;
    // Set before the event is raised, so a handler that leads back here cannot raise it twice. The
    // event comes last, with no member used after it.
    _completed = true;
    Unsubscribe();
    Completed.Invoke(0);
}

void LaundryMoveToBasinStage::Dispose() {
    if (_disposed) return;
    // Set first, so callbacks and clicks that arrive from here on find the stage closed.
    _disposed = true;
    Unsubscribe();
    if (_delaySequence.IsActive()) _delaySequence.Kill();
    if (_finalSequence.IsActive()) _finalSequence.Kill();
    if (_cameraTween.IsActive()) _cameraTween.Kill();
}

}  // namespace Parlorama
