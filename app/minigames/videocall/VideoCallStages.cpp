/*
 * Runs the call as a chain of stage objects, one current at a time: the intro waits for the call
 * button, the zoom moves the camera, then conversation stages follow one another until the picker
 * returns null. The shared context carries what outlives a stage, such as the current stage, the
 * picker, the avatars and the mistake count. StartStage disposes the old stage before it starts
 * the new one. Tweens and conversations may call back late, so their handlers test whether the
 * stage still exists before they use it.
 */
#include "app/minigames/videocall/VideoCallStages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/SimpleAvatarController.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/collections/ArrayExtChoice.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/NumberFormat.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

namespace {

constexpr std::string_view Prefix = "[VideoCall] ";

// Does nothing without a source or a clip, so callers can pass interface fields unchecked.
void PlayOwnClip(Platform::AudioSource* source) {
    if (source == nullptr) return;
    if (Platform::AudioClip* clip = source->clip()) source->PlayOneShot(Platform::Ref<Platform::AudioClip>(clip));
}

}  // namespace

// ---- Picker --------------------------------------------------------------------------------------

ConversationDescription* VideoCallConversationPicker::PickNext() {
    // Moves on even when nothing is found, so each list gets one try. Calls one to three read
    // hello, questions and goodbye; the fourth returns null, which ends the call.
    const int index = _index++;
    const std::vector<Platform::Ref<ConversationWithConditionSet>>* sets = nullptr;
    switch (index) {
        case 0: sets = &_conversations.HelloConversationSets; break;
        case 1: sets = &_conversations.QuestionsConversationSets; break;
        case 2: sets = &_conversations.GoodByeConversationSets; break;
        default: return nullptr;
    }
    // The helper works on plain pointers; null entries are passed on to it as they are.
    std::vector<ConversationWithConditionSet*> raw;
    for (const auto& set : *sets) raw.push_back(set.Get());
    return CheckConditionHelper::GetWithCorrectCondition(raw);
}

// ---- Base ----------------------------------------------------------------------------------------

VideoCallStageBase::~VideoCallStageBase() { *_alive = false; }

// Looks the interface up on each use instead of keeping a pointer. Gives null when the context,
// the location or its Ui is missing, so callers have to check.
VideoCallUiHierarchy* VideoCallStageBase::UiHierarchy() const {
    VideoCallLocationHierarchy* location = Context ? Context->LocationHierarchy.Get() : nullptr;
    return location != nullptr ? location->Ui.Get() : nullptr;
}

// Ends the current stage and makes the new one current. The calling stage must be owned by a
// shared_ptr and must not be in its destructor, or shared_from_this throws.
void VideoCallStageBase::StartStage(std::shared_ptr<VideoCallStageBase> newStage) {
    // The stage that asks may be the one ended here: it stays alive until the call returns.
    std::shared_ptr<VideoCallStageBase> keep = shared_from_this();
    std::shared_ptr<VideoCallContext> context = Context;
    if (context->Stage) context->Stage->OnDispose();
    // Set before OnStart, so a stage that moves on from inside its own OnStart ends itself and not
    // its predecessor a second time.
    context->Stage = newStage;
    newStage->OnStart();
}

// ---- Intro ---------------------------------------------------------------------------------------

IntroVideoCallStage::IntroVideoCallStage(std::shared_ptr<VideoCallContext> context) : VideoCallStageBase(std::move(context)) {
    _debugMenuController = &ServiceContainer::GetService<DebugMenuController>(ServiceContainer::PermanentLayerId);
}

// Covers a stage that is dropped without StartStage; after a normal end OnDispose returns at once.
// The call belongs here and not in the base destructor, where the members of this class are
// already gone.
IntroVideoCallStage::~IntroVideoCallStage() { OnDispose(); }

