/*
 * Turns lever taps and head drags into running water. A tap starts a tween that steps the lever's
 * opening through SetValue; each step raises Changed, and the shower answers with UpdateWater,
 * which derives volume and temperature and switches particles, sounds and the collider. Drags move
 * the head's x in _flowState, and Tick hands that state to the Flow listeners on engine updates
 * while AllowEnable is set and the shower is not stopped. StopAndCheck ends the flow and swings
 * open levers shut; Dispose leaves the engine event and kills the swings and the arrow timer.
 */
#include "app/minigames/items/bathroom/BathroomShower.h"

#include <algorithm>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

// ---- Lever -------------------------------------------------------------------------------------

BathroomMixerLambController::BathroomMixerLambController(BathroomMixerLambHierarchy& lambHierarchy, float temperature)
    : _hierarchy(lambHierarchy), _temperature(temperature), _rootTransform(lambHierarchy.transform()) {
    // The resting scale is read once, before any pulse, so Highlight can return to it however
    // often it is interrupted.
    _savedScale = lambHierarchy.transform().localScale();
    if (PointerEventProxyComponent* button = lambHierarchy.Button.Get()) {
        _button = *button;
        std::weak_ptr<bool> alive = _alive;
        _upToken = button->PointerUp.Add([this, alive](Platform::PointerEventData&) {
            if (!alive.expired()) Tap();
        });
    }
}

BathroomMixerLambController::~BathroomMixerLambController() {
    *_alive = false;
    if (_switchTween.IsActive()) _switchTween.Kill();
    KillHighlight();
    // The button may have been destroyed before this controller; the Ref then yields null and
    // there is nothing to unsubscribe from.
    if (PointerEventProxyComponent* button = _button.Get()) button->PointerUp.Remove(_upToken);
}

// Stores the opening before raising Changed, because the shower's handler reads EnabledVolume
// back. The handle turns half a circle over the full range: an opening of 0.5 puts it at 90
// degrees.
void BathroomMixerLambController::SetValue(float value) {
    _enabledVolume = value;
    if (BathroomMixerLambHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::Transform* handle = hierarchy->Transform.Get()) handle->SetLocalEulerAngles(Vector3(0.0f, 0.0f, value * 180.0f));
    Changed.Invoke(*this);
}

void BathroomMixerLambController::KillHighlight() {
    if (_highlightSequence.IsActive()) _highlightSequence.Kill();
    _highlightSequence = nullptr;
}

void BathroomMixerLambController::Tap() {
    // A stopped lever ignores taps, and so raises no Clicked either.
    if (_stopped) return;
    KillHighlight();
    if (_switchTween.IsActive()) _switchTween.Kill();
    std::weak_ptr<bool> alive = _alive;
    auto set = [this, alive](float v) {
        if (!alive.expired()) SetValue(v);
    };
    _switchTween = Platform::Tweens::Sequence();
    if (_switchedOn) {
        _switchedOn = false;
        // The duration shrinks with the distance left, which keeps the handle's speed constant. A
        // lever caught at 0.4 needs 0.4 * 0.5 = 0.2 s to shut, and from the same place (1 - 0.4) *
        // 0.5 = 0.3 s to open.
        _switchTween.Append(Platform::Tweens::Value(_enabledVolume, 0.0f, _enabledVolume * SwitchDuration, set));
    } else {
        _switchedOn = true;
        _switchTween.Append(Platform::Tweens::Value(_enabledVolume, 1.0f, (1.0f - _enabledVolume) * SwitchDuration, set));
    }
    // Raised after the swing has been built: a handler may call AppendSwitchOff, which needs both
    // the new _switchedOn and the sequence to append to.
    Clicked.Invoke(*this);
}

// Makes a lever that was just opened fall shut again by itself. The closing swing is queued behind
// the opening one, so it starts from 1. After a closing tap _switchedOn is false and nothing is
// added.
void BathroomMixerLambController::AppendSwitchOff() {
    if (_stopped || !_switchedOn) return;
    // Cleared at once, before the lever has moved back, so a tap during the return swing opens it
    // again.
    _switchedOn = false;
    std::weak_ptr<bool> alive = _alive;
    auto set = [this, alive](float v) {
        if (!alive.expired()) SetValue(v);
    };
    if (!_switchTween.IsActive()) _switchTween = Platform::Tweens::Sequence();
    _switchTween.Append(Platform::Tweens::Value(1.0f, 0.0f, SwitchDuration, set));
}

