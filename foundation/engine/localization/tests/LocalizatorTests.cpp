/*
 * Checks the static Localizator: how the device locale picks a language, when headers and texts
 * are read, how several providers are merged, and how texts are formatted, together with the
 * language scores of the settings. Tests about choosing a language put a list in place with
 * UseLanguages; tests about loading go through UseProviders, where the counters of
 * ScriptedProvider show when a read took place. Localizator keeps its state between calls, so the
 * order of steps within a test matters.
 */
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "platform/device/DeviceLocale.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

using Strings = std::vector<std::string>;

// The three values are tried in this order: the identifier against the tags, then the language
// code, then the system language's name against the language names.
void SetLocale(std::string identifier, std::string code, std::string systemLanguage) {
    Platform::LocaleInfo locale;
    locale.identifier = std::move(identifier);
    locale.languageCode = std::move(code);
    locale.systemLanguageName = std::move(systemLanguage);
    Platform::DeviceLocale::Set(locale);
}

struct Known {
    std::string name;
    std::string tag;
};

// Replaces the list directly, without asking a provider, whereas SetLanguages adds to the
// languages already known.
void UseLanguages(const std::vector<Known>& known) {
    Localizator::LanguageList languages;
    for (const Known& k : known) languages.push_back(std::make_shared<LanguageInfo>(k.name, false, k.tag));
    Localizator::SetLanguageList(languages);
}

class LocalizatorTest : public LocalizationTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the engine; the scripted asset has to be created
        // in the fresh one. It takes part only after a test passes it to UseProviders, as the base
        // registers just the CSV provider.
        LocalizationTest::SetUp();
        scripted = &Platform::DataAsset::Create<ScriptedProvider>();
    }
    // Keeps the lines that carry Localizator's prefix, of whatever log type, so messages from
    // other classes do not disturb the comparison.
    std::vector<std::string> LocalizatorLines() const {
        Strings lines;
        for (const auto& e : log.entries())
            if (e.message.starts_with(Localizator::LogPrefix)) lines.push_back(e.message);
        return lines;
    }

    ScriptedProvider* scripted = nullptr;
};

TEST_F(LocalizatorTest, NothingIsReadBeforeTheFirstHeaderLoad) {
    UseProviders({scripted});
    scripted->names = {"English"};
    // A lookup does not start the header load by itself; CurrentLanguage does, as later tests
    // show.
    EXPECT_EQ(Localizator::GetString("hello"), "");
    EXPECT_EQ(Localizator::Languages(), nullptr);
    EXPECT_EQ(scripted->loads, 0);

    scripted->texts["English"]["hello"] = "Hello";
    Localizator::Initialize();
    EXPECT_EQ(scripted->loads, 1);
    EXPECT_EQ(scripted->languageLoads, 0);  // texts wait for the first lookup
    EXPECT_EQ(Localizator::GetString("hello"), "Hello");
    EXPECT_EQ(Localizator::GetString("missing"), "");
    // Two lookups, one of them for a missing id, cost a single read of the language.
    EXPECT_EQ(scripted->languageLoads, 1);
}

TEST_F(LocalizatorTest, TheDeviceLocaleChoosesTheLanguage) {
    struct Case {
        const char* name;
        std::string identifier, code, systemLanguage;
        std::vector<Known> languages;
        const char* chosen;
    };
    // Each case falls one step further. For "en_GB", "en_U" is longer than "en" but does not begin
    // the identifier, so "en" wins. "pt_BR_x" is longer than "pt_BR" and so cannot begin it
    // either. "zz_ZZ" matches no tag, and the code "de" then picks the tag equal to it, not
    // "de_CH". When the system language is not in the list either, the first language is taken.
    const Case cases[] = {
        {"exact tag", "en_GB", "en", "English", {{"English", "en"}, {"British", "en_GB"}, {"Blank", ""}}, "British"},
        {"longest tag that begins the identifier", "en_GB", "en", "English", {{"US", "en_U"}, {"English", "en"}}, "English"},
        {"prefix, not the longer tag", "pt_BR", "pt", "Portuguese", {{"Portuguese", "pt"}, {"Brazilian", "pt_BR_x"}}, "Portuguese"},
        {"language code", "zz_ZZ", "de", "German", {{"Swiss", "de_CH"}, {"German", "de"}}, "German"},
        {"system language", "xx_XX", "xx", "Russian", {{"English", "en"}, {"Russian", "ru"}}, "Russian"},
        {"the first", "xx_XX", "xx", "Russian", {{"English", "en"}, {"German", "de"}}, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLocale(c.identifier, c.code, c.systemLanguage);
        UseLanguages(c.languages);
        const auto chosen = Localizator::GetLocaleLanguage();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->Name, c.chosen);
    }
}

