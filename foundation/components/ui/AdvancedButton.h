#pragma once
// AdvancedButton: a button that gives physical feedback while it is held. A press hides its drop
// shadow, scales the button by ScaleFactor, tints its pictures (every image and sliceable image
// on it or below it but its own image, which the button's transition tints) to the pressed
// colour when the transition is the colour tint, and moves its content by _childOffsetOnPress;
// the release undoes each step. Then the button's own press or release handling runs.
//
// Press and release undo each other only in pairs, so the button keeps whether it is pressed: a
// second press while held, and a release while not held, reach only the base button; disabling
// a held button releases it.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"

namespace Kestrel::Components {

class AdvancedButton : public Platform::ComponentT<AdvancedButton, Platform::Button> {
    PLATFORM_CLASS(AdvancedButton, "Kestrel.Components", PLATFORM_BASE(Platform::Button), PLATFORM_FIELD(ButtonShadow),
                   PLATFORM_FIELD(ScaleFactor), PLATFORM_FIELD(_childOffsetOnPress, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_child, PLATFORM_PRIVATE))

public:
    // The seconds of a tint's cross-fade.
    static constexpr float kTintSeconds = 0.1f;

    AdvancedButton() = default;
    // A copy takes the editor-set fields; it gathers its own pictures when it starts.
    AdvancedButton(const AdvancedButton& other);

    Platform::Ref<Platform::Shadow> ButtonShadow;
    float ScaleFactor = 1.0f;

    Platform::Vector3 ChildOffsetOnPress() const noexcept { return _childOffsetOnPress; }
    void SetChildOffsetOnPress(Platform::Vector3 offset) noexcept { _childOffsetOnPress = offset; }
    Platform::Transform* Child() const noexcept { return _child.Get(); }
    void SetChild(Platform::Transform* child) noexcept { _child = child; }
    // The graphics tinted while pressed (gathered at start).
    const std::vector<Platform::Ref<Platform::Graphic>>& Images() const noexcept { return _images; }
    bool IsPressed() const noexcept { return pressed_; }

    void Start() override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnDisable() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void Press();
    void Release();
    void TintImages(Platform::Color color);

    Platform::Vector3 _childOffsetOnPress;
    Platform::Ref<Platform::Transform> _child;
    std::vector<Platform::Ref<Platform::Graphic>> _images;
    Platform::Ref<Platform::Image> _baseImage;
    Platform::Vector3 _defaultScale = Platform::Vector3::one;
    bool pressed_ = false;
};

}  // namespace Kestrel::Components
