/*
 * Keeps the chosen index within the options and the caption in step with it. Changes of the list
 * go through OptionsChanged into SetValue, which clamps, refreshes the caption and then tells the
 * listeners if the index moved.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <utility>

namespace Platform {

int Dropdown::Clamp(int value) const noexcept {
    // std::clamp needs its lower bound not above its upper one, and an empty list would make the
    // upper one -1. With three options, 7 becomes 2 and -4 becomes 0.
    if (m_Options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_Options = std::move(options);
    OptionsChanged();
}

void Dropdown::AddOptions(std::span<const std::string> texts) {
    for (const std::string& text : texts) m_Options.push_back(DropdownOption{text, {}});
    OptionsChanged();
}

void Dropdown::AddOptions(std::span<const DropdownOption> options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    OptionsChanged();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    OptionsChanged();
}

void Dropdown::OptionsChanged() {
    // Shows the new list's choice; an index that no longer fits moves within it, as a change the
    // listeners hear.
    SetValue(m_Value);
}

void Dropdown::SetValue(int value) {
    const int previous = m_Value;
    SetValueWithoutNotify(value);
    // Compares the clamped index: with three options and index 2, setting 5 raises nothing. The
    // caption is already refreshed when listeners run.
    if (m_Value != previous) onValueChanged.Invoke(m_Value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    m_Value = Clamp(value);
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
    m_CaptionText = Ref<Text>(text);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    m_CaptionImage = Ref<Image>(image);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamps again because m_Value can be set as data, and a caption setter may run before
    // OnEnable has corrected it.
    const DropdownOption* chosen = m_Options.empty() ? nullptr : &m_Options[static_cast<std::size_t>(Clamp(m_Value))];
    if (Text* caption = m_CaptionText.Get()) caption->SetText(chosen != nullptr ? chosen->text : std::string());
    if (Image* image = m_CaptionImage.Get()) image->SetSprite(chosen != nullptr ? chosen->image.Get() : nullptr);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Content sets the options, index and caption as data.
    m_Value = Clamp(m_Value);
    RefreshShownValue();
}

void Dropdown::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
