/*
 * Drives the main character through its scene node. Conversation and scene calls go to one helper
 * that applies an animator change to each living animator, while moves and turns share one tween
 * sequence on the model root. Input runs the other way: touch events become clicks and swipes, and
 * a late-frame callback turns the teeth-cleaning animation into a change event. The constructor
 * subscribes callbacks that hold this object, so they have to be removed before it goes, which
 * disposal and the destructor both see to. Scene objects are looked up again on use, and calls do
 * nothing once they are gone.
 */
#include "app/conversation/avatar/AvatarController.h"

#include <cstdio>

#include "app/shell/AppTweens.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

// Computed on the first call and kept, because the watcher compares against it every late frame.
int AvatarController::TeethCleaningFullPathHash() {
    static const int hash = Platform::Animator::NameHash("Base Layer.TeethCleaning");
    return hash;
}

AvatarController::AvatarController(Platform::SceneNode& avatarSceneNode, bool applyCustomParts) {
    _engineEventProxy = &Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::Services::EngineEventProxy>();
    _avatarSceneNode = avatarSceneNode;
    AvatarHierarchy* hierarchy = avatarSceneNode.GetComponent<AvatarHierarchy>();
    // These checks stand before the first subscription. A constructor that throws gets no
    // destructor call, so a callback added earlier would be left pointing at a dead object.
    if (hierarchy == nullptr) throw Platform::ArgumentException("The avatar " + avatarSceneNode.name() + " has no AvatarHierarchy");
    if (hierarchy->Animators.empty() || !hierarchy->ModelRoot || !hierarchy->PointerEvent)
        throw Platform::ArgumentException("The avatar " + avatarSceneNode.name() + " lacks its animators, model root or touch area");
    _hierarchy = *hierarchy;
    _lateUpdateToken = _engineEventProxy->LateUpdated.Add([this] { WatchTeethCleaning(); });

    PointerEventProxyComponent& pointer = *hierarchy->PointerEvent;
    _pointerUpToken = pointer.PointerUp.Add([this](Platform::PointerEventData& eventData) {
        // A release that ends a drag is not a click; the drag is reported through EndDrag as a
        // swipe instead.
        if (!eventData.dragging) ClickOnAvatar.Invoke();
    });
    _endDragToken = pointer.EndDrag.Add([this](Platform::PointerEventData&) { _swipeOnAvatar.Invoke(); });

    for (Platform::Renderer* renderer : hierarchy->sceneNode().GetComponentsInChildren<Platform::Renderer>())
        _partControllers.push_back(std::make_shared<AvatarPartController>(renderer->sceneNode()));

    _customizer = std::make_shared<AvatarCustomizerController>();
    // The customizer is given its avatar before the player's saved choices are loaded into it.
    _customizer->SetAvatar(avatarSceneNode);
    if (applyCustomParts) _customizer->LoadPlayerCustomizations();
    // Gives the parts a known start without dirt. It has to follow the loop above, since it works
    // on the part controllers collected there.
    SetDirtyBody(false, 0.0f, DirtyParts::All);
}

// Only the subscriptions are dropped here; the scene node is destroyed by OnDispose.
AvatarController::~AvatarController() { Unhook(); }

void AvatarController::Unhook() {
    if (_engineEventProxy != nullptr) _engineEventProxy->LateUpdated.Remove(_lateUpdateToken);
    // Cleared so that a second call, from the destructor after a disposal, leaves the service
    // alone.
    _engineEventProxy = nullptr;
    // The hierarchy or its touch area may already have been destroyed with the scene, hence the
    // lookups before the tokens are removed.
    if (AvatarHierarchy* hierarchy = _hierarchy.Get()) {
        if (PointerEventProxyComponent* pointer = hierarchy->PointerEvent.Get()) {
            pointer->PointerUp.Remove(_pointerUpToken);
            pointer->EndDrag.Remove(_endDragToken);
        }
    }
}

// Common path of the animator operations. A return inside the passed action ends the work for that
// one animator only, and the loop goes on with the next.
template <class F>
void AvatarController::ForEachAnimator(F&& action) const {
    const AvatarHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    // Animators that no longer exist are passed over.
    for (const auto& animator : hierarchy->Animators)
        if (Platform::Animator* a = animator.Get()) action(*a);
}

void AvatarController::Hello() { ForEachAnimator([](Platform::Animator& a) { a.SetTrigger("Tap"); }); }
void AvatarController::Swipe() { ForEachAnimator([](Platform::Animator& a) { a.SetTrigger("Swipe"); }); }
void AvatarController::Shake() { ForEachAnimator([](Platform::Animator& a) { a.SetTrigger("Shake"); }); }
void AvatarController::Sad() { ForEachAnimator([](Platform::Animator& a) { a.SetTrigger("Sad"); }); }

void AvatarController::Answered(AnswerAnimationVariant answerVariant) {
    ForEachAnimator([answerVariant](Platform::Animator& a) {
        a.SetTrigger("Answer");
        a.SetInt("AnswerVariant", static_cast<int>(answerVariant));
    });
}