// Connects the button and the debug skip before it looks for a conversation, so both work even
// when no intro is found.
void IntroVideoCallStage::OnStart() {
    // The stage owns the flag, so this weak pointer expires with it and a late callback returns
    // before touching the stage. _disposed covers the time between disposal and destruction.
    std::weak_ptr<bool> alive = _alive;
    VideoCallUiHierarchy* ui = UiHierarchy();
    if (ui != nullptr) {
        if (PointerEventProxyComponent* button = ui->CallButton.Get())
            _callButtonToken = button->PointerUp.Add([this](Platform::PointerEventData&) { HandleCallButtonUp(); });
        if (Platform::SceneNode* hand = ui->HintHand.Get()) hand->SetActive(false);
    }
    _skipIntroDebugButton = _debugMenuController->AddButton(std::string(MiniGameController::DebugGroup), std::string(SkipIntroTitle),
                                                            [this, alive](DebugButtonController&) {
                                                                if (alive.expired() || _disposed) return;
                                                                // Next frame: ending the stage removes this very button.
                                                                _skipIntroCall = Platform::Tweens::DelayedCall(0.0f, [this, alive] {
                                                                    if (!alive.expired() && !_disposed) Complete();
                                                                }, true);
                                                            });
    const VideoCallDescription* description = Context->VideoCallDescription.Get();
    std::vector<ConversationWithConditionDescription*> intros;
    if (description != nullptr)
        for (const auto& entry : description->IntroConversations) intros.push_back(entry.Get());
    ConversationWithConditionDescription* intro = CheckConditionHelper::GetWithCorrectCondition<ConversationWithConditionDescription>(intros);
    ConversationDescription* conversation = intro != nullptr ? intro->Conversation() : nullptr;
    if (conversation == nullptr) {
        // Nothing tells the child when to call: the button is there at once.
        Platform::Debug::LogError(std::string(Prefix) + "No intro conversation passes its conditions; the call button is active at once");
        SetActive();
        return;
    }
    _conversation = ConversationController::Create(*conversation, Context->Avatar, std::string(ConversationTag), false);
    // Added before Start, so a message sent while the conversation starts is not missed.
    _conversation->MessageSent.Add([this, alive](const std::string& message) {
        if (!alive.expired() && !_disposed) HandleMessage(message);
    });
    _conversation->Start();
}

// Knows two messages: the exact hint message, and a text that contains the activation word and
// then a colon and a number of seconds. With 1.5 after the colon the cover fades for one and a
// half seconds. Other texts are ignored.
void IntroVideoCallStage::HandleMessage(const std::string& message) {
    if (message == ShowHintMessage) {
        if (VideoCallUiHierarchy* ui = UiHierarchy())
            if (Platform::SceneNode* hand = ui->HintHand.Get()) hand->SetActive(true);
        return;
    }
    // Searches instead of comparing, because the number of seconds is part of the same text.
    if (message.find(ActivateCallButtonMessage) == std::string::npos) return;
    const std::size_t colon = message.find(':');
    if (colon == std::string::npos) return;
    float seconds = 0.0f;
    // A value that is not a finite number ("NaN", "Infinity") would fade for ever.
    if (!Platform::TryParseFloat(std::string_view(message).substr(colon + 1), Platform::Culture::Invariant(), seconds) || !std::isfinite(seconds))
        return;
    ActivateCallButton(seconds);
}

// Fades the cover away and lets the button work only when the fade is over. A duration of zero or
// less, or a missing cover, activates the button at once.
void IntroVideoCallStage::ActivateCallButton(float duration) {
    VideoCallUiHierarchy* ui = UiHierarchy();
    Platform::SpriteRenderer* cover = ui != nullptr ? ui->DisabledCallButton.Get() : nullptr;
    if (duration > 0.0f && cover != nullptr) {
        // A repeated message starts a new fade with its own duration; two running fades would both
        // write the cover's alpha.
        _callButtonActivateSequence.Kill();
        std::weak_ptr<bool> alive = _alive;
        _callButtonActivateSequence = Platform::Tweens::Fade(*cover, 0.0f, duration).OnComplete([this, alive] {
            if (!alive.expired() && !_disposed) SetActive();
        });
        return;
    }
    SetActive();
}

