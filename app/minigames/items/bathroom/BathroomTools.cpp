/*
 * Turns pointer events on a scene object into a cycle of press, drag, fill and flight home that
 * other controllers hook into. The base controller moves the tool and hands a FillArgs to the Fill
 * listeners, and their answer in Used drives the feedback events and the use sound. A press lifts
 * the sorting order and the scale, and either the release or the end of the flight undoes both.
 * Presses made during the flight are ignored. The derived controllers add more working points,
 * toothpaste, and a dryer that answers questions about the states of its assigned washing
 * activities.
 */
#include "app/minigames/items/bathroom/BathroomTools.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"

namespace Parlorama {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// Gives an empty string when the hierarchy, its item or the item's word is missing; the tap
// handler takes that as having no name to say.
std::string ItemName(const BathroomFillerHierarchy* hierarchy) {
    if (hierarchy == nullptr) return {};
    const BathroomLevelItemDescription* item = hierarchy->ItemDescription.Get();
    return item != nullptr && item->Word ? item->Word->FirstNameTid() : std::string();
}

}  // namespace

// The base remap runs first, then the five events are passed on one by one, so an event added to
// this type needs its own line here.
void BathroomFillerHierarchy::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    OnBeginDrag.RemapReferences(remap);
    OnBeginFill.RemapReferences(remap);
    OnEndFill.RemapReferences(remap);
    OnSuccessAction.RemapReferences(remap);
    OnEndDrag.RemapReferences(remap);
}

// ---- The tool ----------------------------------------------------------------------------------

BathroomFillerController::BathroomFillerController(BathroomFillerHierarchy& hierarchy, BathroomHintController* hintController)
    : _hierarchy(hierarchy),
      _hintController(hintController),
      _camera(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>()) {
    // A tool without a FillerCenter moves its own transform. The choice is written back to the
    // hierarchy, so the drag, the flight home and Center all work with the same part.
    Platform::Transform* center = hierarchy.FillerCenter.Get();
    if (center == nullptr) center = &hierarchy.transform();
    hierarchy.FillerCenter = *center;
    Platform::Transform* scale = hierarchy.ScaleCenter.Get();
    _scaleCenterTransform = scale != nullptr ? *scale : *center;
    // Both rest positions are taken once, here. The tool must already stand in its place when the
    // controller is built, because the flight home and the scale reset go back to these points.
    _savedScaleCenterPosition = _scaleCenterTransform->position();
    _savedFillCenterPosition = center->position();
    // The source's volume at this moment becomes the peak from which HandleDrag starts its fade.
    if (Platform::AudioSource* sound = hierarchy.UseSound.Get()) _maxVolume = sound->volume();

    // The listeners carry a weak pointer beside this. It expires when the controller is destroyed,
    // so an event or tween that fires later does nothing instead of calling into a dead object.
    std::weak_ptr<bool> alive = _alive;
    auto guard = [this, alive](void (BathroomFillerController::*handler)(Platform::PointerEventData&)) {
        return [this, alive, handler](Platform::PointerEventData& e) {
            if (!alive.expired()) (this->*handler)(e);
        };
    };
    if (PointerEventProxyComponent* button = hierarchy.Button.Get()) {
        _button = *button;
        // The tokens are stored in the order down, begin, drag, end, up, and the destructor
        // removes them by index, so the two lists must change together.
        _buttonTokens = {button->PointerDown.Add(guard(&BathroomFillerController::HandlePointerDown)),
                         button->BeginDrag.Add(guard(&BathroomFillerController::HandleBeginDrag)),
                         button->Drag.Add(guard(&BathroomFillerController::HandleDrag)),
                         button->EndDrag.Add(guard(&BathroomFillerController::HandleEndDrag)),
                         button->PointerUp.Add(guard(&BathroomFillerController::HandlePointerUp))};
    }
    if (auto* reactor = hierarchy.ActionReactor.Get()) {
        _reactor = *reactor;
        _reactorToken = reactor->OnReact.AddListener([this, alive] {
            if (!alive.expired()) HandleAction();
        });
    }
    // The hint controller is captured as a plain pointer and must outlive the use of these events.
    // A press silences the hint, a tap says the item's name after NameDelaySec, and the release
    // schedules the next hint.
    if (_hintController != nullptr) {
        BathroomHintController* hints = _hintController;
        PointerDown.Add([hints] { hints->StopHint(); });
        Clicked.Add([this, hints] {
            if (const std::string name = ItemName(_hierarchy.Get()); !name.empty())
                hints->Play(name, LocalizatorQzr::Gizmotalk(), NameDelaySec);
        });
        PointerUp.Add([hints] { hints->ScheduleHint(); });
    }
    // The renderers are gathered once, so a sprite added to the tool later is not lifted by
    // RaiseSorting.
    for (Platform::SpriteRenderer* renderer : hierarchy.sceneNode().GetComponentsInChildren<Platform::SpriteRenderer>(true))
        _spriteRenderers.emplace_back(*renderer);
    Draggable = true;
}

