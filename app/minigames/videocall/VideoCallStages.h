/*
 * Splits a call into stage objects that work on one shared VideoCallContext. Control moves through
 * StartStage, so the old stage's OnDispose runs before the new stage's OnStart. The picker and the
 * mistake count sit in the context and not in a stage, because they have to outlast the stage that
 * used them last. Context and Stage hold each other by shared_ptr, so the pair stays alive until
 * one of the two pointers is cleared or replaced.
 */
#pragma once
// The chain of stages of the pretend video call: the intro (the avatar talks until the call
// button may be pressed), the zoom (the camera moves in), and one conversation stage per
// conversation the picker gives, in which the child may answer by tapping one of three emojis.
// Each stage hands over to the next itself; the last tells the controller the call is complete.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/minigames/videocall/VideoCallDescription.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class AvatarController;
class DebugButtonController;
class DebugMenuController;
class GeneralDescription;
class MainCamera;
class SimpleAvatarController;
class VideoCallStageBase;

// Hello, then questions, then goodbye: the conversation of the first passing set of each.
class VideoCallConversationPicker {
public:
    explicit VideoCallConversationPicker(VideoCallConversations conversations) : _conversations(std::move(conversations)) {}

    // None from the fourth call on, or when no set of the step passes.
    ConversationDescription* PickNext();
    // Counts the calls of PickNext, also those that gave nothing: hello, one question and two
    // empty picks make 4.
    int Index() const noexcept { return _index; }

private:
    VideoCallConversations _conversations;
    int _index = 0;
};

// Shared by the controller and the stages.
struct VideoCallContext {
    // The type is written with its namespace because the member carries the same name, which would
    // otherwise hide the type inside this struct.
    Platform::Ref<::Parlorama::GeneralDescription> GeneralDescription;
    Platform::Ref<::Parlorama::VideoCallDescription> VideoCallDescription;
    std::shared_ptr<AvatarController> Avatar;
    std::shared_ptr<SimpleAvatarController> NolaAvatar;
    Platform::Ref<VideoCallLocationHierarchy> LocationHierarchy;
    std::shared_ptr<VideoCallStageBase> Stage;
    // Serves one conversation stage after the other, so its index must carry on between them.
    std::shared_ptr<VideoCallConversationPicker> ConversationPicker;
    // The controller's completion handler.
    std::function<void()> Completed;
    // Rises by at most one per conversation stage, even when several wrong taps and a failed end
    // come together there.
    int MistakeCount = 0;
};

// Has to be owned by a shared_ptr, since shared_from_this throws on an object that is not.
class VideoCallStageBase : public std::enable_shared_from_this<VideoCallStageBase> {
public:
    static constexpr std::string_view ConversationTag = "VideoCall";

    explicit VideoCallStageBase(std::shared_ptr<VideoCallContext> context) : Context(std::move(context)) {}
    virtual ~VideoCallStageBase();
    VideoCallStageBase(const VideoCallStageBase&) = delete;
    VideoCallStageBase& operator=(const VideoCallStageBase&) = delete;

    void Dispose() { OnDispose(); }
    void Start() { OnStart(); }
    // Ends the context's current stage (its OnDispose) and starts the new one.
    void StartStage(std::shared_ptr<VideoCallStageBase> newStage);

    virtual void OnStart() {}
    virtual void OnDispose() {}

    VideoCallUiHierarchy* UiHierarchy() const;
    std::shared_ptr<VideoCallContext> Context;

protected:
    // On the heap and shared, so whoever holds a copy can still read it after the stage is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Messages of the intro's conversation drive this stage: ShowHint shows the hint hand, and
// ActivateCallButton:2.5 fades the disabled picture of the button out over 2.5 seconds before
// presses count.
class IntroVideoCallStage final : public VideoCallStageBase {
public:
    static constexpr std::string_view ShowHintMessage = "ShowHint";
    static constexpr std::string_view ActivateCallButtonMessage = "ActivateCallButton";
    static constexpr std::string_view SkipIntroTitle = "SkipIntro";

    explicit IntroVideoCallStage(std::shared_ptr<VideoCallContext> context);
    ~IntroVideoCallStage() override;

    void OnStart() override;
    void OnDispose() override;

    // The activation needs a finite number after the colon: 0 activates at once, while a missing
    // number, abc, NaN or either infinity starts nothing and leaves the button disabled.
    void HandleMessage(const std::string& message);
    // A press before the activation has ended changes nothing; after it the zoom stage takes over.
    void HandleCallButtonUp();
    bool CallButtonActivated() const noexcept { return _callButtonActivated; }
    bool Activating() const noexcept { return _callButtonActivateSequence.IsActive(); }
    ConversationController* Conversation() const noexcept { return _conversation.get(); }

private:
    void ActivateCallButton(float duration);
    void SetActive();
    void Complete();

