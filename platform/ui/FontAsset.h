#pragma once
// FontAsset: the font a rich-text label sets its text in. Headless the glyphs are the monospace
// model's; what the font carries is the material that draws every label using it, unless the
// label has materials of its own.

#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Platform {

class FontAsset final : public DataAssetT<FontAsset> {
    PLATFORM_CLASS(FontAsset, "Platform", PLATFORM_FIELD(material))

public:
    Ref<Material> material;
};

}  // namespace Platform
