#pragma once
// ColoredUIBanner: a UI graphic drawn as a banner with a pointed lower edge and an underline
// below it (BannerShape over the rectangle), in its own body and underline colours; the
// graphic's base colour is not used. Setting either colour rebuilds the geometry at once (also
// to the same value); otherwise the engine rebuilds it when the graphic is marked, as a size
// change does.

#include "platform/engine/Color.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"

namespace Kestrel::Components {

class ColoredUIBanner : public Platform::ComponentT<ColoredUIBanner, Platform::Graphic> {
    PLATFORM_CLASS(ColoredUIBanner, "Kestrel.Components", PLATFORM_BASE(Platform::Graphic),
                   PLATFORM_FIELD(_triangleHeightRatio, PLATFORM_PRIVATE), PLATFORM_FIELD(_underlineHeight, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_color, PLATFORM_PRIVATE), PLATFORM_FIELD(_underlineColor, PLATFORM_PRIVATE))

public:
    ColoredUIBanner() = default;
    ColoredUIBanner(const ColoredUIBanner&) = default;

    // The body's colour (the graphic's own colour, color(), stays as it is).
    Platform::Color Color() const noexcept { return _color; }
    void SetBannerColor(Platform::Color color);
    Platform::Color UnderlineColor() const noexcept { return _underlineColor; }
    void SetUnderlineColor(Platform::Color color);

    float TriangleHeightRatio() const noexcept { return _triangleHeightRatio; }
    void SetTriangleHeightRatio(float ratio) noexcept { _triangleHeightRatio = ratio; }
    float UnderlineHeight() const noexcept { return _underlineHeight; }
    void SetUnderlineHeight(float height) noexcept { _underlineHeight = height; }

protected:
    void FillVertices(Platform::VertexBuffer& vertices) override;

private:
    float _triangleHeightRatio = 0.1f;
    float _underlineHeight = 1.0f;
    Platform::Color _color = Platform::Color::white;
    Platform::Color _underlineColor = Platform::Color::black;
};

}  // namespace Kestrel::Components
