/*
 * Answers text lookups from one shared state: the language list, the current language, the loaded
 * flag and the providers that failed. LoadLanguageHeaders runs the providers, which hand their
 * languages back through SetLanguages; Initialize then picks the current one, and LoadLanguage has
 * the providers fill its texts. FindString and the lookups built on it do not start the header
 * load, so CheckLoaded, CurrentLanguage or Initialize has to run before them.
 */
#include "foundation/engine/localization/Localizator.h"

#include <algorithm>

#include "foundation/core/services/LogUtil.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"

namespace Kestrel::Engine::Localization {

namespace {

struct State {
    std::shared_ptr<LanguageInfo> currentLanguage;
    // No value means no list was handed over yet; a present but empty list means that the texts
    // files have no language columns.
    std::optional<Localizator::LanguageList> languages;
    bool isLanguagesLoaded = false;
    // Providers whose header read failed, until the next reset of the headers.
    std::vector<Platform::Ref<Platform::EngineObject>> failedProviders;
};

State& Current() {
    static State state;
    // A static initializer runs once, so the reset hook is registered a single time, on the first
    // use of the state. The comma expression only supplies the value true.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { Localizator::Reset(); }), true);
    static_cast<void>(forgetOnReset);
    return state;
}

bool HasFailed(const ILocalizatorTextsProvider& provider) {
    // Failed providers are kept as engine object references, so the interface is cast to that base
    // before the identities are compared.
    const auto* object = dynamic_cast<const Platform::EngineObject*>(&provider);
    const auto& failed = Current().failedProviders;
    return std::any_of(failed.begin(), failed.end(), [object](const auto& ref) { return ref.Get() == object; });
}

// The providers of the configuration that take part: present and not failed.
std::vector<ILocalizatorTextsProvider*> Providers() {
    std::vector<ILocalizatorTextsProvider*> providers;
    if (const LocalizatorConfig* config = LocalizatorConfig::Instance())
        for (ILocalizatorTextsProvider* provider : config->LocalizatorTextsProviders())
            if (provider != nullptr && !HasFailed(*provider)) providers.push_back(provider);
    return providers;
}

bool IsBlank(std::string_view text) {
    // An empty text counts as blank too, since all_of is true for an empty range;
    // GetLocaleLanguage relies on this.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::shared_ptr<LanguageInfo> FindByName(const Localizator::LanguageList& languages, std::string_view name) {
    const auto it = std::find_if(languages.begin(), languages.end(), [name](const auto& l) { return l->Name == name; });
    return it == languages.end() ? nullptr : *it;
}

}  // namespace

const std::string Localizator::LogPrefix = LogUtil::CreateLogPrefix("Localizator");

std::shared_ptr<LanguageInfo> Localizator::CurrentLanguage() {
    CheckLoaded();
    return Current().currentLanguage;
}

const Localizator::LanguageList* Localizator::Languages() noexcept {
    // The pointer leads into the shared state, so it must not be kept across a call that resets
    // the list.
    const auto& languages = Current().languages;
    return languages ? &*languages : nullptr;
}

// The loaded flag stays as it is: with the flag unset, the next CheckLoaded still reads the
// headers and merges their languages into this list.
void Localizator::SetLanguageList(std::optional<LanguageList> languages) { Current().languages = std::move(languages); }

bool Localizator::IsLanguagesLoaded() noexcept { return Current().isLanguagesLoaded; }

std::shared_ptr<LanguageInfo> Localizator::FindLanguage(std::string_view name) {
    const LanguageList* languages = Languages();
    return languages ? FindByName(*languages, name) : nullptr;
}

std::vector<std::string> Localizator::LanguageNames() {
    std::vector<std::string> names;
    if (const LanguageList* languages = Languages())
        for (const auto& language : *languages) names.push_back(language->Name);
    return names;
}

void Localizator::CheckLoaded() {
    if (!Current().isLanguagesLoaded) LoadLanguageHeaders(false);
    if (!Current().currentLanguage) Initialize();
}

void Localizator::CheckLanguageIsLoaded() {
    CheckLoaded();
    // The local shared pointer keeps the language alive while the providers fill it, even if the
    // current language changes meanwhile.
    if (const auto language = Current().currentLanguage; language && !language->IsLoaded) LoadLanguage(*language);
}

void Localizator::LoadLanguageHeaders(bool resetPrevious) {
    State& state = Current();
    if (resetPrevious) {
        state.currentLanguage.reset();
        state.languages.reset();
        state.isLanguagesLoaded = false;
        state.failedProviders.clear();
    }
    bool loaded = false;
    // Providers() returns a separate vector, so recording a failure below does not disturb this
    // loop, and the catch lets the remaining providers still load.
    for (ILocalizatorTextsProvider* provider : Providers()) {
        try {
            // Load stands left of the || so that it runs for every provider; the other way round,
            // the first success would skip the rest.
            loaded = provider->Load() || loaded;
        } catch (const std::exception& error) {
            Platform::Debug::LogError(LogPrefix + "Texts provider " + provider->Id() + " failed: " + error.what());
            state.failedProviders.emplace_back(dynamic_cast<Platform::EngineObject*>(provider));
        }
    }
    // When no provider returned true the flag stays unset, and the next CheckLoaded asks the
    // providers that have not failed again.
    if (loaded) state.isLanguagesLoaded = true;
}

void Localizator::SetLanguages(const LanguageList& languages) {
    auto& list = Current().languages;
    if (!list) {
        list = languages;
        return;
    }
    // Names are checked against the growing copy, so a name repeated within the new languages is
    // appended once, with its first object.
    LanguageList extended = *list;
    for (const auto& language : languages)
        if (!FindByName(extended, language->Name)) extended.push_back(language);
    list = std::move(extended);
}

void Localizator::LoadLanguage(LanguageInfo& language) {
    for (ILocalizatorTextsProvider* provider : Providers()) provider->LoadLanguage(language);
    // Marked even when no provider had a text, or every later lookup would read the files again.
    language.MarkLoaded();
}

void Localizator::Initialize(std::optional<std::string_view> settingsLanguage) {
    State& state = Current();
    if (!state.isLanguagesLoaded) LoadLanguageHeaders(false);
    if (!state.languages) return;
    std::optional<std::string> name;
    if (settingsLanguage) name = std::string(*settingsLanguage);
    else if (state.currentLanguage) name = state.currentLanguage->Name;
    // The lookup goes by name, so a current language set from outside the list is replaced by the
    // listed object of the same name.
    std::shared_ptr<LanguageInfo> chosen = name ? FindByName(*state.languages, *name) : nullptr;
    state.currentLanguage = chosen ? std::move(chosen) : GetLocaleLanguage();
}

void Localizator::SetCurrentLanguage(std::string_view languageName) {
    // This loads no headers, so before they are known a name finds nothing and the call has no
    // effect.
    std::shared_ptr<LanguageInfo> language = FindLanguage(languageName);
    if (!language) return;
    Current().currentLanguage = language;
    if (!language->IsLoaded) LoadLanguage(*language);
}

// After a null, the next CheckLoaded chooses by device locale again.
void Localizator::SetForcedLanguage(std::shared_ptr<LanguageInfo> language) { Current().currentLanguage = std::move(language); }

std::shared_ptr<LanguageInfo> Localizator::GetLocaleLanguage() {
    const LanguageList* languages = Languages();
    // A texts file without language columns offers nothing to choose.
    if (languages == nullptr || languages->empty()) return nullptr;
    const std::string& identifier = Platform::DeviceLocale::Identifier();
    for (const auto& language : *languages)
        if (language->Tag == identifier) return language;

    LanguageList byTag = *languages;
    // Descending order puts a longer tag before its own prefix. For the identifier "zh-Hant-TW"
    // with the tags "zh" and "zh-Hant", "zh-Hant" is tried first and wins; ascending order would
    // stop at "zh". The stable sort keeps column order among equal tags.
    std::stable_sort(byTag.begin(), byTag.end(), [](const auto& a, const auto& b) { return a->Tag > b->Tag; });
    Platform::Debug::Log(LogPrefix + "Find Language by LanguageId = " + identifier);
    for (const auto& language : byTag) {
        // Every identifier starts with an empty tag, so without this skip an untagged language
        // would match any device.
        if (IsBlank(language->Tag)) {
            Platform::Debug::Log(LogPrefix + "Skip " + language->Name + "[" + language->Tag + "]");
            continue;
        }
        const bool fits = identifier.starts_with(language->Tag);
        Platform::Debug::Log(LogPrefix + "Check " + language->Name + "[" + language->Tag + "] = " + (fits ? "True" : "False"));
        if (fits) return language;
    }

    const std::string& code = Platform::DeviceLocale::LanguageCode();
    for (const auto& language : byTag)
        if (language->Tag == code) return language;
    // Last resorts: the system language's name, then the first column.
    if (auto named = FindByName(*languages, Platform::DeviceLocale::SystemLanguageName())) return named;
    return languages->front();
}

std::string Localizator::GetString(std::string_view key) { return FindString(key).value_or(std::string()); }

std::string Localizator::GetString(std::string_view key, std::span<const NameValuePair> namePairs) {
    return NameValuePair::InsertParameters(GetString(key), namePairs);
}

std::optional<std::string> Localizator::FindString(std::string_view key) {
    // Returns "" and not nullopt, so a caller can tell "not loaded yet" from "no language to
    // show".
    if (!Current().isLanguagesLoaded) return std::string();
    CheckLanguageIsLoaded();
    const auto language = Current().currentLanguage;
    if (!language) return std::nullopt;
    return language->GetString(std::string(key));
}

std::string Localizator::ReplaceLineBreaks(std::string text) {
    static constexpr std::string_view marker = "<br>";
    // The search resumes one past the match, just behind the line feed that replaced the marker.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
        text.replace(at, marker.size(), "\n");
    return text;
}

std::string Localizator::GetFormattedString(std::string_view key) { return ReplaceLineBreaks(GetString(key)); }

std::string Localizator::GetFormattedString(std::string_view key, int maxSymbols) {
    std::string text = GetFormattedString(key);
    // A negative limit gets past this test for every text, even an empty one, and throws below.
    if (Platform::Utf16Length(text) <= maxSymbols) return text;
    if (maxSymbols < 0) throw Platform::ArgumentOutOfRangeException("maxSymbols");
    // Whole code points only: a pair that would be cut in half stays out.
    std::size_t end = 0;
    // DecodeUtf8 moves next past one code point, and end follows only while the units fit. With a
    // limit of 3, "ab", an emoji of two units and "c" count 1, 2, 4, so the result is "ab...". The
    // dots come on top of the limit.
    for (int units = 0; end < text.size();) {
        std::size_t next = end;
        units += Platform::Utf16Units(Platform::DecodeUtf8(text, next));
        if (units > maxSymbols) break;
        end = next;
    }
    text.resize(end);
    return text + "...";
}

std::string Localizator::GetAllString(std::string_view id) {
    std::string lines;
    if (const LanguageList* languages = Languages()) {
        // GetString may load a language and so run providers; the copy keeps this loop and its
        // languages valid if the list changes then.
        const LanguageList snapshot = *languages;
        for (const auto& language : snapshot) lines += language->Name + " '" + language->GetString(std::string(id)) + "'\n";
    }
    return lines;
}

std::array<std::string, 3> Localizator::GetSplittedTitle(std::string_view formatTitle, std::string_view name1,
                                                         std::string_view name2) {
    std::size_t at = formatTitle.find("{0}");
    std::string_view name = name1;
    if (at == std::string_view::npos) {
        at = formatTitle.find("{1}");
        name = name2;
    }
    if (at == std::string_view::npos) return {std::string(formatTitle), std::string(), std::string()};
    // The 3 is the length of either placeholder: "Beat {0} now" gives "Beat ", name1 and " now".
    // Later placeholders stay in the last part as written.
    return {std::string(formatTitle.substr(0, at)), std::string(name), std::string(formatTitle.substr(at + 3))};
}

void Localizator::Reset() {
    State& state = Current();
    state.isLanguagesLoaded = false;
    state.languages.reset();
    state.currentLanguage.reset();
    state.failedProviders.clear();
}

}  // namespace Kestrel::Engine::Localization
