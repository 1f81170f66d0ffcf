/*
 * Turns a text id and its parameters into the label's text. The setters only store their values
 * and raise _forceUpdate; Update passes that flag to UpdateText and lowers it, so several changes
 * within one frame cost one render. UpdateText looks the id up in Localizator, breaks lines,
 * inserts parameters and remembers the result.
 */
#include "foundation/engine/localization/LocalizedText.h"

#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Localization {

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    _forceUpdate = true;
}

void LocalizedText::OnEditorButtonClicked() {
    UpdateText(_forceUpdate);
    _forceUpdate = false;
}

void LocalizedText::SetParameters(std::vector<std::string> newParameters) {
    _parameters = std::move(newParameters);
    _forceUpdate = true;
}

// Replaces the whole list of named parameters, so a second call drops the pair of the first;
// several pairs need the vector overload.
void LocalizedText::SetParameter(std::string name, std::string value) {
    _namedParameters = {NameValuePair{std::move(name), std::move(value)}};
    _forceUpdate = true;
}

void LocalizedText::SetParameters(std::vector<NameValuePair> nameValue) {
    _namedParameters = std::move(nameValue);
    _forceUpdate = true;
}

void LocalizedText::Hide() { sceneNode().SetActive(false); }

void LocalizedText::UpdateText(bool forceUpdate) {
    Platform::Text* label = _targetText.Get();
    if (label == nullptr || _key.empty()) return;
    std::shared_ptr<LanguageInfo> language = Localizator::CurrentLanguage();
    if (!forceUpdate && language == _currentLanguage) return;
    _currentLanguage = std::move(language);
    const std::optional<std::string> found = Localizator::FindString(_key);
    std::string text = found ? InsertParameters(Localizator::ReplaceLineBreaks(*found))
                             : std::string(LocalizedRichTextLabel::WrongTextTid);
    if (text == _currentText) return;
    // The label may already hold this text before the first render, and then SetText is spared.
    if (label->text() != text) label->SetText(text);
    _currentText = std::move(text);
}

void LocalizedText::Awake() {
    _targetText = Platform::Ref<Platform::Text>(GetComponent<Platform::Text>());
    OnEditorButtonClicked();
}

void LocalizedText::OnEnable() { UpdateText(false); }

void LocalizedText::Update() { OnEditorButtonClicked(); }

void LocalizedText::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_targetText);
}

}  // namespace Kestrel::Engine::Localization
