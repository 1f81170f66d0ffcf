#pragma once
// Components that make one UI element fade with another: when they start and after every
// frame's updates they copy the alpha of a source canvas renderer to a target, a canvas
// renderer (CanvasRendererAlphaSynchronizer) or a rich-text label (RichTextAlphaSynchroniser).
// Nothing while either reference is missing.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RichTextLabel.h"

namespace Kestrel::Components {

class CanvasRendererAlphaSynchronizer : public Platform::ComponentT<CanvasRendererAlphaSynchronizer> {
    PLATFORM_CLASS(CanvasRendererAlphaSynchronizer, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_targetCanvasRenderer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_sourceCanvasRenderer, PLATFORM_PRIVATE))

public:
    void Set(Platform::CanvasRenderer* target, Platform::CanvasRenderer* source) {
        _targetCanvasRenderer = target;
        _sourceCanvasRenderer = source;
    }

    void Start() override { Synchronize(); }
    void LateUpdate() override { Synchronize(); }

private:
    void Synchronize();

    Platform::Ref<Platform::CanvasRenderer> _targetCanvasRenderer;
    Platform::Ref<Platform::CanvasRenderer> _sourceCanvasRenderer;
};

class RichTextAlphaSynchroniser : public Platform::ComponentT<RichTextAlphaSynchroniser> {
    PLATFORM_CLASS(RichTextAlphaSynchroniser, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_target, PLATFORM_PRIVATE), PLATFORM_FIELD(_source, PLATFORM_PRIVATE))

public:
    void Set(Platform::RichTextLabel* target, Platform::CanvasRenderer* source) {
        _target = target;
        _source = source;
    }

    void Start() override { Synchronize(); }
    void LateUpdate() override { Synchronize(); }

private:
    void Synchronize();

    Platform::Ref<Platform::RichTextLabel> _target;
    Platform::Ref<Platform::CanvasRenderer> _source;
};

}  // namespace Kestrel::Components
