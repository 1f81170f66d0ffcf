/*
 * Runs the tooth brushing stage: paste brought to the brush makes the brush draggable, and
 * brushing fades a writable copy of the dirt picture until enough is gone. Brush passes each point
 * to CleanAt, which finds the mouth triangle under it; Stamp then fades the pixels there and
 * CheckCompletion raises the completion once. The same stroke sets a zoom target from the brush's
 * x, which StartZoom and ApplyZoom turn into camera movement. Ending the drag zooms back out and,
 * once the teeth are clean, raises ZoomAfterCompleteFinished after a delay. Dispose restores the
 * shared camera.
 */
#include "app/minigames/items/bathroom/ToothCleaning.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/math/numbers/Barycentric.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// A missing tool, hierarchy, item or word gives an empty id, so callers need no checks of their
// own.
std::string NameOf(const BathroomFillerController* tool) {
    const BathroomFillerHierarchy* h = tool != nullptr ? tool->Hierarchy() : nullptr;
    const BathroomLevelItemDescription* item = h != nullptr ? h->ItemDescription.Get() : nullptr;
    return item != nullptr && item->Word ? item->Word->FirstNameTid() : std::string();
}

std::string TakeOf(const BathroomFillerController* tool) {
    const BathroomFillerHierarchy* h = tool != nullptr ? tool->Hierarchy() : nullptr;
    const BathroomLevelItemDescription* item = h != nullptr ? h->ItemDescription.Get() : nullptr;
    return item != nullptr ? item->TakeTid : std::string();
}

}  // namespace

