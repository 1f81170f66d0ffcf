/*
 * Runs two kinds of word picture: one lying in the maze, which measures how long its trigger stays
 * occupied, and one in the row of targets, which lights up and gets ticked. A trigger entry stamps
 * the physics time and subscribes to the fixed update, whose handler reports the elapsed seconds
 * until an exit, AbortCollect, Collected or Dispose ends the subscription. Neither class judges a
 * pick: listeners do, and answer by calling back. Animations return to the scale read in the
 * constructor.
 */
#include "app/minigames/items/labyrinth/LabyrinthItems.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

namespace {

Platform::Transform* SpriteTransform(const Platform::Ref<Platform::SpriteRenderer>& renderer) {
    Platform::SpriteRenderer* r = renderer.Get();
    return r != nullptr ? &r->transform() : nullptr;
}

// Shrinks, swells and settles: the answer to a tap.
void PulseTransform(Platform::Transform& target, Vector3 baseScale, Platform::TweenSequence& sequence, float step) {
    // A tap may come mid-pulse. The old sequence is ended first so that two do not scale the same
    // target, and the steps use baseScale instead of the current size, so repeated taps cannot
    // make the picture drift. With a step of 0.2 the size runs through 0.9, 1.2 and 1.0 times base
    // in 0.6 seconds.
    if (sequence.IsActive()) sequence.Kill();
    sequence = Platform::Tweens::Sequence();
    sequence.Append(Platform::Tweens::Scale(target, baseScale * 0.9f, step));
    sequence.Append(Platform::Tweens::Scale(target, baseScale * 1.2f, step));
    sequence.Append(Platform::Tweens::Scale(target, baseScale, step));
}

}  // namespace

// The handlers capture this, so Dispose must detach them before the object goes. Without a sprite
// renderer the picture still collects, and _baseScale keeps its default of one.
LabyrinthItemController::LabyrinthItemController(WordDescription& word, Platform::Vector2Int position, LabyrinthItemHierarchy& hierarchy)
    : _word(&word), _hierarchy(&hierarchy), _position(position) {
    _enterToken = hierarchy.TriggerEnter.Add([this] { HandleTriggerEnter(); });
    _exitToken = hierarchy.TriggerExit.Add([this] { HandleTriggerExit(); });
    _eventEvent = &ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(ServiceContainer::PermanentLayerId);
    if (Platform::SpriteRenderer* renderer = hierarchy.SpriteRenderer.Get()) {
        const auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
        if (Platform::Sprite* sprite = assets.LoadAsset<Platform::Sprite>(word.Sprite.Path())) renderer->SetSprite(Platform::Ref<Platform::Sprite>(sprite));
        _baseScale = renderer->transform().localScale();
    }
    _button.Add(hierarchy.Button.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandlePointerUp(e); });
}

LabyrinthItemController::~LabyrinthItemController() { Dispose(); }

std::string LabyrinthItemController::NameTextTid() const { return _word->FirstNameTid(); }

// Prefers the sprite's own position, which may be offset from the node's, then the node's, then
// zero when the hierarchy is gone.
Vector3 LabyrinthItemController::WorldPosition() const {
    if (const Platform::Transform* t = SpriteTransform(_hierarchy ? _hierarchy->SpriteRenderer : Platform::Ref<Platform::SpriteRenderer>()))
        return t->position();
    const LabyrinthItemHierarchy* h = _hierarchy.Get();
    return h != nullptr ? h->transform().position() : Vector3::zero;
}

void LabyrinthItemController::HandleTriggerEnter() {
    if (_disposed) return;
    _collectInProgress = true;
    _collectStart = Platform::Time::fixedTime();
    // Entering again while steps are running restarts the clock but keeps the one subscription; a
    // second Add would overwrite _stepToken and leave the first impossible to remove.
    if (!_stepping) {
        _stepToken = _eventEvent->FixedUpdated.Add([this] { HandleFixedUpdated(); });
        _stepping = true;
    }
    CollectStarted.Invoke(*this);
}

void LabyrinthItemController::HandleFixedUpdated() {
    // Both times come from the fixed clock: entered at 12.0 and now 12.5 reports 0.5.
    if (_collectInProgress) Collect.Invoke(*this, Platform::Time::fixedTime() - _collectStart);
}

void LabyrinthItemController::HandleTriggerExit() {
    // After Collected or AbortCollect the flag is already down, so the piece leaving the picture
    // then raises no CollectAborted.
    if (!_collectInProgress) return;
    _collectInProgress = false;
    StopStepping();
    CollectAborted.Invoke(*this);
}

void LabyrinthItemController::StopStepping() {
    if (!_stepping) return;
    _stepping = false;
    _eventEvent->FixedUpdated.Remove(_stepToken);
}

// Raises no event, since the caller is the one that decided to stop. The collider stays enabled,
// and a new trigger entry is needed before time counts again.
void LabyrinthItemController::AbortCollect() {
    _collectInProgress = false;
    StopStepping();
}

void LabyrinthItemController::Collected() {
    LabyrinthItemHierarchy* h = _hierarchy.Get();
    if (h != nullptr) {
        if (Platform::Collider2D* collider = h->Collider2d.Get()) collider->SetEnabled(false);
        // Kept in _hideTween so that Dispose can end a fade that is still running.
        if (Platform::SpriteRenderer* renderer = h->SpriteRenderer.Get()) _hideTween = Platform::Tweens::Fade(*renderer, 0.0f, HideSeconds);
        if (Platform::SceneNode* fx = h->Fx.Get()) fx->SetActive(true);
    }
    _collectInProgress = false;
    StopStepping();
}

