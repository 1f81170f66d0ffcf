#pragma once
// LocalizedRichTextLabel: makes the rich-text label of its node show its text id's text in the
// current language, with its parameters put in; right-to-left texts are shaped and reversed by
// code points for the label's right-to-left mode.
//
// It holds no subscription: on creation, on enabling and each frame it renders when the
// Localizator's current language object differs from the one it last rendered, or when a render
// was requested (a new key, AddParameter). A text reload makes new language objects, so every
// label renders again. An override text, or the show-ids mode, is written on every render. The
// label's text is set only when it changes, and never over a label text that is absent.

#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/ILocalizedText.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/LocalizedBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RichTextLabel.h"

namespace Kestrel::Engine::Localization {

class LocalizedRichTextLabel final : public Platform::ComponentT<LocalizedRichTextLabel, LocalizedBehaviour>,
                                     public virtual ILocalizedText {
    PLATFORM_CLASS(LocalizedRichTextLabel, "Kestrel.Engine.Localization", PLATFORM_BASE(LocalizedBehaviour),
                   PLATFORM_INTERFACES(ILocalizedText), PLATFORM_FIELD(_overrideText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_removeTags, PLATFORM_PRIVATE), PLATFORM_FIELD(_showTid, PLATFORM_PRIVATE))

public:
    // What a label shows when there is no text at all to look up.
    static constexpr std::string_view WrongTextTid = "wrong text tid";

    LocalizedRichTextLabel() = default;
    LocalizedRichTextLabel(const LocalizedRichTextLabel&) = default;

    // Setting requests a render at the next frame.
    const std::string& Key() const noexcept override { return _key; }
    void SetKey(std::string key) override;
    // Renders now (forced when a render was requested) and clears the request.
    void OnEditorButtonClicked() override;
    // Each replaces its parameters and renders at once.
    void SetParameters(std::vector<std::string> newParameters) override;
    void SetParameter(std::string name, std::string value) override;
    void SetParameters(std::vector<NameValuePair> nameValue) override;
    // Appends one named parameter; renders at the next frame.
    void AddParameter(std::string name, std::string value);
    // Shows the text id itself while on; renders at once.
    void SwitchShowTids(bool showTid);
    // Deactivates the label's node.
    void Hide() override;
    // Renders now; others call it with true to refresh a label at once.
    void UpdateText(bool forceUpdate);

    Platform::RichTextLabel* TargetText() const noexcept { return _targetText.Get(); }
    const std::string& CurrentText() const noexcept { return _currentText; }
    const std::string& OverrideText() const noexcept { return _overrideText; }
    void SetOverrideText(std::string text) { _overrideText = std::move(text); }
    bool RemoveTags() const noexcept { return _removeTags; }
    void SetRemoveTags(bool value) noexcept { _removeTags = value; }

    // Puts a text into any rich-text label: right-to-left mode on with the text shaped and
    // reversed when it holds right-to-left letters, off otherwise; the label is marked changed.
    static void SetText(Platform::RichTextLabel& label, std::string_view text);
    // The positional parameters formatted in first, when there are any (a text that does not fit
    // them is logged and set unformatted).
    static void SetText(Platform::RichTextLabel& label, std::string_view text, const std::vector<std::string>& parameters);
    // The right-to-left form of a text: shaped (tags and Western digits kept for the reversal),
    // then reversed by code points.
    static std::string RightToLeftForm(std::string_view text);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void ShowOverrideText(Platform::RichTextLabel& label);
    // The "RTL Replace" info text of an override text and its shaped (not reversed) form.
    static std::string ReplacementLog(std::string_view text, std::string_view shaped);

    std::string _currentText;
    std::shared_ptr<LanguageInfo> _currentLanguage;
    Platform::Ref<Platform::RichTextLabel> _targetText;
    std::string _overrideText;
    bool _removeTags = false;
    bool _showTid = false;
    bool _forceUpdate = false;
    // The override text whose replacement was logged last: logged again only when it changes.
    std::string _loggedOverrideText;
};

}  // namespace Kestrel::Engine::Localization
