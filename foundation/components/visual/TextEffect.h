#pragma once
// TextEffect: underline and strike-through lines under the UI text on its node, drawn as UI
// images in child nodes named "Underline" and "Strike" that it keeps and reuses. After each
// frame's updates a line with a multiplier above 0 follows the text's first line: centred
// between the first and last character cursors, as wide as their span, a tenth of the line
// height times the multiplier high. A multiplier of 0 removes the line (and a stale child of its
// name). Lines are hidden while the text shows no characters.

#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/UiBehaviour.h"

namespace Corvane::Lib::Util {

class TextEffect : public Platform::ComponentT<TextEffect, Platform::UiBehaviour> {
    PLATFORM_CLASS(TextEffect, "Corvane.Lib.Util", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_FIELD(_underlineWidthMultiplier, PLATFORM_PRIVATE), PLATFORM_FIELD(_underlineShift, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_strikeWidthMultiplier, PLATFORM_PRIVATE), PLATFORM_FIELD(_strikeShift, PLATFORM_PRIVATE))

public:
    TextEffect() = default;
    // A copy finds its own lines among the copied children.
    TextEffect(const TextEffect& other)
        : ComponentT(other),
          _underlineWidthMultiplier(other._underlineWidthMultiplier),
          _underlineShift(other._underlineShift),
          _strikeWidthMultiplier(other._strikeWidthMultiplier),
          _strikeShift(other._strikeShift) {}

    void SetMultipliers(float underline, float underlineShift, float strike, float strikeShift) noexcept {
        _underlineWidthMultiplier = underline;
        _underlineShift = underlineShift;
        _strikeWidthMultiplier = strike;
        _strikeShift = strikeShift;
    }
    Platform::RectTransform* Underline() const noexcept { return _underline.Get(); }
    Platform::RectTransform* Strike() const noexcept { return _strike.Get(); }

    void CreateUnderline(Platform::Ref<Platform::RectTransform>& lineTransform, const std::string& name, float width);
    void UpdateUnderline(float yShift, const Platform::Ref<Platform::RectTransform>& lineTransform, float widthMultiplier);

    void Awake() override;
    void LateUpdate() override;

private:
    float _underlineWidthMultiplier = 1.0f;
    float _underlineShift = 0.0f;
    float _strikeWidthMultiplier = 0.0f;
    float _strikeShift = 0.0f;
    Platform::Ref<Platform::Text> _text;
    // The last layout read; kept for when the text is gone.
    std::optional<Platform::TextGenerator> _textGenerator;
    Platform::Ref<Platform::RectTransform> _underline;
    Platform::Ref<Platform::RectTransform> _strike;
};

}  // namespace Corvane::Lib::Util