void LabyrinthItemController::HandlePointerUp(Platform::PointerEventData& e) {
    if (e.dragging) return;
    HintRequested.Invoke(NameTextTid());
    if (Platform::Transform* t = SpriteTransform(_hierarchy ? _hierarchy->SpriteRenderer : Platform::Ref<Platform::SpriteRenderer>()))
        PulseTransform(*t, _baseScale, _animateSequence, PulseStepSeconds);
}

void LabyrinthItemController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Stepping ends outside the hierarchy check because its subscription sits on the event proxy
    // and has to go even when the hierarchy no longer exists.
    StopStepping();
    if (LabyrinthItemHierarchy* h = _hierarchy.Get()) {
        h->TriggerEnter.Remove(_enterToken);
        h->TriggerExit.Remove(_exitToken);
    }
    _button.Clear();
    if (_hideTween.IsActive()) _hideTween.Kill();
    if (_animateSequence.IsActive()) _animateSequence.Kill();
}

// ---- Collect bar ---------------------------------------------------------------------------------

LabyrinthLocationCollectItemController::LabyrinthLocationCollectItemController(LabyrinthLocationCollectItemHierarchy& hierarchy,
                                                                               Platform::Sprite* sprite, WordDescription& word)
    : _hierarchy(&hierarchy), _word(&word) {
    if (Platform::SpriteRenderer* renderer = hierarchy.SpriteRenderer.Get()) {
        if (sprite != nullptr) renderer->SetSprite(Platform::Ref<Platform::Sprite>(sprite));
        renderer->SetColor(Platform::Color(1.0f, 1.0f, 1.0f, FaintAlpha));
        _baseScale = renderer->transform().localScale();
    }
    _button.Add(hierarchy.Button.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandlePointerUp(e); });
}

LabyrinthLocationCollectItemController::~LabyrinthLocationCollectItemController() { Dispose(); }

void LabyrinthLocationCollectItemController::Activate() {
    Platform::SpriteRenderer* renderer = _hierarchy ? _hierarchy->SpriteRenderer.Get() : nullptr;
    if (renderer == nullptr) return;
    // Replaces a tap's pulse if one is running. Full opacity and 1.3 times base size arrive
    // together after 0.3 seconds, and the size has settled at 0.5.
    if (_animateSequence.IsActive()) _animateSequence.Kill();
    _animateSequence = Platform::Tweens::Sequence();
    _animateSequence.Append(Platform::Tweens::Fade(*renderer, 1.0f, 0.3f));
    _animateSequence.Join(Platform::Tweens::Scale(renderer->transform(), _baseScale * 1.3f, 0.3f));
    _animateSequence.Append(Platform::Tweens::Scale(renderer->transform(), _baseScale, 0.2f));
}

void LabyrinthLocationCollectItemController::Complete() {
    LabyrinthLocationCollectItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    // The mark comes first so that an entry without a renderer is still ticked.
    if (Platform::SceneNode* mark = h->CheckMark.Get()) mark->SetActive(true);
    Platform::SpriteRenderer* renderer = h->SpriteRenderer.Get();
    if (renderer == nullptr) return;
    if (_animateSequence.IsActive()) _animateSequence.Kill();
    const Platform::Ref<Platform::SpriteRenderer> target(renderer);
    _animateSequence = Platform::Tweens::Sequence();
    // The callback looks the renderer up through its own Ref at each update, so an update that
    // finds it gone does nothing. The value and the swelling share the first 0.4 seconds;
    // shrinking back ends at 0.6.
    _animateSequence.Append(Platform::Tweens::Value<float>(0.0f, 1.0f, 0.4f, [target](float value) {
        if (Platform::SpriteRenderer* r = target.Get()) r->material().SetFloat(SilhouetteLerpName, value);
    }));
    _animateSequence.Join(Platform::Tweens::Scale(renderer->transform(), _baseScale * 1.3f, 0.4f));
    _animateSequence.Append(Platform::Tweens::Scale(renderer->transform(), _baseScale, 0.2f));
}

float LabyrinthLocationCollectItemController::SilhouetteLerp() const {
    const LabyrinthLocationCollectItemHierarchy* h = _hierarchy.Get();
    const Platform::SpriteRenderer* renderer = h != nullptr ? h->SpriteRenderer.Get() : nullptr;
    const Platform::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material != nullptr ? material->GetFloat(SilhouetteLerpName) : 0.0f;
}

void LabyrinthLocationCollectItemController::HandlePointerUp(Platform::PointerEventData& e) {
    if (e.dragging) return;
    HintRequested.Invoke(_word->FirstNameTid());
    if (Platform::SpriteRenderer* renderer = _hierarchy ? _hierarchy->SpriteRenderer.Get() : nullptr)
        PulseTransform(renderer->transform(), _baseScale, _animateSequence, LabyrinthItemController::PulseStepSeconds);
}

void LabyrinthLocationCollectItemController::Dispose() {
    _button.Clear();
    if (_animateSequence.IsActive()) _animateSequence.Kill();
}
}  // namespace Parlorama
