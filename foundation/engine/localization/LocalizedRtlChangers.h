#pragma once
// Right-to-left layout changers: components that mirror parts of a layout horizontally while the
// current language is written right to left and restore them when it is not. Each compares the
// Localizator's current language's direction with the one it last applied, once per frame, and
// mirrors from values it saved before its first change, so two flips give back the layout it
// started from (the children order and the rotation are mirrored from their present state). The
// switches choose what is mirrored; a changer without a target does nothing.

#include <array>
#include <cstddef>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextAnchor.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Kestrel::Engine::Localization {

// The common step of the changers: false while there is no current language or its direction is
// the one last applied; otherwise stores the new direction in isRightToLeft and gives true.
bool TakeDirectionChange(bool& isRightToLeft);

// The other value of the pair holding value; a value in no pair stays as it is.
template <class T, std::size_t N>
constexpr T Mirrored(const std::array<std::pair<T, T>, N>& pairs, T value) noexcept {
    for (const auto& [a, b] : pairs) {
        if (value == a) return b;
        if (value == b) return a;
    }
    return value;
}

// Mirrors a rectangle (the node's own unless set) after each frame's updates; its values are
// saved on the first run.
class LocalizedRtlRectTransformChanger final : public Platform::ComponentT<LocalizedRtlRectTransformChanger> {
    PLATFORM_CLASS(LocalizedRtlRectTransformChanger, "Kestrel.Engine.Localization", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_target, PLATFORM_PRIVATE), PLATFORM_FIELD(_flipHorizontalScale, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalPosition, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalAnchors, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalPivot, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalAnchoredPosition, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipZRotation, PLATFORM_PRIVATE))

public:
    void LateUpdate() override;

    // Editor-set.
    Platform::Ref<Platform::RectTransform> _target;
    bool _flipHorizontalScale = false;
    bool _flipHorizontalPosition = false;
    bool _flipHorizontalAnchors = false;
    bool _flipHorizontalPivot = false;
    bool _flipHorizontalAnchoredPosition = false;
    bool _flipZRotation = false;

private:
    bool _isRightToLeft = false;
    Platform::Vector3 _savedScale;
    Platform::Vector3 _savedPosition;
    Platform::Vector2 _minAnchor;
    Platform::Vector2 _maxAnchor;
    Platform::Vector2 _savedPivot;
    Platform::Vector2 _savedAnchoredPosition;
    bool _initialized = false;
};

// Mirrors a horizontal layout group (the node's own unless set): the order of its children (those
// ignoring the layout keep their places), its left and right margins, its child alignment. The
// target, margins and alignment are taken at start.
class LocalizedRtlHorizontalLayoutGroupChanger final
    : public Platform::ComponentT<LocalizedRtlHorizontalLayoutGroupChanger> {
    PLATFORM_CLASS(LocalizedRtlHorizontalLayoutGroupChanger, "Kestrel.Engine.Localization", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_target, PLATFORM_PRIVATE), PLATFORM_FIELD(_flipHorizontalChildren, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalPadding, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalChildAligment, PLATFORM_PRIVATE))

public:
    static constexpr std::array<std::pair<Platform::TextAnchor, Platform::TextAnchor>, 3> TextAnchorPairs{{
        {Platform::TextAnchor::UpperLeft, Platform::TextAnchor::UpperRight},
        {Platform::TextAnchor::MiddleLeft, Platform::TextAnchor::MiddleRight},
        {Platform::TextAnchor::LowerLeft, Platform::TextAnchor::LowerRight},
    }};

    void Start() override;
    void Update() override;

    // Editor-set.
    Platform::Ref<Platform::HorizontalLayoutGroup> _target;
    bool _flipHorizontalChildren = false;
    bool _flipHorizontalPadding = false;
    bool _flipHorizontalChildAligment = false;

private:
    void FlipChildren(Platform::Transform& group);

    bool _isRightToLeft = false;
    Platform::RectOffset _savedPadding;
    Platform::TextAnchor _savedChildAlignment = Platform::TextAnchor::UpperLeft;
};

// Mirrors a rich-text label's alignment (the node's own label unless set) and, with
// _forceSetRtl, sets its right-to-left mode to the language's direction. The target and the
// alignment are taken at start.
class LocalizedRtlRichTextChanger final : public Platform::ComponentT<LocalizedRtlRichTextChanger> {
    PLATFORM_CLASS(LocalizedRtlRichTextChanger, "Kestrel.Engine.Localization", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_target, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_flipHorizontalTextAllignment, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_forceSetRtl, PLATFORM_PRIVATE))

public:
    using Alignment = Platform::LabelAlignment;
    static constexpr std::array<std::pair<Alignment, Alignment>, 6> TextAnchorPairs{{
        {Alignment::TopLeft, Alignment::TopRight},
        {Alignment::MiddleLeft, Alignment::MiddleRight},
        {Alignment::BottomLeft, Alignment::BottomRight},
        {Alignment::BaselineLeft, Alignment::BaselineRight},
        {Alignment::MidlineLeft, Alignment::MidlineRight},
        {Alignment::CaplineLeft, Alignment::CaplineRight},
    }};

    void Start() override;
    void Update() override;

    // Editor-set.
    Platform::Ref<Platform::RichTextLabel> _target;
    bool _flipHorizontalTextAllignment = false;
    bool _forceSetRtl = false;

private:
    bool _isRightToLeft = false;
    Alignment _savedTextAlignment = Alignment::TopLeft;
};

}  // namespace Kestrel::Engine::Localization
