#pragma once
// The event lists raised with an animator: child-asset lists whose children are animator
// callbacks (such as the parameter-set callbacks of AnimatorParameterSets.h). Invoke calls every
// present child in order.

#include "foundation/engine/assets/ChildAssetProperty.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

class AnimatorEventCallback final : public EventChildAssetProperty<Platform::Animator&> {
public:
    PLATFORM_STRUCT(AnimatorEventCallback, "Kestrel.Engine", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))

    using EventChildAssetProperty::EventChildAssetProperty;
};

class AnimatorEventProperty final : public BaseChildAssetEvent<Platform::Animator&> {
public:
    PLATFORM_STRUCT(AnimatorEventProperty, "Kestrel.Engine", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))

    using BaseChildAssetEvent::BaseChildAssetEvent;
};

}  // namespace Kestrel::Engine
