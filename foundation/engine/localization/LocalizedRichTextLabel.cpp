/*
 * Renders one text id into a rich-text label, and offers the same right-to-left treatment to other
 * labels through the static SetText. The instance calls meet in UpdateText, which picks the
 * override text, the bare id or the looked-up text, in that order. A looked-up text then passes
 * through tag or line-break handling, parameters, the direction test and shaping. _currentLanguage
 * and _currentText remember the last render, so an unchanged language or text costs little per
 * frame. _forceUpdate carries a request from SetKey or AddParameter to the next
 * OnEditorButtonClicked, which Update calls.
 */
#include "foundation/engine/localization/LocalizedRichTextLabel.h"

#include <algorithm>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf16.h"
#include "platform/ui/RtlShaper.h"

namespace Kestrel::Engine::Localization {

namespace {

// Tags fixed for the reversal, Western digits kept, Arabic (not Farsi) forms.
constexpr Platform::RtlShapeOptions kShapeOptions{.fixTags = true, .keepWesternDigits = true, .farsi = false};

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    // The byte count is an upper bound, since each code point takes at least one UTF-8 byte.
    codePoints.reserve(text.size());
    for (char32_t c : Platform::CodePoints(text)) codePoints.push_back(c);
    return codePoints;
}

std::string Encode(const std::u32string& codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t c : codePoints) Platform::AppendUtf8(text, c);
    return text;
}

// Reversing the bytes directly would break every multi-byte UTF-8 sequence, so the text is
// reversed as code points and encoded again.
std::string Reversed(std::string_view text) {
    std::u32string codePoints = Decode(text);
    std::reverse(codePoints.begin(), codePoints.end());
    return Encode(codePoints);
}

// Every "<br>" as a blank, then every tag (the shortest run from "<" to ">" on one line) removed.
std::string WithoutTags(std::string text) {
    static constexpr std::string_view lineBreak = "<br>";
    // This runs before the tags are dropped, otherwise "one<br>two" would end up as "onetwo" and
    // not "one two".
    for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at + 1))
        text.replace(at, lineBreak.size(), " ");
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // The search stops at a line end too, so a "<" with no ">" on its own line is kept as
            // ordinary text: "a < b" stays whole, while "<b>x</b>" becomes "x".
            const std::size_t close = text.find_first_of(">\n", i + 1);
            if (close != std::string::npos && text[close] == '>') {
                i = close + 1;
                continue;
            }
        }
        kept.push_back(text[i++]);
    }
    return kept;
}

bool IsRightToLeft(std::string_view text) { return !text.empty() && Platform::RtlShaper::ContainsRtl(text); }

}  // namespace

void LocalizedRichTextLabel::SetKey(std::string key) {
    _key = std::move(key);
    // The new key alone would not cause a render, because UpdateText(false) returns while the
    // language is unchanged.
    _forceUpdate = true;
}

void LocalizedRichTextLabel::OnEditorButtonClicked() {
    UpdateText(_forceUpdate);
    _forceUpdate = false;
}

void LocalizedRichTextLabel::SetParameters(std::vector<std::string> newParameters) {
    _parameters = std::move(newParameters);
    UpdateText(true);
}

void LocalizedRichTextLabel::SetParameter(std::string name, std::string value) {
    // The whole named list is replaced by this one entry; the positional parameters stay.
    _namedParameters = {NameValuePair{std::move(name), std::move(value)}};
    UpdateText(true);
}

void LocalizedRichTextLabel::SetParameters(std::vector<NameValuePair> nameValue) {
    _namedParameters = std::move(nameValue);
    UpdateText(true);
}

void LocalizedRichTextLabel::AddParameter(std::string name, std::string value) {
    _namedParameters.push_back(NameValuePair{std::move(name), std::move(value)});
    // Deferring the render lets several parameters added in one frame share a single render.
    _forceUpdate = true;
}

void LocalizedRichTextLabel::SwitchShowTids(bool showTid) {
    _showTid = showTid;
    // Forced, because switching the ids off leaves the language unchanged and an unforced call
    // would keep the id on the label.
    UpdateText(true);
}

void LocalizedRichTextLabel::Hide() { sceneNode().SetActive(false); }

