#pragma once
// The avatar parts just won at a level-up: the saucer brings a gift box onto the main menu and
// drops it; the box opens and the parts fly out in a fan; a tap on the background sends them one
// after the other into the customization button, the box hides and the view goes. A service of
// the main menu's layer; one award sequence per service.

#include <memory>
#include <vector>

#include "app/conversation/awards/UfoController.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletalRenderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class CustomizationModel;
class GeneralDescriptionAccessor;

class AwardViewItemHierarchy : public Platform::ComponentT<AwardViewItemHierarchy> {
    PLATFORM_CLASS(AwardViewItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Icon), PLATFORM_FIELD(BorderIcon),
                   PLATFORM_FIELD(Back), PLATFORM_FIELD(Anchor2Camera))

public:
    AwardViewItemHierarchy() = default;
    AwardViewItemHierarchy(const AwardViewItemHierarchy&) = default;

    Platform::Ref<Platform::SpriteRenderer> Icon;
    Platform::Ref<Platform::SpriteRenderer> BorderIcon;
    Platform::Ref<Platform::SpriteRenderer> Back;
    Platform::Ref<Corvane::Lib::Cameras::Anchor2Camera> Anchor2Camera;
};

class AwardViewHierarchy : public Platform::ComponentT<AwardViewHierarchy> {
    PLATFORM_CLASS(AwardViewHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(BoxAnimator),
                   PLATFORM_FIELD(SkeletonRenderer), PLATFORM_FIELD(BoxRoot), PLATFORM_FIELD(Blueprint), PLATFORM_FIELD(Back),
                   PLATFORM_FIELD(BackSprites), PLATFORM_FIELD(AwardReceivedSound), PLATFORM_FIELD(CustomizationButtonTransform),
                   PLATFORM_FIELD(CustomizationButtonSprite))

public:
    AwardViewHierarchy() = default;
    AwardViewHierarchy(const AwardViewHierarchy&) = default;

    Platform::Ref<Platform::Animator> BoxAnimator;
    Platform::Ref<Platform::SkeletalRenderer> SkeletonRenderer;
    // Where it stands in the template is where the box comes to rest.
    Platform::Ref<Platform::Transform> BoxRoot;
    Platform::Ref<AwardViewItemHierarchy> Blueprint;
    Platform::Ref<PointerEventProxyComponent> Back;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> BackSprites;
    Platform::Ref<Platform::AudioSource> AwardReceivedSound;
    Platform::Ref<Platform::Transform> CustomizationButtonTransform;
    Platform::Ref<Platform::SpriteRenderer> CustomizationButtonSprite;
};

class AwardViewItemController {
public:
    // A copy of the template beside it, inactive, showing the part with its slot's border colour
    // (white, with a warning naming the slot, when the avatar description has none for it).
    AwardViewItemController(AvatarPartDescription& part, AwardViewItemHierarchy& blueprint, const AvatarDescription* avatar,
                            Platform::Camera* mainCamera);
    ~AwardViewItemController() { Dispose(); }
    AwardViewItemController(const AwardViewItemController&) = delete;
    AwardViewItemController& operator=(const AwardViewItemController&) = delete;

    AwardViewItemHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    const AvatarPartDescription* Part() const { return _part.Get(); }
    void SetSequence(Platform::TweenSequence sequence) {
        _sequence.Kill();
        _sequence = std::move(sequence);
    }
    void Dispose() { _sequence.Kill(); }

private:
    Platform::Ref<AvatarPartDescription> _part;
    Platform::Ref<AwardViewItemHierarchy> _hierarchy;
    Platform::TweenSequence _sequence;
};

class AwardView : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AwardView, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr float FanStepDegrees = 18.0f;
    static constexpr float FlyBackDelay = 0.4f;
    static constexpr float FlyBackSeconds = 0.6f;

    // Raised once the view has been removed.
    Platform::Event<> AwardReceivedCompleted;

    void Initialize() override;
    void Process(std::vector<AvatarPartDescription*> awardParts);
    // A random skin but the first for the box.
    void SetRandomBoxSkin();

    AwardViewHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    UfoController* Ufo() const { return _ufoController.get(); }
    const std::vector<std::shared_ptr<AwardViewItemController>>& Items() const noexcept { return _items; }
    bool TapEnabled() const noexcept { return _tapToken.has_value(); }

    // (i - (n - 1) / 2) x 18 degrees.
    static float FanAngle(int index, int count);
    // On the circle of radius 10 around (0, -9).
    static Platform::Vector3 FanTarget(float angleDegrees, float z);

protected:
    void OnDispose() override;

private:
    void HandleDrop();
    void FanOut();
    void HandleTap();
    void Hide();

    CustomizationModel* _customizationModel = nullptr;
    GeneralDescriptionAccessor* _generalDescriptionAccessor = nullptr;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    Platform::Ref<AwardViewHierarchy> _hierarchy;
    Platform::Ref<Platform::SceneNode> _instance;
    std::unique_ptr<UfoController> _ufoController;
    Platform::Vector3 _boxPosition;
    std::vector<AvatarPartDescription*> _awardParts;
    std::vector<std::shared_ptr<AwardViewItemController>> _items;
    std::optional<Platform::EventToken> _tapToken;
    Platform::TweenSequence _sequence;
    Platform::TweenSequence _boxSequence;
};

}  // namespace Parlorama