// Blocks further taps and swings a lever that is switched on shut from wherever it stands. Unlike
// in Tap, the swing takes the whole SwitchDuration however small the opening. Its steps still
// raise Changed, which is how the water dies down after a stop.
void BathroomMixerLambController::Stop() {
    _stopped = true;
    if (_switchTween.IsActive()) _switchTween.Kill();
    KillHighlight();
    if (!_switchedOn) return;
    _switchedOn = false;
    std::weak_ptr<bool> alive = _alive;
    _switchTween = Platform::Tweens::Sequence();
    _switchTween.Append(Platform::Tweens::Value(_enabledVolume, 0.0f, SwitchDuration, [this, alive](float v) {
        if (!alive.expired()) SetValue(v);
    }));
}

void BathroomMixerLambController::Highlight() {
    // Killing the old pulse first also restores the scale through its OnKill, so pulses cannot
    // pile up.
    KillHighlight();
    Platform::Transform* root = _rootTransform.Get();
    if (root == nullptr) return;
    root->SetLocalScale(_savedScale);
    _highlightSequence = Platform::Tweens::Sequence();
    // One pulse grows the lever by a tenth and shrinks it back, 0.4 s in all, and repeats until
    // KillHighlight.
    _highlightSequence.Append(Platform::Tweens::Scale(*root, _savedScale * 1.1f, 0.2f));
    _highlightSequence.Append(Platform::Tweens::Scale(*root, _savedScale, 0.2f));
    _highlightSequence.SetLoops(-1);
    Platform::Ref<Platform::Transform> transform = *root;
    const Vector3 saved = _savedScale;
    // A pulse killed halfway would leave the lever too large. The callback captures the transform
    // and the scale by value, not this, so it does not depend on the controller.
    _highlightSequence.OnKill([transform, saved] {
        if (Platform::Transform* t = transform.Get()) t->SetLocalScale(saved);
    });
}

void BathroomMixerLambController::Dispose() {
    if (_switchTween.IsActive()) _switchTween.Kill();
    _switchTween = nullptr;
}

// ---- Shower ------------------------------------------------------------------------------------

BathroomShowerController::BathroomShowerController(BathroomShowerHierarchy& hierarchy, AvatarController* avatar,
                                                   BathroomHintController* hintController)
    : _hierarchy(hierarchy),
      _camera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _soundsManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _engineEvent(&ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(BathroomController::LayerId)) {
    std::weak_ptr<bool> alive = _alive;
    if (PointerEventProxyComponent* slider = hierarchy.Slider.Get()) {
        _slider = *slider;
        // The tokens are stored in the order BeginDrag, Drag, PointerDown, PointerUp; the
        // destructor removes them by these positions.
        _sliderTokens = {slider->BeginDrag.Add([this, alive](Platform::PointerEventData&) {
                             if (!alive.expired() && _flowState.Volume <= 0.0f) BeginDragWithoutFlow.Invoke();
                         }),
                         slider->Drag.Add([this, alive](Platform::PointerEventData& e) {
                             if (!alive.expired()) HandleDrag(e);
                         }),
                         slider->PointerDown.Add([this, alive](Platform::PointerEventData&) {
                             if (!alive.expired()) PointerDown.Invoke();
                         }),
                         slider->PointerUp.Add([this, alive](Platform::PointerEventData& e) {
                             if (alive.expired()) return;
                             PointerUp.Invoke();
                             // A release counts as a click only when the pointer was not dragging.
                             // PointerUp goes out first, so on a click the hint timer is armed
                             // before the item's word is played.
                             if (!e.dragging) Clicked.Invoke();
                         })};
    }
    if (hierarchy.HotLamb) _hotLamb = std::make_unique<BathroomMixerLambController>(*hierarchy.HotLamb, 1.0f);
    if (hierarchy.ColdLamb) _coldLamb = std::make_unique<BathroomMixerLambController>(*hierarchy.ColdLamb, -1.0f);
    for (BathroomMixerLambController* lamb : {_hotLamb.get(), _coldLamb.get()}) {
        if (lamb == nullptr) continue;
        // Both levers lead to the same UpdateWater, which reads the two openings afresh, so it
        // does not matter which one moved.
        lamb->Changed.Add([this, alive](BathroomMixerLambController&) {
            if (!alive.expired()) UpdateWater();
        });
        lamb->Clicked.Add([this, alive](BathroomMixerLambController& l) {
            if (alive.expired()) return;
            if (BathroomShowerHierarchy* h = _hierarchy.Get(); h != nullptr && h->OpenLambClip) _soundsManager->PlayOneShot(h->OpenLambClip.Get());
            // Until washing allows the water, an opened lever swings back shut by itself.
            if (!AllowEnable) l.AppendSwitchOff();
        });
    }
    // The emission rate set in the scene serves as the rate at full opening; UpdateWater scales
    // down from it.
    if (Platform::ParticleSystem* drops = hierarchy.DropsParticleSystem.Get()) _rateOverTimeMultiplierMax = drops->emissionRate();

    Platform::Transform* root = hierarchy.ShowerRoot.Get();
    // Without a head of its own the shower takes the position of its hierarchy object.
    const Vector3 start = root != nullptr ? root->position() : hierarchy.transform().position();
    // The track is centred on the head's place in the scene: a start at x = 1 gives a range from
    // -1.5 to 3.5.
    _minPosition = start.x - TrackHalfLength;
    _maxPosition = start.x + TrackHalfLength;
    _flowState.RootPosition = start;
    _flowState.Radius = hierarchy.DropsParticleSystem ? hierarchy.DropsParticleSystem->shapeRadius() : 0.0f;
    _flowState.Volume = 0.0f;
    // The head begins at the right end of the track; y and z stay as in the scene.
    _flowState.RootPosition.x = _maxPosition;
    if (root != nullptr) root->SetPosition(_flowState.RootPosition);

    _tickToken = _engineEvent->Updated.Add([this, alive] {
        if (!alive.expired()) Tick();
    });

    // These handlers sit on the shower's own events, so capturing this needs no lifetime check.
    // The hint controller and the avatar are held as raw pointers and must outlive the last of
    // these events.
    if (hintController != nullptr) {
        PointerDown.Add([hintController] { hintController->StopHint(); });
        Clicked.Add([this, hintController] {
            const BathroomLevelItemDescription* item = ShowerItem();
            // The language is the one for which the hint controller lets its avatar talk along.
            // The half second is a pause before the word.
            if (item != nullptr && item->Word) hintController->Play(item->Word->FirstNameTid(), LocalizatorQzr::Gizmotalk(), 0.5f);
        });
        PointerUp.Add([hintController] { hintController->ScheduleHint(); });
    }
    // The avatar receives the enum's number, so the values of WaterState are part of the agreement
    // with it.
    if (avatar != nullptr) WaterStateChanged.Add([avatar](WaterState state) { avatar->SetUnderWater(static_cast<int>(state)); });
}

