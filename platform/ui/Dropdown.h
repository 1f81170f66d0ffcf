#pragma once
// Dropdown: a choice of one option of a list, its text (and image) shown on the caption. On a
// phone a press opens the list and a tap on an option chooses it; headless no list opens, so code
// and tests choose by setting value. value is the chosen option's index, kept within the options
// (0 when there are none); each change raises onValueChanged with the new index. Changing the
// options keeps the index (moved within the new list) and refreshes the caption.

#include <span>
#include <string>
#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform {

struct DropdownOption {
    PLATFORM_STRUCT(DropdownOption, "Platform", PLATFORM_FIELD(text), PLATFORM_FIELD(image))

    std::string text;
    Ref<Sprite> image;
};

class Dropdown final : public ComponentT<Dropdown, Selectable> {
    PLATFORM_CLASS(Dropdown, "Platform", PLATFORM_BASE(Selectable), PLATFORM_FIELD(m_Options, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_Value, PLATFORM_PRIVATE), PLATFORM_FIELD(m_CaptionText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_CaptionImage, PLATFORM_PRIVATE))

public:
    const std::vector<DropdownOption>& options() const noexcept { return m_Options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(std::span<const std::string> texts);
    void AddOptions(std::span<const DropdownOption> options);
    void ClearOptions();

    int value() const noexcept { return m_Value; }
    // Clamped into the options; raises onValueChanged when the index changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    Text* captionText() const noexcept { return m_CaptionText.Get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const noexcept { return m_CaptionImage.Get(); }
    void SetCaptionImage(Image* image);
    // Shows the chosen option on the caption ("" and no sprite without options).
    void RefreshShownValue();

    EngineEvent<int> onValueChanged;

    void OnEnable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    int Clamp(int value) const noexcept;
    // After the options changed.
    void OptionsChanged();

    std::vector<DropdownOption> m_Options;
    int m_Value = 0;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
};

}  // namespace Platform