// The flag is what lets a tap through; the cover is only its picture. Disabling the cover also
// serves the path without a fade, where it is still fully visible.
void IntroVideoCallStage::SetActive() {
    _callButtonActivated = true;
    if (VideoCallUiHierarchy* ui = UiHierarchy())
        if (Platform::SpriteRenderer* cover = ui->DisabledCallButton.Get()) cover->SetEnabled(false);
}

// Runs for each release on the button from the start of the stage, so taps during the talk or the
// fade end here.
void IntroVideoCallStage::HandleCallButtonUp() {
    if (_disposed || !_callButtonActivated) return;
    Complete();
}

// The stage has been disposed by the time this returns, so callers do nothing more after it.
void IntroVideoCallStage::Complete() { StartStage(std::make_shared<ZoomVideoCallStage>(Context)); }

void IntroVideoCallStage::OnDispose() {
    if (_disposed) return;
    // Set before the cleanup, so a callback raised by the cleanup itself finds the stage disposed
    // and returns.
    _disposed = true;
    VideoCallUiHierarchy* ui = UiHierarchy();
    if (ui != nullptr) {
        if (PointerEventProxyComponent* button = ui->CallButton.Get()) button->PointerUp.Remove(_callButtonToken);
        PlayOwnClip(ui->CallButtonSound.Get());
    }
    // Moved out first, so the field is already empty should Dispose call back into the stage.
    if (std::shared_ptr<ConversationController> conversation = std::move(_conversation)) conversation->Dispose();
    if (_skipIntroDebugButton) _debugMenuController->RemoveButton(*_skipIntroDebugButton);
    _skipIntroCall.Kill();
    if (ui != nullptr)
        if (Platform::SceneNode* hand = ui->HintHand.Get()) hand->SetActive(false);
    _callButtonActivateSequence.Kill();
}

// ---- Zoom ----------------------------------------------------------------------------------------

ZoomVideoCallStage::ZoomVideoCallStage(std::shared_ptr<VideoCallContext> context) : VideoCallStageBase(std::move(context)) {
    _camera = &ServiceContainer::GetService<MainCamera>(ServiceContainer::PermanentLayerId);
}

ZoomVideoCallStage::~ZoomVideoCallStage() { OnDispose(); }

// Starts two things side by side: the interface animation, whose report leads to the next stage,
// and the camera move, whose end places the avatar. The report also kills the camera sequence, so
// the animation must last at least ZoomSeconds for the camera to arrive and the avatar to be
// placed.
void ZoomVideoCallStage::OnStart() {
    std::weak_ptr<bool> alive = _alive;
    VideoCallUiHierarchy* ui = UiHierarchy();
    Kestrel::Components::AnimatorStateReactorHandler* reporter = ui != nullptr ? ui->ZoomFinished.Get() : nullptr;
    // A report from an animator without states never comes.
    if (reporter != nullptr && (reporter->Animator() == nullptr || reporter->Animator()->controller() == nullptr)) reporter = nullptr;
    if (reporter != nullptr) {
        _zoomToken = reporter->AddReacted([this, alive] {
            if (!alive.expired()) HandleZoomFinished();
        });
        _subscribed = true;
    }
    // Triggered after the subscription, so the report cannot come before there is a handler for
    // it.
    if (ui != nullptr)
        if (Platform::Animator* animator = ui->Animator.Get()) animator->SetTrigger(ZoomTriggerName);
    _zoomSequence = Platform::Tweens::Sequence();
    _zoomSequence.Append(Platform::Tweens::Move(_camera->Transform(), Vector3(2.88f, 0.45f, -15.0f), ZoomSeconds));
    // A local copy lets the size callback capture the camera alone, without the stage.
    MainCamera* camera = _camera;
    // Join runs the size change together with the move, so both end at the same moment.
    _zoomSequence.Join(Platform::Tweens::Value(camera->GetOrthographicSize(), ZoomedSize, ZoomSeconds,
                                               [camera](float size) { camera->SetOrthographicSize(size); }));
    // The reporter is captured only to be compared with null and is not used through the pointer,
    // so it need not exist any more when this runs.
    _zoomSequence.AppendCallback([this, alive, reporter] {
        if (alive.expired() || _disposed) return;
        // A duration of zero puts the avatar in its place at once, now that the camera has
        // arrived.
        if (VideoCallUiHierarchy* u = UiHierarchy())
            if (Platform::Transform* place = u->AvatarInCameraPosition.Get(); place != nullptr && Context->Avatar)
                Context->Avatar->DoMove(place->position(), place->localScale(), 0.0f);
        if (reporter == nullptr) {
            // Without the animation's report the call goes on once the camera is in place.
            Platform::Debug::LogWarning(std::string(Prefix) + "The interface has no zoom animation to report its end; the call goes on after the camera move");
            HandleZoomFinished();
        }
    });
}

