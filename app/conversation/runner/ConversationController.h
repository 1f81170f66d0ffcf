#pragma once
// Runs one conversation for its owner: begins steps, turns phrase text ids into the avatar's
// voice, starts recordings through IRecognitionManager with the request built from the account's
// recognition settings, hands results and errors to the current step and reports completion.
//
// Lifetime: the owner holds the runner (Create gives a shared_ptr) and may dispose or drop it
// inside any of its events or step callbacks: the runner stays alive until that call returns,
// and once disposed it ignores recognizer events, tween callbacks and step calls.
//
// Content faults end the conversation instead of leaving it hanging: a missing step to begin
// ("No step to begin after <step>") and more than 256 steps going on at once inside one another
// ("Step loop") complete it with false.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "foundation/core/services/DisposableBase.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IRecognitionManager;
class ParloramaAccount;
class PhraseProvider;
class RecognitionAbTest;
class SoundsManager;
class WordStatisticProvider;

// The services a runner works with: by default those of the "Permanent" and "Data" layers.
struct ConversationRunnerServices {
    SoundsManager* Sounds = nullptr;
    PhraseProvider* Phrases = nullptr;
    WordStatisticProvider* WordStatistic = nullptr;
    IRecognitionManager* Recognition = nullptr;
    ParloramaAccount* Account = nullptr;
    RecognitionAbTest* AbTest = nullptr;

    // A missing service (or layer) is a KeyNotFoundException: conversations run once the
    // "Data" layer exists.
    static ConversationRunnerServices FromLayers();
};

