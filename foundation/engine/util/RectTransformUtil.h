#pragma once
// RectTransformUtil: anchor and pivot presets of UI rectangles, single offsets and the world
// corners. Rectangles come as handles; an absent one (null or destroyed) raises
// MissingReferenceException.

#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"

namespace Kestrel::Engine {

class RectTransformUtil {
public:
    RectTransformUtil() = delete;

    // The anchors SetAnchor gives (minimum, maximum): the nine points of the rectangle, then the
    // stretches. BottomStretch keeps the anchors (only the anchored position is set).
    enum class AnchorPresets {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottonCenter = 7,
        BottomRight = 8,
        BottomStretch = 9,
        VertStretchLeft = 10,
        VertStretchRight = 11,
        VertStretchCenter = 12,
        HorStretchTop = 13,
        HorStretchMiddle = 14,
        HorStretchBottom = 15,
        StretchAll = 16,
    };

    enum class PivotPresets {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    // Sets the anchored position to (offsetX, offsetY) (for every value), then the preset's
    // minimum anchor and then its maximum anchor; values outside the table set only the position.
    static void SetAnchor(const Platform::Ref<Platform::RectTransform>& source, AnchorPresets preset, float offsetX = 0.0f,
                          float offsetY = 0.0f);
    // The preset's pivot; any other value changes nothing.
    static void SetPivot(const Platform::Ref<Platform::RectTransform>& source, PivotPresets preset);
    // The y of the upper-right offset, its x kept.
    static void SetOffsetMaxY(const Platform::Ref<Platform::RectTransform>& source, float y);
    // The x of the anchored position, its y kept.
    static void SetAnchorPosX(const Platform::Ref<Platform::RectTransform>& source, float value);

    // The rectangle's lower-left and upper-right corners, through the local-to-world matrix.
    static Platform::Vector3 GetWorldBottomLeft(const Platform::Ref<Platform::RectTransform>& source);
    static Platform::Vector3 GetWorldTopRight(const Platform::Ref<Platform::RectTransform>& source);
    // From the lower-left corner's x and y to the upper-right corner's.
    static Platform::Rect GetWorldRect(const Platform::Ref<Platform::RectTransform>& source);
};

PLATFORM_ENUM(RectTransformUtil::AnchorPresets, "Kestrel.Engine", TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter,
              MiddleRight, BottomLeft, BottonCenter, BottomRight, BottomStretch, VertStretchLeft, VertStretchRight,
              VertStretchCenter, HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll)
PLATFORM_ENUM(RectTransformUtil::PivotPresets, "Kestrel.Engine", TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter,
              MiddleRight, BottomLeft, BottomCenter, BottomRight)

}  // namespace Kestrel::Engine