// Dispose ends the engine updates and the tweens; the slider's handlers stay on until this point
// and are taken off here.
BathroomShowerController::~BathroomShowerController() {
    Dispose();
    *_alive = false;
    if (PointerEventProxyComponent* slider = _slider.Get()) {
        slider->BeginDrag.Remove(_sliderTokens[0]);
        slider->Drag.Remove(_sliderTokens[1]);
        slider->PointerDown.Remove(_sliderTokens[2]);
        slider->PointerUp.Remove(_sliderTokens[3]);
    }
}

BathroomLevelItemDescription* BathroomShowerController::ShowerItem() const {
    BathroomShowerHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->ShowerItem.Get() : nullptr;
}

// Moves the head by the pointer's travel in world units, not to the pointer, so it does not jump
// when grabbed off centre. Both ends of the step go through the camera because the delta is given
// in screen units.
void BathroomShowerController::HandleDrag(Platform::PointerEventData& e) {
    const Vector3 now = _camera->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, 0.0f));
    const Platform::Vector2 before = e.position - e.delta;
    const Vector3 then = _camera->ScreenToWorldPoint(Vector3(before.x, before.y, 0.0f));
    // Travel beyond an end is dropped: with the limit at 3.5, a step of +1 from x = 3 ends at 3.5,
    // and the next step back moves the head at once.
    _flowState.RootPosition.x = std::clamp(_flowState.RootPosition.x + (now.x - then.x), _minPosition, _maxPosition);
    if (BathroomShowerHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::Transform* root = hierarchy->ShowerRoot.Get()) root->SetPosition(_flowState.RootPosition);
    // A drag shows that the player knows the head can move, so the pending or visible arrows go
    // away.
    HideArrows();
}

void BathroomShowerController::HideArrows() {
    if (_hintTween.IsActive()) _hintTween.Kill();
    _hintTween = nullptr;
    if (BathroomShowerHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::SceneNode* arrows = hierarchy->HintArrows.Get()) arrows->SetActive(false);
}

