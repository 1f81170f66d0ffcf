#pragma once
// TextMesh: a text drawn in the scene (not in the UI): the text, its colour, font size (0: the
// font's own), the world size of a character, where the block sits (anchor) and how its lines
// align.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/TextAnchor.h"

namespace Platform {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
PLATFORM_ENUM(TextAlignment, "Platform", Left, Center, Right)

class TextMesh final : public ComponentT<TextMesh, Component> {
    PLATFORM_CLASS(TextMesh, "Platform", PLATFORM_PROPERTY(text, text, SetText), PLATFORM_PROPERTY(color, color, SetColor),
                   PLATFORM_PROPERTY(fontSize, fontSize, SetFontSize),
                   PLATFORM_PROPERTY(characterSize, characterSize, SetCharacterSize),
                   PLATFORM_PROPERTY(anchor, anchor, SetAnchor), PLATFORM_PROPERTY(alignment, alignment, SetAlignment))

public:
    const std::string& text() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    int fontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) noexcept { fontSize_ = size; }
    float characterSize() const noexcept { return characterSize_; }
    void SetCharacterSize(float size) noexcept { characterSize_ = size; }
    TextAnchor anchor() const noexcept { return anchor_; }
    void SetAnchor(TextAnchor anchor) noexcept { anchor_ = anchor; }
    TextAlignment alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAlignment alignment) noexcept { alignment_ = alignment; }

private:
    std::string text_;
    Color color_ = Color::white;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace Platform
