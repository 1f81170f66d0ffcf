/*
 * Drives a spoken dialogue as a chain of steps: Start begins the entry step, and steps call back
 * into the runner to speak, record, begin another step or complete. Recognizer events arrive
 * through subscriptions made in the constructor, update the avatar and then go to the current
 * step. KeepAlive holds the runner during calls whose callees may drop it, while callbacks left
 * with tweens check the _alive token before they touch it. The ids said and the recording flag
 * gathered on the way decide in Complete which word statistic is written.
 */
#include "app/conversation/runner/ConversationController.h"

#include <algorithm>
#include <span>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionAbTest.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/views/RecordingView.h"
#include "app/shell/account/ParloramaAccount.h"
#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/speech/SpeechLanguageCode.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// Runs at the end of the scope, also when a step throws.
struct NestedStep {
    // Counts the Begin calls now on the stack, not the steps run so far.
    explicit NestedStep(int& depth) : depth_(depth) { ++depth_; }
    ~NestedStep() { --depth_; }
    NestedStep(const NestedStep&) = delete;
    NestedStep& operator=(const NestedStep&) = delete;
    int& depth_;
};

}  // namespace

// The result holds plain pointers: the layers keep ownership, and the services must outlive the
// runner, whose disposal still calls Recognition.
ConversationRunnerServices ConversationRunnerServices::FromLayers() {
    auto& permanent = ServiceContainer::GetLayer(ServiceContainer::PermanentLayerId);
    auto& data = ServiceContainer::GetLayer(ServiceContainer::DataLayerId);
    ConversationRunnerServices services;
    services.Sounds = &permanent.GetService<SoundsManager>();
    services.Phrases = &data.GetService<PhraseProvider>();
    services.WordStatistic = &data.GetService<WordStatisticProvider>();
    services.Recognition = &permanent.GetService<IRecognitionManager>();
    services.Account = &permanent.GetService<ParloramaAccount>();
    services.AbTest = &permanent.GetService<RecognitionAbTest>();
    return services;
}

ConversationController::ConversationController(ConversationDescription& description, std::shared_ptr<IConversationTargetAvatar> avatar,
                                               std::string tag, bool completeOnNetworkError, ConversationRunnerServices services)
    : _description(&description),
      _name(description.name()),
      _services(services),
      _tag(std::move(tag)),
      _completeOnNetworkError(completeOnNetworkError) {
    // Later code uses these pointers without testing them, so a gap is refused here, before
    // anything is subscribed.
    if (_services.Sounds == nullptr || _services.Phrases == nullptr || _services.WordStatistic == nullptr ||
        _services.Recognition == nullptr || _services.Account == nullptr || _services.AbTest == nullptr)
        throw Platform::ArgumentNullException("services");
    // Kept as a weak_ptr, so the runner does not keep the avatar alive. It takes index 0, which is
    // the current index until SetCurrentAvatar changes it.
    _avatarControllers.push_back(avatar);
    Subscribe();
}

ConversationController::~ConversationController() {
    // Disposal has to happen here, while the members and the OnDispose override still exist.
    // KeepAlive gives an empty pointer during this, as the last shared owner is already gone.
    if (!IsDisposed()) Dispose();
}

// The caller holds the result in a local for the length of its call, so members can still be read
// after an event handler has dropped the owner's pointer.
std::shared_ptr<ConversationController> ConversationController::KeepAlive() {
    // Empty for a runner its owner does not hold by shared_ptr.
    return std::dynamic_pointer_cast<ConversationController>(IObservableDisposable::weak_from_this().lock());
}

// The returned function holds the runner weakly, so a waiting tween does not prolong its life.
// Once the runner is disposed, the callback is skipped.
std::function<void()> ConversationController::Guarded(std::function<void()> callback) {
    std::weak_ptr<int> alive = _alive;
    return [this, alive, callback = std::move(callback)] {
        // The token is tested first: when it has expired, this may point to a destroyed object and
        // _disposed must not be read.
        if (alive.expired() || _disposed || !callback) return;
        const auto keep = KeepAlive();
        callback();
    };
}