ToothCleaningController::ToothCleaningController(ToothCleaningActivityHierarchy& hierarchy, AvatarController& avatar,
                                                 BathroomHintController* hintController, BathroomDescription* bathroomDescription)
    : _assetsManager(&ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>()),
      _mainCamera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _hintController(hintController),
      _hierarchy(hierarchy),
      _avatar(&avatar) {
    // Taken before any zoom: it is the zero end of the zoom in ApplyZoom and the place Dispose
    // returns the camera to.
    _startCameraPosition = _mainCamera->Transform().position();
    if (bathroomDescription != nullptr) {
        _toothCleanPercentage = bathroomDescription->ToothCleanPercentage;
        _takeTimeout = bathroomDescription->HintAfterTakeDelaySec;
    }
    if (AvatarHierarchy* avatarHierarchy = avatar.Hierarchy()) _avatarHierarchy = *avatarHierarchy;

    // The dirt picture over the mouth.
    const std::string dirtPath = bathroomDescription != nullptr ? bathroomDescription->EmotionDirty.Path() : std::string();
    // An empty path or an avatar without a root only leads to the warning below; the stage goes on
    // without a dirt renderer, which later code checks for.
    Platform::SceneNode* dirtTemplate = dirtPath.empty() ? nullptr : _assetsManager->LoadAsset<Platform::SceneNode>(dirtPath);
    if (dirtTemplate != nullptr && avatar.Root() != nullptr) {
        Platform::SceneNode& dirt = Platform::EngineObject::Instantiate(*dirtTemplate, avatar.Root());
        dirt.transform().SetLocalPosition(Vector3::zero);
        if (Platform::SpriteRenderer* renderer = dirt.GetComponentInChildren<Platform::SpriteRenderer>(false)) _dirtySpriteRenderer = *renderer;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The teeth's dirt '" + dirtPath + "' is not loaded");
    }

    std::weak_ptr<bool> alive = _alive;
    // Wraps a handler so that it does nothing once _alive is gone. The tools and the avatar hold
    // these handlers and can raise an event after the controller is destroyed, when the captured
    // this would dangle.
    auto guarded = [alive](auto f) {
        return [alive, f](auto&&... args) {
            if (!alive.expired()) f(args...);
        };
    };
    if (BathroomFillerHierarchy* paste = hierarchy.Toothpaste.Get()) {
        _toothpaste = std::make_unique<BathroomFillerController>(*paste, nullptr);
        _toothpaste->PointerDown.Add(guarded([this] {
            if (_hintController) _hintController->StopHint();
        }));
        _toothpaste->Clicked.Add(guarded([this] {
            if (_hintController) _hintController->Play(NameOf(_toothpaste.get()), LocalizatorQzr::Gizmotalk(), 0.5f);
        }));
        _toothpaste->PointerUp.Add(guarded([this] {
            if (_hintController) _hintController->ScheduleHint();
        }));
        _toothpaste->BeginDrag.Add(guarded([this] { BeginFillSession(); }));
        _toothpaste->Fill.Add(guarded([this](BathroomFillerController::FillArgs& args) { PutPaste(args); }));
    }
    if (BathroomToothbrushHierarchy* brush = hierarchy.Toothbrush.Get()) {
        _toothbrush = std::make_unique<BathroomToothbrushController>(*brush);
        _toothbrush->PointerDown.Add(guarded([this] {
            if (_hintController) _hintController->StopHint();
        }));
        _toothbrush->Clicked.Add(guarded([this] {
            if (_hintController) _hintController->Play(NameOf(_toothbrush.get()), LocalizatorQzr::Gizmotalk(), 0.5f);
        }));
        _toothbrush->PointerUp.Add(guarded([this] {
            if (_hintController) _hintController->ScheduleHint();
        }));
        _toothbrush->BeginDrag.Add(guarded([this] { BeginFillSession(); }));
        _toothbrush->Fill.Add(guarded([this](BathroomFillerController::FillArgs& args) { Brush(args); }));
        _toothbrush->EndDrag.Add(guarded([this] { EndBrushDrag(); }));
        // Trying to drag the brush before it has paste points the child to the paste instead.
        _toothbrush->TryDragNotDraggable.Add(guarded([this] {
            if (_toothpaste) _toothpaste->Highlight(2);
        }));
        // The brush's resting x is where Brush takes the zoom as 0, so it is read before the brush
        // can be moved.
        _startBrushPosition = _toothbrush->Center();
        // Dragged only once it carries paste.
        _toothbrush->Draggable = false;
    }

    // The writable copy of the dirt.
    Platform::Sprite* dirtSprite = _dirtySpriteRenderer ? _dirtySpriteRenderer->sprite() : nullptr;
    // Stamp needs pixels it can write, and fading the loaded texture itself would spoil it for its
    // other users, so the work is done on a copy.
    Platform::Texture2D* source = dirtSprite != nullptr ? dirtSprite->texture() : nullptr;
    if (source != nullptr && source->isReadable()) {
        const int w = source->width();
        const int h = source->height();
        Platform::Texture2D& copy = Platform::Texture2D::Create(w, h, "DirtyTeeth");
        const std::vector<Platform::Color32> pixels = source->Pixels();
        // Transparent pixels are left out, so the cleaned share is measured against the dirt alone
        // and not the whole picture.
        for (const Platform::Color32& p : pixels)
            if (p.a > 0) ++_dirtyPixelStartCount;
        copy.WritePixels(pixels);
        copy.Upload();
        _tempDirtyTexture = copy;
        _dirtyPixelCurrentCount = _dirtyPixelStartCount;
        // The same pixels per unit as the source sprite keep the dirt at its size over the mouth.
        _sprite = Platform::Sprite::Create(copy, Platform::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), Vector2(0.5f, 0.5f),
                                           dirtSprite->pixelsPerUnit());
        _dirtySpriteRenderer->SetSprite(_sprite);
    } else if (_dirtySpriteRenderer) {
        Platform::Debug::LogWarning("[Bathroom] The teeth's dirt picture cannot be read");
    }
    // One mesh is kept and baked into again on each stroke, instead of creating a new one each
    // time.
    _bakedMesh = Platform::Mesh::Create("BakedHead");

    avatar.SetDirtyTooth(true);
    _teethToken = avatar.EmotionTeethCleaningStateChanged.Add(guarded([this](bool enabled) { HandleTeethCleaningChanged(enabled); }));
}

ToothCleaningController::~ToothCleaningController() {
    Dispose();
    *_alive = false;
}

