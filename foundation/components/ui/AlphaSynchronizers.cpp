/*
 * Both components read the source's alpha afresh on each call and keep no last value, so an alpha
 * set on the target by other code lasts only until the next call.
 */
#include "foundation/components/ui/AlphaSynchronizers.h"

namespace Kestrel::Components {

void CanvasRendererAlphaSynchronizer::Synchronize() {
    Platform::CanvasRenderer* target = _targetCanvasRenderer.Get();
    const Platform::CanvasRenderer* source = _sourceCanvasRenderer.Get();
    if (target != nullptr && source != nullptr) target->SetAlpha(source->alpha());
}

void RichTextAlphaSynchroniser::Synchronize() {
    Platform::RichTextLabel* target = _target.Get();
    const Platform::CanvasRenderer* source = _source.Get();
    if (target != nullptr && source != nullptr) target->SetAlpha(source->alpha());
}

}  // namespace Kestrel::Components