// Reached from the animation's report or from the end of the camera move. The flags let only the
// first call through, so one zoom starts one conversation stage.
void ZoomVideoCallStage::HandleZoomFinished() {
    if (_disposed || _finished) return;
    _finished = true;
    StartStage(std::make_shared<VideoCallConversationStage>(Context));
}

void ZoomVideoCallStage::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    // The token means something only after a subscription; the path without a reporter has none.
    if (_subscribed)
        if (VideoCallUiHierarchy* ui = UiHierarchy())
            if (auto* reporter = ui->ZoomFinished.Get()) reporter->RemoveReacted(_zoomToken);
    _subscribed = false;
    _zoomSequence.Kill(false);
}

// ---- Emoji ---------------------------------------------------------------------------------------

VideoCallEmojiController::VideoCallEmojiController(VideoCallEmojiHierarchy& hierarchy, VideoCallEmojiDescription& description)
    : _description(&description), _transform(&hierarchy.transform()), _hierarchy(&hierarchy) {
    // The handler holds the address of this object, which therefore must not move; the stage keeps
    // each controller in a unique_ptr. Dispose removes the handler before the object goes.
    if (PointerEventProxyComponent* proxy = hierarchy.PointerEventProxy.Get())
        _token = proxy->PointerUp.Add([this](Platform::PointerEventData&) {
            // Taps count only between the end of the slide in and the correct answer; the stage
            // switches Interactable at both points.
            if (Interactable && !_disposed) Clicked.Invoke(*this);
        });
}

VideoCallEmojiController::~VideoCallEmojiController() { Dispose(); }

// Returns a tween in both cases, so the caller can insert it unchecked. Without an icon an empty
// delay of the same length keeps the timing of the sequence.
Platform::Tween VideoCallEmojiController::DoFade(float duration) {
    VideoCallEmojiHierarchy* h = _hierarchy.Get();
    Platform::SpriteRenderer* icon = h != nullptr ? h->Icon.Get() : nullptr;
    if (icon == nullptr) return Platform::Tweens::DelayedCall(duration, [] {});
    return Platform::Tweens::Fade(*icon, 0.0f, duration);
}

// Ends the scene copy together with its controller. The hierarchy may already be null here, and
// then there is nothing left to unhook or destroy.
void VideoCallEmojiController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Interactable = false;
    if (VideoCallEmojiHierarchy* h = _hierarchy.Get()) {
        if (PointerEventProxyComponent* proxy = h->PointerEventProxy.Get()) proxy->PointerUp.Remove(_token);
        Platform::EngineObject::Destroy(h->sceneNode());
    }
}

// ---- Conversation --------------------------------------------------------------------------------

VideoCallConversationStage::VideoCallConversationStage(std::shared_ptr<VideoCallContext> context)
    : VideoCallStageBase(std::move(context)) {
    _assetsManager = &ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    _playerLocator = &ServiceContainer::GetService<ConversationPlayerLocator>(ServiceContainer::PermanentLayerId);
}

VideoCallConversationStage::~VideoCallConversationStage() { OnDispose(); }