TEST_F(LocalizatorTest, TheChoiceLogsEveryTagItChecks) {
    SetLocale("pt_BR", "pt", "Portuguese");
    UseLanguages({{"Portuguese", "pt"}, {"Blank", " "}, {"Brazilian", "pt_BR_x"}});
    EXPECT_EQ(Localizator::GetLocaleLanguage()->Name, "Portuguese");
    // Tags are checked from the longest to the shortest whatever the list order, and the search
    // stops at the first match, so the blank tag is never reached.
    EXPECT_EQ(LocalizatorLines(), (Strings{"[Localizator] Find Language by LanguageId = pt_BR",
                                           "[Localizator] Check Brazilian[pt_BR_x] = False",
                                           "[Localizator] Check Portuguese[pt] = True"}));

    // The whole list of lines is compared, so the first half's lines must go.
    log.Clear();
    UseLanguages({{"Blank", " "}, {"Russian", "ru"}});
    // A blank tag is skipped in the search, yet its language can still be chosen: neither "pt" nor
    // "Portuguese" matches here, so the first in the list is taken.
    EXPECT_EQ(Localizator::GetLocaleLanguage()->Name, "Blank");
    EXPECT_EQ(LocalizatorLines(), (Strings{"[Localizator] Find Language by LanguageId = pt_BR",
                                           "[Localizator] Check Russian[ru] = False", "[Localizator] Skip Blank[ ]"}));
}

