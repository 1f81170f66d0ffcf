#pragma once
// LocalizedRtlAnchorToCameraChanger: the right-to-left changer of a camera-corner anchor (the
// node's own unless set): while the language is written right to left the anchor's horizontal
// offset is negated and it pins to the other side. The offset and side are saved on the first
// run. It sits with the components because the anchor does.

#include "foundation/components/cameras/Anchor2Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LocalizedRtlAnchorToCameraChanger final : public Platform::ComponentT<LocalizedRtlAnchorToCameraChanger> {
    PLATFORM_CLASS(LocalizedRtlAnchorToCameraChanger, "Kestrel.Engine.Localization", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_anchor2Camera, PLATFORM_PRIVATE), PLATFORM_FIELD(_flipHorizontalAnchors, PLATFORM_PRIVATE))

public:
    void Update() override;

    // Editor-set.
    Platform::Ref<Corvane::Lib::Cameras::Anchor2Camera> _anchor2Camera;
    bool _flipHorizontalAnchors = false;

private:
    bool _initialized = false;
    Platform::Vector3 _savedOffset;
    bool _savedHorizontalAlign = false;
    bool _isRightToLeft = false;
};

}  // namespace Kestrel::Engine::Localization
