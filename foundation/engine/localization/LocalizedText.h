#pragma once
// LocalizedText: the plain UI text twin of LocalizedRichTextLabel. It renders its text id's text
// (line breaks for "<br>", parameters put in) on creation, on enabling and each frame when the
// current language object changed or a render was requested; there is no override text, tag
// removal, show-ids mode or right-to-left handling, and parameter changes wait for the next frame.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/localization/ILocalizedText.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/LocalizedBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Text.h"

namespace Kestrel::Engine::Localization {

class LocalizedText final : public Platform::ComponentT<LocalizedText, LocalizedBehaviour>, public virtual ILocalizedText {
    PLATFORM_CLASS(LocalizedText, "Kestrel.Engine.Localization", PLATFORM_BASE(LocalizedBehaviour),
                   PLATFORM_INTERFACES(ILocalizedText))

public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText&) = default;

    const std::string& Key() const noexcept override { return _key; }
    void SetKey(std::string key) override;
    void OnEditorButtonClicked() override;
    void SetParameters(std::vector<std::string> newParameters) override;
    void SetParameter(std::string name, std::string value) override;
    void SetParameters(std::vector<NameValuePair> nameValue) override;
    void Hide() override;
    void UpdateText(bool forceUpdate);

    Platform::Text* TargetText() const noexcept { return _targetText.Get(); }
    const std::string& CurrentText() const noexcept { return _currentText; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    std::string _currentText;
    std::shared_ptr<LanguageInfo> _currentLanguage;
    Platform::Ref<Platform::Text> _targetText;
    bool _forceUpdate = false;
};

}  // namespace Kestrel::Engine::Localization
