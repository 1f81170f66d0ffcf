#pragma once
// InputField: a one-line text the user types, shown on its text component. On a phone the typing
// comes from the on-screen keyboard; headless there is none, so code and tests set the text as
// the keyboard would. Each change of the text raises onValueChanged with the new text. A
// characterLimit above 0 cuts longer texts to that many characters, counted as Utf16Truncate
// counts them.

#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform {

class InputField final : public ComponentT<InputField, Selectable> {
    PLATFORM_CLASS(InputField, "Platform", PLATFORM_BASE(Selectable), PLATFORM_FIELD(m_Text, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_CharacterLimit, PLATFORM_PRIVATE), PLATFORM_FIELD(m_TextComponent, PLATFORM_PRIVATE))

public:
    const std::string& text() const noexcept { return m_Text; }
    // Raises onValueChanged when the (cut) text differs from the current one.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // 0: no limit. ArgumentOutOfRangeException below 0. A lower limit cuts the current text, as
    // a change.
    int characterLimit() const noexcept { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const noexcept { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text);

    EngineEvent<const std::string&> onValueChanged;

    void OnEnable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    // Whether the text changed.
    bool Assign(std::string text);
    void Show() const;

    std::string m_Text;
    int m_CharacterLimit = 0;
    Ref<Text> m_TextComponent;
};

}  // namespace Platform
