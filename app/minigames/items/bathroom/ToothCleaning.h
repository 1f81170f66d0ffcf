/*
 * Binds a paste tube, a toothbrush and a dirt overlay into one activity. PutPaste unlocks the
 * brush once the tube comes near enough. Brush then passes its position on to CleanAt, which finds
 * the point on the teeth and hands a texture coordinate to Stamp. Stamp fades a temporary copy of
 * the dirt picture and lowers the count of dirty pixels that decides completion. The brush
 * position also sets how far the camera zooms, and EndBrushDrag leads to the delayed finish.
 */
#pragma once
// Tooth cleaning: paste from the tube onto the brush, then the brush over the avatar's teeth.
// A dirt picture lies over the mouth; where the brush meets the teeth (sub-mesh 2 of the head)
// an 11 x 11 pixel stamp fades it. The camera zooms towards the mouth as the brush is carried
// there. Completed comes when enough dirt is gone, ZoomAfterCompleteFinished 2 s after that drag.

#include <memory>
#include <vector>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vector2Int.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class AvatarController;
class AvatarHierarchy;

class ToothCleaningActivityHierarchy final : public Platform::ComponentT<ToothCleaningActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(ToothCleaningActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(Toothpaste),
                   PLATFORM_FIELD(Toothbrush))

public:
    Platform::Ref<BathroomFillerHierarchy> Toothpaste;
    Platform::Ref<BathroomToothbrushHierarchy> Toothbrush;
};

class ToothCleaningController final : public IBathroomActivityController {
public:
    static constexpr int StampRadius = 5;
    // A stamp skips pixels within 4 of the previous centre, so holding the brush still changes
    // just the outer ring: 121 - 81 = 40 pixels.
    static constexpr int InnerRadius = 4;
    // Alpha taken per touch. A full pixel goes 1.0, 0.7, 0.4 and then straight to 0, so three
    // touches clear it.
    static constexpr float StampFade = 0.3f;
    // Largest offset of the paste from the brush centre on each axis: 1.3 across and 0.4 up is
    // taken, 1.5 across is refused.
    static constexpr float PasteReachX = 1.4f;
    static constexpr float PasteReachY = 0.5f;
    // Brush x, in world units, at which the close-up is complete and the camera size has gone from
    // NormalSize to CloseSize.
    static constexpr float ZoomEndX = 2.6f;
    static constexpr float FullZoomSec = 2.0f;
    static constexpr float FinishDelaySec = 2.0f;
    static constexpr float NormalSize = 5.0f;
    static constexpr float CloseSize = 2.0f;
    static constexpr int MouthSubMesh = 2;

    ToothCleaningController(ToothCleaningActivityHierarchy& hierarchy, AvatarController& avatar, BathroomHintController* hintController,
                            BathroomDescription* bathroomDescription);
    ~ToothCleaningController() override;
    ToothCleaningController(const ToothCleaningController&) = delete;
    ToothCleaningController& operator=(const ToothCleaningController&) = delete;

    Platform::Event<> ZoomAfterCompleteFinished;
    Platform::Event<>& Completed() override { return _completed; }
    bool IsCompleted() const override { return _isCompleted; }
    bool PlayHint() override;
    bool HasHint() const override;
    std::string TypeName() const override { return "ToothCleaningController"; }
    void Dispose() override;

    bool PasteOnToothbrush() const noexcept { return _pasteOnToothbrush; }
    bool CleaningCompleted() const noexcept { return _cleaningCompleted; }

    // For tests: the dirt copy, its counts, and the steps the tools drive.
    Platform::Texture2D* DirtyTexture() const noexcept { return _tempDirtyTexture.Get(); }
    int DirtyPixelStartCount() const noexcept { return _dirtyPixelStartCount; }
    int DirtyPixelCurrentCount() const noexcept { return _dirtyPixelCurrentCount; }
    // The coordinate is mirrored on both axes: on a 32 x 32 picture uv (0, 0) centres at pixel
    // (32, 32), so just the corner from 27 to 31 is touched.
    void Stamp(Platform::Vector2 uv);
    // Whether the point lies on the teeth (and was stamped there).
    bool CleanAt(Platform::Vector2 point);
    void PutPaste(BathroomFillerController::FillArgs& args);
    void Brush(BathroomFillerController::FillArgs& args);
    void EndBrushDrag();
    BathroomFillerController& Toothpaste() noexcept { return *_toothpaste; }
    BathroomToothbrushController& Toothbrush() noexcept { return *_toothbrush; }
    float CurrentZoom() const noexcept { return _currentZoom; }

private:
    void BeginFillSession();
    void NoteFill();
    void StartZoom();
    void ApplyZoom();
    void HandleTeethCleaningChanged(bool enabled);
    void CheckCompletion();

    Platform::Event<> _completed;
    bool _pasteOnToothbrush = false;
    bool _cleaningCompleted = false;
    bool _isCompleted = false;
    bool _finishRaised = false;
    Corvane::UI::AssetsManager* _assetsManager;
    MainCamera* _mainCamera;
    Platform::Vector3 _startCameraPosition;
    float _startCameraSize = NormalSize;
    Platform::Vector2 _startBrushPosition;
    std::unique_ptr<BathroomFillerController> _toothpaste;
    std::unique_ptr<BathroomToothbrushController> _toothbrush;
    Platform::TweenSequence _zoomCameraSequence;
    float _targetZoom = 0.0f;
    float _currentZoom = 0.0f;
    bool _trackBrushPositionOnZoom = false;
    std::vector<Platform::Vector3> _vertices;
    std::vector<Platform::Vector2> _uvs;
    bool _uvsRead = false;
    Platform::Ref<Platform::Mesh> _bakedMesh;
    Platform::Ref<Platform::Texture2D> _tempDirtyTexture;
    int _dirtyPixelStartCount = 0;
    Platform::Ref<Platform::Sprite> _sprite;
    float _takeTimeout = 2.0f;
    // Borrowed like the avatar pointer, while the two tools are owned; the caller keeps both alive
    // for as long as this controller runs.
    BathroomHintController* _hintController;
    Platform::Ref<ToothCleaningActivityHierarchy> _hierarchy;
    Platform::Ref<AvatarHierarchy> _avatarHierarchy;
    Platform::Ref<Platform::SpriteRenderer> _dirtySpriteRenderer;
    // Share that must be gone. Of 1000 dirty pixels, 200 left is not yet enough and 199 is.
    float _toothCleanPercentage = 0.8f;
    AvatarController* _avatar;
    Platform::Vector2Int _lastCenter;
    float _fillSessionStartTime = 0.0f;
    bool _filledThisSession = false;
    bool _fillExpiredPlayed = false;
    int _dirtyPixelCurrentCount = 0;
    Platform::EventToken _teethToken;
    bool _disposed = false;
    bool _noMouthWarned = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