void AvatarController::SetTalk(bool talk) { ForEachAnimator([talk](Platform::Animator& a) { a.SetBool("Talk", talk); }); }
void AvatarController::SetListening(bool on) { ForEachAnimator([on](Platform::Animator& a) { a.SetBool("Listening", on); }); }
void AvatarController::SetThinking(bool on) { ForEachAnimator([on](Platform::Animator& a) { a.SetBool("Thinking", on); }); }
void AvatarController::SetDirtyTooth(bool on) { ForEachAnimator([on](Platform::Animator& a) { a.SetBool("DirtyTooth", on); }); }
void AvatarController::SetIdleVariantEnabled(bool on) {
    ForEachAnimator([on](Platform::Animator& a) { a.SetBool("IdleVariantEnabled", on); });
}
void AvatarController::SetSeating(bool on) { ForEachAnimator([on](Platform::Animator& a) { a.SetBool("Seating", on); }); }
void AvatarController::SetEatState(EatAnimationState state) {
    ForEachAnimator([state](Platform::Animator& a) { a.SetInt("EatState", static_cast<int>(state)); });
}
void AvatarController::SetUnderWater(int waterState) {
    ForEachAnimator([waterState](Platform::Animator& a) { a.SetInt("UnderWaterVariant", waterState); });
}

void AvatarController::SetSadness(float maxNeed) {
    // Both bounds are exclusive: 0.6f gives 0, 0.8f gives 1, 0.99f still gives 1 and 1.0f gives 2.
    const int variant = maxNeed > 0.99f ? 2 : maxNeed > 0.6f ? 1 : 0;
    ForEachAnimator([variant](Platform::Animator& a) {
        // The parameter is searched for first because the character's animators need not all have
        // it.
        for (const auto& parameter : a.parameters()) {
            if (parameter.name == "SadnessVariant") {
                a.SetInt("SadnessVariant", variant);
                return;
            }
        }
    });
}

void AvatarController::SetSleep(bool sleep) {
    // The state starts as awake, so an initial SetSleep(false) sends nothing, and repeating a
    // state does not set its parameter again.
    if (sleep == _sleep) return;
    _sleep = sleep;
    ForEachAnimator([sleep](Platform::Animator& a) { a.SetBool(sleep ? "SleepStart" : "SleepStop", true); });
}

void AvatarController::PlayAnimation(const std::string& name, float normalizedTransitionDuration) {
    Platform::Debug::Log("[Avatar] PlayAnimation " + name);
    ForEachAnimator([&](Platform::Animator& a) { a.CrossFadeTo(name, normalizedTransitionDuration); });
}

void AvatarController::SetDirtyBody(bool enabled, float duration, DirtyParts dirtyParts) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(duration));
    Platform::Debug::Log(std::string("SetDirtyBody ") + (enabled ? "True" : "False") + " " + seconds + " " + Parlorama::ToString(dirtyParts));
    // Unknown has no bits set and would match no part, so the call ends after logging.
    if (dirtyParts == DirtyParts::Unknown) return;
    // The parts are bit flags: All is 3, and 3 & 1 and 3 & 2 are both nonzero, so head and body
    // are chosen. Body alone is 2, and 2 & 1 is 0, which leaves the head out.
    const bool head = (static_cast<int>(dirtyParts) & static_cast<int>(DirtyParts::Head)) != 0;
    const bool body = (static_cast<int>(dirtyParts) & static_cast<int>(DirtyParts::Body)) != 0;
    for (const auto& part : _partControllers) {
        // Just one name counts as the head; a part with any other name belongs to the body.
        const bool isHead = part->Name() == HeadPartName;
        if ((isHead && head) || (!isHead && body)) part->SetDetails(enabled, duration);
    }
}

// ---- The model root.

void AvatarController::DoMove(Platform::Vector3 position, Platform::Vector3 scale, float duration) {
    // The running sequence is stopped before the new one starts, otherwise both would drive the
    // same transform.
    _moveSequence.Kill();
    Platform::Transform* root = ModelRoot();
    if (root == nullptr) return;
    if (duration > 0.0f) {
        _moveSequence = Platform::Tweens::Sequence();
        _moveSequence.Append(Platform::Tweens::Move(*root, position, duration).SetEase(AppTweens::DefaultEase));
        // Joined, not appended, so that the scale changes during the move and not after it.
        _moveSequence.Join(Platform::Tweens::Scale(*root, scale, duration).SetEase(AppTweens::DefaultEase));
    } else {
        _moveSequence = {};
        root->SetPosition(position);
        root->SetLocalScale(scale);
    }
}

