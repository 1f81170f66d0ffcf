#pragma once
// The conversation model: a conversation asset whose steps are child assets naming their
// successors, the contract of every step and trigger, the expected answers of a listening turn
// and what a finished conversation reports.
//
// Step assets are shared content: two runners may play the same step at once. Whatever a step
// keeps for one run (its sound sequence, its delay, its drawn number, a linear step's redirected
// successor) lives in the runner's per-step table (StepRunState), never on the asset, so every
// call a runner makes on a step names the runner.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/recognition/RecognitionRecords.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ConversationDescription;
class ConversationStepBase;
class IConversationController;
class IConversationTargetAvatar;

// A phrase a step may say, for content checks.
struct CheckPhrase {
    bool IsAnswer = false;  // stands for the expected answer
    bool Native = false;    // spoken in the child's interface language
    std::string Tid;

    friend bool operator==(const CheckPhrase&, const CheckPhrase&) = default;
};

class IConversationStep {
public:
    PLATFORM_INTERFACE(IConversationStep, "Parlorama")
    virtual ~IConversationStep() = default;

    virtual void Begin(IConversationController& conversation) = 0;
    virtual void ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) = 0;
    virtual void ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) = 0;
    virtual std::vector<CheckPhrase> CheckPhrases() const = 0;
    virtual void Stop(IConversationController& conversation) = 0;
    virtual std::string Name() const = 0;
};

// Watches something outside the steps; when it fires, the runner jumps to a step of its own.
class IConversationTrigger : public virtual Platform::IDisposable {
public:
    PLATFORM_INTERFACE(IConversationTrigger, "Parlorama", PLATFORM_INTERFACES(Platform::IDisposable))
    virtual void Initialize(IConversationController& conversation) = 0;
};

// A trigger the owner fires by its name (the runner's Trigger).
class INamedConversationTrigger : public virtual IConversationTrigger {
public:
    PLATFORM_INTERFACE(INamedConversationTrigger, "Parlorama", PLATFORM_INTERFACES(IConversationTrigger))
    virtual const std::string& TriggerName() const = 0;
    virtual void Fire() = 0;
};

// Lower case as the invariant culture writes it (ASCII, Latin-1, Greek and Cyrillic letters).
std::string ToLowerInvariant(std::string_view text);

// What one run keeps of one step.
struct StepRunState {
    Platform::TweenSequence Sequence;  // the sound sequence of a say or sound step
    Platform::Tween Delay;             // the delayed call of a pause step
    int Random = -1;                   // the advanced say step's drawn number
    // A linear step's successor as a play-linear step redirected it (HasNextStepOverride).
    bool HasNextStepOverride = false;
    Platform::Ref<ConversationStepBase> NextStepOverride;
};

// The base of every step asset.
class ConversationStepBase : public Platform::DataAssetT<ConversationStepBase>, public virtual IConversationStep {
    PLATFORM_CLASS(ConversationStepBase, "Parlorama", PLATFORM_INTERFACES(IConversationStep))

public:
    ConversationStepBase() = default;
    ConversationStepBase(const ConversationStepBase&) = default;

    void Begin(IConversationController& conversation) final { OnBegin(conversation); }
    void Stop(IConversationController& conversation) final { OnStop(conversation); }
    std::string Name() const override { return name(); }

    std::vector<CheckPhrase> CheckPhrases() const override { return {}; }
    // A step that does not listen: NotImplementedException.
    void ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) override;
    void ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) override;

    virtual void OnBegin(IConversationController& /*conversation*/) {}
    virtual void OnStop(IConversationController& /*conversation*/) {}
};

// A step with one successor that a play-linear step may redirect for the run.
class ConversationLinearStepBase : public Platform::DataAssetT<ConversationLinearStepBase, ConversationStepBase> {
    PLATFORM_CLASS(ConversationLinearStepBase, "Parlorama", PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))

public:
    ConversationLinearStepBase() = default;
    ConversationLinearStepBase(const ConversationLinearStepBase&) = default;

    // The run's override when one is set, else the editor's successor.
    ConversationStepBase* NextStep(IConversationController& conversation) const;
    // An empty step clears the run's override.
    void SetNextStep(IConversationController& conversation, ConversationStepBase* step) const;
    std::vector<CheckPhrase> CheckPhrases() const override;

    void SetNextStepForContent(ConversationStepBase* step) { _nextStep = step; }

protected:
    Platform::Ref<ConversationStepBase> _nextStep;
};

class ConversationStepsProperty final : public Kestrel::Engine::ChildAssetPropertyT<IConversationStep> {
public:
    PLATFORM_STRUCT(ConversationStepsProperty, "Parlorama", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))
    using ChildAssetPropertyT::ChildAssetPropertyT;
};

