#pragma once
// The main character on screen: conversation and scene operations become animator parameters of
// every animator of the character, moves and turns of its model root, taps and swipes on it are
// reported, its teeth-cleaning animation is watched, and its part controllers and customizer
// are owned. A plain disposable object made over an instance of the avatar template.

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarCustomizer.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "foundation/core/services/DisposableBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

enum class DirtyParts { Unknown = 0, Head = 1, Body = 2, All = 3 };
PLATFORM_FLAGS_ENUM(DirtyParts, "Parlorama", Unknown, Head, Body, All)

// Values of the animator integer "EatState".
enum class EatAnimationState { Disabled = 0, OpenMouth = 1, Eating = 2 };
PLATFORM_ENUM(EatAnimationState, "Parlorama", Disabled, OpenMouth, Eating)

class AvatarController final : public Kestrel::Disposable::DisposableBase, public virtual IConversationTargetAvatar {
    PLATFORM_CLASS(AvatarController, "Parlorama", PLATFORM_BASE(Kestrel::Disposable::DisposableBase),
                   PLATFORM_INTERFACES(IConversationTargetAvatar))

public:
    static constexpr std::string_view HeadPartName = "cat_head";
    // The animator hash of "Base Layer.TeethCleaning".
    static int TeethCleaningFullPathHash();

    // ArgumentException for a node without a hierarchy, or a hierarchy without animators,
    // model root or touch area.
    AvatarController(Platform::SceneNode& avatarSceneNode, bool applyCustomParts);
    ~AvatarController() override;

    Platform::Event<> ClickOnAvatar;
    Platform::Event<bool> EmotionTeethCleaningStateChanged;

    // ---- IConversationTargetAvatar
    Platform::Event<>& SwipeOnAvatar() override { return _swipeOnAvatar; }
    void Hello() override;
    void SetTalk(bool talk) override;
    void SetListening(bool listening) override;
    void SetThinking(bool thinking) override;
    void Shake() override;
    void Swipe() override;
    void Answered(AnswerAnimationVariant answerVariant) override;
    void Sad() override;
    void PlayAnimation(const std::string& name, float normalizedTransitionDuration) override;

    // ---- Further animator operations
    void SetDirtyTooth(bool enabled);
    void SetIdleVariantEnabled(bool enabled);
    void SetSeating(bool enabled);
    void SetEatState(EatAnimationState state);
    void SetUnderWater(int waterState);
    // "SadnessVariant": 2 above 0.99, 1 above 0.6, else 0; only where the parameter exists.
    void SetSadness(float maxNeed);
    // "SleepStart" or "SleepStop", only when the state changes.
    void SetSleep(bool sleep);
    void SetDirtyBody(bool enabled, float duration, DirtyParts dirtyParts);

    // ---- The model root
    void DoMove(Platform::Vector3 position, Platform::Vector3 scale, float duration);
    void DoRotate(Platform::Vector3 euler, float duration, Platform::TweenSequence sequence = {});
    void JoinRotate(Platform::Vector3 euler, float duration, Platform::TweenSequence sequence = {});
    void SetScale(float scale);
    void SetSortingOrder(int order);
    void SetVisible(bool visible);
    // By name or path under the model root; null when absent.
    Platform::Transform* GetBone(const std::string& boneName) const;

    Platform::Transform* Root() const;
    Platform::Transform* ModelRoot() const;
    AvatarHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    AvatarCustomizerController& Customizer() noexcept { return *_customizer; }
    const std::vector<std::shared_ptr<AvatarPartController>>& PartControllers() const noexcept { return _partControllers; }
    const Platform::TweenSequence& MoveSequence() const noexcept { return _moveSequence; }

protected:
    void OnDispose() override;

private:
    template <class F>
    void ForEachAnimator(F&& action) const;
    void WatchTeethCleaning();
    // Leaves the late-frame event and the touch area.
    void Unhook();

    Platform::Ref<Platform::SceneNode> _avatarSceneNode;
    Platform::Ref<AvatarHierarchy> _hierarchy;
    std::shared_ptr<AvatarCustomizerController> _customizer;
    std::vector<std::shared_ptr<AvatarPartController>> _partControllers;
    Corvane::Services::EngineEventProxy* _engineEventProxy = nullptr;
    Platform::EventToken _lateUpdateToken;
    Platform::EventToken _pointerUpToken;
    Platform::EventToken _endDragToken;
    Platform::TweenSequence _moveSequence;
    bool _sleep = false;
    bool _teethCleaning = false;
    Platform::Event<> _swipeOnAvatar;
};

}  // namespace Parlorama
