#pragma once
// The pencils of the page screen: one pencil (its picture, colour, optional pattern and
// selection sound) and a set of them, a page of the pencil panel.

#include <vector>

#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Color.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

struct DrawingPencil {
    PLATFORM_STRUCT(DrawingPencil, "Parlorama", PLATFORM_FIELD(Sprite), PLATFORM_FIELD(Color), PLATFORM_FIELD(Pattern),
                    PLATFORM_FIELD(SelectPencilClip), PLATFORM_FIELD(HasSparkles))

    Platform::Ref<Platform::Sprite> Sprite;
    // What it paints; the fill ignores its alpha.
    Platform::Color Color = Platform::Color::white;
    // Tiled over a filled zone and tinted by Color; none paints plain Color. Must be readable.
    Platform::Ref<Platform::Texture2D> Pattern;
    Kestrel::Engine::AudioClipReference SelectPencilClip;
    // The pattern is used untinted and filled zones sparkle.
    bool HasSparkles = false;
};

class DrawingPencilSetDescription : public Platform::DataAssetT<DrawingPencilSetDescription> {
    PLATFORM_CLASS(DrawingPencilSetDescription, "Parlorama", PLATFORM_FIELD(Pencils))

public:
    // Top to bottom.
    std::vector<DrawingPencil> Pencils;
};

}  // namespace Parlorama