// An editor-made conversation: its steps, the first being the entry step.
class ConversationDescription : public Platform::DataAssetT<ConversationDescription, Kestrel::Engine::ConfigAssetWithChildren> {
    PLATFORM_CLASS(ConversationDescription, "Parlorama", PLATFORM_FIELD(_steps, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Conversation";

    ConversationDescription() = default;
    ConversationDescription(const ConversationDescription&) = default;

    const ConversationStepsProperty& Steps() const noexcept { return _steps; }
    // The first child; null without steps.
    IConversationStep* EntryStep() const;
    void SetSteps(std::vector<Platform::Ref<Platform::DataAsset>> steps) { _steps.SetItems(std::move(steps)); }

protected:
    ConversationStepsProperty _steps;
};

// The expected answers of a listening turn.
class ConversationAnswers {
public:
    // Texts of the answers in the avatar's English voice (lower-cased) and in the interface
    // language, read when the record is built; see the fields.
    ConversationAnswers(std::vector<std::string> answerTids, bool allowNative, bool exactEntryOnly,
                        std::optional<std::vector<std::string>> wrongAnswerTids);
    // No answers at all (a listening step that began without any).
    ConversationAnswers() = default;

    std::vector<std::string> Tids;
    bool AllowNative = false;
    bool ExactEntryOnly = false;
    // One per answer; absent where the text is missing.
    std::vector<std::optional<std::string>> EnglishTexts;
    // Interface-language words sounding like an answer, each with its answer's index, in the
    // order they were added (each word once).
    Platform::Dictionary<std::string, int> NativeWordsSoundLike;
    // One per answer, only with AllowNative.
    std::vector<std::optional<std::string>> NativeTexts;
    // The speech hints: the English texts, then the native ones, as localized.
    std::vector<std::string> AllTexts;
    // One per wrong-answer id; absent where missing.
    std::vector<std::optional<std::string>> WrongAnswers;
    std::optional<std::vector<std::string>> WrongAnswerTids;

    // The English text of the turn's word; empty when there is none.
    std::string FirstEnglishText() const;
};

using ConversationAnswersPtr = std::shared_ptr<ConversationAnswers>;

struct ConversationCompleteResult {
    bool IsSuccess = false;
    std::optional<std::string> AnswerTid;  // the answered text id on success
    Platform::Ref<ConversationDescription> NextScheduledConversation;
};

// The runner as steps and triggers see it.
class IConversationController {
public:
    PLATFORM_INTERFACE(IConversationController, "Parlorama")
    virtual ~IConversationController() = default;

    virtual void BeginStep(IConversationStep* step, bool abortCurrentStep) = 0;
    virtual void StartRecording(const std::vector<std::string>& answers) = 0;
    virtual Platform::TweenSequence Say(bool native, const std::vector<std::string>& messageTids) = 0;
    virtual Platform::TweenSequence AppendSay(bool native, const std::vector<std::string>& messageTids) = 0;
    virtual const std::string& LastAnsweredTid() const = 0;
    virtual void SetLastAnsweredTid(std::string tid) = 0;
    virtual const ConversationAnswersPtr& Answers() const = 0;
    virtual void SetAnswers(ConversationAnswersPtr answers) = 0;
    virtual int ErrorCounter() const = 0;
    virtual void SetErrorCounter(int value) = 0;
    virtual int SilenceCounter() const = 0;
    virtual void SetSilenceCounter(int value) = 0;
    virtual int SilenceOrNoVoiceCounter() const = 0;
    virtual void SetSilenceOrNoVoiceCounter(int value) = 0;
    virtual Platform::SceneNode* CustomSceneNode() const = 0;
    virtual void SetCustomSceneNode(Platform::SceneNode* node) = 0;
    // Null while there is none (or it is gone).
    virtual std::shared_ptr<IConversationTargetAvatar> Avatar() const = 0;
    virtual bool IgnorePrompts() const = 0;
    virtual void SetIgnorePrompts(bool value) = 0;
    virtual void Complete(bool success) = 0;
    virtual void StopRecording() = 0;
    virtual void AddTrigger(std::shared_ptr<IConversationTrigger> trigger) = 0;
    virtual void RemoveTrigger(const IConversationTrigger* trigger) = 0;
    virtual void ScheduleConversation(ConversationDescription* nextConversation) = 0;
    virtual void SendMessage(const std::string& message) = 0;
    virtual Platform::TweenSequence PlaySound(const Kestrel::Engine::AudioClipReference& clip) = 0;
    virtual void SetCurrentAvatar(int avatarIndex) = 0;
    virtual void AddAvatar(std::shared_ptr<IConversationTargetAvatar> avatarController) = 0;

    // What this run keeps of a step.
    virtual StepRunState& RunState(const IConversationStep& step) = 0;
    // The callback, run only while the runner lives and is not disposed (tween and event
    // callbacks that outlive the call that made them).
    virtual std::function<void()> Guarded(std::function<void()> callback) = 0;
    // Lines "[Conversation] <name> <text>": info while the runner's debug logs are on, errors always.
    virtual void Log(const std::string& text) const = 0;
    virtual void LogError(const std::string& text) const = 0;
};

}  // namespace Parlorama