TEST_F(LocalizatorTest, AFileWithoutLanguageColumnsGivesNoLanguage) {
    BuiltIn("Key\n");
    // Asked twice because an empty list must count as loaded: the second call has to give the same
    // answer without an error. The list is then empty but not null, which tells this state from
    // "never loaded".
    EXPECT_EQ(Localizator::CurrentLanguage(), nullptr);
    EXPECT_EQ(Localizator::CurrentLanguage(), nullptr);
    EXPECT_TRUE(Localizator::IsLanguagesLoaded());
    ASSERT_NE(Localizator::Languages(), nullptr);
    EXPECT_TRUE(Localizator::Languages()->empty());
    EXPECT_EQ(Localizator::GetString("hello"), "");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(LocalizatorTest, AFailingProviderIsReportedOnceAndLeftOut) {
    scripted->failure = "disk on fire";
    UseProviders({scripted, csv});
    BuiltIn("Key,English\n,en\n,\nhello,Hello\n");
    // Stands for a label asking in each frame. The provider that failed must not be tried again or
    // reported again, and its texts are not asked for either.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Localizator::CurrentLanguage()->Name, "English");
    EXPECT_EQ(Localizator::GetString("hello"), "Hello");
    EXPECT_EQ(scripted->loads, 1);
    EXPECT_EQ(scripted->languageLoads, 0);
    EXPECT_EQ(Lines(Platform::LogType::Error), (Strings{"[Localizator] Texts provider Scripted failed: disk on fire"}));

    // Every provider is asked again after a reset of the headers.
    scripted->failure.clear();
    scripted->names = {"German"};
    Localizator::LoadLanguageHeaders(true);
    EXPECT_EQ(scripted->loads, 2);
    // German comes first because the scripted provider stands before the CSV one.
    EXPECT_EQ(Names(), (Strings{"German", "English"}));
}

TEST_F(LocalizatorTest, FormattedTextsBreakLinesAndCutWholeCharacters) {
    UseProviders({scripted});
    scripted->names = {"English"};
    scripted->texts["English"] = {{"ten", "abcdefghij"}, {"five", "abcde"}, {"lines", "a<br>b<br><br>"}, {"face", "ab😀cd"}};
    Localizator::Initialize();
    struct Case {
        const char* key;
        int max;
        const char* text;
    };
    // Lengths count UTF-16 units, so the emoji takes two and "ab😀cd" has six. A limit of 3 would
    // split the emoji and is cut back to "ab"; a limit of 4 keeps it whole. The dots come on top
    // of the limit, and a text of exactly the limit's length stays uncut.
    const Case cases[] = {
        {"ten", 5, "abcde..."},  {"five", 5, "abcde"}, {"ten", 0, "..."},
        {"face", 3, "ab..."},    {"face", 4, "ab😀..."}, {"face", 6, "ab😀cd"},
        {"lines", 99, "a\nb\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localizator::GetFormattedString(c.key, c.max), c.text) << c.key << " " << c.max;
    EXPECT_EQ(Localizator::GetFormattedString("lines"), "a\nb\n\n");
    // The plain lookup leaves the line break tags as they are in the source text.
    EXPECT_EQ(Localizator::GetString("lines"), "a<br>b<br><br>");
}

TEST_F(LocalizatorTest, DuplicatedIdsAreReportedWhenAskedAndTheLaterTextKept) {
    BuiltIn("Key,English\n,en\n,\nhello,First\nhello,Second\n");
    EXPECT_EQ(Localizator::GetString("hello"), "");  // nothing loaded yet
    Localizator::Initialize();
    EXPECT_EQ(Localizator::GetString("hello"), "Second");
    EXPECT_TRUE(Lines(Platform::LogType::Error).empty());

    // Duplicates are noticed while the rows are read, so the setting shows only after a reload.
    // The error line carries the later text, the one that is kept.
    config->ShowDuplicates = true;
    Localizator::LoadLanguageHeaders(true);
    EXPECT_EQ(Localizator::GetString("hello"), "Second");
    EXPECT_EQ(Lines(Platform::LogType::Error), (Strings{"Duplicated hello Second"}));
}

TEST_F(LocalizatorTest, NewLanguagesAreAppendedAndKnownOnesKept) {
    UseLanguages({{"English", "en"}});
    const auto english = Localizator::Languages()->front();
    Localizator::SetLanguages({std::make_shared<LanguageInfo>("English", false, "en"), std::make_shared<LanguageInfo>("Arabic", true, "ar")});
    ASSERT_EQ(Names(), (Strings{"English", "Arabic"}));
    // Compares the objects, not their names: the known language keeps its identity, so holders
    // such as LocalizedText see no change of language.
    EXPECT_EQ(Localizator::Languages()->front(), english);
}

TEST_F(LocalizatorTest, TheAppSetsTheLanguageByName) {
    UseProviders({scripted});
    scripted->names = {"English", "Russian"};
    scripted->texts["Russian"]["hello"] = "Привет";
    Localizator::Initialize("Russian");
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "Russian");
    // Choosing a language by name does not read its texts yet.
    EXPECT_EQ(scripted->languageLoads, 0);

    Localizator::SetCurrentLanguage("English");
    const auto english = Localizator::CurrentLanguage();
    EXPECT_EQ(english->Name, "English");
    EXPECT_TRUE(english->IsLoaded);
    Localizator::SetCurrentLanguage("Klingon");
    // An unknown name leaves the current language as it was.
    EXPECT_EQ(Localizator::CurrentLanguage(), english);
    Localizator::SetCurrentLanguage("Russian");
    EXPECT_EQ(Localizator::GetString("hello"), "Привет");

    // A reload makes new objects, and the device chooses again.
    Localizator::LoadLanguageHeaders(true);
    // The variable still holds the old object, so its address cannot be reused and the comparison
    // is reliable. The reload also drops the choice of Russian made above.
    EXPECT_NE(Localizator::CurrentLanguage(), english);
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "English");

    // The forced object comes from before the reload and is no longer in the list; it is accepted
    // all the same.
    Localizator::SetForcedLanguage(english);
    EXPECT_EQ(Localizator::CurrentLanguage(), english);
}

TEST_F(LocalizatorTest, ALaterProviderReplacesTexts) {
    // Order decides: texts are added provider by provider, so the scripted "hello" overwrites the
    // one from the file, while "bye", which only the file has, stays.
    UseProviders({csv, scripted});
    BuiltIn("Key,English\n,en\n,\nhello,From the file\nbye,Bye\n");
    scripted->names = {"English"};
    scripted->texts["English"]["hello"] = "Scripted";
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "English");
    EXPECT_EQ(Localizator::GetString("hello"), "Scripted");
    EXPECT_EQ(Localizator::GetString("bye"), "Bye");
    EXPECT_EQ(Localizator::GetAllString("bye"), "English 'Bye'\n");
}

