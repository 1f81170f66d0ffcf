/*
 * Draws an arrow between two transforms and moves a hand along it in repeated passes for as long
 * as the component lives. Create clones a template and hands over the ends and times; Show then
 * draws the arrow and starts the routine. The routine redraws the arrow each frame, so it follows
 * ends that move. OnHide is raised after each pass as well as by HideAndDestroy.
 */
#include "framework/ui/widgets/TutorialArrowWithHand.h"

#include <algorithm>

#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

// OnHide is not in the list, so listeners of the original are not carried over to a copy.
TutorialArrowWithHand::TutorialArrowWithHand(const TutorialArrowWithHand& other)
    : ComponentT(other),
      _arrowBody(other._arrowBody),
      _arrowHead(other._arrowHead),
      _arrowHeadLenght(other._arrowHeadLenght),
      _hand(other._hand),
      _start(other._start),
      _finish(other._finish),
      _moveTime(other._moveTime),
      _hideTime(other._hideTime) {}

TutorialArrowWithHand& TutorialArrowWithHand::Create(const Platform::SceneNode& arrowTemplate, Platform::Transform& start,
                                                     Platform::Transform& finish, float moveTime, float hideTime) {
    Platform::SceneNode& copy = Platform::EngineObject::Instantiate(arrowTemplate);
    auto* arrow = copy.GetComponent<TutorialArrowWithHand>();
    if (arrow == nullptr) throw Platform::InvalidOperationException("TutorialArrowWithHand.Create: the template has no TutorialArrowWithHand");
    arrow->Init(start, finish, moveTime, hideTime);
    return *arrow;
}

void TutorialArrowWithHand::Init(Platform::Transform& start, Platform::Transform& finish, float moveTime, float hideTime) {
    _start = &start;
    _finish = &finish;
    _moveTime = moveTime;
    _hideTime = hideTime;
}

void TutorialArrowWithHand::Show() {
    RedrawArrow(1.0f);
    ShowHand(false);
    StartRoutine(HandRoutine(Platform::Ref<TutorialArrowWithHand>(this)));
}

void TutorialArrowWithHand::RedrawArrow(float fraction) {
    if (!_arrowHead || !_start || !_finish) return;
    const Platform::Vector3 start = _start->position();
    Platform::Vector3 d = _finish->position() - start;
    // The depth difference is dropped, so the arrow stays at the depth of its start.
    d.z = 0.0f;
    const Platform::Vector3 u = d.normalized();
    // The body stops one head length short of the tip: a distance of 10 at fraction 1 with a head
    // of 2 gives 8. When the head is longer than the distance, the body shrinks to zero instead of
    // pointing backwards.
    const float bodyLength = std::max(0.0f, d.magnitude() * fraction - _arrowHeadLenght);
    Platform::Transform& head = _arrowHead->transform();
    head.SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, Kestrel::Vector2Util::SignedAngleDeg({d.x, d.y}, Platform::Vector2::right)));
    head.SetPosition(start + d * fraction);
    if (!_arrowBody) return;
    _arrowBody->SetPositionCount(BodyPoints);
    // Dividing by BodyPoints - 1 puts the first point on the start and the last on the end of the
    // body.
    for (int i = 0; i < BodyPoints; ++i)
        _arrowBody->SetPosition(i, start + u * (bodyLength * static_cast<float>(i) / static_cast<float>(BodyPoints - 1)));
}

void TutorialArrowWithHand::HideAndDestroy() {
    // Deactivating comes first, so the arrow is already hidden when the listeners run.
    sceneNode().SetActive(false);
    Platform::EngineObject::Destroy(sceneNode());
    OnHide.Invoke();
}

void TutorialArrowWithHand::ShowHand(bool shown) {
    if (_hand) _hand->SetActive(shown);
}

void TutorialArrowWithHand::PlaceHand(float fraction) {
    if (!_hand || !_start || !_finish) return;
    const Platform::Vector3 start = _start->position();
    // Unlike the arrow, the hand keeps the depth difference, so fraction 1 puts it exactly on the
    // finish.
    _hand->transform().SetPosition(start + (_finish->position() - start) * fraction);
}

Platform::Routine TutorialArrowWithHand::HandRoutine(Platform::Ref<TutorialArrowWithHand> self) {
    co_yield nullptr;
    while (self) {
        float t = 0.0f;
        self->ShowHand(true);
        // A pass: at least one frame, the last one with the hand on the finish.
        do {
            // The clamp makes the last step land on the finish: at 0.9 of a move time of 1, a
            // frame of 0.2 gives 1.0 and ends the pass.
            t = std::min(t + Platform::Time::deltaTime(), self->_moveTime);
            self->RedrawArrow(1.0f);
            // A move time of zero puts the hand on the finish at once and avoids dividing by zero.
            self->PlaceHand(self->_moveTime > 0.0f ? t / self->_moveTime : 1.0f);
            co_yield nullptr;
            // The component can be destroyed while the routine is suspended, so self is tested
            // after a yield before it is used again.
            if (!self) co_return;
        } while (t < self->_moveTime);
        self->ShowHand(false);
        t = 0.0f;
        self->OnHide.Invoke();
        // A listener may have destroyed the component during the call.
        if (!self) co_return;
        // The pause: at least one frame.
        do {
            t += Platform::Time::deltaTime();
            self->RedrawArrow(1.0f);
            co_yield nullptr;
            if (!self) co_return;
        } while (t < self->_hideTime);
    }
}

}  // namespace Corvane::UI
