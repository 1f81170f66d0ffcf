/*
 * Carries out the visible and audible parts of the menu tutorial on request: a looping pointing
 * hand with an arrow, a tapping hand, sounds, the panel and the skip button. The pointing hand is
 * driven by one tween sequence held in _tutorialHandSequence; MoveFingerTo builds it and its last
 * callback calls MoveFingerTo again, until HideFinger or StopMoveFinger kills it. Parts are looked
 * up through Refs at each use, and a part that is not set is skipped. Start links the skip button
 * to SkipTutorialClicked and OnDestroy unlinks it.
 */
#include "foundation/components/tutorial/MainMenuTutorialCat.h"

#include <algorithm>

#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/Ease.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"

namespace Corvane::Lib::Util {

using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;

// Members are listed by hand, so a new editor-set field must be added here or copies will lose it.
// The sequence, the click token and SkipTutorialClicked are left out on purpose: each copy
// subscribes for itself in Start.
MainMenuTutorialCat::MainMenuTutorialCat(const MainMenuTutorialCat& other)
    : ComponentT(other),
      _mouseCatcher(other._mouseCatcher),
      _audioSource(other._audioSource),
      _draggableCat(other._draggableCat),
      _draggableCatCollider2D(other._draggableCatCollider2D),
      _draggableCatAnimator(other._draggableCatAnimator),
      _constantMovements(other._constantMovements),
      _tutorialHand(other._tutorialHand),
      _tutorialHandAnimator(other._tutorialHandAnimator),
      _clickHand(other._clickHand),
      _arrowHeadLenght(other._arrowHeadLenght),
      _arrowLineRenderer(other._arrowLineRenderer),
      _arrow(other._arrow),
      _arrowEnd(other._arrowEnd),
      _mainPanel(other._mainPanel),
      _skipTutorialButton(other._skipTutorialButton),
      CurrentTutorialStep(other.CurrentTutorialStep) {}

void MainMenuTutorialCat::Start() {
    SimpleDraggableBehaviour* button = _skipTutorialButton.Get();
    if (button == nullptr) return;
    // The handler holds a Ref instead of a raw this, so a click that arrives after the component
    // is gone does nothing. The token is kept for OnDestroy.
    _skipSubscription = button->PointerClick.Add([self = Ref<MainMenuTutorialCat>(this)](Platform::PointerEventData&) {
        if (MainMenuTutorialCat* cat = self.Get()) cat->SkipTutorialClicked.Invoke();
    });
}

void MainMenuTutorialCat::OnDestroy() {
    if (SimpleDraggableBehaviour* button = _skipTutorialButton.Get()) button->PointerClick.Remove(_skipSubscription);
}

void MainMenuTutorialCat::SetEnableMovements(bool newValue) {
    for (const Ref<ConstantMovement>& movement : _constantMovements)
        if (ConstantMovement* m = movement.Get()) m->SetEnabled(newValue);
}

// ---- Pointing hand ------------------------------------------------------------------------------

void MainMenuTutorialCat::SetHandBool(const char* name, bool value) const {
    if (Platform::Animator* animator = _tutorialHandAnimator.Get()) animator->SetBool(name, value);
}

// Resetting the handle as well makes HandSequence return an empty one once the loop has been
// stopped.
void MainMenuTutorialCat::KillHandSequence() {
    _tutorialHandSequence.Kill();
    _tutorialHandSequence = nullptr;
}

// Switches the hand's node on and plays the first run with the growing arrow. StopMoveFinger is
// the counterpart that switches the node off.
void MainMenuTutorialCat::ShowAndMoveFinger(Vector3 target) {
    if (SceneNode* hand = _tutorialHand.Get()) hand->SetActive(true);
    MoveFingerTo(target, true);
}

// Switches only the renderer on, not the node, and starts the loop without the arrow. HideFinger
// is the counterpart.
void MainMenuTutorialCat::ShowFinger(Vector3 target) {
    if (const Platform::Animator* animator = _tutorialHandAnimator.Get())
        if (auto* renderer = animator->GetComponent<Platform::MeshRenderer>()) renderer->SetEnabled(true);
    MoveFingerTo(target, false);
}

void MainMenuTutorialCat::HideFinger() {
    if (const Platform::Animator* animator = _tutorialHandAnimator.Get())
        if (auto* renderer = animator->GetComponent<Platform::MeshRenderer>()) renderer->SetEnabled(false);
    // The renderer is already off at this point; the animator bools are reset only if a loop was
    // running. The arrow is left as it is.
    if (!_tutorialHandSequence.IsActive()) return;
    KillHandSequence();
    SetHandBool("Shown", false);
    SetHandBool("Wavy", false);
}

void MainMenuTutorialCat::StopMoveFinger() {
    // The arrow goes even when no loop is active, whereas the hand's node is switched off only
    // together with a running loop.
    if (SceneNode* arrow = _arrow.Get()) arrow->SetActive(false);
    if (!_tutorialHandSequence.IsActive()) return;
    KillHandSequence();
    SetHandBool("Shown", false);
    SetHandBool("Wavy", false);
    if (SceneNode* hand = _tutorialHand.Get()) hand->SetActive(false);
}

// The first run lasts 5 s: 2 s growing, 2 s gliding and 1 s waiting. Later runs skip the growing
// and last 3 s. A running loop is killed first, so two sequences never move the hand together; if
// the hand or the cat is missing, no new loop starts.
void MainMenuTutorialCat::MoveFingerTo(Vector3 target, bool firstTime) {
    if (_tutorialHandSequence.IsActive()) KillHandSequence();
    SceneNode* hand = _tutorialHand.Get();
    const SimpleDraggableBehaviour* cat = _draggableCat.Get();
    if (hand == nullptr || cat == nullptr) return;
    // Read again on each run, so the hand starts from where the cat is now, while the target stays
    // as first given.
    hand->transform().SetPosition(cat->transform().position());

    const Ref<MainMenuTutorialCat> self(this);
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    // Ties the sequence to this component. The callbacks still check their Ref before touching it.
    sequence.SetTarget(*this);
    sequence.AppendCallback([self] {
        if (self) self->SetHandBool("Shown", true);
    });
    if (firstTime) {
        // Drawn at the tween's starting growth before the arrow's node is switched on, so it does
        // not appear with an older shape.
        DrawArrow(target, 0.2f);
        SetHandBool("Wavy", true);
        Platform::Tween grow = Platform::Tweens::Value(0.2f, 1.0f, 2.0f, [self, target](float growth) {
            if (!self) return;
            if (SceneNode* arrow = self->_arrow.Get()) arrow->SetActive(true);
            self->DrawArrow(target, growth);
        });
        sequence.Append(grow);
        sequence.AppendCallback([self] {
            if (self) self->SetHandBool("Wavy", false);
        });
    }
    Platform::Tween glide = Platform::Tweens::Move(hand->transform(), target, 2.0f);
    glide.SetEase(Platform::Ease::InOutQuad);
    sequence.Append(glide);
    sequence.AppendCallback([self] {
        if (self) self->SetHandBool("Shown", false);
    });
    sequence.AppendInterval(1.0f);
    sequence.AppendCallback([self, target] {
        // Restarts with firstTime false, so the arrow grows once per ShowAndMoveFinger. This call
        // replaces the sequence it runs in.
        if (self) self->MoveFingerTo(target, false);
    });
    // Stored last; without this the next call could not find the loop to kill it.
    _tutorialHandSequence = sequence;
}

void MainMenuTutorialCat::DrawArrow(Vector3 target, float growth) {
    const SimpleDraggableBehaviour* cat = _draggableCat.Get();
    if (cat == nullptr) return;
    const Vector3 c = cat->transform().position();
    Vector3 d = target - c;
    // Flattened so that length and angle are measured in the xy plane and the arrow keeps the
    // cat's z.
    d.z = 0.0f;
    const float distance = d.magnitude();
    // The head takes up the end of the arrow, so the shaft is shorter by its length. With distance
    // 4 and head length 1, growth 1 gives a shaft of 3, while growth 0.2 gives 0.8 - 1, which is
    // raised to 0 so the shaft never points backwards.
    const float length = std::max(0.0f, distance * growth - _arrowHeadLenght);
    // A target on the cat has no direction: no shaft, the head on the cat at angle 0.
    const Vector3 shaft = distance > 0.0f ? d * (length / distance) : Vector3::zero;
    if (Platform::Transform* head = _arrowEnd.Get()) {
        head->SetPosition(c + d * growth);
        const float angle = distance > 0.0f ? Kestrel::Vector2Util::SignedAngleDeg(Vector2(d.x, d.y), Vector2(1, 0)) : 0.0f;
        head->SetRotation(Platform::Quaternion::Euler(0, 0, angle));
    }
    if (Platform::LineRenderer* line = _arrowLineRenderer.Get()) {
        line->SetPositionCount(ArrowPoints);
        // Spreads the points evenly from the cat to the shaft's end. Dividing by ArrowPoints - 1
        // puts the last of the 20, i = 19, exactly on the end.
        for (int i = 0; i < ArrowPoints; ++i)
            line->SetPosition(i, c + shaft * (static_cast<float>(i) / static_cast<float>(ArrowPoints - 1)));
    }
}

// ---- Tapping hand, sound, panel -----------------------------------------------------------------

Platform::Animator* MainMenuTutorialCat::ClickHandAnimator() const {
    const SceneNode* hand = _clickHand.Get();
    return hand == nullptr ? nullptr : hand->GetComponentInChildren<Platform::Animator>(true);
}

void MainMenuTutorialCat::ShowClickHand(Vector3 position) {
    SceneNode* hand = _clickHand.Get();
    if (hand == nullptr) return;
    hand->SetActive(true);
    if (Platform::Animator* animator = ClickHandAnimator()) animator->SetTrigger("Show");
    // Applied even when no animator was found, so the hand still appears in the right place.
    hand->transform().SetPosition(position);
}

void MainMenuTutorialCat::HideClickHand() {
    if (Platform::Animator* animator = ClickHandAnimator()) animator->SetTrigger("Hide");
    if (SceneNode* hand = _clickHand.Get()) hand->SetActive(false);
}

void MainMenuTutorialCat::PlayTutorialSound(Platform::AudioClip* clip) {
    Platform::AudioSource* source = _audioSource.Get();
    if (source == nullptr) return;
    source->SetClip(Ref<Platform::AudioClip>(clip));
    source->Play();
}

void MainMenuTutorialCat::FadeLastSound() {
    // Cuts the sound at once; the volume is not ramped down.
    if (Platform::AudioSource* source = _audioSource.Get()) source->Stop();
}

// Switches the main panel's node only; a running hand loop goes on until HideFinger or
// StopMoveFinger is called.
void MainMenuTutorialCat::SetEnabled(bool newValue) {
    if (SceneNode* panel = _mainPanel.Get()) panel->SetActive(newValue);
}

void MainMenuTutorialCat::SetCamera(Platform::Camera* camera) {
    // The camera goes to the anchor on the skip button's node; without a button or an anchor the
    // call has no effect.
    if (const SimpleDraggableBehaviour* button = _skipTutorialButton.Get())
        if (auto* anchor = button->GetComponent<Corvane::Lib::Cameras::Anchor2Camera>()) anchor->SetAnchoredCamera(camera);
}

void MainMenuTutorialCat::SetSkipTutorialEnabled(bool e) {
    if (SimpleDraggableBehaviour* button = _skipTutorialButton.Get()) button->sceneNode().SetActive(e);
}

}  // namespace Corvane::Lib::Util