void AvatarController::DoRotate(Platform::Vector3 euler, float duration, Platform::TweenSequence sequence) {
    Platform::Transform* root = ModelRoot();
    if (root == nullptr) return;
    // The avatar's own move stops first, also when no sequence is given: a replaced sequence
    // left running would go on turning the model root.
    _moveSequence.Kill();
    // Without a duration the angles become the local rotation directly; a timed turn is added to
    // the rotation it starts from.
    if (duration <= 0.0f) {
        root->SetLocalEulerAngles(euler);
        return;
    }
    // The callback keeps a Ref and looks the transform up at each step, because the model root may
    // be destroyed while the turn is running.
    Platform::Ref<Platform::Transform> target(*root);
    // The start rotation is read at the first step, not here: an appended turn may wait for
    // earlier tweens that change the rotation. The shared pointer lets copies of the callback use
    // the same value.
    auto start = std::make_shared<std::optional<Platform::Quaternion>>();
    // Adds the angles about the local axes, from the rotation the turn starts at.
    Platform::Tween turn = Platform::Tweens::Value<float>(0.0f, 1.0f, duration, [target, start, euler](float t) {
        Platform::Transform* transform = target.Get();
        if (transform == nullptr) return;
        if (!*start) *start = transform->localRotation();
        // Starting at 30 degrees about y with euler.y = 90, t = 0.5 gives 75 degrees and t = 1
        // gives 120. Scaling the angles also makes 360 a full turn, which blending between two
        // equal end rotations would not.
        transform->SetLocalRotation(**start * Platform::Quaternion::Euler(euler.x * t, euler.y * t, euler.z * t));
    });
    turn.SetEase(Platform::Ease::Linear).SetTarget(*root);
    // A turn added to the caller's sequence is not stored in _moveSequence, so a later DoMove does
    // not stop it through that member.
    if (sequence.IsActive()) {
        sequence.Append(turn);
        return;
    }
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(turn);
}

void AvatarController::JoinRotate(Platform::Vector3 euler, float duration, Platform::TweenSequence sequence) {
    Platform::Transform* root = ModelRoot();
    if (root == nullptr) return;
    if (duration <= 0.0f) {
        root->SetLocalEulerAngles(euler);
        return;
    }
    Platform::Tween turn = Platform::Tweens::LocalRotate(*root, euler, duration, Platform::RotateMode::FastBeyond360);
    // The caller's active sequence goes first, then the avatar's own. Unlike DoRotate, nothing is
    // stopped, since the turn is meant to run beside a move already under way.
    if (sequence.IsActive()) sequence.Join(turn);
    else if (_moveSequence.IsActive()) _moveSequence.Join(turn);
}

void AvatarController::SetScale(float scale) {
    if (Platform::Transform* root = ModelRoot()) root->SetLocalScale(Platform::Vector3(scale, scale, scale));
}

void AvatarController::SetSortingOrder(int order) {
    Platform::Transform* root = ModelRoot();
    if (root == nullptr) return;
    if (auto* group = root->sceneNode().GetComponent<Platform::SortingGroup>()) group->SetSortingOrder(order);
}

void AvatarController::SetVisible(bool visible) {
    if (AvatarHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(visible);
}

Platform::Transform* AvatarController::GetBone(const std::string& boneName) const {
    Platform::Transform* root = ModelRoot();
    if (root == nullptr) return nullptr;
    // The direct lookup comes first and also handles paths. The search after it compares bare
    // names, skips the model root itself and takes the first match when several nodes share a
    // name.
    if (Platform::Transform* found = root->Find(boneName)) return found;
    // By name anywhere below the model root.
    for (Platform::Transform* transform : root->sceneNode().GetComponentsInChildren<Platform::Transform>(true))
        if (transform != root && transform->sceneNode().name() == boneName) return transform;
    return nullptr;
}

Platform::Transform* AvatarController::Root() const {
    AvatarHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? &hierarchy->transform() : nullptr;
}

Platform::Transform* AvatarController::ModelRoot() const {
    AvatarHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->ModelRoot.Get() : nullptr;
}

void AvatarController::WatchTeethCleaning() {
    AvatarHierarchy* hierarchy = _hierarchy.Get();
    Platform::Animator* animator = hierarchy != nullptr ? hierarchy->EmotionAnimator.Get() : nullptr;
    // The state of layer 0 can only be read when the animator has a controller and at least one
    // layer. Otherwise the last known state is kept and no event is sent.
    if (animator == nullptr || !animator->hasController() || animator->layerCount() == 0) return;
    const bool cleaning = animator->CurrentState(0).fullPathHash == TeethCleaningFullPathHash();
    // Only changes are reported: frames reading false, true, true, false lead to one event with
    // true and one with false.
    if (cleaning == _teethCleaning) return;
    // Stored before the event, so a handler that leads back here already meets the new state.
    _teethCleaning = cleaning;
    EmotionTeethCleaningStateChanged.Invoke(cleaning);
}

void AvatarController::OnDispose() {
    // The order matters: the tween stops before its target goes, and Unhook reaches the touch area
    // through the hierarchy, so both come before the node is destroyed.
    _moveSequence.Kill();
    Unhook();
    for (const auto& part : _partControllers) part->Dispose();
    if (Platform::SceneNode* node = _avatarSceneNode.Get()) Platform::EngineObject::Destroy(*node);
}

}  // namespace Parlorama
