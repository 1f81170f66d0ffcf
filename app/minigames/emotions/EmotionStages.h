#pragma once
// The two kinds of stage of the emotions game, each handling one word of the run: in a choose
// stage the avatar shows the emotion and the child taps the matching picture among three; in a
// say stage the child names it by voice. A stage reports through Completed, passing on the run's
// shared record on which it counted errors and completed words.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/emotions/EmotionsDescription.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class AvatarController;
class PhraseProvider;
class PlayerModel;
class RecognitionAvailabilityService;
class SoundsManager;
class WordStatisticProvider;

// Shared by all stages of one run; made by the controller.
struct EmotionStageArgs {
    std::shared_ptr<AvatarController> Avatar;
    Platform::Ref<EmotionsLocationHierarchy> Location;
    Platform::Ref<::Parlorama::EmotionsDescription> EmotionsDescription;
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> Items;
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> CompletedItems;
    int MistakesCount = 0;
    bool AllWordsKnownAtStart = false;
    Platform::Ref<Platform::SceneNode> EmotionQuestion;
};

// One picture: slides in, shows right or wrong, may blink as a hint.
class EmotionLocationItemController {
public:
    static constexpr float SlideDistance = 7.0f;

    EmotionLocationItemController(EmotionsLocationItemHierarchy& hierarchy, EmotionsLevelItemDescription& description,
                                  Platform::Vector3 position);
    ~EmotionLocationItemController();
    EmotionLocationItemController(const EmotionLocationItemController&) = delete;
    EmotionLocationItemController& operator=(const EmotionLocationItemController&) = delete;

    Platform::Event<EmotionLocationItemController&> Clicked;

    EmotionsLevelItemDescription* Description() const noexcept { return _description.Get(); }
    EmotionsLocationItemHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    float PositionY() const;
    bool Highlighted() const noexcept { return _highlightSequence.IsActive(); }
    bool ButtonEnabled() const noexcept { return _buttonEnabled; }

    void Show(float delay, float duration);
    void Hide(float delay, float duration);
    void Highlight();
    void ShowRight();
    void ShowWrong();
    void Dispose();

private:
    void HandlePointerUp();
    void SetButtonEnabled(bool enabled);

    Platform::Ref<EmotionsLocationItemHierarchy> _hierarchy;
    Platform::Ref<EmotionsLevelItemDescription> _description;
    Platform::Ref<Platform::Transform> _transfrom;
    Platform::Color _savedHighlightColor;
    Platform::TweenSequence _moveSequence;
    Platform::TweenSequence _highlightSequence;
    Platform::Tween _highlightFade;
    Platform::EventToken _pointerUpToken{};
    bool _buttonEnabled = true;
    bool _disposed = false;
};

class EmotionStageBase {
public:
    static constexpr std::string_view ConversationTag = "Emotion";
    static constexpr std::string_view FocusOnCenterTrigger = "FocusOnCenter";
    static constexpr std::string_view RightAnswerTrigger = "RightAnswer";
    static constexpr std::string_view ResetTrigger = "Reset";
    static constexpr float AnimationTransition = 0.25f;

    explicit EmotionStageBase(std::shared_ptr<EmotionStageArgs> args);
    virtual ~EmotionStageBase();
    EmotionStageBase(const EmotionStageBase&) = delete;
    EmotionStageBase& operator=(const EmotionStageBase&) = delete;

    Platform::Event<EmotionStageArgs&> Completed;

    virtual void StartStage() = 0;
    virtual void Dispose();

    EmotionStageArgs& Args() const noexcept { return *_args; }
    ConversationController* CurrentConversation() const noexcept { return _conversation.get(); }
    EmotionsLevelItemDescription* CorrectItem() const noexcept { return _correctItemDescription.Get(); }

protected:
    bool OfflineMode() const;
    // Plays the conversation (tag "Emotion", not ended by network errors) as the stage's current
    // one; answers, when given, are the turn's expected ones. Missing content is passed over
    // with a warning, the callback then runs in the next frame.
    void PlayConversation(ConversationDescription* description, const std::string& what, ConversationAnswersPtr answers,
                          std::function<void(const ConversationCompleteResult&)> callback);
    void DisposeConversation();
    // The word's names as the turn's answers (native answers allowed).
    static ConversationAnswersPtr NameAnswers(const EmotionsLevelItemDescription& item);
    // A random one of the item's animations, cross-faded to; none (with a warning) without any.
    const AvatarEmotionAnimation* PlayRandomAnimation(const EmotionsLevelItemDescription& item);
    void SetLocationTrigger(std::string_view trigger) const;
    void PlayRightAnswerAnimation() const { SetLocationTrigger(RightAnswerTrigger); }
    void PlayFocusOnCenterAnimation() const { SetLocationTrigger(FocusOnCenterTrigger); }
    void ResetAnimationToIdle() const { SetLocationTrigger(ResetTrigger); }
    void InvokeCompleted();
    std::string TidOf(const EmotionsLevelItemDescription& item) const;

    std::shared_ptr<EmotionStageArgs> _args;
    ::Parlorama::WordStatisticProvider* WordStatisticProvider = nullptr;
    ::Parlorama::SoundsManager* SoundsManager = nullptr;
    ::Parlorama::PhraseProvider* PhraseProvider = nullptr;
    ::Parlorama::PlayerModel* _playerModel = nullptr;
    RecognitionAvailabilityService* _recognitionAvailability = nullptr;
    Platform::Ref<EmotionsLevelItemDescription> _correctItemDescription;
    std::shared_ptr<ConversationController> _conversation;
    Platform::Tween _skippedConversation;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class ChooseEmotionStage final : public EmotionStageBase {
public:
    static constexpr float HintDelaySeconds = 10.0f;
    static constexpr float TurnSeconds = 0.2f;
    static constexpr float ShowStep = 0.2f;
    static constexpr float ShowSeconds = 0.35f;

    using EmotionStageBase::EmotionStageBase;
    ~ChooseEmotionStage() override;

    void StartStage() override;
    void Dispose() override;

    const std::vector<std::unique_ptr<EmotionLocationItemController>>& Items() const noexcept { return _items; }
    bool HintPending() const noexcept { return _delayedHintSequence.IsActive(); }

private:
    void ShowQuestion();
    void ArmHint();
    void HandleClicked(EmotionLocationItemController& item);
    void HandleRight(EmotionLocationItemController& item);
    void HandleWrong(EmotionLocationItemController& item);
    void RepeatStep();

    std::vector<std::unique_ptr<EmotionLocationItemController>> _items;
    bool _mistaken = false;
    Platform::TweenSequence _sequence;
    Platform::Tween _delayedHintSequence;
    bool _answered = false;
};

class SayEmotionStage final : public EmotionStageBase {
public:
    static constexpr std::string_view IdleState = "Idle1";
    // The animation plays this many times its length before the question.
    static constexpr float WaitFactor = 3.0f;

    using EmotionStageBase::EmotionStageBase;
    ~SayEmotionStage() override;

    void StartStage() override;
    void Dispose() override;

    bool Waiting() const noexcept { return _sequence.IsActive(); }

private:
    void ShowEmotion();

    Platform::Tween _sequence;
};

}  // namespace Parlorama
