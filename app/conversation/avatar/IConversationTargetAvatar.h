#pragma once
// What conversations and scenes drive of a character: greetings, talking, listening, thinking,
// reactions and named animations, and the swipe over it.

#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

enum class AnswerAnimationVariant { WrongAnswer = 0, NeutralAnswer = 1, RightAnswer1 = 2, RightAnswer2 = 3, LevelUp = 4 };
PLATFORM_ENUM(AnswerAnimationVariant, "Parlorama", WrongAnswer, NeutralAnswer, RightAnswer1, RightAnswer2, LevelUp)

class IConversationTargetAvatar : public virtual Platform::IDisposable {
public:
    PLATFORM_INTERFACE(IConversationTargetAvatar, "Parlorama", PLATFORM_INTERFACES(Platform::IDisposable))

    virtual Platform::Event<>& SwipeOnAvatar() = 0;
    virtual void Hello() = 0;
    virtual void SetTalk(bool talk) = 0;
    virtual void SetListening(bool listening) = 0;
    virtual void SetThinking(bool thinking) = 0;
    virtual void Shake() = 0;
    virtual void Swipe() = 0;
    virtual void Answered(AnswerAnimationVariant answerVariant) = 0;
    virtual void Sad() = 0;
    virtual void PlayAnimation(const std::string& name, float normalizedTransitionDuration) = 0;
};

}  // namespace Parlorama