BathroomFillerController::~BathroomFillerController() {
    *_alive = false;
    KillMove();
    if (_playUsedSoundTween.IsActive()) _playUsedSoundTween.Kill();
    // The scene objects can be gone before the controller, so each reference is checked before its
    // listeners are removed.
    if (PointerEventProxyComponent* button = _button.Get()) {
        button->PointerDown.Remove(_buttonTokens[0]);
        button->BeginDrag.Remove(_buttonTokens[1]);
        button->Drag.Remove(_buttonTokens[2]);
        button->EndDrag.Remove(_buttonTokens[3]);
        button->PointerUp.Remove(_buttonTokens[4]);
    }
    if (auto* reactor = _reactor.Get()) reactor->OnReact.RemoveListener(_reactorToken);
}

// The bounce and the flight home share _moveSequence, and both call this before they start, so the
// two never pull at the tool together.
void BathroomFillerController::KillMove() {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = nullptr;
}

// Checking only records the value. Draggable has to stay true for a tool still in the hand, or
// HandleDrag and HandleEndDrag would return early and it would not fly home; FinishMoveBack
// applies the check later. Unchecking needs no such wait, so the mark is hidden and the tool freed
// here.
void BathroomFillerController::SetChecked(bool value) {
    if (value == _checked) return;
    _checked = value;
    if (!value) {
        UpdateCheckMark();
        Draggable = true;
    }
}

// Makes the mark match _checked and locks a checked tool. It does not unlock an unchecked one;
// SetChecked and FinishMoveBack do that.
void BathroomFillerController::UpdateCheckMark() {
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (Platform::SceneNode* mark = hierarchy->AssignedCheckMark.Get()) mark->SetActive(_checked);
    if (_checked) Draggable = false;
}

// Gives the zero point when the hierarchy or the working part is gone, which a caller can't tell
// from a tool standing at the origin.
Vector2 BathroomFillerController::Center() const {
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr || !hierarchy->FillerCenter) return Vector2();
    return Vector2(hierarchy->FillerCenter->position());
}

