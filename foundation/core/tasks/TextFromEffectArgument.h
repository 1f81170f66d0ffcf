#pragma once
// TextFromEffectArgument: shows the value a visual effect was emitted with, each time it is
// enabled (effect pools reuse it): a float rounded to a whole number (halves to even), any
// other value as its text, put into Template at every "{value}" when a template is set.

#include <string>

#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextMesh.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Vask {

class TextFromEffectArgument : public Platform::ComponentT<TextFromEffectArgument> {
    PLATFORM_CLASS(TextFromEffectArgument, "Vask", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_text, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_template, PLATFORM_PRIVATE))

public:
    TextFromEffectArgument() = default;
    TextFromEffectArgument(const TextFromEffectArgument&) = default;

    // ---- Settings (made with the scene) -------------------------------------------------------
    Platform::TextMesh* Text() const noexcept { return _text.Get(); }
    void SetText(Platform::TextMesh* text) { _text = text; }
    const std::string& Template() const noexcept { return _template; }
    void SetTemplate(std::string value) { _template = std::move(value); }

    // The effect's value as shown (before the template): a float rounded, in the current
    // culture; anything else as its text.
    static std::string ValueText(const Platform::Any& value);
    // The text shown for value with this template.
    static std::string Compose(const std::string& templateText, const Platform::Any& value);

    // Finds the effect on this node, else the nearest one among its parents.
    void Awake() override;
    // When the effect is running with a value: the text shows it. Else the text is kept.
    void OnEnable() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::Ref<Platform::TextMesh> _text;
    std::string _template;
    Platform::Ref<Kestrel::Engine::Effects::VisualEffect> _effectContainer;
};

}  // namespace Vask
