/*
 * Checks how CSV texts become languages and their strings, from header rows and single columns up
 * to the choice between the persistent copy and the built-in asset, and also the stored update
 * date and the search for missing characters. Some tests hand literal CSV to the static readers;
 * others place files with BuiltIn and Copy and go through csv or Localizator. The language list is
 * static and the log gathers lines, so a test that compares either one repeatedly has to clear it
 * in between.
 */
#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "platform/runtime/Culture.h"
#include "platform/storage/CsvReader.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

using Strings = std::vector<std::string>;

struct Header {
    std::string name;
    std::string tag;
    bool rightToLeft;
    friend bool operator==(const Header&, const Header&) = default;
};

// Resets Localizator first because known languages are kept when new ones arrive, so one case's
// languages would otherwise show up in the next. The final true asks for the headers alone,
// without the text rows.
std::vector<Header> ReadHeaders(std::string_view text) {
    Localizator::Reset();
    CsvLocalizatorTextsProvider::ReadHeaders("Key", text, true);
    std::vector<Header> headers;
    for (const auto& l : *Localizator::Languages()) headers.push_back({l->Name, l->Tag, l->IsRightToLeft});
    return headers;
}

using CsvProviderTest = LocalizationTest;

TEST_F(CsvProviderTest, HeaderRowsGiveTheLanguages) {
    struct Case {
        const char* text;
        std::vector<Header> languages;
    };
    // The rows give name, tag and right-to-left flag. A column without a name is skipped before
    // its flag is parsed: the third case has "yes" there, which would fail in a named column.
    // Flags ignore case and surrounding spaces, a blank one means false, and a file with just the
    // key column gives an empty list.
    const Case cases[] = {
        {"Key,English,Russian,\n,en,ru,\n,,\n", {{"English", "en", false}, {"Russian", "ru", false}}},
        {"Key,English,Russian,Arabic\n,en,ru,ar\n,,True,false\n",
         {{"English", "en", false}, {"Russian", "ru", true}, {"Arabic", "ar", false}}},
        {"Key,,English\n,xx,en\n,yes, TRUE \n", {{"English", "en", true}}},
        {"Key\r\n\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadHeaders(c.text), c.languages) << c.text;
}

TEST_F(CsvProviderTest, BadHeaderRowsFail) {
    struct Case {
        const char* text;
        const char* message;  // nullptr: any CSV error
    };
    // The first message names the header found and then the one expected. The last two cases, a
    // missing flag row and a quote that never closes, must arrive as CsvException, which the
    // handler below catches through its base FormatException.
    const Case cases[] = {
        {"Id,English\n,en\n,\n", "Заголовок столбка ключевого поля не соответствует установленному Id!=Key"},
        {"Key,English\n,en\n,yes\n", "String 'yes' was not recognized as a valid Boolean."},
        {"Key,English\n,en\n", nullptr},
        {"Key,English\n\"en\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            CsvLocalizatorTextsProvider::ReadHeaders("Key", c.text, true);
            ADD_FAILURE() << "no error";
        } catch (const Platform::FormatException& error) {
            if (c.message != nullptr) EXPECT_EQ(error.Message(), c.message);
            else EXPECT_NE(dynamic_cast<const Platform::CsvException*>(&error), nullptr) << error.Message();
        }
    }
}

TEST_F(CsvProviderTest, AColumnReadAddsTheTextsOfItsLanguage) {
    LanguageInfo english("English", false, "en");
    // The column is found by its header name, here the third one behind an unnamed column. The row
    // "short,x" ends before it.
    CsvLocalizatorTextsProvider::ReadColumn(english,
                                            "Key,,English\n,,en\n,,\nhello,x,Hello\nshort,x\nbye,x,\"Good\nbye\"\nhello,x,Hi\n",
                                            "Local.csv");
    EXPECT_EQ(english.GetString("hello"), "Hi");  // a later row replaces an earlier one
    EXPECT_EQ(english.GetString("bye"), "Good\r\nbye");  // line endings are normalized first
    // A row without a cell in the column adds nothing, and is no error.
    const auto keys = english.Keys();
    EXPECT_EQ(Strings(keys.begin(), keys.end()), (Strings{"hello", "bye"}));
    EXPECT_TRUE(log.entries().empty());

    LanguageInfo klingon("Klingon", false, "");
    // A language the file does not have is reported as a plain log line, not as an error, since a
    // provider need not know the languages of the others.
    CsvLocalizatorTextsProvider::ReadColumn(klingon, "Key,English\n,en\n,\nhello,Hello\n", "Local.csv");
    EXPECT_EQ(Lines(Platform::LogType::Log), (Strings{"Language [Klingon] column not found"}));
    EXPECT_TRUE(klingon.Keys().begin() == klingon.Keys().end());
}

TEST_F(CsvProviderTest, ACsvErrorInAColumnKeepsTheRowsBeforeIt) {
    BuiltIn("Key,English\n,en\n,\nhello,Hello\nbroken,\"never closed\nlater,Later\n");
    ASSERT_TRUE(csv->Load());
    const auto english = Localizator::CurrentLanguage();
    ASSERT_TRUE(english);
    EXPECT_EQ(Localizator::GetString("hello"), "Hello");
    EXPECT_EQ(Localizator::GetString("later"), "");
    // The language counts as loaded although its reading stopped half way.
    EXPECT_TRUE(english->IsLoaded);
    EXPECT_EQ(Lines(Platform::LogType::Error),
              (Strings{"Error reading Assets/Resources/Localization/Local.csv: CSV error at line 5: a quoted cell is not closed"}));
}

TEST_F(CsvProviderTest, ThePersistentCopyComesFirst) {
    BuiltIn("Key,English\n,en\n,\nhello,Built in\n");
    Localizator::Initialize();
    EXPECT_EQ(Localizator::GetString("hello"), "Built in");

    Copy("Key,English,German\n,en,de\n,,\nhello,Downloaded,Hallo\n");
    // The new copy is noticed only when the headers are loaded again; until then the languages and
    // texts already read stay in use.
    Localizator::LoadLanguageHeaders(true);
    EXPECT_EQ(Names(), (Strings{"English", "German"}));
    EXPECT_EQ(Localizator::GetString("hello"), "Downloaded");

    // An empty copy hides the built-in texts.
    Copy("");
    EXPECT_FALSE(csv->Load());
}

TEST_F(CsvProviderTest, ABadCopyIsPassedOverForTheBuiltInTextsUntilTheNextLoad) {
    BuiltIn("Key,English,Russian\n,en,ru\n,,\nhello,Built in,Привет\n");
    Copy("Id,English\n,en\n,\nhello,Downloaded\n");
    Localizator::Initialize();
    EXPECT_EQ(Lines(Platform::LogType::Error),
              (Strings{"Error reading Localization_Local.csv: Заголовок столбка ключевого поля не соответствует "
                       "установленному Id!=Key. The built-in texts are used."}));
    // Russian exists only in the built-in file, so the fallback covers the headers as well as the
    // texts.
    EXPECT_EQ(Names(), (Strings{"English", "Russian"}));
    EXPECT_EQ(Localizator::GetString("hello"), "Built in");

    // A repaired copy is taken at the next Load.
    Copy("Key,English\n,en\n,\nhello,Downloaded\n");
    Localizator::LoadLanguageHeaders(true);
    EXPECT_EQ(Localizator::GetString("hello"), "Downloaded");
}

TEST_F(CsvProviderTest, WithoutAnyTextThereIsNothingToLoad) {
    LanguageInfo english("English", false, "en");
    // With neither an asset nor a copy, loading reports false and the calls after it give nothing
    // instead of throwing.
    EXPECT_FALSE(csv->Load());
    csv->LoadLanguage(english);
    EXPECT_TRUE(english.Keys().begin() == english.Keys().end());
    EXPECT_TRUE(csv->GetAllTids().empty());
    // Only the reference's own warning for the missing asset.
    for (const auto& e : log.entries()) EXPECT_EQ(e.message, "No assetReference linked to this AssetReference");
}

TEST_F(CsvProviderTest, TextIdsComeInRowOrder) {
    BuiltIn("Key,English\n,en\n,\nfirst,1\nsecond,2\nthird,3\n");
    // The key column also has cells in the three header rows, and none of them may turn up as an
    // id.
    EXPECT_EQ(csv->GetAllTids(), (Strings{"first", "second", "third"}));
}

TEST_F(CsvProviderTest, RewritingPutsTheBuiltInTextInPlaceOfTheCopy) {
    EXPECT_TRUE(csv->FilePath().ends_with("/Localization_Local.csv"));
    csv->RewriteLocalizationFile();
    // Writing an empty file here would do harm, as an empty copy hides the built-in texts.
    EXPECT_FALSE(Platform::Files::Exists(csv->FilePath()));  // no asset: nothing written

    BuiltIn("Key,English\n,en\n,\nhello,Built in\n");
    Copy("old");
    csv->RewriteLocalizationFile();
    EXPECT_EQ(Platform::Files::ReadText(csv->FilePath()), "Key,English\n,en\n,\nhello,Built in\n");
}

TEST_F(CsvProviderTest, WithoutHeadersOnlyEveryRowGoesToEveryKnownLanguage) {
    // With false, one pass fills all the languages and marks them loaded. "short" has no Russian
    // cell, so its lookup there gives an empty string.
    CsvLocalizatorTextsProvider::ReadHeaders("Key", "Key,English,Russian\n,en,ru\n,,\nhello,Hello,Привет\nshort,Short\n", false);
    const auto& languages = *Localizator::Languages();
    ASSERT_EQ(languages.size(), 2u);
    for (const auto& l : languages) EXPECT_TRUE(l->IsLoaded);
    EXPECT_EQ(languages[1]->GetString("hello"), "Привет");
    EXPECT_EQ(languages[0]->GetString("short"), "Short");
    EXPECT_EQ(languages[1]->GetString("short"), "");
}

TEST_F(CsvProviderTest, TheUpdateDateReadsTheRoundTripForm) {
    using namespace std::chrono;
    struct Case {
        const char* text;
        TimeUtil::DateTime date;
    };
    // The seven fraction digits count steps of 100 ns, so .1234567 s is 123456 µs and 700 ns. The
    // cases reach this same instant from other offsets: 13:20:30 minus 3 h and 05:50:30 plus 4 h
    // 30 min are both 10:20:30. A date without a suffix is taken as UTC.
    const TimeUtil::DateTime may = sys_days(2023y / May / 1) + 10h + 20min + 30s + microseconds(123456) + nanoseconds(700);
    const Case cases[] = {
        {"2023-05-01T10:20:30.1234567Z", may},
        {"2023-05-01T10:20:30.1234567", may},
        {"2023-05-01T13:20:30.1234567+03:00", may},
        {"2023-05-01T05:50:30.1234567-04:30", may},
        {"0001-01-01T00:00:00.0000000", TimeUtil::MinDate},
    };
    for (const Case& c : cases) {
        csv->_updateDate = c.text;
        EXPECT_EQ(csv->UpdateDate(), c.date) << c.text;
    }
    EXPECT_TRUE(log.entries().empty());

    csv->_updateDate = "";
    EXPECT_EQ(csv->UpdateDate(), TimeUtil::MinDate);
    EXPECT_EQ(csv->_updateDate, "0001-01-01T00:00:00.0000000");

    // Writing ends an ordinary date with "Z", but the minimum date is written without a suffix.
    csv->SetUpdateDate(may);
    EXPECT_EQ(csv->_updateDate, "2023-05-01T10:20:30.1234567Z");
    EXPECT_EQ(csv->UpdateDate(), may);
    csv->SetUpdateDate(TimeUtil::MinDate);
    EXPECT_EQ(csv->_updateDate, "0001-01-01T00:00:00.0000000");
}

TEST_F(CsvProviderTest, AnUnreadableUpdateDateIsReportedAndGivesTheMinimum) {
    Platform::CultureScope russian(Platform::Culture("ru-RU", ",", " ", "-"));
    // The form is strict: a missing time, three fraction digits instead of seven, month 13 and a
    // trailing space are all refused, as are the year 3000 and an offset of 15 hours. The culture
    // plays no part in the parsing rules tested here, but its name appears in the message.
    const char* texts[] = {"2023-05-01", "2023-05-01T10:20:30.123Z", "2023-13-01T10:20:30.1234567Z",
                           "2023-05-01T10:20:30.1234567 ", "3000-01-01T00:00:00.0000000", "2023-05-01T10:20:30.1234567+15:00"};
    for (const char* text : texts) {
        log.Clear();
        csv->_updateDate = text;
        EXPECT_EQ(csv->UpdateDate(), TimeUtil::MinDate) << text;
        EXPECT_EQ(Lines(Platform::LogType::Error), (Strings{"Can't parse " + std::string(text) + " for ru-RU"}));
    }
}

TEST_F(CsvProviderTest, MissingCharactersSkipBlanksAndTextsBeyondTheBasicPlane) {
    LanguageInfo language("English", false, "en");
    language.AddString("a", "ab c");
    language.AddString("b", "xy\u00a0z");
    language.AddString("c", "q😀");
    language.MarkLoaded();
    std::set<char32_t> missing;
    // The predicate tells which characters are already available, here 'a' and 'x'. The space and
    // the no-break space are left out of the result. 'q' is absent too, because one character
    // beyond U+FFFF makes the scan skip the whole text.
    language.GetMissingCharachters([](char32_t c) { return c == U'a' || c == U'x'; }, missing);
    EXPECT_EQ(missing, (std::set<char32_t>{U'b', U'c', U'y', U'z'}));
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
