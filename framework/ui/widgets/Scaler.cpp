/*
 * Fits an element into its parent in delayed passes: Awake looks up both rectangles once, and each
 * request starts a routine that waits and then measures them afresh. The scale comes from the
 * sizes and not from the previous scale.
 */
#include "framework/ui/widgets/Scaler.h"

#include <algorithm>

#include "platform/engine/SceneNode.h"

namespace Corvane::UI {

void Scaler::Awake() {
    _transform = &rectTransform();
    Platform::Transform* parent = _transform->parent();
    _parentTransform = parent == nullptr ? nullptr : Platform::AsRectTransform(*parent);
    Scale();
}

void Scaler::Scale() {
    if (!sceneNode().activeInHierarchy() || !_parentTransform) return;
    StartRoutine(Fit(Platform::Ref<Scaler>(this)));
}

Platform::Routine Scaler::Fit(Platform::Ref<Scaler> self) {
    const Platform::WaitEndOfFrame endOfFrame;
    co_yield endOfFrame;
    co_yield endOfFrame;
    // The component may be destroyed during the two waits, so it is looked up again here.
    if (Scaler* scaler = self.Get()) scaler->FitNow();
}

void Scaler::FitNow() {
    Platform::RectTransform* own = _transform.Get();
    Platform::RectTransform* parent = _parentTransform.Get();
    if (own == nullptr || parent == nullptr) return;
    const Platform::Vector2 size = own->rect().size();
    const Platform::Vector2 parentSize = parent->rect().size();
    if (size.x < 1.0f) return;
    float scale = std::min(1.0f, parentSize.x * _maxWidth / size.x);
    if (size.y < 1.0f) return;
    // The tighter side wins: 200 x 100 in a 100 x 80 parent with both shares 1 gives min(0.5, 0.8)
    // = 0.5.
    scale = std::min(scale, std::min(1.0f, parentSize.y * _maxHeight / size.y));
    own->SetLocalScale(Platform::Vector3(scale, scale, 1.0f));
}

}  // namespace Corvane::UI
