/*
 * Holds the data the stages of the call read, with hardly any behaviour. The data assets carry the
 * conversations and emojis, and the components carry references into the scene, where the location
 * leads to the interface through Ui. The stages fetch both through their shared context and test
 * the references for null, so an unfilled field usually drops one effect instead of stopping the
 * call. A new member has to be named in its PLATFORM_FIELD list as well if content is to fill it.
 */
#pragma once
// The pretend video call's content: its description (intro, online and offline conversation
// sets, emojis, results) and the scene parts of the call's location and interface.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/conditions/Conditions.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/minigames/frame/WordDescription.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// The picker takes one conversation from each list, in the order hello, questions, goodbye. A null
// pick ends the call there, and the lists after it are not tried.
struct VideoCallConversations {
    PLATFORM_STRUCT(VideoCallConversations, "Parlorama", PLATFORM_FIELD(HelloConversationSets), PLATFORM_FIELD(QuestionsConversationSets),
                    PLATFORM_FIELD(GoodByeConversationSets))

    std::vector<Platform::Ref<ConversationWithConditionSet>> HelloConversationSets;
    std::vector<Platform::Ref<ConversationWithConditionSet>> QuestionsConversationSets;
    std::vector<Platform::Ref<ConversationWithConditionSet>> GoodByeConversationSets;
};

// One emoji the child may tap. It is the right one when its word's FirstNameTid equals the first
// Tid of the conversation's answers, so an entry without a Word can only serve as a wrong choice.
class VideoCallEmojiDescription final : public Platform::DataAssetT<VideoCallEmojiDescription> {
    PLATFORM_CLASS(VideoCallEmojiDescription, "Parlorama", PLATFORM_FIELD(Emoji), PLATFORM_FIELD(Word))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/VideoCallEmoji";

    VideoCallEmojiDescription() = default;
    VideoCallEmojiDescription(const VideoCallEmojiDescription&) = default;

    // Template loaded by its path when the emojis are shown. Its top node needs a
    // VideoCallEmojiHierarchy, or the whole set is refused.
    Kestrel::Engine::SceneNodeReference Emoji;
    // The answer the emoji stands for.
    Platform::Ref<WordDescription> Word;
};

class VideoCallDescription final : public Platform::DataAssetT<VideoCallDescription, MiniGameDescription> {
    PLATFORM_CLASS(VideoCallDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(Location),
                   PLATFORM_FIELD(Window), PLATFORM_FIELD(Results), PLATFORM_FIELD(IntroConversations),
                   PLATFORM_FIELD(OnlineConversations), PLATFORM_FIELD(OfflineConversations), PLATFORM_FIELD(Emojis))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/VideoCall";

    VideoCallDescription() = default;
    VideoCallDescription(const VideoCallDescription&) = default;

    Kestrel::Engine::SceneNodeReference Location;
    Kestrel::Engine::SceneNodeReference Window;
    std::vector<MiniGameResult> Results;
    // Candidates for the talk before the call. When none is chosen, the call button works at once.
    std::vector<Platform::Ref<ConversationWithConditionDescription>> IntroConversations;
    // Both sets have the same shape, so the picker runs the same way on either.
    VideoCallConversations OnlineConversations;
    VideoCallConversations OfflineConversations;
    // A question needs one entry for its answer and two for something else. With entries for A, A
    // and B and the answer A, only B counts as another, so no emojis appear.
    std::vector<Platform::Ref<VideoCallEmojiDescription>> Emojis;
};

class VideoCallEmojiHierarchy final : public Platform::ComponentT<VideoCallEmojiHierarchy> {
    PLATFORM_CLASS(VideoCallEmojiHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(PointerEventProxy),
                   PLATFORM_FIELD(Icon))

public:
    // Source of the tap. Without it the emoji is shown but cannot be chosen.
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    // Fades out when the correct emoji is taken away.
    Platform::Ref<Platform::SpriteRenderer> Icon;
};

