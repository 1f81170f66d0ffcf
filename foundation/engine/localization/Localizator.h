#pragma once
// The static front end of localization: the languages found in the texts files, the current
// language, and every text lookup by text id.
//
// Languages are known from the header rows of the providers' texts files; a language's texts
// are read on its first use. The first current language is chosen from the device locale;
// afterwards the app sets it by name. There is no change event: screens compare the current
// language object. Engine::Reset forgets everything (as Reset does).
//
// A provider whose header read fails is reported once and left out, of the headers and the
// texts, until LoadLanguageHeaders(true); so reading CurrentLanguage every frame never throws.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/NameValuePair.h"

namespace Kestrel::Engine::Localization {

class Localizator {
public:
    using LanguageList = std::vector<std::shared_ptr<LanguageInfo>>;

    Localizator() = delete;

    static const std::string LogPrefix;

    // CheckLoaded, then the current language; null when no language is known.
    static std::shared_ptr<LanguageInfo> CurrentLanguage();
    // Every known language in column order, providers in order; null before any header load.
    static const LanguageList* Languages() noexcept;
    // Replaces the list as it is (SetLanguages merges).
    static void SetLanguageList(std::optional<LanguageList> languages);
    static bool IsLanguagesLoaded() noexcept;
    static std::vector<std::string> LanguageNames();
    // The first known language of that name; null when there is none.
    static std::shared_ptr<LanguageInfo> FindLanguage(std::string_view name);

    // Loads the headers when they are not loaded, then chooses a language when none is current.
    static void CheckLoaded();
    // CheckLoaded, then the current language's texts when they are not loaded.
    static void CheckLanguageIsLoaded();
    // With resetPrevious: forgets the current language, the list, the loaded flag and the
    // providers left out. Then Load of every provider of LocalizatorConfig, in order; the loaded
    // flag is set when one of them returned true.
    static void LoadLanguageHeaders(bool resetPrevious);
    // Called by providers: the list, or the given languages whose names it lacks appended to it
    // (known languages keep their objects).
    static void SetLanguages(const LanguageList& languages);
    // Every provider's texts of the language, then it is marked loaded (a later provider's text
    // replaces an earlier one's under the same id).
    static void LoadLanguage(LanguageInfo& language);
    // Loads the headers when needed; the current language becomes the first of the given name
    // (none: the current one's), or else the device-locale choice. Texts are not loaded.
    static void Initialize(std::optional<std::string_view> settingsLanguage = std::nullopt);
    // The language of that name becomes current and its texts are loaded; an unknown name
    // changes nothing.
    static void SetCurrentLanguage(std::string_view languageName);
    // Makes the given object current, without checks or loading (the plain property setter).
    static void SetForcedLanguage(std::shared_ptr<LanguageInfo> language);
    // The language that fits the device locale best; null when no language is known.
    static std::shared_ptr<LanguageInfo> GetLocaleLanguage();

    // "" while no headers are loaded (this loads none); else the current language's text.
    static std::string GetString(std::string_view key);
    // GetString with the named parameters put in (NameValuePair::InsertParameters).
    static std::string GetString(std::string_view key, std::span<const NameValuePair> namePairs);
    // GetString, but nullopt when the headers are loaded and still no language is current (a
    // texts file without language columns): there is no text at all to show.
    static std::optional<std::string> FindString(std::string_view key);
    // GetString with every "<br>" as a line feed.
    static std::string GetFormattedString(std::string_view key);
    // The same, cut to its first maxSymbols 16-bit units and "..." when longer (one unit earlier
    // where the cut would split a surrogate pair).
    static std::string GetFormattedString(std::string_view key, int maxSymbols);
    // Every "<br>" of the text as a line feed.
    static std::string ReplaceLineBreaks(std::string text);
    // One line per language: name + " '" + text + "'".
    static std::string GetAllString(std::string_view id);
    // The title split around its first "{0}" (the middle part is name1) or, without one, its
    // first "{1}" (name2); the title and two empty parts when it has neither.
    static std::array<std::string, 3> GetSplittedTitle(std::string_view formatTitle, std::string_view name1,
                                                       std::string_view name2);

    static void Reset();
};

}  // namespace Kestrel::Engine::Localization