// Differs from Guarded in not testing _disposed, so the callback still runs during OnDispose until
// _alive is reset there. An empty callback is not filtered out, so pass a real one.
std::function<void()> ConversationController::WhileAlive(std::function<void()> callback) {
    std::weak_ptr<int> alive = _alive;
    return [this, alive, callback = std::move(callback)] {
        if (alive.expired()) return;
        const auto keep = KeepAlive();
        callback();
    };
}

void ConversationController::Log(const std::string& text) const {
    if (DebugLogs) Platform::Debug::Log(std::string(LogPrefix) + Kestrel::LogUtil::Bold(_name) + " " + text);
}

void ConversationController::LogError(const std::string& text) const {
    Platform::Debug::LogError(std::string(LogPrefix) + Kestrel::LogUtil::Bold(_name) + " " + text);
}

// ---- Recognizer ---------------------------------------------------------------------------------

void ConversationController::Subscribe() {
    IRecognitionManager& recognition = *_services.Recognition;
    // The handlers capture a bare this, so the tokens have to be removed before the runner goes
    // away; Unsubscribe does that.
    _finalResultToken = recognition.FinalResultReceived().Add([this](const RecognitionErrorPtr& result) { HandleFinalResultReceived(result); });
    _errorToken = recognition.Error().Add([this](const RecognitionErrorPtr& error) { HandleError(error); });
    _startedToken = recognition.RecognitionStarted().Add([this](float length, const std::string& tag) { HandleRecognitionStarted(length, tag); });
    _subscribed = true;
}

void ConversationController::Unsubscribe() {
    // Completion, a missing step and disposal can each lead here, so repeated calls must be
    // harmless. Nothing subscribes again afterwards: the runner then gets no more recognizer
    // events.
    if (!_subscribed) return;
    _subscribed = false;
    IRecognitionManager& recognition = *_services.Recognition;
    recognition.FinalResultReceived().Remove(_finalResultToken);
    recognition.Error().Remove(_errorToken);
    recognition.RecognitionStarted().Remove(_startedToken);
}

void ConversationController::HandleRecognitionStarted(float, const std::string&) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    Log("Recognition started");
    if (auto avatar = Avatar()) {
        // The avatar passes from listening to thinking here and leaves thinking when a final
        // result or an error arrives.
        avatar->SetListening(false);
        avatar->SetThinking(true);
    }
    ThinkingStarted.Invoke();
}

void ConversationController::HandleFinalResultReceived(const RecognitionErrorPtr& result) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    Log("Final result received '" + (result ? result->AllResults.value_or(std::string()) : std::string()) + "'");
    if (auto avatar = Avatar()) {
        avatar->SetListening(false);
        avatar->SetThinking(false);
    }
    ThinkingEnded.Invoke();
    // A ThinkingEnded handler may have disposed the runner, and a disposed runner must not pass
    // the result to a step.
    if (_disposed) return;
    IConversationStep* step = Current();
    if (step == nullptr) {
        LogError("[] HandleFinalResultReceived.. No current step");
        Unsubscribe();
        return;
    }
    try {
        // A null result is passed on as well, so steps have to cope with it. A step that throws
        // NotImplementedException ends the conversation as failed; other exceptions go through to
        // the recognizer's event call.
        step->ProcessAnswerResult(*this, result);
    } catch (const Platform::NotImplementedException&) {
        LogError("[" + step->Name() + "] HandleFinalResultReceived. NotImplemented");
        Unsubscribe();
        Complete(false);
    }
}