class VideoCallUiHierarchy final : public Platform::ComponentT<VideoCallUiHierarchy> {
    PLATFORM_CLASS(VideoCallUiHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(DisabledCallButton),
                   PLATFORM_FIELD(CallButton), PLATFORM_FIELD(CallButtonSound), PLATFORM_FIELD(HintHand), PLATFORM_FIELD(Animator),
                   PLATFORM_FIELD(ZoomFinished), PLATFORM_FIELD(AvatarInCameraPosition), PLATFORM_FIELD(EmojiRoot),
                   PLATFORM_FIELD(EmojiPositions), PLATFORM_FIELD(EmojiBackImage), PLATFORM_FIELD(CorrectEmojiPosition),
                   PLATFORM_FIELD(EmojiSound))

public:
    // Covers the call button until it is activated.
    Platform::Ref<Platform::SpriteRenderer> DisabledCallButton;
    // Reports taps while it is still covered too; the intro stage drops those until it has
    // activated the button.
    Platform::Ref<PointerEventProxyComponent> CallButton;
    // Played whenever the intro stage ends, also when the debug button skips it.
    Platform::Ref<Platform::AudioSource> CallButtonSound;
    // Hidden when the intro starts, shown on the conversation's hint message and hidden again when
    // the intro ends.
    Platform::Ref<Platform::SceneNode> HintHand;
    // Trigger "Zoom".
    Platform::Ref<Platform::Animator> Animator;
    // Reports when the zoom animation has finished.
    Platform::Ref<Kestrel::Components::AnimatorStateReactorHandler> ZoomFinished;
    // Gives the avatar both its position and its scale for the zoomed view.
    Platform::Ref<Platform::Transform> AvatarInCameraPosition;
    // Parent of the emoji copies, moved as a whole to slide them in. Without it no emojis are
    // shown.
    Platform::Ref<Platform::Transform> EmojiRoot;
    // At least three are needed, one for each emoji shown. They are shuffled each time, and a null
    // entry leaves its emoji where the template put it.
    std::vector<Platform::Ref<Platform::Transform>> EmojiPositions;
    Platform::Ref<Platform::SpriteRenderer> EmojiBackImage;
    // Where the correct emoji flies to; without it the emoji fades in place.
    Platform::Ref<Platform::Transform> CorrectEmojiPosition;
    Platform::Ref<Platform::AudioSource> EmojiSound;
};

class VideoCallLocationHierarchy final : public Platform::ComponentT<VideoCallLocationHierarchy> {
    PLATFORM_CLASS(VideoCallLocationHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(AvatarPosition),
                   PLATFORM_FIELD(Ui), PLATFORM_FIELD(NolaAvatarHierarchy))

public:
    // Where the avatar sits before the zoom.
    Platform::Ref<Platform::Transform> AvatarPosition;
    // The stages' only way to the interface. If it is null, the call button gets no handler and
    // emojis are refused.
    Platform::Ref<VideoCallUiHierarchy> Ui;
    // The second character.
    Platform::Ref<SimpleAvatarHierarchy> NolaAvatarHierarchy;
};

// Sets one colour of a renderer's shared material after the frame's updates, only when it
// changed since it was last written.
class MaterialColorChanger final : public Platform::ComponentT<MaterialColorChanger> {
    PLATFORM_CLASS(MaterialColorChanger, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_renderer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_materialColorName, PLATFORM_PRIVATE), PLATFORM_FIELD(_color, PLATFORM_PRIVATE))

public:
    Platform::Color Color() const noexcept { return _color; }
    void SetColor(Platform::Color color) noexcept { _color = color; }
    Platform::Renderer* Renderer() const noexcept { return _renderer.Get(); }
    void SetRenderer(Platform::Renderer* renderer) { _renderer = renderer; }
    const std::string& MaterialColorName() const noexcept { return _materialColorName; }
    // Material writes so far.
    int Writes() const noexcept { return _writes; }

    void Start() override;
    void LateUpdate() override;

private:
    Platform::Ref<Platform::Renderer> _renderer;
    std::string _materialColorName = "_Tint";
    Platform::Color _color = Platform::Color::white;
    // Empty stands for nothing written yet, which no colour value could express.
    std::optional<Platform::Color> _lastUpdatedColor;
    int _writes = 0;
};

}  // namespace Parlorama
