#pragma once
// A laundry stage that throws the collected garments one after another into the basin, 0.7 s
// apart and overlapping in flight; a tap on the avatar hurries it (the garment in the air flies at
// double speed and the next one goes at once). After the last garment the avatar and the camera
// move on and the stage completes. Not part of a run's sequence.

#include <memory>

#include "app/minigames/items/laundry/LaundryDescription.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class AvatarController;
class MainCamera;

class LaundryMoveToBasinStage final : public ILaundryStage {
public:
    static constexpr float ThrowSeconds = 1.5f;
    static constexpr float ThrowPauseSeconds = 0.7f;
    static constexpr float MoveOnSeconds = 1.0f;
    static constexpr float HurryTimeScale = 2.0f;
    static constexpr Platform::Vector3 AvatarPosition{23.22f, -0.4f, -3.0f};
    static constexpr Platform::Vector3 AvatarScale{1.0f, 1.0f, 1.0f};
    static constexpr Platform::Vector3 CameraShift{9.5f, 0.0f, 0.0f};

    explicit LaundryMoveToBasinStage(LaundryStageArgs& args);
    ~LaundryMoveToBasinStage() override;
    LaundryMoveToBasinStage(const LaundryMoveToBasinStage&) = delete;
    LaundryMoveToBasinStage& operator=(const LaundryMoveToBasinStage&) = delete;

    // Completed carries 0: this stage counts no errors; the run's record is the shared args.
    void Start() { StartStage(); }
    void StartStage() override;
    void Dispose() override;

    // For tests.
    int ItemIndex() const noexcept { return _itemIndex; }
    const Platform::TweenSequence& MoveToBasinSequence() const noexcept { return _moveToBasinSequence; }
    bool HurryEnabled() const noexcept { return static_cast<bool>(_clickToken); }

private:
    void MoveAndPlayItemName();
    void HandleClickOnAvatar();
    void AppendFinalStep(Platform::TweenSequence& sequence);
    void Unsubscribe();
    void Complete();

    MainCamera* _camera;
    LaundryStageArgs& _args;
    int _itemIndex = 0;
    Platform::TweenSequence _moveToBasinSequence;
    Platform::TweenSequence _delaySequence;
    Platform::Tween _cameraTween;
    Platform::TweenSequence _finalSequence;
    std::weak_ptr<AvatarController> _clickSource;
    Platform::EventToken _clickToken;
    bool _started = false;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