void ConversationController::HandleError(const RecognitionErrorPtr& error) {
    if (_disposed || !error) return;
    const auto keep = KeepAlive();
    Log("Error received '" + error->ErrorMessage() + "'");
    if (auto avatar = Avatar()) {
        avatar->SetListening(false);
        avatar->SetThinking(false);
    }
    ThinkingEnded.Invoke();
    if (_disposed) return;
    // Tracked before the network check, so an attempt that ends the conversation through a network
    // error is counted too.
    if (_answers) ParloramaAnalyticTracker::TrackFailedAttemptToSayWord(_answers->FirstEnglishText(), *error);
    // With this option the step does not see network errors: the conversation fails at once
    // instead of letting the step try again.
    if (_completeOnNetworkError && error->ErrorType() == RecognitionErrorType::Network) {
        Complete(false);
        return;
    }
    IConversationStep* step = Current();
    if (step == nullptr) {
        Platform::Debug::LogError("HandleFinalResultReceived [" + _name + "]. No current step");
        Unsubscribe();
        return;
    }
    try {
        step->ProcessAnswerError(*this, error);
    } catch (const Platform::NotImplementedException&) {
        Platform::Debug::LogError("HandleFinalResultReceived [" + _name + "][" + step->Name() + "]. NotImplemented");
        Unsubscribe();
        Complete(false);
    }
}

// ---- Steps --------------------------------------------------------------------------------------

IConversationStep* ConversationController::Current() const {
    // A step whose asset was destroyed (its content unloaded) is no step any more.
    if (_currentStep != nullptr && !_currentStepAsset) return nullptr;
    return _currentStep;
}

void ConversationController::Start() {
    if (_disposed) return;
    const auto keep = KeepAlive();
    Log("Start " + _name);
    // The description is held by a Ref and may be gone by now; BeginStep then gets null, logs it
    // and completes with false.
    ConversationDescription* description = _description.Get();
    BeginStep(description != nullptr ? description->EntryStep() : nullptr, false);
    try {
        auto& data = ServiceContainer::GetLayer(ServiceContainer::DataLayerId);
        // The recording view is optional: neither a missing view nor a missing layer may stop a
        // conversation that has already begun.
        if (auto* view = data.TryGetService<RecordingView>()) view->ReportNewConversationStarted();
    } catch (const Platform::KeyNotFoundException&) {
    }
}

void ConversationController::BeginStep(IConversationStep* step, bool abortCurrentStep) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    IConversationStep* current = Current();
    if (step == nullptr) {
        LogError("No step to begin after " + (current != nullptr ? current->Name() : std::string("Start")));
        Complete(false);
        return;
    }
    // Depth grows when a step begins the next one from inside its own Begin. With 256 such calls
    // on the stack the next is refused, whereas a step begun later from a tween or event starts
    // again from a low depth, so long conversations are not cut off.
    if (_nestedSteps >= MaxNestedSteps) {
        LogError("Step loop");
        Complete(false);
        return;
    }
    if (abortCurrentStep && current != nullptr) {
        // The old step is still the current one while it stops. Without abortCurrentStep it is
        // replaced without a Stop call.
        current->Stop(*this);
        if (_disposed) return;
    }
    // Set before Begin, because Begin may itself begin another step; assigning afterwards would
    // overwrite that newer step with this one.
    _currentStep = step;
    // Current relies on this reference, so a step that is not a DataAsset leaves it empty and does
    // not count as current.
    _currentStepAsset = Platform::Ref<Platform::DataAsset>(dynamic_cast<Platform::DataAsset*>(step));
    // Declared after keep and so destroyed before it: a shared runner dropped inside Begin still
    // exists when the counter goes down.
    const NestedStep nested(_nestedSteps);
    step->Begin(*this);
}

void ConversationController::Trigger(const std::string& triggerName) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    for (const auto& trigger : _triggers) {
        auto named = std::dynamic_pointer_cast<INamedConversationTrigger>(trigger);
        if (named && named->TriggerName() == triggerName) {
            // Fire may add or remove triggers and so invalidate the loop's iterator, hence the
            // return right after it. The local pointer keeps this trigger alive until Fire is
            // done.
            named->Fire();
            return;
        }
    }
}

