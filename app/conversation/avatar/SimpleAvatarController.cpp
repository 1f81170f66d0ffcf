/*
 * Drives a character with a single animator by turning conversation calls into animator triggers,
 * bools and an int. Animator() looks the animator up through the hierarchy on each call, and a
 * missing one leaves the character as it is. Disposing destroys the hierarchy's node.
 */
#include "app/conversation/avatar/SimpleAvatarController.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

SimpleAvatarController::SimpleAvatarController(SimpleAvatarHierarchy& hierarchy) : _hierarchy(hierarchy) {}

// Null when the hierarchy was destroyed or has no animator set, so callers test the result.
Platform::Animator* SimpleAvatarController::Animator() const {
    const SimpleAvatarHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->Animator.Get() : nullptr;
}

void SimpleAvatarController::Hello() {
    if (Platform::Animator* a = Animator()) a->SetTrigger("Tap");
}
void SimpleAvatarController::SetTalk(bool talk) {
    if (Platform::Animator* a = Animator()) a->SetBool("Talk", talk);
}
void SimpleAvatarController::SetListening(bool listening) {
    if (Platform::Animator* a = Animator()) a->SetBool("Listening", listening);
}
void SimpleAvatarController::SetThinking(bool thinking) {
    if (Platform::Animator* a = Animator()) a->SetBool("Thinking", thinking);
}
void SimpleAvatarController::Swipe() {
    if (Platform::Animator* a = Animator()) a->SetTrigger("Swipe");
}
void SimpleAvatarController::Answered(AnswerAnimationVariant answerVariant) {
    if (Platform::Animator* a = Animator()) {
        // The variant goes along with the trigger as its enum number: RightAnswer1 arrives as 2.
        a->SetTrigger("Answer");
        a->SetInt("AnswerVariant", static_cast<int>(answerVariant));
    }
}

void SimpleAvatarController::PlayAnimation(const std::string& name, float /*normalizedTransitionDuration*/) {
    Platform::Debug::Log("[Avatar] PlayAnimation " + name);
    if (Platform::Animator* a = Animator()) a->CrossFadeTo(name, 0.0f);
}

void SimpleAvatarController::OnDispose() {
    if (SimpleAvatarHierarchy* hierarchy = _hierarchy.Get()) Platform::EngineObject::Destroy(hierarchy->sceneNode());
}

}  // namespace Parlorama
