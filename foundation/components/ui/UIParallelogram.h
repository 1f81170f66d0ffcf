#pragma once
// UIParallelogram: a UI graphic drawn as a parallelogram over its rectangle (about the pivot),
// its upper edge shifted right against the lower one by _offset of the width, in the graphic's
// colour, with _texture mapped over the whole rectangle (the slanted sides cut it off).

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"

namespace Kestrel::Components {

class UIParallelogram : public Platform::ComponentT<UIParallelogram, Platform::Graphic> {
    PLATFORM_CLASS(UIParallelogram, "Kestrel.Components", PLATFORM_BASE(Platform::Graphic),
                   PLATFORM_FIELD(_offset, PLATFORM_PRIVATE), PLATFORM_FIELD(_texture, PLATFORM_PRIVATE))

public:
    UIParallelogram() = default;
    UIParallelogram(const UIParallelogram&) = default;

    // 0 to 0.5 in the editor.
    float Offset() const noexcept { return _offset; }
    void SetOffset(float offset) noexcept { _offset = offset; }
    Platform::Texture2D* Texture() const noexcept { return _texture.Get(); }
    void SetTexture(Platform::Texture2D* texture) noexcept { _texture = texture; }

    // The base's material, then the renderer gets the material with _texture.
    void UpdateMaterial() override;

protected:
    void FillVertices(Platform::VertexBuffer& vertices) override;

private:
    float _offset = 0.0f;
    Platform::Ref<Platform::Texture2D> _texture;
};

}  // namespace Kestrel::Components