// ---- Speech -------------------------------------------------------------------------------------

std::vector<Platform::AudioClip*> ConversationController::Clips(bool native, const std::vector<std::string>& messageTids) const {
    std::shared_ptr<const Kestrel::Engine::Localization::LanguageInfo> language =
        native ? Kestrel::Engine::Localization::Localizator::CurrentLanguage() : LocalizatorQzr::Gizmotalk();
    std::vector<Platform::AudioClip*> clips;
    clips.reserve(messageTids.size());
    for (const std::string& tid : messageTids) {
        if (!language) {
            LogError("No language to say " + tid + " in");
            // A null entry holds the place, so the list has one entry for each id, in the same
            // order.
            clips.push_back(nullptr);
            continue;
        }
        clips.push_back(_services.Phrases->GetClip(tid, language));
    }
    return clips;
}

void ConversationController::RecordSaid(const std::vector<std::string>& messageTids) {
    for (const std::string& tid : messageTids) {
        // Repeated ids are stored and counted again each time. Complete searches this list to tell
        // whether the answer was spoken as a hint.
        _saidTids.push_back(tid);
        _services.WordStatistic->IncreaseParameter(tid, WordStatisticParameterName::HintToday);
    }
}

void ConversationController::AttachVoiceEnd(Platform::TweenSequence& sequence, const std::vector<std::string>& messageTids) {
    // The ids are copied into the callback, which outlives the caller's vector. They are recorded
    // at the end of the sequence, so a phrase killed midway does not count as said.
    sequence.AppendCallback(Guarded([this, messageTids] {
        if (auto avatar = Avatar()) avatar->SetTalk(false);
        RecordSaid(messageTids);
    }));
    // Also while the runner is being disposed: the avatar must not go on talking.
    sequence.OnKill(WhileAlive([this] {
        if (auto avatar = Avatar()) avatar->SetTalk(false);
    }));
}

Platform::TweenSequence ConversationController::Say(bool native, const std::vector<std::string>& messageTids) {
    if (_disposed) return nullptr;
    const std::vector<Platform::AudioClip*> clips = Clips(native, messageTids);
    Platform::TweenSequence sequence = _services.Sounds->PlaySequence(std::span<Platform::AudioClip* const>(clips));
    // Speech in the user's own language neither moves the avatar's mouth nor counts as a hint.
    if (native) return sequence;
    sequence.PrependCallback(Guarded([this] {
        if (auto avatar = Avatar()) avatar->SetTalk(true);
    }));
    AttachVoiceEnd(sequence, messageTids);
    return sequence;
}

Platform::TweenSequence ConversationController::AppendSay(bool native, const std::vector<std::string>& messageTids) {
    if (_disposed) return nullptr;
    const std::vector<Platform::AudioClip*> clips = Clips(native, messageTids);
    std::function<void()> talk = Guarded([this] {
        if (auto avatar = Avatar()) avatar->SetTalk(true);
    });
    // Read before appending, since AppendSequence may itself start a sequence and hide whether one
    // was playing.
    const bool live = _services.Sounds->CurrentSequence().IsActive();
    // Queued ahead of the new clips, so the avatar starts talking when the earlier sound is over
    // and not while it still plays.
    if (!native && live) _services.Sounds->AppendCallBackToSequence(talk);
    Platform::TweenSequence sequence = _services.Sounds->AppendSequence(std::span<Platform::AudioClip* const>(clips));
    if (native) return sequence;
    // A new sequence (nothing was playing) talks from its start.
    if (!live) sequence.PrependCallback(std::move(talk));
    AttachVoiceEnd(sequence, messageTids);
    return sequence;
}

Platform::TweenSequence ConversationController::PlaySound(const Kestrel::Engine::AudioClipReference& clip) {
    if (_disposed) return nullptr;
    return _services.Sounds->PlaySequence(std::span<const Kestrel::Engine::AudioClipReference>(&clip, 1));
}