// Recomputes everything from the two openings. Hot fully open alone gives v = 0.5 and t = 1, so
// Hot at half volume; both open give v = 1 and t = 0, so Normal. A missing lever counts as shut.
void BathroomShowerController::UpdateWater() {
    BathroomShowerHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const float hot = _hotLamb ? _hotLamb->EnabledVolume() : 0.0f;
    const float cold = _coldLamb ? _coldLamb->EnabledVolume() : 0.0f;
    const float v = (hot + cold) * 0.5f;
    if (Platform::SceneNode* collider = hierarchy->EnabledShowerCollider.Get()) collider->SetActive(v > 0.0f);
    // Both helpers accept a missing particle system and leave one already in the wanted state
    // alone, since this runs at each step of a swing.
    auto play = [](Platform::ParticleSystem* ps) {
        if (ps != nullptr && !ps->isPlaying()) ps->Play();
    };
    auto stop = [](Platform::ParticleSystem* ps) {
        if (ps != nullptr && ps->isPlaying()) ps->Stop();
    };
    WaterState state = WaterState::None;
    if (v > 0.0f) {
        if (Platform::AudioSource* water = hierarchy->WaterSound.Get()) {
            if (!water->playing()) water->Play();
            // Running water is heard at half volume or more: v = 0.5 gives 0.75.
            water->SetVolume(0.5f + 0.5f * v);
        }
        if (Platform::ParticleSystem* drops = hierarchy->DropsParticleSystem.Get()) {
            // A fifth of the full rate is the floor, so a barely opened lever still shows drops.
            // With a maximum of 50, v = 0.1 gives 10 rather than 5.
            drops->SetEmissionRate(std::max(0.2f * _rateOverTimeMultiplierMax, v * _rateOverTimeMultiplierMax));
            play(drops);
        }
        // The factors are the temperatures the levers were built with, written out here. A single
        // lever has to be more than half open before its water counts as hot or cold.
        const float t = hot * 1.0f + cold * -1.0f;
        if (t < -0.5f) {
            play(hierarchy->SnowflakesParticleSystem.Get());
            state = WaterState::Cold;
        } else {
            stop(hierarchy->SnowflakesParticleSystem.Get());
            state = WaterState::Normal;
        }
        // The two limits exclude each other, so Cold from above is not overwritten here; only
        // Normal can become Hot.
        if (t > 0.5f) {
            play(hierarchy->SteamParticleSystem.Get());
            if (Platform::AudioSource* steam = hierarchy->SteamSound.Get(); steam != nullptr && !steam->playing()) steam->Play();
            state = WaterState::Hot;
        } else {
            stop(hierarchy->SteamParticleSystem.Get());
            if (Platform::AudioSource* steam = hierarchy->SteamSound.Get()) steam->Stop();
        }
        // Each step restarts the wait, so the arrows come ArrowsDelaySec after the levers last
        // moved, unless a drag cancels them first.
        if (_hintTween.IsActive()) _hintTween.Kill();
        Platform::Ref<Platform::SceneNode> arrows = hierarchy->HintArrows;
        _hintTween = Platform::Tweens::DelayedCall(ArrowsDelaySec, [arrows] {
            if (Platform::SceneNode* a = arrows.Get()) a->SetActive(true);
        });
        _enabled = true;
    } else {
        stop(hierarchy->DropsParticleSystem.Get());
        stop(hierarchy->SnowflakesParticleSystem.Get());
        stop(hierarchy->SteamParticleSystem.Get());
        if (Platform::AudioSource* water = hierarchy->WaterSound.Get()) water->Stop();
        if (Platform::AudioSource* steam = hierarchy->SteamSound.Get()) steam->Stop();
        HideArrows();
        _enabled = false;
    }
    // Set before the event goes out, so a handler that asks State() or Enabled() gets the new
    // answer.
    _state = state;
    // Sent at each step, also when the state is the same as before; handlers must cope with
    // repeats.
    WaterStateChanged.Invoke(state);
    _flowState.Volume = v;
}

void BathroomShowerController::Tick() {
    // Flow is also raised while the volume is 0, so listeners have to look at Volume themselves.
    if (!_stopped && AllowEnable) Flow.Invoke(_flowState);
}

// Flow falls silent at once through _stopped, while the levers take their swing to shut and the
// water fades with them. The check mark does not wait for that.
void BathroomShowerController::StopAndCheck() {
    _stopped = true;
    if (_hotLamb) _hotLamb->Stop();
    if (_coldLamb) _coldLamb->Stop();
    if (BathroomShowerHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::SceneNode* mark = hierarchy->AssignedCheckMark.Get()) mark->SetActive(true);
    HideArrows();
}

void BathroomShowerController::HighlightLambs() {
    if (_hotLamb) _hotLamb->Highlight();
    if (_coldLamb) _coldLamb->Highlight();
}

void BathroomShowerController::Dispose() {
    // The destructor calls this as well, so a second call must find nothing to do.
    if (_disposed) return;
    _disposed = true;
    if (_hotLamb) _hotLamb->Dispose();
    if (_coldLamb) _coldLamb->Dispose();
    if (_tickToken) _engineEvent->Updated.Remove(_tickToken);
    _tickToken = {};
    if (_hintTween.IsActive()) _hintTween.Kill();
    _hintTween = nullptr;
}

}  // namespace Parlorama
