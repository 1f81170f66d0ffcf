#pragma once
// Border pictures built in code for the drawing book's tests: a predicate says which pixels are
// lines (opaque black); everything else is transparent.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture2D.h"

namespace Parlorama::Testing {

using LinePredicate = std::function<bool(int x, int y)>;

inline Platform::Texture2D& BorderTexture(int width, int height, const LinePredicate& isLine, std::string name = "border") {
    std::vector<Platform::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(x + y * width)] = isLine(x, y) ? Platform::Color32(0, 0, 0, 255) : Platform::Color32(0, 0, 0, 0);
    Platform::Texture2D& texture = Platform::Texture2D::Create(width, height, std::move(name));
    texture.WritePixels(pixels);
    return texture;
}

inline Platform::Sprite& BorderSprite(Platform::Texture2D& texture, float pixelsPerUnit = 100.0f) {
    return Platform::Sprite::Create(texture, Platform::Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
                                    Platform::Vector2(0.5f, 0.5f), pixelsPerUnit);
}

// A node with a sprite renderer of the texture, at the origin, under parent when given.
inline Platform::SpriteRenderer& BorderRenderer(Platform::Texture2D& texture, Platform::Transform* parent = nullptr,
                                                float pixelsPerUnit = 100.0f) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Borders");
    if (parent != nullptr) node.transform().SetParent(parent, false);
    Platform::SpriteRenderer& renderer = node.AddComponent<Platform::SpriteRenderer>();
    renderer.SetSprite(BorderSprite(texture, pixelsPerUnit));
    renderer.SetSortingOrder(5);
    return renderer;
}

// A ring around (cx, cy) between the radii (inclusive): a closed circle.
inline LinePredicate Ring(float cx, float cy, float inner, float outer) {
    return [=](int x, int y) {
        const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
        const float d2 = dx * dx + dy * dy;
        return d2 >= inner * inner && d2 <= outer * outer;
    };
}

inline LinePredicate NoLines() {
    return [](int, int) { return false; };
}

}  // namespace Parlorama::Testing

