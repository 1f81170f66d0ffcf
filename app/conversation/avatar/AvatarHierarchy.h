#pragma once
// The scene components of the avatar template: the hierarchy's references (the touch area is a
// pointer proxy) and the markers of the part slots' meshes and attachment points.

#include <string>
#include <vector>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class AvatarHierarchy final : public Platform::ComponentT<AvatarHierarchy> {
    PLATFORM_CLASS(AvatarHierarchy, "Parlorama", PLATFORM_FIELD(EmotionAnimator), PLATFORM_FIELD(Animators),
                   PLATFORM_FIELD(ModelRoot), PLATFORM_FIELD(HeadMeshRenderer), PLATFORM_FIELD(PointerEvent),
                   PLATFORM_FIELD(PartsCustomizations))

public:
    Platform::Ref<Platform::Animator> EmotionAnimator;
    std::vector<Platform::Ref<Platform::Animator>> Animators;
    Platform::Ref<Platform::Transform> ModelRoot;
    // Its sub-mesh 2 covers the teeth.
    Platform::Ref<Platform::SkinnedMeshRenderer> HeadMeshRenderer;
    Platform::Ref<PointerEventProxyComponent> PointerEvent;
    Platform::Ref<AvatarPartCategory> PartsCustomizations;
    // Editor use only.
    Platform::Event<> DrawGizmos;

    void RemapReferences(Platform::ReferenceRemap& remap) override {
        remap(EmotionAnimator);
        remap(Animators);
        remap(ModelRoot);
        remap(HeadMeshRenderer);
        remap(PointerEvent);
    }
};

// The node holding the mesh of one slot.
class AvatarCustomPartMeshBehaviour final : public Platform::ComponentT<AvatarCustomPartMeshBehaviour> {
    PLATFORM_CLASS(AvatarCustomPartMeshBehaviour, "Parlorama", PLATFORM_FIELD(_part, PLATFORM_PROTECTED))

public:
    AvatarPart Part() const noexcept { return _part; }
    void SetPart(AvatarPart part) noexcept { _part = part; }

protected:
    AvatarPart _part = AvatarPart::Hat;
};

// An attachment point, named for the blueprint changers.
class AvatarCustomPartSlotBehaviour final : public Platform::ComponentT<AvatarCustomPartSlotBehaviour> {
    PLATFORM_CLASS(AvatarCustomPartSlotBehaviour, "Parlorama", PLATFORM_FIELD(_slotName, PLATFORM_PROTECTED))

public:
    const std::string& SlotName() const noexcept { return _slotName; }
    void SetSlotName(std::string name) { _slotName = std::move(name); }

protected:
    std::string _slotName;
};

// The second character's template: its one animator.
class SimpleAvatarHierarchy final : public Platform::ComponentT<SimpleAvatarHierarchy> {
    PLATFORM_CLASS(SimpleAvatarHierarchy, "Parlorama", PLATFORM_FIELD(Animator))

public:
    Platform::Ref<Platform::Animator> Animator;

    void RemapReferences(Platform::ReferenceRemap& remap) override { remap(Animator); }
};

}  // namespace Parlorama
