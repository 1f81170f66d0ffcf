#include "platform/ui/InputField.h"

#include <string>
#include <utility>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"

namespace Platform {

bool InputField::Assign(std::string text) {
    if (m_CharacterLimit > 0) text = Utf16Truncate(text, m_CharacterLimit);
    if (text == m_Text) return false;
    m_Text = std::move(text);
    Show();
    return true;
}

void InputField::SetText(std::string text) {
    if (Assign(std::move(text))) onValueChanged.Invoke(m_Text);
}

void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) throw ArgumentOutOfRangeException("InputField.characterLimit cannot be negative, not " + std::to_string(limit));
    m_CharacterLimit = limit;
    SetText(m_Text);
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = Ref<Text>(text);
    Show();
}

void InputField::Show() const {
    if (Text* shown = m_TextComponent.Get()) shown->SetText(m_Text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Content sets the text and the component as data: show what it set.
    Show();
}

void InputField::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