void LocalizedRichTextLabel::UpdateText(bool forceUpdate) {
    Platform::RichTextLabel* label = _targetText.Get();
    if (label == nullptr) return;
    if (!_overrideText.empty()) {
        ShowOverrideText(*label);
        return;
    }
    if (_showTid) {
        _currentText = _key;
        label->SetTextValue(_key);
        label->SetRightToLeft(false);
        label->MarkChanged();
        return;
    }
    if (_key.empty()) return;
    std::shared_ptr<LanguageInfo> language = Localizator::CurrentLanguage();
    // Compares the language objects, not their names, so a reload that makes a new object for the
    // same language still renders.
    if (!forceUpdate && language == _currentLanguage) return;
    // Stored before the lookup, so a key without a text is not looked up again each frame, only on
    // a forced render or a language change.
    _currentLanguage = std::move(language);

    std::optional<std::string> found = Localizator::FindString(_key);
    if (!found) {
        label->SetRightToLeft(false);
        label->MarkChanged();
        _currentText = std::string(WrongTextTid);
        label->SetTextValue(_currentText);
        return;
    }
    // Tags and line breaks are handled before the parameters go in, so markup inside a parameter
    // value survives even with _removeTags.
    std::string text = InsertParameters(_removeTags ? WithoutTags(std::move(*found))
                                                    : Localizator::ReplaceLineBreaks(std::move(*found)));
    // Tested on the finished text: a right-to-left parameter value inside a left-to-right text
    // also switches the mode.
    const bool rightToLeft = IsRightToLeft(text);
    label->SetRightToLeft(rightToLeft);
    if (rightToLeft) text = RightToLeftForm(text);
    label->MarkChanged();
    // _currentText holds the displayed form, shaped and reversed where needed, so the comparison
    // must come after RightToLeftForm.
    if (text == _currentText) return;
    if (const std::optional<std::string>& present = label->text(); present && *present != text) label->SetTextValue(text);
    _currentText = std::move(text);
}

void LocalizedRichTextLabel::ShowOverrideText(Platform::RichTextLabel& label) {
    std::string text = _overrideText;
    if (Platform::RtlShaper::ContainsRtl(text)) {
        label.SetRightToLeft(true);
        label.MarkChanged();
        const std::string shaped = Platform::RtlShaper::Shape(text, kShapeOptions);
        // This method runs on each frame's update while an override is set; without this check the
        // log would repeat every frame.
        if (_loggedOverrideText != _overrideText) {
            Platform::Debug::Log(ReplacementLog(text, shaped), this);
            _loggedOverrideText = _overrideText;
        }
        // The log needs the shaped text in reading order to pair its units with the original, so
        // the reversal comes after it.
        text = Reversed(shaped);
    } else {
        label.SetRightToLeft(false);
        label.MarkChanged();
    }
    _currentText = text;
    label.SetTextValue(std::move(text));
}

namespace {

// The text's 16-bit units.
std::u16string Units(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (char32_t c : Platform::CodePoints(text)) {
        // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600 after the
        // subtraction, whose top bits 0x3D give 0xD83D and low ten bits 0x200 give 0xDE00.
        if (c >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

// A unit as text: half of a surrogate pair cannot stand alone and shows as U+FFFD.
std::string UnitText(char16_t unit) {
    return Platform::EncodeUtf8(unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : char32_t{unit});
}

}  // namespace

std::string LocalizedRichTextLabel::ReplacementLog(std::string_view text, std::string_view shaped) {
    const std::u16string original = Units(text);
    const std::u16string forms = Units(shaped);
    const Platform::Culture& invariant = Platform::Culture::Invariant();
    std::string log = "RTL Replace";
    for (std::size_t i = 0; i < original.size(); ++i) {
        // One line per unit, with its index, character and hex value: "A" at index 0 gives
        // "[0]A#0041".
        log += Platform::Format(invariant, "\n[{0}]{1}#{2:x4}", static_cast<int>(i), UnitText(original[i]),
                                static_cast<int>(original[i]));
        // Shaping can change the length. Original units past the end of the shaped text get no
        // "->" part, and extra shaped units are not listed.
        if (i < forms.size())
            log += Platform::Format(invariant, "->{0}#{1:x4}", UnitText(forms[i]), static_cast<int>(forms[i]));
    }
    return log;
}

void LocalizedRichTextLabel::SetText(Platform::RichTextLabel& label, std::string_view text) {
    const bool rightToLeft = IsRightToLeft(text);
    label.SetRightToLeft(rightToLeft);
    label.MarkChanged();
    label.SetTextValue(rightToLeft ? RightToLeftForm(text) : std::string(text));
}

void LocalizedRichTextLabel::SetText(Platform::RichTextLabel& label, std::string_view text,
                                     const std::vector<std::string>& parameters) {
    // No lastReported is passed, so each call with a text that does not fit logs again, with the
    // target label as context.
    SetText(label, FormatParameters(std::string(text), parameters, "Text \"" + std::string(text) + "\"", &label));
}

std::string LocalizedRichTextLabel::RightToLeftForm(std::string_view text) {
    return Reversed(Platform::RtlShaper::Shape(text, kShapeOptions));
}

void LocalizedRichTextLabel::Awake() {
    // Looked up before the first render, since UpdateText does nothing without a label.
    _targetText = Platform::Ref<Platform::RichTextLabel>(GetComponent<Platform::RichTextLabel>());
    OnEditorButtonClicked();
}

// Unforced: it renders a looked-up text only if the language changed meanwhile. A pending request
// is left for Update.
void LocalizedRichTextLabel::OnEnable() { UpdateText(false); }

void LocalizedRichTextLabel::Update() { OnEditorButtonClicked(); }

void LocalizedRichTextLabel::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    // _targetText is not among the fields listed in PLATFORM_CLASS and is handed to the remap
    // here.
    remap(_targetText);
}

}  // namespace Kestrel::Engine::Localization
