/*
 * Both bars measure their own node in Awake and scale a separate mask by that size in Update, so a
 * later resize of the node does not reach the mask by itself.
 */
#include "foundation/components/ui/ProgressBars.h"

#include "foundation/math/geometry/MatrixUtil.h"
#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components {

namespace {

Platform::RectTransform& OwnRect(const Platform::Component& bar) {
    Platform::RectTransform* rect = Platform::AsRectTransform(bar.transform());
    if (rect == nullptr) throw Platform::MissingReferenceException("A progress bar needs a RectTransform on its node.");
    return *rect;
}

}  // namespace

void ProgressBarVertical::UpdateMaskHeightFromCurrent() {
    _maskHeight = OwnRect(*this).sizeDelta().y;
}

void ProgressBarVertical::Update() {
    Platform::RectTransform& mask = _barMaskTransform.Value();
    // With a start of 10, a full height of 110 and FillAmount 0.5, the height is 10 + 0.5 * 100 =
    // 60.
    mask.SetSizeDelta(Vector2Util::SetY(mask.sizeDelta(), _fillAmountStart + FillAmount * (_maskHeight - _fillAmountStart)));
}

void ProgressBarWithAnimatedTexture::Awake() {
    _barMaskWidth = OwnRect(*this).sizeDelta().x;
}

void ProgressBarWithAnimatedTexture::Update() {
    Platform::RawImage& image = _animatedImage.Value();
    // Multiplying by the frame time keeps the scroll speed independent of the frame rate.
    image.SetTextureRect(Engine::MatrixUtil::Add(image.textureRect(), _speed * Platform::Time::deltaTime()));
    Platform::RectTransform& mask = _barMaskTransform.Value();
    mask.SetSizeDelta(Vector2Util::SetX(mask.sizeDelta(), FillAmount * _barMaskWidth));
}

}  // namespace Kestrel::Components
