#pragma once
// Small scene components and records that scenes and templates wire up in the editor: delayed
// and end-of-frame events, pointer enter and exit on colliders, constant movement, parallax
// layers, a random switcher of animator triggers, a sorting-layer setter, an active toggle, and
// holders of resource paths and assets. Pointer events with an id above 0 are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/input/PointerEventDataEngineEvent.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

// Fires Action after a delay of game time (through EngineTimeHelper); not once it is destroyed.
class DelayedEventExecution : public Platform::ComponentT<DelayedEventExecution> {
    PLATFORM_CLASS(DelayedEventExecution, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour))

public:
    DelayedEventExecution() = default;
    DelayedEventExecution(const DelayedEventExecution& other) : ComponentT(other), Action(other.Action) {
        Action.RemoveAllListeners();
    }

    Platform::EngineEvent<> Action;

    void Execute(float delay);
    void RemapReferences(Platform::ReferenceRemap& remap) override;
};

// Invokes its event once, at the end of the frame it started in (after rendering).
class EndOfFrameWait : public Platform::ComponentT<EndOfFrameWait> {
    PLATFORM_CLASS(EndOfFrameWait, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour))

public:
    EndOfFrameWait() = default;
    EndOfFrameWait(const EndOfFrameWait& other) : ComponentT(other), _endOfFrameCallback(other._endOfFrameCallback) {
        _endOfFrameCallback.RemoveAllListeners();
    }

    Platform::EngineEvent<>& EndOfFrameCallback() noexcept { return _endOfFrameCallback; }

    void Start() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::EngineEvent<> _endOfFrameCallback;
};

class ColliderEventTrigger : public Platform::ComponentT<ColliderEventTrigger>,
                             public virtual Platform::IPointerEnterHandler,
                             public virtual Platform::IPointerExitHandler {
    PLATFORM_CLASS(ColliderEventTrigger, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPointerEnterHandler, Platform::IPointerExitHandler))

public:
    ColliderEventTrigger() = default;
    ColliderEventTrigger(const ColliderEventTrigger& other)
        : ComponentT(other), OnPointerEnterEvent(other.OnPointerEnterEvent), OnPointerExitEvent(other.OnPointerExitEvent) {
        OnPointerEnterEvent.RemoveAllListeners();
        OnPointerExitEvent.RemoveAllListeners();
    }

    // Named apart from the handler calls they are raised from.
    PointerEventDataEngineEvent OnPointerEnterEvent;
    PointerEventDataEngineEvent OnPointerExitEvent;

    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;
};

// Moves the world position by Speed per second of game time.
class ConstantMovement : public Platform::ComponentT<ConstantMovement> {
    PLATFORM_CLASS(ConstantMovement, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Speed))

public:
    ConstantMovement() = default;
    ConstantMovement(const ConstantMovement&) = default;

    Platform::Vector3 Speed;

    void Update() override;
};

// Follows the main camera's movement scaled per axis (z unscaled), after each frame's updates;
// nothing while there is no main camera.
class ParallaxLayer : public Platform::ComponentT<ParallaxLayer> {
    PLATFORM_CLASS(ParallaxLayer, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(ParallaxFactorX),
                   PLATFORM_FIELD(ParallaxFactorY))

public:
    ParallaxLayer() = default;
    ParallaxLayer(const ParallaxLayer&) = default;

    float ParallaxFactorX = 0.0f;
    float ParallaxFactorY = 0.0f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    Platform::Vector3 _lastCameraPosition;
    // Whether _lastCameraPosition was taken (a camera may appear after the enable).
    bool _hasCameraPosition = false;
};

}  // namespace Corvane::Lib::Util

namespace Corvane::Starloft::Components {

// A parallax layer following the camera given to Init.
class ParallaxLayerComponent : public Platform::ComponentT<ParallaxLayerComponent> {
    PLATFORM_CLASS(ParallaxLayerComponent, "Corvane.Starloft.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(ParallaxFactorX), PLATFORM_FIELD(ParallaxFactorY))

public:
    ParallaxLayerComponent() = default;
    ParallaxLayerComponent(const ParallaxLayerComponent&) = default;

    float ParallaxFactorX = 0.0f;
    float ParallaxFactorY = 0.0f;

    void Init(Platform::Camera& targetCamera);
    void LateUpdate() override;

private:
    Platform::Ref<Platform::Camera> _targetCamera;
    Platform::Vector3 _lastCameraPosition;
};

}  // namespace Corvane::Starloft::Components

namespace Corvane::Lib::Util {

// Keeps some of its animator trigger names "enabled" and the rest "disabled"; every move of a
// name between the lists sets that animator trigger.
class RandomTriggerSwitcher : public Platform::ComponentT<RandomTriggerSwitcher> {
    PLATFORM_CLASS(RandomTriggerSwitcher, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_enabledTriggersCount, PLATFORM_PRIVATE), PLATFORM_FIELD(_triggers, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_animator, PLATFORM_PRIVATE), PLATFORM_FIELD(_audioSource, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_enableClip, PLATFORM_PRIVATE))

public:
    RandomTriggerSwitcher() = default;
    RandomTriggerSwitcher(const RandomTriggerSwitcher&) = default;