void BathroomFillerController::SetVisible(bool visible) {
    if (BathroomFillerHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(visible);
}

// Undoes the pressed scale and what is left of a bounce. The saved position belongs to the rest
// place, so this suits a tool that is at home, not one in mid-drag.
void BathroomFillerController::ResetScalePart() {
    if (Platform::Transform* scale = _scaleCenterTransform.Get()) {
        scale->SetLocalScale(Vector3::one);
        scale->SetPosition(_savedScaleCenterPosition);
    }
}

// Adds to each renderer's current order, which keeps the tool's own sprites in order among
// themselves: 5 and 6 become 1005 and 1006. A raise needs one equal lowering, and _raised keeps
// the pair in step.
void BathroomFillerController::RaiseSorting(int by) {
    for (const auto& renderer : _spriteRenderers)
        if (Platform::SpriteRenderer* r = renderer.Get()) r->SetSortingOrder(r->sortingOrder() + by);
}

void BathroomFillerController::Highlight(int loops) {
    KillMove();
    Platform::Transform* scale = _scaleCenterTransform.Get();
    if (scale == nullptr) return;
    // A bounce started during another must begin from rest, or the relative moves below would
    // build on a half-finished height.
    ResetScalePart();
    // Relative moves: the bounces add up to no displacement.
    auto moveBy = [](Platform::Transform& t, float dy, float duration) {
        // The tween reports the total so far, so each call adds only the difference from the last.
        // With dy 0.5 reported as 0.2 and then 0.5, the height grows by 0.2 and then by 0.3.
        auto start = std::make_shared<float>(0.0f);
        return Platform::Tweens::Value(0.0f, dy, duration, [&t, start](float v) {
                   Vector3 p = t.position();
                   p.y += v - *start;
                   *start = v;
                   t.SetPosition(p);
               })
            .SetTarget(t);
    };
    // One loop lasts 1 s: 0.1 to squash, 0.2 to stretch while rising 0.5, 0.2 to return while
    // sinking 0.5, then a pause of 0.5. Each Join runs its move alongside the scale appended just
    // before it.
    Platform::TweenSequence bounce = Platform::Tweens::Sequence();
    bounce.Append(Platform::Tweens::Scale(*scale, Vector3(1.2f, 0.9f, 0.0f), 0.1f));
    bounce.Append(Platform::Tweens::Scale(*scale, Vector3(0.95f, 1.3f, 0.0f), 0.2f));
    bounce.Join(moveBy(*scale, 0.5f, 0.2f));
    bounce.Append(Platform::Tweens::Scale(*scale, Vector3::one, 0.2f));
    bounce.Join(moveBy(*scale, -0.5f, 0.2f));
    bounce.AppendInterval(0.5f);
    bounce.SetLoops(loops);
    std::weak_ptr<bool> alive = _alive;
    auto restore = [this, alive] {
        if (!alive.expired()) ResetScalePart();
    };
    // Both endings restore the part, since a bounce with -1 loops has no completion and ends only
    // by being killed.
    bounce.OnKill(restore);
    bounce.OnComplete(restore);
    _moveSequence = bounce;
}

// A press during the flight home is marked and dropped. The drag and release handlers check the
// mark, so the whole gesture is ignored until a press finds the tool at rest.
void BathroomFillerController::HandlePointerDown(Platform::PointerEventData&) {
    if (_moveBack) {
        _clickWhenMovingBack = true;
        return;
    }
    _clickWhenMovingBack = false;
    // Stopping comes before the pressed scale is set, because the bounce's kill callback puts the
    // scale back to one.
    KillMove();
    if (Platform::Transform* scale = _scaleCenterTransform.Get()) {
        scale->SetLocalScale(Vector3(PressedScale, PressedScale, PressedScale));
        scale->SetPosition(_savedScaleCenterPosition);
    }
    // Without this guard a second press could lift an order of 5 to 2005, and the single lowering
    // would bring it back only to 1005.
    if (!_raised) {
        RaiseSorting(SortingRaise);
        _raised = true;
    }
    PointerDown.Invoke();
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy != nullptr && hierarchy->TakeSound)
        if (Platform::AudioSource* sound = hierarchy->UseSound.Get()) sound->PlayOneShot(hierarchy->TakeSound);
}

void BathroomFillerController::HandleBeginDrag(Platform::PointerEventData&) {
    if (_clickWhenMovingBack) return;
    // A locked tool still reports the attempt, so listeners can hint at what has to be done first.
    if (!Draggable) {
        TryDragNotDraggable.Invoke();
        return;
    }
    KillMove();
    if (BathroomFillerHierarchy* hierarchy = _hierarchy.Get()) hierarchy->OnBeginDrag.Invoke();
    BeginDrag.Invoke();
}

void BathroomFillerController::HandleDrag(Platform::PointerEventData& e) {
    if (_clickWhenMovingBack || !Draggable) return;
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr || !hierarchy->FillerCenter) return;
    // Both the present and the previous pointer positions go through the camera, and only their
    // difference moves the part. The tool keeps its offset from the pointer instead of jumping
    // under it.
    const Vector3 now = _camera->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, 0.0f));
    const Vector2 before = e.position - e.delta;
    const Vector3 then = _camera->ScreenToWorldPoint(Vector3(before.x, before.y, 0.0f));
    Platform::Transform& center = *hierarchy->FillerCenter;
    center.SetPosition(center.position() + (now - then));

    // Each step gets fresh args with Used false until a listener claims the fill. They are kept
    // for HandleAction.
    auto args = std::make_shared<FillArgs>();
    args->Position = Vector2(center.position());
    args->Color = hierarchy->Color;
    Fill.Invoke(*args);
    // These events mark changes, not steps: for Used false, true, true, false, OnBeginFill comes
    // at the second step and OnEndFill at the fourth.
    if (args->Used && !_feelBegin) hierarchy->OnBeginFill.Invoke();
    else if (!args->Used && _feelBegin) hierarchy->OnEndFill.Invoke();
    _feelBegin = args->Used;
    _lastFillArgs = args;
    if (args->Used) {
        if (Platform::AudioSource* sound = hierarchy->UseSound.Get()) {
            // Each used step returns to full volume and restarts the 0.2 s fade, so the sound
            // holds while fills keep coming and dies away after the last one.
            sound->SetVolume(_maxVolume);
            if (!sound->playing()) sound->Play();
            if (_playUsedSoundTween.IsActive()) _playUsedSoundTween.Kill();
            Platform::Ref<Platform::AudioSource> source = *sound;
            _playUsedSoundTween = Platform::Tweens::Value(_maxVolume, 0.0f, 0.2f, [source](float v) {
                                      if (Platform::AudioSource* s = source.Get()) s->SetVolume(v);
                                  }).SetTarget(*sound);
        }
    }
}