// Plays the next part, or reports the call complete when the picker has none. A null pick counts
// as the end, also when a part simply had no fitting set.
void VideoCallConversationStage::OnStart() {
    // StartStage has disposed the previous stage by now, so its own clearing of this field cannot
    // wipe out the new value.
    _playerLocator->ConversationPlayer = this;
    ConversationDescription* next = Context->ConversationPicker ? Context->ConversationPicker->PickNext() : nullptr;
    if (next != nullptr) Play(*next);
    else if (Context->Completed) Context->Completed();
}

// Replaces the running conversation from outside, within the same stage. The picker is not moved,
// so the next regular part still follows when this conversation completes.
void VideoCallConversationStage::StartConversation(ConversationDescription& description) {
    if (_disposed) return;
    Play(description);
}

// Empties the field before the disposal, so a Completed event raised by it no longer matches
// _conversation and does not start the next stage.
void VideoCallConversationStage::DisposeConversation() {
    if (std::shared_ptr<ConversationController> conversation = std::move(_conversation)) conversation->Dispose();
}

// The field is set and both handlers are added before Start, because the conversation may send
// messages at once and ShowEmojis reads the answers through _conversation.
void VideoCallConversationStage::Play(ConversationDescription& description) {
    DisposeConversation();
    auto conversation = ConversationController::Create(description, Context->Avatar, std::string(ConversationTag), false);
    if (Context->NolaAvatar) conversation->AddAvatar(Context->NolaAvatar);
    _conversation = conversation;
    std::weak_ptr<bool> alive = _alive;
    // Weak, because the conversation holds the handler that captures it; a shared pointer would
    // make the conversation keep itself alive.
    std::weak_ptr<ConversationController> weak = conversation;
    conversation->Completed.Add([this, alive, weak](const ConversationCompleteResult& result) {
        // A conversation that has been replaced may still report; only the current one moves the
        // call on.
        if (alive.expired() || _disposed || weak.lock() != _conversation) return;
        HandleCompleted(result);
    });
    conversation->MessageSent.Add([this, alive](const std::string& message) {
        if (!alive.expired() && !_disposed) HandleMessage(message);
    });
    conversation->Start();
}

// A repeated request is ignored while a set is up, so the emojis are not created twice.
void VideoCallConversationStage::HandleMessage(const std::string& message) {
    if (message != ShowEmojisMessage || _emojiCreated) return;
    ShowEmojis();
}