void ConversationController::StartRecording(const std::vector<std::string>& answers) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    if (auto avatar = Avatar()) avatar->SetListening(true);
    // Complete writes word statistics only when this is set, so a conversation that ends before
    // any recording leaves them untouched.
    _answerRecordingStarted = true;
    Log("Start recording");

    Platform::SpeechLanguageCode alternative = Platform::SpeechLanguageCode::ru_RU;
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    std::string code = language ? language->GetString(std::string(Kestrel::Engine::Localization::LanguageInfo::SpeechCodeTextId))
                                : std::string();
    // Language tags use a hyphen and the enum names an underscore: "de-DE" becomes "de_DE" before
    // parsing.
    std::replace(code.begin(), code.end(), '-', '_');
    // An empty or unknown code falls back to ru_RU. Assigning it again makes the fallback
    // independent of what a failed parse leaves in the variable.
    if (!Platform::TryParseSpeechLanguageCode(code, alternative)) alternative = Platform::SpeechLanguageCode::ru_RU;

    auto args = std::make_shared<StartRecordingArgs>();
    args->Answers = answers;
    // The ids come from _answers and not from the parameter, so a step has to call SetAnswers
    // first for them to go into the request.
    if (_answers) args->AnswerTids = _answers->Tids;
    args->Language = Platform::SpeechLanguageCode::en_GB;
    args->AlternativeLanguage = alternative;
    const RecognitionSettings settings = _services.Account->CurrentRecognitionSettings();
    args->VoiceDetectingTimeout = settings.VoiceDetectingTimeoutSeconds();
    args->RecordingAfterDetectingTimeout = settings.RecordingAfterDetectingTimeoutSeconds();
    args->RecognitionServiceUrl = settings.GetUrlByCountry(_services.Account->Country().value_or(std::string()));
    args->RetryOnNetworkConnections = false;
    args->Tag = _tag;
    args->RecognitionAbTestSettings = _services.AbTest->Settings();
    _services.Recognition->StartRecording(std::move(args));
    // The recognizer may report back during the call above, and a handler may then dispose the
    // runner; ListeningStarted is not raised in that case.
    if (_disposed) return;
    ListeningStarted.Invoke();
}

void ConversationController::StopRecording() {
    if (_disposed) return;
    _services.Recognition->StopRecording();
}

// ---- Completion ---------------------------------------------------------------------------------

void ConversationController::Complete(bool success) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    // Done first, so that a late result or error does not reach a step after the conversation has
    // ended.
    Unsubscribe();
    ConversationCompleteResult result;
    result.IsSuccess = success;
    if (success) result.AnswerTid = _lastAnsweredTid;
    result.NextScheduledConversation = _scheduledConversation;
    // The statistics go first: an owner may dispose the runner in Completed.
    if (_answers && _answerRecordingStarted && !_answers->Tids.empty()) {
        // Only the first id is scored, even when several answers are accepted.
        const std::string& word = _answers->Tids.front();
        if (success) {
            // With answer ids {cat, kitten} and said ids {hello, cat}, the word is cat and
            // hintPlayed is true. With _ignorePrompts set it is false whatever was said.
            const bool hintPlayed = !_ignorePrompts && std::find(_saidTids.begin(), _saidTids.end(), word) != _saidTids.end();
            _services.WordStatistic->AddCorrectAnswer(word, hintPlayed);
        } else {
            _services.WordStatistic->AddErrorAnswer(word);
        }
    }
    Completed.Invoke(result);
}

// ---- Triggers, avatars, objects -----------------------------------------------------------------

void ConversationController::AddTrigger(std::shared_ptr<IConversationTrigger> trigger) {
    if (_disposed || !trigger) return;
    const auto keep = KeepAlive();
    // The trigger joins the list after it is initialized, so Trigger cannot find it half set up.
    trigger->Initialize(*this);
    if (_disposed) {
        // Initialize disposed the runner, whose OnDispose has already gone through the list
        // without this trigger, so it is disposed here.
        trigger->Dispose();
        return;
    }
    _triggers.push_back(std::move(trigger));
}