// An animator reaction counts only while the latest drag step was a fill; HandleEndDrag drops the
// args, so later reactions do nothing.
void BathroomFillerController::HandleAction() {
    if (!_lastFillArgs || !Draggable || !_lastFillArgs->Used) return;
    // The local copy keeps the args alive if a listener ends the drag. SuccessAction is cleared
    // because several reactions can share the args of one drag step.
    std::shared_ptr<FillArgs> args = _lastFillArgs;
    args->SuccessAction = false;
    Action.Invoke(*args);
    if (args->SuccessAction)
        if (BathroomFillerHierarchy* hierarchy = _hierarchy.Get()) hierarchy->OnSuccessAction.Invoke();
}

void BathroomFillerController::HandleEndDrag(Platform::PointerEventData&) {
    if (_clickWhenMovingBack || !Draggable) return;
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    _moveBack = true;
    KillMove();
    std::weak_ptr<bool> alive = _alive;
    if (Platform::Transform* center = hierarchy->FillerCenter.Get()) {
        const float distance = Vector2::Distance(Vector2(center->position()), Vector2(_savedFillCenterPosition));
        _moveSequence = Platform::Tweens::Sequence();
        // The distance is used directly as seconds, up to MaxFlyBackSec: 0.2 units take 0.2 s,
        // while 3 units take 0.5 s.
        _moveSequence.Append(Platform::Tweens::Move(*center, _savedFillCenterPosition, std::min(distance, MaxFlyBackSec)));
        _moveSequence.AppendCallback([this, alive] {
            if (!alive.expired()) FinishMoveBack();
        });
    }
    // The fill state is cleared before the listeners run. OnEndFill is raised here even if no fill
    // was running, so its listeners must accept one without a matching OnBeginFill.
    _feelBegin = false;
    _lastFillArgs.reset();
    hierarchy->OnEndFill.Invoke();
    EndDrag.Invoke();
}

// Ends the cycle that HandleEndDrag began. A check set during the drag shows its mark and locks
// the tool only now, when the tool is home.
void BathroomFillerController::FinishMoveBack() {
    _moveBack = false;
    if (_raised) {
        RaiseSorting(-SortingRaise);
        _raised = false;
    }
    ResetScalePart();
    BathroomFillerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    if (Platform::Transform* center = hierarchy->FillerCenter.Get()) center->SetPosition(_savedFillCenterPosition);
    hierarchy->OnEndDrag.Invoke();
    UpdateCheckMark();
    if (!_checked) Draggable = true;
}

void BathroomFillerController::HandlePointerUp(Platform::PointerEventData& e) {
    // The drag end of an ignored press comes after its release: the flag holds until the next press.
    if (_clickWhenMovingBack) return;
    // A release after a real drag leaves scale and sorting to FinishMoveBack, so the tool stays
    // large and on top while it flies. A tap or a locked tool has no flight, so both are undone
    // here. Only a free tool that was not dragged counts as clicked.
    if (!e.dragging || !Draggable) {
        if (Platform::Transform* scale = _scaleCenterTransform.Get()) scale->SetLocalScale(Vector3::one);
        if (_raised) {
            RaiseSorting(-SortingRaise);
            _raised = false;
        }
        if (Draggable) Clicked.Invoke();
    }
    PointerUp.Invoke();
}