TEST_F(LocalizatorTest, TitlesSplitAroundTheirPlaceholder) {
    using Parts = std::array<std::string, 3>;
    EXPECT_EQ(Localizator::GetSplittedTitle("Play {0} now", "A", "B"), (Parts{"Play ", "A", " now"}));
    EXPECT_EQ(Localizator::GetSplittedTitle("before {1} after", "A", "B"), (Parts{"before ", "B", " after"}));
    // {0} is looked for before {1}, wherever they stand, and only one of them is split on; here
    // {1} remains as plain text in the first part.
    EXPECT_EQ(Localizator::GetSplittedTitle("{1} and {0}", "A", "B"), (Parts{"{1} and ", "A", ""}));
    EXPECT_EQ(Localizator::GetSplittedTitle("plain", "A", "B"), (Parts{"plain", "", ""}));
}

TEST_F(LocalizatorTest, TheSettingsScoreLanguagesForTools) {
    // The system language differs from the locale's language so that its score of 25 can be told
    // from the others.
    SetLocale("en_GB", "en", "Russian");
    UseLanguages({{"British", "en_GB"}, {"English", "en"}, {"American", "en_US"}, {"Russian", "ru"}, {"German", "de"}});
    struct Case {
        const char* name;
        int value;
    };
    // The exact identifier scores 100, a tag equal to the language code 50, and another region of
    // that language 40. "empty" is not in the list and still gets the highest score, while the
    // unknown "Klingon" gets 0.
    const Case cases[] = {{"empty", 200}, {"Klingon", 0}, {"British", 100}, {"English", 50},
                          {"American", 40}, {"Russian", 25}, {"German", 0}};
    for (const Case& c : cases) EXPECT_EQ(config->GetLanguageValue(c.name), c.value) << c.name;

    EXPECT_EQ(config->LanguageOverride(), nullptr);
    config->_languageOverride = "German";
    // The override is stored as a name and resolved to the object in Localizator's list.
    EXPECT_EQ(config->LanguageOverride(), Localizator::Languages()->back());
}

TEST_F(LocalizatorTest, AnEngineResetForgetsTheLanguages) {
    UseLanguages({{"English", "en"}});
    Localizator::SetCurrentLanguage("English");
    // Localizator's state is static and would outlive the engine, so without this clearing the
    // languages of one test would reach the next.
    Platform::Engine::Reset();
    EXPECT_EQ(Localizator::Languages(), nullptr);
    EXPECT_FALSE(Localizator::IsLanguagesLoaded());
    EXPECT_EQ(Localizator::CurrentLanguage(), nullptr);
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