    void Setup(int enabledTriggersCount, std::vector<std::string> triggers, Platform::Animator* animator,
               Platform::AudioSource* audioSource = nullptr, Platform::AudioClip* enableClip = nullptr);

    const std::vector<std::string>& EnabledTriggers() const noexcept { return _enabledTriggers; }
    const std::vector<std::string>& DisabledTriggers() const noexcept { return _disabledTriggers; }

    // An enabled name: a random disabled one is enabled (with sound), then this one disabled.
    // Any other name: nothing.
    void UseTrigger(std::string_view trigger);
    void DisableTrigger(std::string_view trigger);
    // Nothing when no name is disabled.
    void EnableRandomTrigger(bool playSound);
    // The first equal name of from; nothing when there is none.
    void SwitchTrigger(std::vector<std::string>& from, std::vector<std::string>& to, std::string_view trigger);
    // IndexOutOfRangeException outside from.
    void SwitchTrigger(std::vector<std::string>& from, std::vector<std::string>& to, int triggerIndex);

    void Start() override;

private:
    int _enabledTriggersCount = 0;
    std::vector<std::string> _triggers;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::AudioSource> _audioSource;
    Platform::Ref<Platform::AudioClip> _enableClip;
    std::vector<std::string> _enabledTriggers;
    std::vector<std::string> _disabledTriggers;
};

// Gives the renderer on its node a sorting layer and order on creation.
class SortingLayerSetter : public Platform::ComponentT<SortingLayerSetter> {
    PLATFORM_CLASS(SortingLayerSetter, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_sortingLayerName, PLATFORM_PRIVATE), PLATFORM_FIELD(_sortingOrder, PLATFORM_PRIVATE))

public:
    SortingLayerSetter() = default;
    SortingLayerSetter(const SortingLayerSetter&) = default;

    void SetParameters(std::string sortingLayerName, int sortingOrder) {
        _sortingLayerName = std::move(sortingLayerName);
        _sortingOrder = sortingOrder;
    }
    // Nothing without a renderer on the node.
    void SetSortingParameters();

    void Awake() override { SetSortingParameters(); }

private:
    std::string _sortingLayerName;
    int _sortingOrder = 0;
};

class ToggleActive : public Platform::ComponentT<ToggleActive> {
    PLATFORM_CLASS(ToggleActive, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour))

public:
    ToggleActive() = default;
    ToggleActive(const ToggleActive&) = default;

    // Flips the node's own active flag.
    void ToggleState();
};

// Lists for an editor-time sprite replacement; nothing at run time.
class SpriteReplacer : public Platform::ComponentT<SpriteReplacer> {
    PLATFORM_CLASS(SpriteReplacer, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(SourceSprites),
                   PLATFORM_FIELD(DestinationSprites))

public:
    static constexpr std::string_view ReplaceSprites = "RunReplaceSprites";

    SpriteReplacer() = default;
    SpriteReplacer(const SpriteReplacer&) = default;

    std::vector<Platform::Ref<Platform::Sprite>> SourceSprites;
    std::vector<Platform::Ref<Platform::Sprite>> DestinationSprites;
};

struct SpriteRef {
    PLATFORM_STRUCT(SpriteRef, "Corvane.Lib.Util", PLATFORM_FIELD(SpritePath))

    SpriteRef() = default;
    explicit SpriteRef(std::string spritePath) : SpritePath(std::move(spritePath)) {}
    std::string SpritePath;
};

struct AudioClipRef {
    PLATFORM_STRUCT(AudioClipRef, "Corvane.Lib.Util", PLATFORM_FIELD(AudioClipPath))

    AudioClipRef() = default;
    explicit AudioClipRef(std::string audioClipPath) : AudioClipPath(std::move(audioClipPath)) {}
    std::string AudioClipPath;
};

// Keeps objects together in one bundle; its users look them up by object name.
class BundleReference : public Platform::DataAssetT<BundleReference> {
    PLATFORM_CLASS(BundleReference, "Corvane.Lib.Util", PLATFORM_FIELD(LinkedObjects))

public:
    static constexpr std::string_view AssetFileName = "BundleReference";
    static constexpr std::string_view AssetMenuName = "Data/BundleReference";

    BundleReference() = default;
    BundleReference(const BundleReference&) = default;

    std::vector<Platform::Ref<Platform::EngineObject>> LinkedObjects;
};

// Native dialogs are not shown in this system.
class NativeUtils {
public:
    NativeUtils() = delete;
    // Logs a warning; onComplete is never called.
    static void ShowNativeAlert(std::string_view title, std::string_view message, std::string_view button,
                                const std::function<void()>& onComplete);
};

}  // namespace Corvane::Lib::Util

namespace Farrow::Pouncefray {

class TextDataAssetCollector
    : public Platform::DataAssetT<TextDataAssetCollector, Kestrel::Engine::AssetsFolderCollector<Platform::TextAsset>> {
    PLATFORM_CLASS(TextDataAssetCollector, "Farrow.Pouncefray", PLATFORM_FIELD(_subFolder, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_searchOption, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_assets, PLATFORM_PROTECTED,
                                  PLATFORM_ATTRIBUTES(std::make_shared<Kestrel::Engine::ReadOnlyAttribute>())))

public:
    TextDataAssetCollector() = default;
    TextDataAssetCollector(const TextDataAssetCollector&) = default;
};

}  // namespace Farrow::Pouncefray