class ConversationController final : public Kestrel::Disposable::DisposableBase,
                                     public virtual IConversationController {
    PLATFORM_CLASS(ConversationController, "Parlorama", PLATFORM_BASE(Kestrel::Disposable::DisposableBase),
                   PLATFORM_INTERFACES(IConversationController))

public:
    static constexpr std::string_view LogPrefix = "[Conversation] ";
    // Steps going on at once, one inside another, beyond which content is taken for a cycle.
    static constexpr int MaxNestedSteps = 256;

    // The runner's info lines are written while this is on.
    static inline bool DebugLogs = true;

    ConversationController(ConversationDescription& description, std::shared_ptr<IConversationTargetAvatar> avatar, std::string tag,
                           bool completeOnNetworkError, ConversationRunnerServices services);
    ConversationController(ConversationDescription& description, std::shared_ptr<IConversationTargetAvatar> avatar, std::string tag,
                           bool completeOnNetworkError)
        : ConversationController(description, std::move(avatar), std::move(tag), completeOnNetworkError,
                                 ConversationRunnerServices::FromLayers()) {}
    ~ConversationController() override;

    static std::shared_ptr<ConversationController> Create(ConversationDescription& description,
                                                          std::shared_ptr<IConversationTargetAvatar> avatar, std::string tag,
                                                          bool completeOnNetworkError) {
        return std::make_shared<ConversationController>(description, std::move(avatar), std::move(tag), completeOnNetworkError);
    }

    Platform::Event<const std::string&> MessageSent;
    Platform::Event<> ListeningStarted;
    Platform::Event<> ThinkingStarted;
    Platform::Event<> ThinkingEnded;
    Platform::Event<const ConversationCompleteResult&> Completed;

    // Begins the entry step, then tells the recording view a new conversation started.
    void Start();
    // The first named trigger of exactly this name fires; nothing without one.
    void Trigger(const std::string& triggerName);

    // ---- IConversationController ---------------------------------------------------------------
    void BeginStep(IConversationStep* step, bool abortCurrentStep) override;
    void StartRecording(const std::vector<std::string>& answers) override;
    Platform::TweenSequence Say(bool native, const std::vector<std::string>& messageTids) override;
    Platform::TweenSequence AppendSay(bool native, const std::vector<std::string>& messageTids) override;
    const std::string& LastAnsweredTid() const override { return _lastAnsweredTid; }
    void SetLastAnsweredTid(std::string tid) override { _lastAnsweredTid = std::move(tid); }
    const ConversationAnswersPtr& Answers() const override { return _answers; }
    void SetAnswers(ConversationAnswersPtr answers) override { _answers = std::move(answers); }
    int ErrorCounter() const override { return _errorCounter; }
    void SetErrorCounter(int value) override { _errorCounter = value; }
    int SilenceCounter() const override { return _silenceCounter; }
    void SetSilenceCounter(int value) override { _silenceCounter = value; }
    int SilenceOrNoVoiceCounter() const override { return _silenceOrNoVoiceCounter; }
    void SetSilenceOrNoVoiceCounter(int value) override { _silenceOrNoVoiceCounter = value; }
    // The object made last for this conversation.
    Platform::SceneNode* CustomSceneNode() const override;
    // Also keeps the node, so that disposal destroys every node made for the conversation.
    void SetCustomSceneNode(Platform::SceneNode* node) override;
    std::shared_ptr<IConversationTargetAvatar> Avatar() const override;
    bool IgnorePrompts() const override { return _ignorePrompts; }
    void SetIgnorePrompts(bool value) override { _ignorePrompts = value; }
    void Complete(bool success) override;
    void StopRecording() override;
    void AddTrigger(std::shared_ptr<IConversationTrigger> trigger) override;
    void RemoveTrigger(const IConversationTrigger* trigger) override;
    void ScheduleConversation(ConversationDescription* nextConversation) override { _scheduledConversation = nextConversation; }
    void SendMessage(const std::string& message) override;
    Platform::TweenSequence PlaySound(const Kestrel::Engine::AudioClipReference& clip) override;
    // An index outside the avatars: IndexOutOfRangeException "Wrong avatar index <i>".
    void SetCurrentAvatar(int avatarIndex) override;
    void AddAvatar(std::shared_ptr<IConversationTargetAvatar> avatarController) override;
    StepRunState& RunState(const IConversationStep& step) override { return _runStates[&step]; }
    std::function<void()> Guarded(std::function<void()> callback) override;
    void Log(const std::string& text) const override;
    void LogError(const std::string& text) const override;

    // ---- For owners and tests -------------------------------------------------------------------
    IConversationStep* CurrentStep() const noexcept { return _currentStep; }
    ConversationDescription* Description() const noexcept { return _description.Get(); }
    const std::string& Tag() const noexcept { return _tag; }
    const std::vector<std::string>& SaidTids() const noexcept { return _saidTids; }
    std::size_t TriggerCount() const noexcept { return _triggers.size(); }
    int CurrentAvatarIndex() const noexcept { return _currentAvatarIndex; }
    bool Subscribed() const noexcept { return _subscribed; }
    // Disposed, or disposing.
    bool Finished() const noexcept { return _disposed; }

protected:
    void OnDispose() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleRecognitionStarted(float length, const std::string& tag);
    void HandleFinalResultReceived(const RecognitionErrorPtr& result);
    void HandleError(const RecognitionErrorPtr& error);
    std::vector<Platform::AudioClip*> Clips(bool native, const std::vector<std::string>& messageTids) const;
    void RecordSaid(const std::vector<std::string>& messageTids);
    // The avatar-voice callbacks of a sequence: talking off and the ids said at its end, talking
    // off when killed.
    void AttachVoiceEnd(Platform::TweenSequence& sequence, const std::vector<std::string>& messageTids);
    std::function<void()> WhileAlive(std::function<void()> callback);
    std::shared_ptr<ConversationController> KeepAlive();
    IConversationStep* Current() const;

    Platform::Ref<ConversationDescription> _description;
    std::string _name;
    IConversationStep* _currentStep = nullptr;
    Platform::Ref<Platform::DataAsset> _currentStepAsset;  // tells when the current step's asset is gone
    std::vector<std::shared_ptr<IConversationTrigger>> _triggers;
    ConversationRunnerServices _services;
    std::string _tag;
    bool _completeOnNetworkError = false;
    std::vector<std::string> _saidTids;
    Platform::Ref<ConversationDescription> _scheduledConversation;
    bool _answerRecordingStarted = false;
    std::string _lastAnsweredTid;
    ConversationAnswersPtr _answers;
    int _errorCounter = 0;
    int _silenceCounter = 0;
    int _silenceOrNoVoiceCounter = 0;
    Platform::Ref<Platform::SceneNode> _customSceneNode;
    // Every object made for the conversation, destroyed with the runner when still alive.
    std::vector<Platform::Ref<Platform::SceneNode>> _customSceneNodes;
    bool _ignorePrompts = false;
    std::vector<std::weak_ptr<IConversationTargetAvatar>> _avatarControllers;
    int _currentAvatarIndex = 0;

    std::map<const IConversationStep*, StepRunState> _runStates;
    int _nestedSteps = 0;
    bool _disposed = false;
    bool _subscribed = false;
    Platform::EventToken _finalResultToken{};
    Platform::EventToken _errorToken{};
    Platform::EventToken _startedToken{};
    // Callbacks left with tweens and events reach the runner only while this lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Parlorama
