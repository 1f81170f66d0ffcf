/*
 * Ties an effect's life to a node: Emit starts a pooled instance, Awake settles which node is
 * watched, and each task step checks that node after the base class's own step.
 */
#include "foundation/components/effects/EnablerEffect.h"

namespace Orvo {

void EnablerEffect::Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation, const Platform::Any& context,
                         const Kestrel::Engine::Effects::EffectTaskCallback& effectTaskCallback) {
    _executeEffect(&_componentPool(*this).Get().Value(), position, rotation, context, effectTaskCallback);
}

void EnablerEffect::Awake() {
    ComponentT::Awake();
    if (!WatchObject) WatchObject = sceneNode();
}

void EnablerEffect::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(WatchObject);
}

void EnablerEffect::_taskUpdate() {
    ComponentT::_taskUpdate();
    const Platform::SceneNode* watched = WatchObject.Get();
    // The null test comes first, since a node that is gone leaves no pointer to ask.
    if (watched == nullptr || !watched->activeSelf()) Stop(false);
}

}  // namespace Orvo