// Shows the emoji for the expected answer and two others on shuffled places. The choice is checked
// in full before anything is created, and a later failure removes the copies made so far, so a
// refusal leaves no emojis on screen and the conversation runs on without them.
void VideoCallConversationStage::ShowEmojis() {
    const VideoCallDescription* description = Context->VideoCallDescription.Get();
    VideoCallUiHierarchy* ui = UiHierarchy();
    const ConversationAnswersPtr answers = _conversation ? _conversation->Answers() : nullptr;
    const auto refuse = [](const std::string& why) {
        Platform::Debug::LogWarning(std::string(Prefix) + "No emojis: " + why + "; the conversation goes on");
    };
    if (description == nullptr || ui == nullptr || !ui->EmojiRoot) return refuse("the call has no emoji place");
    if (!answers || answers->Tids.empty()) return refuse("the conversation has no answers set");
    // Only the first Tid counts as correct; an emoji for a later one is treated as a wrong choice.
    const std::string& expected = answers->Tids.front();

    // Both shuffles work on copies, so the lists in the asset and in the scene keep their order.
    std::vector<Platform::Ref<VideoCallEmojiDescription>> emojis = description->Emojis;
    Kestrel::Collections::ArrayExt::Shuffle(emojis);
    std::vector<Platform::Ref<Platform::Transform>> positions = ui->EmojiPositions;
    Kestrel::Collections::ArrayExt::Shuffle(positions);
    std::vector<VideoCallEmojiDescription*> taken;
    VideoCallEmojiDescription* correct = nullptr;
    int others = 0;
    // For the answer A and the shuffled order B, A, C, D this takes B, A and C; D is passed over
    // as a third wrong one. A second emoji for A would be dropped too, so the child never sees two
    // right ones.
    for (const auto& ref : emojis) {
        VideoCallEmojiDescription* emoji = ref.Get();
        if (emoji == nullptr) continue;
        const bool isCorrect = emoji->Word && emoji->Word->FirstNameTid() == expected;
        if (isCorrect && correct == nullptr) {
            correct = emoji;
            taken.push_back(emoji);
        } else if (!isCorrect && others < 2) {
            ++others;
            taken.push_back(emoji);
        }
    }
    if (correct == nullptr) return refuse("no emoji stands for " + expected);
    if (others < 2) return refuse("fewer than two other emojis");
    // Three emojis are taken by now, so three positions are needed, and the loop below can index
    // them without a check. Spare positions stay unused.
    if (positions.size() < taken.size()) return refuse("too few emoji positions");

    for (std::size_t j = 0; j < taken.size(); ++j) {
        Platform::SceneNode* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(taken[j]->Emoji.Path());
        if (blueprint == nullptr) {
            DisposeEmojis();
            return refuse("the emoji template '" + taken[j]->Emoji.Path() + "' is not loaded");
        }
        Platform::SceneNode& copy = Platform::EngineObject::Instantiate(*blueprint, ui->EmojiRoot.Get());
        auto* hierarchy = copy.GetComponent<VideoCallEmojiHierarchy>();
        if (hierarchy == nullptr) {
            // This copy has no controller yet, so DisposeEmojis would not reach it.
            Platform::EngineObject::Destroy(copy);
            DisposeEmojis();
            return refuse("an emoji template has no VideoCallEmojiHierarchy");
        }
        // Placed while the root is at rest; lowering the root afterwards takes the emojis along.
        if (const Platform::Transform* at = positions[j].Get()) copy.transform().SetPosition(at->position());
        auto controller = std::make_unique<VideoCallEmojiController>(*hierarchy, *taken[j]);
        // Captures the stage without a check, because the stage owns the controllers and they do
        // not outlive it.
        controller->Clicked.Add([this](VideoCallEmojiController& emoji) { HandleEmojiClicked(emoji); });
        _emojiControllers.push_back(std::move(controller));
    }
    _correctEmoji = correct;
    _emojiCreated = true;

    Platform::Transform& root = *ui->EmojiRoot;
    // Lowers the root at once, and the tween below brings it back to where it was: from a height
    // of 3 it drops to 2 and rises to 3 in half a second.
    root.SetPosition(root.position() - Vector3(0.0f, 1.0f, 0.0f));
    Platform::SpriteRenderer* back = ui->EmojiBackImage.Get();
    if (back != nullptr) back->sceneNode().SetActive(true);
    std::weak_ptr<bool> alive = _alive;
    _emojisSequence.Kill();
    _emojisSequence = Platform::Tweens::Sequence();
    _emojisSequence.Append(Platform::Tweens::MoveY(root, root.position().y + 1.0f, 0.5f));
    if (back != nullptr) _emojisSequence.Join(Platform::Tweens::Fade(*back, 0.8f, 0.5f));
    // Taps are accepted only after the slide in, when the emojis stand still.
    _emojisSequence.AppendCallback([this, alive] {
        if (alive.expired() || _disposed) return;
        for (const auto& emoji : _emojiControllers) emoji->Interactable = true;
    });
}

// A wrong tap leaves the emojis up, so the child can try again, and the conversation hears of each
// attempt through its trigger.
void VideoCallConversationStage::HandleEmojiClicked(VideoCallEmojiController& emoji) {
    if (_disposed || !emoji.Interactable) return;
    if (VideoCallUiHierarchy* ui = UiHierarchy()) PlayOwnClip(ui->EmojiSound.Get());
    Platform::Debug::Log("Clicked");
    if (emoji.EmojiDescription() == _correctEmoji.Get()) {
        // Comes before the trigger, so no further tap is accepted while the conversation reacts to
        // the answer.
        TakeEmojisAway();
        if (_conversation) _conversation->Trigger(std::string(CorrectTrigger));
    } else {
        _hasMistake = true;
        if (_conversation) _conversation->Trigger(std::string(NotCorrectTrigger));
    }
}