// Shows or hides the dirt by tint alone; the faded pixels stay as they are, so dirt that reappears
// keeps its cleaned spots.
void ToothCleaningController::HandleTeethCleaningChanged(bool enabled) {
    Platform::Debug::Log("HandleTeethCleaningChanged " + std::string(enabled ? "True" : "False"));
    if (Platform::SpriteRenderer* renderer = _dirtySpriteRenderer.Get())
        renderer->SetColor(enabled ? Platform::Color(1.0f, 1.0f, 1.0f, 1.0f) : Platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

bool ToothCleaningController::HasHint() const {
    const ToothCleaningActivityHierarchy* hierarchy = _hierarchy.Get();
    return !_isCompleted && hierarchy != nullptr && hierarchy->Enabled;
}

bool ToothCleaningController::PlayHint() {
    if (!HasHint()) return false;
    // The hint follows the next step: take the paste until it is on the brush, then take the
    // brush.
    const std::string tid = _pasteOnToothbrush ? TakeOf(_toothbrush.get()) : TakeOf(_toothpaste.get());
    if (_hintController) _hintController->Play(tid, Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
    return true;
}

// Shared by both tools: each drag restarts the clock that NoteFill compares with _takeTimeout.
void ToothCleaningController::BeginFillSession() {
    _fillSessionStartTime = Platform::Time::time();
    _filledThisSession = false;
    _fillExpiredPlayed = false;
}

// The time-out is only recorded: nothing is said for it.
void ToothCleaningController::NoteFill() {
    if (!_filledThisSession && !_fillExpiredPlayed && Platform::Time::time() - _fillSessionStartTime > _takeTimeout) _fillExpiredPlayed = true;
}

// Accepts the paste inside a box around the brush's center, with the edges at exactly PasteReachX
// and PasteReachY left out.
void ToothCleaningController::PutPaste(BathroomFillerController::FillArgs& args) {
    NoteFill();
    if (!_toothbrush) return;
    const Vector2 brush = _toothbrush->Center();
    if (std::abs(args.Position.x - brush.x) >= PasteReachX || std::abs(args.Position.y - brush.y) >= PasteReachY) return;
    args.Used = true;
    // Paste within reach still counts as used when the brush already carries some, but the brush
    // is unlocked and the paste checked off only once.
    if (_pasteOnToothbrush) return;
    _pasteOnToothbrush = true;
    _toothbrush->Draggable = true;
    _toothbrush->ActivateToothpaste();
    if (_toothpaste) _toothpaste->SetChecked(true);
}

void ToothCleaningController::Brush(BathroomFillerController::FillArgs& args) {
    NoteFill();
    args.Used = CleanAt(args.Position);
    // Maps the brush's x linearly to a zoom from 0 at its starting place to 1 at ZoomEndX, clamped
    // beyond both. With a start of -2 and an end of 2, x = 1 gives t = 0.25 and a zoom of 0.75.
    // The two ends must differ, or this divides by zero.
    const float t = std::clamp((ZoomEndX - args.Position.x) / (ZoomEndX - _startBrushPosition.x), 0.0f, 1.0f);
    _targetZoom = 1.0f - t;
    _trackBrushPositionOnZoom = true;
    StartZoom();
}

// Returns whether the point hit the mouth, which Brush passes on as Used. The hit is tested
// against the head's mesh in its current pose, not through a collider.
bool ToothCleaningController::CleanAt(Vector2 point) {
    AvatarHierarchy* avatarHierarchy = _avatarHierarchy.Get();
    Platform::SkinnedMeshRenderer* head = avatarHierarchy != nullptr ? avatarHierarchy->HeadMeshRenderer.Get() : nullptr;
    Platform::Mesh* baked = _bakedMesh.Get();
    // Baked again for every stroke because the mouth moves with the avatar's animation.
    if (head != nullptr && baked != nullptr) head->BakeCurrentPose(*baked);
    if (head == nullptr || baked == nullptr || baked->subMeshCount() <= MouthSubMesh || baked->GetTriangles(MouthSubMesh).empty()) {
        // No mouth to aim at: the first brush stroke counts as cleaning it all, so the game can end.
        if (!_noMouthWarned) Platform::Debug::LogWarning("[Bathroom] The avatar's head has no mouth mesh: the teeth count as clean");
        _noMouthWarned = true;
        _dirtyPixelCurrentCount = 0;
        CheckCompletion();
        return true;
    }
    const std::vector<int>& triangles = baked->GetTriangles(MouthSubMesh);
    _vertices = baked->vertices();
    // Texture coordinates do not change with the pose, so they are read once, while the vertices
    // are read after every bake.
    if (!_uvsRead) {
        _uvs = baked->uv();
        _uvsRead = true;
    }
    const Platform::Quaternion rotation = head->transform().rotation();
    const Vector3 position = head->transform().position();
    // Applies only the head's rotation and position to a baked vertex, then drops z: the hit test
    // is made flat, in the x-y plane.
    auto world = [&](int index) { return Vector2(rotation * _vertices.at(static_cast<std::size_t>(index)) + position); };
    // Three indices make a triangle; the first one containing the point wins and ends the search.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const Kestrel::Barycentric weights(world(a), world(b), world(c), point);
        if (!weights.IsInside()) continue;
        // Without one texture coordinate per vertex the indices below could run past the end of
        // _uvs, so the stroke counts as a miss.
        if (_uvs.size() != _vertices.size()) return false;
        const Vector2 uv = weights.Interpolate(_uvs[static_cast<std::size_t>(a)], _uvs[static_cast<std::size_t>(b)],
                                               _uvs[static_cast<std::size_t>(c)]);
        Stamp(uv);
        if (_toothbrush) _toothbrush->EmitParticles();
        return true;
    }
    return false;
}

// Fades a square of pixels, 2 * StampRadius + 1 on a side, around the texture point, then checks
// whether enough dirt is gone.
void ToothCleaningController::Stamp(Vector2 uv) {
    Platform::Texture2D* texture = _tempDirtyTexture.Get();
    if (texture != nullptr) {
        const int w = texture->width();
        const int h = texture->height();
        // The picture is mirrored on both axes against the mouth's coordinates. On a 100 x 200
        // texture, uv (0.25, 0.75) gives 100 - 25 = 75 and 200 - 150 = 50. A uv of 0 gives w or h,
        // one past the last pixel, which the bounds test below skips.
        const Platform::Vector2Int center(w - static_cast<int>(std::floor(uv.x * static_cast<float>(w))),
                                          h - static_cast<int>(std::floor(uv.y * static_cast<float>(h))));
        for (int x = center.x - StampRadius; x <= center.x + StampRadius; ++x) {
            for (int y = center.y - StampRadius; y <= center.y + StampRadius; ++y) {
                // Pixels close to the previous stamp's center are passed over, so holding the
                // brush still does not keep fading its middle; the child has to move it.
                if (std::abs(_lastCenter.x - x) <= InnerRadius && std::abs(_lastCenter.y - y) <= InnerRadius) continue;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const Platform::Color pixel = texture->PixelAt(x, y);
                // Pixels already clear are skipped, so each one is taken off the count only once.
                if (pixel.a <= 0.0f) continue;
                float a = std::max(0.0f, pixel.a - StampFade);
                // A remainder smaller than one fade step is cleared at once. If StampFade were
                // 0.3, a full pixel would go 1, 0.7, 0.4 and then 0, since 0.1 is under the step.
                if (a < StampFade) a = 0.0f;
                texture->SetPixelAt(x, y, Platform::Color(1.0f, 1.0f, 1.0f, a));
                if (a == 0.0f) --_dirtyPixelCurrentCount;
            }
        }
        // Set after the loops, which compare with the previous center; setting it earlier would
        // make the stamp skip its own middle.
        _lastCenter = center;
        // Uploaded once for the whole stamp rather than for each pixel.
        texture->Upload();
        // The no-mouth path in CleanAt sets the count to 0 while the picture still has dirt, so
        // later stamps could take it below zero.
        _dirtyPixelCurrentCount = std::max(_dirtyPixelCurrentCount, 0);
    }
    CheckCompletion();
}

// Compares the share of dirt pixels fully cleared with _toothCleanPercentage; half-faded pixels
// still count as dirty. With 1000 at the start, 150 left and a limit of 0.8, the share is 0.85 and
// the teeth are clean.
void ToothCleaningController::CheckCompletion() {
    if (_cleaningCompleted) return;
    // A picture without dirt counts as clean.
    const bool clean = _dirtyPixelStartCount <= 0 ||
                       1.0f - static_cast<float>(_dirtyPixelCurrentCount) / static_cast<float>(_dirtyPixelStartCount) > _toothCleanPercentage;
    if (!clean) return;
    // Set before anything is raised, so further strokes cannot complete the stage a second time.
    _cleaningCompleted = true;
    if (_toothbrush) _toothbrush->SetChecked(true);
    if (Platform::SpriteRenderer* renderer = _dirtySpriteRenderer.Get()) renderer->SetColor(Platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Unsubscribed because HandleTeethCleaningChanged would otherwise tint the dirt visible again
    // at the next change of state.
    if (_teethToken && _avatar != nullptr) _avatar->EmotionTeethCleaningStateChanged.Remove(_teethToken);
    _teethToken = {};
    _isCompleted = true;
    // Raised last, so listeners already find _isCompleted set and the dirt hidden.
    _completed.Invoke();
}

void ToothCleaningController::StartZoom() {
    if (_targetZoom == _currentZoom) return;
    // The brush takes its final tilt at once, not along with the tween: a target of 0.5 turns it
    // to -35 degrees.
    if (Platform::Transform* brush = _toothbrush ? _toothbrush->Transform() : nullptr)
        brush->SetLocalEulerAngles(Vector3(0.0f, 0.0f, -70.0f * _targetZoom));
    // Each stroke may set a new target, and two running tweens would both write _currentZoom. The
    // new one starts from the value reached so far, so the camera does not jump.
    if (_zoomCameraSequence.IsActive()) _zoomCameraSequence.Kill();
    std::weak_ptr<bool> alive = _alive;
    _zoomCameraSequence = Platform::Tweens::Sequence();
    // The duration follows the distance left, for an even speed: going from 0.25 to 0.75 takes
    // half of FullZoomSec.
    _zoomCameraSequence.Append(Platform::Tweens::Value(_currentZoom, _targetZoom, std::abs(_currentZoom - _targetZoom) * FullZoomSec,
                                                       [this, alive](float v) {
                                                           if (alive.expired()) return;
                                                           _currentZoom = v;
                                                           ApplyZoom();
                                                       }));
}

void ToothCleaningController::ApplyZoom() {
    Platform::Transform* brush = _toothbrush ? _toothbrush->Transform() : nullptr;
    // The brush's screen point is taken before the camera moves; after the move it would already
    // be the shifted one.
    const Vector3 screen = brush != nullptr ? _mainCamera->WorldToScreenPoint(brush->position()) : Vector3::zero;
    const Vector3 close(3.64f, -0.1f, _startCameraPosition.z);
    _mainCamera->Transform().SetPosition(Vector3::LerpUnclamped(_startCameraPosition, close, _currentZoom));
    // Runs linearly from NormalSize at zoom 0 to CloseSize at zoom 1, in step with the position
    // above.
    _mainCamera->SetOrthographicSize(CloseSize + (1.0f - _currentZoom) * (NormalSize - CloseSize));
    // Puts the brush back at the same screen point under the moved camera, so it does not slide
    // while being dragged. Its own z is kept, since the conversion is only wanted for x and y.
    if (_trackBrushPositionOnZoom && brush != nullptr) {
        Vector3 world = _mainCamera->ScreenToWorldPoint(screen);
        world.z = brush->position().z;
        brush->SetPosition(world);
    }
}

void ToothCleaningController::EndBrushDrag() {
    // Turned off before zooming out, so ApplyZoom no longer writes the position of a brush that
    // has been let go.
    _trackBrushPositionOnZoom = false;
    _targetZoom = 0.0f;
    StartZoom();
    // _finishRaised is set only when the delayed call runs, so if a new stroke kills the sequence
    // first, the next end of a drag schedules it again.
    if (!_isCompleted || _finishRaised) return;
    std::weak_ptr<bool> alive = _alive;
    auto finish = [this, alive] {
        if (alive.expired() || _finishRaised) return;
        _finishRaised = true;
        ZoomAfterCompleteFinished.Invoke();
    };
    // While the zoom is running, the delay is joined to it and both belong to one sequence that
    // StartZoom or Dispose can kill; with no zoom active, the delay gets a sequence of its own.
    if (_zoomCameraSequence.IsActive()) {
        _zoomCameraSequence.Join(Platform::Tweens::DelayedCall(FinishDelaySec, finish, true));
    } else {
        _zoomCameraSequence = Platform::Tweens::Sequence();
        _zoomCameraSequence.Append(Platform::Tweens::DelayedCall(FinishDelaySec, finish, true));
    }
}

// Can be called early by the owner and again by the destructor; the second call returns at once.
void ToothCleaningController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_toothpaste) _toothpaste->Dispose();
    if (_toothbrush) _toothbrush->Dispose();
    // Killed before the camera is reset, or the next tween update would move it away again.
    if (_zoomCameraSequence.IsActive()) _zoomCameraSequence.Kill();
    _zoomCameraSequence = nullptr;
    if (_teethToken && _avatar != nullptr) _avatar->EmotionTeethCleaningStateChanged.Remove(_teethToken);
    _teethToken = {};
    // The destructor also comes through here, and an exception leaving a destructor would end the
    // program.
    try {
        _mainCamera->Transform().SetPosition(_startCameraPosition);
        _mainCamera->SetOrthographicSize(NormalSize);
    } catch (const std::exception&) {
        // The camera went first.
    }
    // The sprite, texture copy and mesh were created by the constructor and are not loaded assets,
    // so they are destroyed here.
    if (_sprite) Platform::EngineObject::Destroy(_sprite);
    if (_tempDirtyTexture) Platform::EngineObject::Destroy(_tempDirtyTexture);
    if (_bakedMesh) Platform::EngineObject::Destroy(_bakedMesh);
}

}  // namespace Parlorama