    std::shared_ptr<ConversationController> _conversation;
    DebugMenuController* _debugMenuController = nullptr;
    // Kept while the stage lives: the menu may be inside its click when the stage ends.
    std::shared_ptr<DebugButtonController> _skipIntroDebugButton;
    Platform::Tween _skipIntroCall;
    bool _callButtonActivated = false;
    Platform::Tween _callButtonActivateSequence;
    Platform::EventToken _callButtonToken{};
    bool _disposed = false;
};

// Where the interface has a zoom animation, the stage waits for the report of its end and not just
// for the camera: with an animation of 1.5 seconds the camera arrives after 1 second and the stage
// stays on until the report.
class ZoomVideoCallStage final : public VideoCallStageBase {
public:
    static constexpr std::string_view ZoomTriggerName = "Zoom";
    static constexpr float ZoomSeconds = 1.0f;
    // Orthographic size at the end of the move; a smaller size shows less of the scene and so
    // makes it look nearer.
    static constexpr float ZoomedSize = 2.0f;

    explicit ZoomVideoCallStage(std::shared_ptr<VideoCallContext> context);
    ~ZoomVideoCallStage() override;

    void OnStart() override;
    void OnDispose() override;
    void HandleZoomFinished();

private:
    MainCamera* _camera = nullptr;
    Platform::TweenSequence _zoomSequence;
    Platform::EventToken _zoomToken{};
    bool _subscribed = false;
    bool _finished = false;
    bool _disposed = false;
};

class VideoCallEmojiController {
public:
    VideoCallEmojiController(VideoCallEmojiHierarchy& hierarchy, VideoCallEmojiDescription& description);
    ~VideoCallEmojiController();
    VideoCallEmojiController(const VideoCallEmojiController&) = delete;
    VideoCallEmojiController& operator=(const VideoCallEmojiController&) = delete;

    // Hands over the emoji itself, so one handler can serve them all.
    Platform::Event<VideoCallEmojiController&> Clicked;

    VideoCallEmojiDescription* EmojiDescription() const noexcept { return _description.Get(); }
    Platform::Transform* Transform() const noexcept { return _transform.Get(); }
    VideoCallEmojiHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    // Stays false until the emoji has arrived at its place; a tap before that does nothing.
    bool Interactable = false;

    Platform::Tween DoFade(float duration);
    void Dispose();

private:
    Platform::Ref<VideoCallEmojiDescription> _description;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<VideoCallEmojiHierarchy> _hierarchy;
    Platform::EventToken _token{};
    bool _disposed = false;
};

// Stands in the ConversationPlayerLocator as the current player while it runs; the entry is null
// again once the game has stopped.
class VideoCallConversationStage final : public VideoCallStageBase, public virtual IConversationPlayer {
public:
    static constexpr std::string_view ShowEmojisMessage = "ShowEmojis";
    // The conversation reacts to these two names by choosing its next step, so they must match
    // what its content listens for.
    static constexpr std::string_view CorrectTrigger = "CorrectSelected";
    static constexpr std::string_view NotCorrectTrigger = "NotCorrectSelected";

    explicit VideoCallConversationStage(std::shared_ptr<VideoCallContext> context);
    ~VideoCallConversationStage() override;

    void OnStart() override;
    void OnDispose() override;
    void StartConversation(ConversationDescription& description) override;

    void HandleMessage(const std::string& message);
    ConversationController* Conversation() const noexcept { return _conversation.get(); }
    const std::vector<std::unique_ptr<VideoCallEmojiController>>& Emojis() const noexcept { return _emojiControllers; }
    // Turns true when the emojis are created, before they can be tapped, and false again with the
    // right tap.
    bool EmojisShown() const noexcept { return _emojiCreated; }
    bool HasMistake() const noexcept { return _hasMistake; }
    // The emoji whose word's first name equals the first entry of the conversation's answers.
    VideoCallEmojiDescription* CorrectEmoji() const noexcept { return _correctEmoji.Get(); }

private:
    void Play(ConversationDescription& description);
    void DisposeConversation();
    // Needs answers on the conversation, an emoji standing for the first of them, two other emojis
    // and three positions. If one of these is lacking, it logs a warning, shows none and lets the
    // conversation go on, so a later call can still succeed. A second call while they are shown
    // adds none.
    void ShowEmojis();
    // A wrong tap marks the mistake and leaves the emojis tappable; the right one ends the choice.
    void HandleEmojiClicked(VideoCallEmojiController& emoji);
    void TakeEmojisAway();
    void DisposeEmojis();
    void HandleCompleted(const ConversationCompleteResult& result);

    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    std::shared_ptr<ConversationController> _conversation;
    bool _emojiCreated = false;
    Platform::Ref<VideoCallEmojiDescription> _correctEmoji;
    std::vector<std::unique_ptr<VideoCallEmojiController>> _emojiControllers;
    Platform::TweenSequence _emojisSequence;
    bool _hasMistake = false;
    ConversationPlayerLocator* _playerLocator = nullptr;
    bool _disposed = false;
};

}  // namespace Parlorama