// Stops the tweens only; the pointer and reactor listeners stay until the destructor. A second
// call finds nothing left to stop.
void BathroomFillerController::Dispose() {
    KillMove();
    if (_playUsedSoundTween.IsActive()) _playUsedSoundTween.Kill();
    _playUsedSoundTween = nullptr;
}

// ---- Kinds of tool -----------------------------------------------------------------------------

BathroomMultiFillerController::BathroomMultiFillerController(BathroomMultiFillerHierarchy& hierarchy, BathroomHintController* hintController)
    : BathroomFillerController(hierarchy, hintController) {}

bool BathroomMultiFillerController::FillCenterInZone(const Platform::Collider2D& zone) const {
    // The base class keeps the plain hierarchy type, so the cast is needed to reach the secondary
    // centers. Empty entries among them are skipped.
    auto* hierarchy = dynamic_cast<BathroomMultiFillerHierarchy*>(_hierarchy.Get());
    if (hierarchy == nullptr) return false;
    if (hierarchy->FillerCenter && zone.OverlapPoint(Vector2(hierarchy->FillerCenter->position()))) return true;
    for (const auto& center : hierarchy->SecondaryFillerCenters)
        if (center && zone.OverlapPoint(Vector2(center->position()))) return true;
    return false;
}

// No hint controller is passed on, so the base wires no name or hint to the brush. The typed
// reference reaches paste and particles without a cast.
BathroomToothbrushController::BathroomToothbrushController(BathroomToothbrushHierarchy& hierarchy)
    : BathroomFillerController(hierarchy, nullptr), _brush(hierarchy) {
    if (Platform::SceneNode* paste = hierarchy.ToothPaste.Get()) paste->SetActive(false);
}

Platform::Transform* BathroomToothbrushController::Transform() const {
    BathroomToothbrushHierarchy* brush = _brush.Get();
    return brush != nullptr ? brush->FillerCenter.Get() : nullptr;
}

void BathroomToothbrushController::ActivateToothpaste() {
    if (BathroomToothbrushHierarchy* brush = _brush.Get())
        if (Platform::SceneNode* paste = brush->ToothPaste.Get()) paste->SetActive(true);
}

void BathroomToothbrushController::EmitParticles() {
    if (BathroomToothbrushHierarchy* brush = _brush.Get())
        if (Platform::ParticleSystem* particles = brush->BrushParticles.Get()) particles->Emit(BrushParticleCount);
}

// ---- The dryer ---------------------------------------------------------------------------------

BathroomDryerController::BathroomDryerController(BathroomFillerHierarchy& hierarchy, BathroomHintController* hintController,
                                                 BathroomDescription* description)
    : BathroomFillerController(hierarchy, hintController), _bathroomDescription(description) {}

// Stores a plain pointer without looking for repeats, so an activity must stay alive as long as
// the dryer is asked about states.
void BathroomDryerController::Assign(BathroomWashController* washController) {
    if (washController != nullptr) _assignedWashControllers.push_back(washController);
}

bool BathroomDryerController::IsAllWashControllerInState(FillState state) const {
    return std::ranges::all_of(_assignedWashControllers, [state](const BathroomWashController* w) { return w->State == state; });
}

bool BathroomDryerController::IsAnyWashControllerInState(FillState state) const {
    return std::ranges::any_of(_assignedWashControllers, [state](const BathroomWashController* w) { return w->State == state; });
}

// Bounces the foam tool of each enabled activity that is still Dirty, but asks for a phrase only
// for the first in order of assignment. If the second and third of three are dirty, both their
// tools bounce and only the second's phrase is requested.
void BathroomDryerController::HighlightAndPlayTakePhrase() {
    bool first = true;
    for (BathroomWashController* wash : _assignedWashControllers) {
        if (wash->State != FillState::Dirty || !wash->IsEnabled()) continue;
        wash->HighlightFoamFiller();
        if (first && _hintController != nullptr)
            _hintController->Play(wash->TidTakeFiller(), Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
        first = false;
    }
}

// Requests phrases without any bounce, passing over activities that are disabled or past Dirty.
void BathroomDryerController::PlayTakePhrase() {
    if (_hintController == nullptr) return;
    for (BathroomWashController* wash : _assignedWashControllers)
        if (wash->State == FillState::Dirty && wash->IsEnabled())
            _hintController->Play(wash->TidTakeFiller(), Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
}

void BathroomDryerController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    BathroomFillerController::Dispose();
}

}  // namespace Parlorama