// Every tween is inserted at time zero, so all run together: the background fades in 0.5 seconds,
// the wrong emojis drop by 2 in 1 second, and the correct one flies and fades in 1.5 seconds.
void VideoCallConversationStage::TakeEmojisAway() {
    for (const auto& emoji : _emojiControllers) emoji->Interactable = false;
    // Marks the set as answered although the copies still exist. The end of the sequence destroys
    // them, or OnDispose if the stage ends sooner.
    _emojiCreated = false;
    VideoCallUiHierarchy* ui = UiHierarchy();
    std::weak_ptr<bool> alive = _alive;
    _emojisSequence.Kill();
    _emojisSequence = Platform::Tweens::Sequence();
    for (const auto& emoji : _emojiControllers) {
        Platform::Transform* t = emoji->Transform();
        if (t == nullptr) continue;
        if (emoji->EmojiDescription() == _correctEmoji.Get()) {
            if (ui != nullptr && ui->CorrectEmojiPosition)
                _emojisSequence.Insert(0.0f, Platform::Tweens::Move(*t, ui->CorrectEmojiPosition->position(), 1.5f));
            _emojisSequence.Insert(0.0f, emoji->DoFade(1.5f));
        } else {
            _emojisSequence.Insert(0.0f, Platform::Tweens::MoveY(*t, t->position().y - 2.0f, 1.0f));
        }
    }
    if (ui != nullptr)
        if (Platform::SpriteRenderer* back = ui->EmojiBackImage.Get()) _emojisSequence.Insert(0.0f, Platform::Tweens::Fade(*back, 0.0f, 0.5f));
    // Appended behind the longest tween, so the copies are destroyed only after the correct emoji
    // has faded out.
    _emojisSequence.AppendCallback([this, alive] {
        if (!alive.expired()) DisposeEmojis();
    });
}

// Does nothing on an empty list, so it can be called whether or not emojis are up.
void VideoCallConversationStage::DisposeEmojis() {
    for (const auto& emoji : _emojiControllers) emoji->Dispose();
    _emojiControllers.clear();
}

// Adds a mistake to the context, where it outlives this stage, and starts the next stage. This
// happens after the last part too: the new stage then gets null from the picker and reports the
// call complete.
void VideoCallConversationStage::HandleCompleted(const ConversationCompleteResult& result) {
    Platform::Debug::Log("Completed");
    // Released without Dispose, since it has already completed; OnDispose then finds no
    // conversation to end.
    _conversation.reset();
    // One error at most per conversation: a failed answer and wrong emojis count once.
    if (!result.IsSuccess || _hasMistake) ++Context->MistakeCount;
    // True when the conversation ended without a correct tap. The emojis then vanish at once,
    // without the closing animation.
    if (_emojiCreated) {
        _emojisSequence.Kill();
        DisposeEmojis();
        _emojiCreated = false;
        // The killed sequence can no longer fade the background, so it is switched off directly.
        if (VideoCallUiHierarchy* ui = UiHierarchy())
            if (Platform::SpriteRenderer* back = ui->EmojiBackImage.Get()) back->sceneNode().SetActive(false);
    }
    StartStage(std::make_shared<VideoCallConversationStage>(Context));
}

void VideoCallConversationStage::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    DisposeConversation();
    _emojisSequence.Kill(false);
    // Emojis still flying away would stay on screen once their sequence is gone.
    DisposeEmojis();
    // Cleared only while it still points here, so that another player registered in the meantime
    // is not removed.
    if (_playerLocator != nullptr && _playerLocator->ConversationPlayer == this) _playerLocator->ConversationPlayer = nullptr;
}

}  // namespace Parlorama