// Matches by address and drops the runner's share without calling Dispose on the trigger. An
// unknown pointer changes nothing.
void ConversationController::RemoveTrigger(const IConversationTrigger* trigger) {
    const auto found = std::find_if(_triggers.begin(), _triggers.end(), [trigger](const auto& t) { return t.get() == trigger; });
    if (found != _triggers.end()) _triggers.erase(found);
}

void ConversationController::SendMessage(const std::string& message) {
    if (_disposed) return;
    const auto keep = KeepAlive();
    MessageSent.Invoke(message);
}

std::shared_ptr<IConversationTargetAvatar> ConversationController::Avatar() const {
    if (_currentAvatarIndex < 0 || static_cast<std::size_t>(_currentAvatarIndex) >= _avatarControllers.size()) return nullptr;
    // Gives null once the avatar's owner has released it, so callers test the result; the returned
    // pointer keeps the avatar alive while they use it.
    return _avatarControllers[static_cast<std::size_t>(_currentAvatarIndex)].lock();
}

void ConversationController::AddAvatar(std::shared_ptr<IConversationTargetAvatar> avatarController) {
    // The new avatar's index is its position here. Entries are not removed, even when their avatar
    // is gone, so earlier indexes keep their meaning.
    _avatarControllers.push_back(std::move(avatarController));
}

void ConversationController::SetCurrentAvatar(int avatarIndex) {
    if (avatarIndex < 0 || static_cast<std::size_t>(avatarIndex) >= _avatarControllers.size())
        throw Platform::IndexOutOfRangeException("Wrong avatar index " + std::to_string(avatarIndex));
    _currentAvatarIndex = avatarIndex;
}

Platform::SceneNode* ConversationController::CustomSceneNode() const { return _customSceneNode.Get(); }

void ConversationController::SetCustomSceneNode(Platform::SceneNode* node) {
    _customSceneNode = node;
    // Null clears the current node but not the kept ones: after setting A, B and then null,
    // CustomSceneNode gives null, yet disposal still destroys A and B.
    if (node == nullptr) return;
    // Drops nodes destroyed meanwhile, so the list does not grow with dead entries.
    std::erase_if(_customSceneNodes, [](const auto& kept) { return !kept; });
    _customSceneNodes.emplace_back(node);
}

// ---- Disposal -----------------------------------------------------------------------------------

void ConversationController::OnDispose() {
    // Set before anything else, so that steps and triggers calling back while they are shut down
    // find a runner that ignores them.
    _disposed = true;
    Unsubscribe();
    // Called on the service directly, because the runner's own StopRecording returns early once
    // _disposed is set.
    _services.Recognition->StopRecording();
    // The step stops while its run state still exists, as RunState entries are cleared further
    // down.
    if (IConversationStep* step = Current()) step->Stop(*this);
    for (const auto& node : _customSceneNodes)
        if (node) Platform::EngineObject::Destroy(node);
    _customSceneNodes.clear();
    _customSceneNode = nullptr;
    // Moved to a local first: a trigger that calls RemoveTrigger from its Dispose then searches an
    // empty list and cannot disturb this loop.
    const std::vector<std::shared_ptr<IConversationTrigger>> triggers = std::move(_triggers);
    _triggers.clear();
    for (const auto& trigger : triggers) trigger->Dispose();
    for (auto& [step, state] : _runStates) {
        // Killing a voice sequence runs its kill callback, which turns the avatar's talking off.
        state.Sequence.Kill();
        state.Delay.Kill();
    }
    _runStates.clear();
    // Comes last because the kill callbacks above go through WhileAlive and need the token. From
    // here on, callbacks still held by tweens do nothing.
    _alive.reset();
}

}  // namespace Parlorama
