/*
 * Wraps the base button's pointer handling in a matched pair, Press and Release, with pressed_
 * deciding whether either may run. Start collects the graphics that both later tint and picks the
 * content to move. Press records the scale that Release puts back, so Release relies on a Press
 * before it; the pointer handlers and OnDisable keep that order.
 */
#include "foundation/components/ui/AdvancedButton.h"

#include <algorithm>

#include "foundation/components/ui/SliceableImage.h"

namespace Kestrel::Components {

using Platform::Ref;

// The gathered pictures, the recorded scale and pressed_ are not taken over, so the copy begins as
// not pressed.
AdvancedButton::AdvancedButton(const AdvancedButton& other)
    : ComponentT(other),
      ButtonShadow(other.ButtonShadow),
      ScaleFactor(other.ScaleFactor),
      _childOffsetOnPress(other._childOffsetOnPress),
      _child(other._child) {}

void AdvancedButton::Start() {
    ComponentT::Start();
    _baseImage = GetComponent<Platform::Image>();
    for (Platform::Image* image : GetComponentsInChildren<Platform::Image>(true)) _images.emplace_back(image);
    for (SliceableImage* image : GetComponentsInChildren<SliceableImage>(true)) _images.emplace_back(image);
    if (Platform::Image* base = _baseImage.Get())
        std::erase_if(_images, [base](const Ref<Platform::Graphic>& g) { return g.Get() == base; });
    // The first child serves as the content only when none was assigned; without children there is
    // nothing to move.
    if (!_child && transform().childCount() > 0) _child = &transform().GetChild(0);
}

void AdvancedButton::OnPointerDown(Platform::PointerEventData& eventData) {
    if (!pressed_) Press();
    ComponentT::OnPointerDown(eventData);
}

void AdvancedButton::OnPointerUp(Platform::PointerEventData& eventData) {
    if (pressed_) Release();
    ComponentT::OnPointerUp(eventData);
}

void AdvancedButton::OnDisable() {
    if (pressed_) Release();
    ComponentT::OnDisable();
}

void AdvancedButton::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    for (Ref<Platform::Graphic>& image : _images) remap(image);
    remap(_baseImage);
}

void AdvancedButton::Press() {
    pressed_ = true;
    if (Platform::Shadow* shadow = ButtonShadow.Get()) shadow->SetEnabled(false);
    Platform::Transform& t = transform();
    // Read at each press rather than once at start, so a scale changed between presses is the one
    // restored. With scale 1 and ScaleFactor 0.9 the button goes to 0.9 and back to 1.
    _defaultScale = t.localScale();
    t.SetLocalScale(_defaultScale * ScaleFactor);
    TintImages(colors().pressedColor);
    if (Platform::Transform* child = _child.Get(); child != nullptr && _childOffsetOnPress != Platform::Vector3::zero)
        child->SetLocalPosition(child->localPosition() + _childOffsetOnPress);
}

void AdvancedButton::Release() {
    pressed_ = false;
    if (Platform::Shadow* shadow = ButtonShadow.Get()) shadow->SetEnabled(true);
    transform().SetLocalScale(_defaultScale);
    TintImages(colors().normalColor);
    if (Platform::Transform* child = _child.Get(); child != nullptr && _childOffsetOnPress != Platform::Vector3::zero)
        child->SetLocalPosition(child->localPosition() - _childOffsetOnPress);
}

void AdvancedButton::TintImages(Platform::Color color) {
    if (transition() != Transition::ColorTint) return;
    for (const Ref<Platform::Graphic>& image : _images)
        if (Platform::Graphic* graphic = image.Get()) graphic->FadeColor(color, kTintSeconds, true, false);
}

}  // namespace Kestrel::Components
