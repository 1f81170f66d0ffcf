/*
 * Supplies the localization texts from a CSV whose first record names the key column and the
 * languages, whose second holds tags and third right-to-left flags, with the texts after that. The
 * CSV is a copy in the persistent data folder if there is one, otherwise the built-in asset. Load
 * reads the headers, hands the languages to Localizator and decides whether the copy is usable;
 * LoadLanguage and GetAllTids follow that decision through _persistentCopyRejected, so Load should
 * come first. The texts are read anew on each call. The update date is kept as text and converted
 * on access.
 */
#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "foundation/core/util/TextUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/CsvReader.h"
#include "platform/storage/Files.h"

namespace Kestrel::Engine::Localization {

namespace {

using DateTime = TimeUtil::DateTime;

// Start of an exception message saying that the key column's heading is not the expected one.
// ParseHeaders appends the found and the expected name, joined by "!=".
constexpr std::string_view KeyColumnMismatch = "Заголовок столбка ключевого поля не соответствует установленному ";

// The texts file's line endings count as normalized (TextUtil::NormalizeLineEndings). The reader
// ends records at any line ending, so only line breaks inside quoted cells show: each cell is
// normalized as it is taken, which spares a copy of the whole file.
Platform::CsvReader OpenCsv(std::string_view text) { return Platform::CsvReader(std::string(text)); }

// Looks for a line break first, so the many cells without one are left as they are and not
// rebuilt.
void Normalize(std::string& cell) {
    if (std::any_of(cell.begin(), cell.end(), [](char c) { return c == '\r' || c == '\n'; }))
        cell = TextUtil::NormalizeLineEndings(cell);
}

std::string Normalized(std::string cell) {
    Normalize(cell);
    return cell;
}

// Language names are matched against these cells, so every header lookup must go through here. A
// name with a line break would otherwise differ by line ending.
std::vector<std::string> NormalizedHeader(const Platform::CsvReader& csv) {
    std::vector<std::string> header = csv.Header();
    for (std::string& cell : header) Normalize(cell);
    return header;
}

// A right-to-left cell: empty is false, else "true" or "false" in any letter case, blanks around.
bool ParseRightToLeft(std::string_view cell) {
    // Only a cell with no characters at all counts as false. One that holds just blanks is trimmed
    // to nothing, matches neither word and throws.
    if (cell.empty()) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::string_view value = cell;
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    // Setting bit 0x20 turns an ASCII capital into its small letter, 'T' (0x54) into 't' (0x74).
    // The words passed in must therefore be in lower case.
    const auto is = [value](std::string_view word) {
        return value.size() == word.size() &&
               std::equal(value.begin(), value.end(), word.begin(), [](char a, char b) { return (a | 0x20) == b; });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw Platform::FormatException("String '" + std::string(cell) + "' was not recognized as a valid Boolean.");
}

// Exactly `digits` decimal digits of text at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t digits, std::int64_t& out) {
    // pos moves only on success, but out may hold a partial number after a failure, so callers
    // must not use it then.
    if (pos + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "yyyy-MM-ddTHH:mm:ss.fffffff" + optional "Z" or "+HH:mm" / "-HH:mm", as UTC. seconds and ticks
// (100 ns) since the Unix epoch; false when the text is not exactly that.
bool ParseRoundTrip(std::string_view text, std::int64_t& seconds, std::int64_t& ticks) {
    std::size_t pos = 0;
    std::int64_t year, month, day, hour, minute, second, fraction;
    // Each call moves pos on, so the order of the chain is the format itself. At the first
    // mismatch the rest is skipped and the function returns before any unset variable is read.
    if (!(ReadNumber(text, pos, 4, year) && Expect(text, pos, '-') && ReadNumber(text, pos, 2, month) &&
          Expect(text, pos, '-') && ReadNumber(text, pos, 2, day) && Expect(text, pos, 'T') && ReadNumber(text, pos, 2, hour) &&
          Expect(text, pos, ':') && ReadNumber(text, pos, 2, minute) && Expect(text, pos, ':') &&
          ReadNumber(text, pos, 2, second) && Expect(text, pos, '.') && ReadNumber(text, pos, 7, fraction)))
        return false;
    std::int64_t offsetMinutes = 0;
    // A text that ends after the fraction has no zone and is taken as UTC, the same as with "Z".
    if (pos < text.size()) {
        const char sign = text[pos++];
        if (sign == 'Z') {
            // UTC
        } else if (sign == '+' || sign == '-') {
            std::int64_t offsetHours, offsetMins;
            if (!(ReadNumber(text, pos, 2, offsetHours) && Expect(text, pos, ':') && ReadNumber(text, pos, 2, offsetMins)))
                return false;
            // Offsets go up to 14 hours either way: "+14:00" passes and "+14:01" does not.
            if (offsetMins > 59 || offsetHours * 60 + offsetMins > 14 * 60) return false;
            offsetMinutes = (offsetHours * 60 + offsetMins) * (sign == '-' ? -1 : 1);
        } else {
            return false;
        }
        // Anything after the zone makes the whole text invalid.
        if (pos != text.size()) return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days that the month does not have, such as 30 February. Year 0000 and a leap
    // second of 60 are refused as well.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // The offset is subtracted because local time runs ahead of UTC by it:
    // 1970-01-02T03:00:00+03:00 gives 86400 + 10800 - 10800 = 86400. The fraction stays apart and
    // always counts forward from these seconds, also before 1970.
    seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    ticks = fraction;
    return true;
}

// The seconds of the minimum date (0001-01-01T00:00:00 UTC) since the Unix epoch.
constexpr std::int64_t MinDateSeconds = -62135596800;

// None outside the date type's range.
std::optional<DateTime> ToDateTime(std::int64_t unixSeconds, std::int64_t ticks) {
    using std::chrono::duration_cast;
    using Seconds = std::chrono::seconds;
    // A second is kept free at either end, so that adding the fraction, which is less than a
    // second, cannot overflow the date type.
    constexpr std::int64_t lowest = duration_cast<Seconds>(DateTime::min().time_since_epoch()).count() + 1;
    constexpr std::int64_t highest = duration_cast<Seconds>(DateTime::max().time_since_epoch()).count() - 1;
    if (unixSeconds < lowest || unixSeconds > highest) return std::nullopt;
    // One tick is 100 ns: a fraction of 1234567 becomes 123456700 ns, or 0.1234567 seconds.
    return DateTime(duration_cast<DateTime::duration>(Seconds(unixSeconds) + std::chrono::nanoseconds(ticks * 100)));
}

// Holds for 0 to 99 only: 7 gives "07".
std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

// Writes the form that ParseRoundTrip reads, always with seven fraction digits and "Z". Anything
// finer than 100 ns is cut off, so such a date does not come back exactly.
std::string FormatRoundTrip(DateTime date) {
    if (date == TimeUtil::MinDate) return std::string(CsvLocalizatorTextsProvider::MinDateText);
    using namespace std::chrono;
    // floor, not a plain cast, keeps dates before 1970 on their own day. One second before the
    // epoch gives 1969-12-31 with 86399 seconds since midnight, so the time is 23:59:59 and never
    // negative.
    const sys_days day = floor<days>(date);
    const year_month_day ymd(day);
    const auto sinceMidnight = date - day;
    const hh_mm_ss<DateTime::duration> time(duration_cast<DateTime::duration>(sinceMidnight));
    const auto ticks = duration_cast<nanoseconds>(time.subseconds()).count() / 100;
    std::string text = std::to_string(static_cast<int>(ymd.year()));
    // Pads the year to four digits, 987 to "0987". The min keeps the unsigned subtraction from
    // wrapping when the year is longer.
    text.insert(0, 4 - std::min<std::size_t>(4, text.size()), '0');
    text += "-" + TwoDigits(static_cast<int>(static_cast<unsigned>(ymd.month()))) + "-" +
            TwoDigits(static_cast<int>(static_cast<unsigned>(ymd.day()))) + "T" + TwoDigits(static_cast<int>(time.hours().count())) +
            ":" + TwoDigits(static_cast<int>(time.minutes().count())) + ":" + TwoDigits(static_cast<int>(time.seconds().count())) + ".";
    // The subseconds are below one second, so ticks is at most 9999999 and the padding length
    // cannot go below zero: 5 becomes "0000005".
    std::string fraction = std::to_string(ticks);
    text += std::string(7 - fraction.size(), '0') + fraction + "Z";
    return text;
}

}  // namespace

std::string CsvLocalizatorTextsProvider::FilePath() const {
    return (Platform::AppPaths::PersistentDataPath() / FileName()).string();
}

// Never fails towards the caller: text that does not parse, or a date outside the range of the
// date type, is logged and gives the minimum date. An empty field is first filled with the text of
// the minimum date, so it is not logged as an error.
TimeUtil::DateTime CsvLocalizatorTextsProvider::UpdateDate() {
    if (_updateDate.empty()) _updateDate = MinDateText;
    std::int64_t seconds = 0, ticks = 0;
    if (ParseRoundTrip(_updateDate, seconds, ticks)) {
        // The minimum date is recognized by its value before the range check, since ToDateTime may
        // refuse a date that far back.
        if (seconds == MinDateSeconds && ticks == 0) return TimeUtil::MinDate;
        if (const std::optional<DateTime> date = ToDateTime(seconds, ticks)) return *date;
    }
    Platform::Debug::LogError("Can't parse " + _updateDate + " for " + Platform::Culture::Current().Name());
    return TimeUtil::MinDate;
}

void CsvLocalizatorTextsProvider::SetUpdateDate(TimeUtil::DateTime date) { _updateDate = FormatRoundTrip(date); }

// The false in the result tells Load that these texts are the last resort, with nothing to fall
// back on.
std::optional<CsvLocalizatorTextsProvider::Texts> CsvLocalizatorTextsProvider::BuiltInTexts() const {
    const Platform::TextAsset* asset = _textAssetReference.LoadFromResources();
    if (asset == nullptr) return std::nullopt;
    return Texts{std::string(asset->text()), _textAssetReference.Path(), false};
}

std::optional<CsvLocalizatorTextsProvider::Texts> CsvLocalizatorTextsProvider::ReadTexts() const {
    // After a rejection the copy is passed over until the next Load, so languages and texts come
    // from the same source.
    if (!_persistentCopyRejected) {
        const std::string path = FilePath();
        if (Platform::Files::Exists(path)) return Texts{Platform::Files::ReadText(path), FileName(), true};
    }
    return BuiltInTexts();
}

bool CsvLocalizatorTextsProvider::Load() {
    // Cleared first, so that a copy replaced since the last Load gets a new chance.
    _persistentCopyRejected = false;
    std::optional<Texts> texts = ReadTexts();
    if (!texts || texts->text.empty()) return false;
    if (texts->persistentCopy) {
        try {
            // Only the headers are checked here. An error further down in the copy shows later,
            // when ReadColumn reads the rows.
            ReadHeaders(_keyColumnName, texts->text, true);
            return true;
        } catch (const Platform::Exception& error) {
            // A bad download must not take the app's texts with it.
            Platform::Debug::LogError("Error reading " + FileName() + ": " + error.Message() + ". The built-in texts are used.");
            _persistentCopyRejected = true;
        }
        texts = BuiltInTexts();
        if (!texts || texts->text.empty()) return false;
    }
    // Not guarded: an error in the headers of the built-in texts goes to the caller.
    ReadHeaders(_keyColumnName, texts->text, true);
    return true;
}

void CsvLocalizatorTextsProvider::LoadLanguage(LanguageInfo& language) {
    if (const std::optional<Texts> texts = ReadTexts()) ReadColumn(language, texts->text, texts->source);
}

// Overwrites the persistent copy with the built-in texts; without an asset the file is left as it
// is. The rejection flag is not touched, so after a rejected copy the texts keep coming from the
// asset until the next Load.
void CsvLocalizatorTextsProvider::RewriteLocalizationFile() {
    if (const Platform::TextAsset* asset = _textAssetReference.LoadFromResources())
        Platform::Files::WriteAtomically(FilePath(), asset->text());
}

std::vector<std::string> CsvLocalizatorTextsProvider::GetAllTids() const {
    std::vector<std::string> tids;
    const std::optional<Texts> texts = ReadTexts();
    if (!texts) return tids;
    // Read takes the header as an ordinary record here, so three records are skipped. A text with
    // fewer gives an empty list. Keys come in file order, and repeated ones are kept.
    Platform::CsvReader csv = OpenCsv(texts->text);
    // Header, tags and right-to-left flags come first.
    for (int record = 0; record < 3; ++record)
        if (!csv.Read()) return tids;
    while (csv.Read()) tids.push_back(Normalized(csv.Cell(0)));
    return tids;
}

namespace {

// The languages of the header rows that csv has read; the header row's names come back in header.
Localizator::LanguageList ParseHeaders(Platform::CsvReader& csv, std::string_view keyColumnName, std::vector<std::string>& header) {
    csv.ReadHeader();
    header = NormalizedHeader(csv);
    // Columns with an empty heading are skipped, but the others keep their real index:
    // "key,,en,ru" gives 0, 2 and 3. The first entry is the key column, the rest are languages.
    std::vector<int> columns;  // of the names, in order
    for (std::size_t i = 0; i < header.size(); ++i)
        if (!header[i].empty()) columns.push_back(static_cast<int>(i));

    csv.Read();
    std::vector<std::string> tags;
    tags.reserve(columns.size());
    // Entry i of columns goes with entry i - 1 of tags, because the key column has no tag. The
    // tags are copied now, since the next Read moves on to the record with the flags.
    for (std::size_t i = 1; i < columns.size(); ++i) tags.push_back(Normalized(csv.Cell(columns[i])));
    csv.Read();

    const std::string firstName = columns.empty() ? std::string() : header[static_cast<std::size_t>(columns[0])];
    // With no headings at all, firstName is empty and fails here too, unless the expected name is
    // also empty.
    if (firstName != keyColumnName)
        throw Platform::FormatException(std::string(KeyColumnMismatch) + firstName + "!=" + std::string(keyColumnName));

    Localizator::LanguageList languages;
    languages.reserve(tags.size());
    for (std::size_t i = 1; i < columns.size(); ++i) {
        // Reads from the third record, which is still the current one. A bad flag throws and the
        // unfinished list is dropped.
        const bool rightToLeft = ParseRightToLeft(Normalized(csv.Cell(columns[i])));
        languages.push_back(std::make_shared<LanguageInfo>(header[static_cast<std::size_t>(columns[i])], rightToLeft,
                                                           std::move(tags[i - 1])));
    }
    return languages;
}

}  // namespace

// A dry run of ReadHeaders: bad headers throw in the same way, but the parsed languages are
// discarded and Localizator is not touched.
void CsvLocalizatorTextsProvider::CheckHeaders(std::string_view keyColumnName, std::string_view text) {
    Platform::CsvReader csv = OpenCsv(text);
    std::vector<std::string> header;
    ParseHeaders(csv, keyColumnName, header);
}

void CsvLocalizatorTextsProvider::ReadHeaders(std::string_view keyColumnName, std::string_view text, bool headersOnly) {
    Platform::CsvReader csv = OpenCsv(text);
    std::vector<std::string> header;
    // The list is parsed completely before it is handed over, so a throw leaves the current
    // languages in place. Load relies on this when it turns from a bad copy to the built-in texts.
    Localizator::SetLanguages(ParseHeaders(csv, keyColumnName, header));
    if (headersOnly) return;

    // Every text row into every known language, by the column of its name.
    struct Target {
        LanguageInfo* language;
        int column;
    };
    // Finds each language's column once, so the rows need no search by name; -1 marks a language
    // without a column. The pointers are borrowed from Localizator's list, which must not be
    // replaced while rows are added.
    std::vector<Target> targets;
    if (const Localizator::LanguageList* known = Localizator::Languages()) {
        for (const auto& language : *known) {
            const auto it = std::find(header.begin(), header.end(), language->Name);
            targets.push_back({language.get(), it == header.end() ? -1 : static_cast<int>(it - header.begin())});
        }
    }
    std::string cell;
    while (csv.Read())
        for (const Target& target : targets)
            if (target.column >= 0 && csv.TryGetCell(target.column, cell))
                target.language->AddString(Normalized(csv.Cell(0)), Normalized(cell));
    // Also marks languages that had no column, so they count as loaded with no texts from here.
    for (const Target& target : targets) target.language->MarkLoaded();
}

void CsvLocalizatorTextsProvider::ReadColumn(LanguageInfo& language, std::string_view text, std::string_view source) {
    Platform::CsvReader csv = OpenCsv(text);
    try {
        csv.ReadHeader();
        const std::vector<std::string> header = NormalizedHeader(csv);
        const auto it = std::find(header.begin(), header.end(), language.Name);
        // A missing column is only logged, not thrown, and the language gets no strings.
        if (it == header.end()) {
            Platform::Debug::Log("Language [" + language.Name + "] column not found");
            return;
        }
        const int column = static_cast<int>(it - header.begin());
        csv.Read();  // tags
        csv.Read();  // right-to-left flags
        // Moving out of cell below is fine, because TryGetCell fills it again for the next row.
        // Rows where it finds no cell add nothing.
        std::string cell;
        while (csv.Read())
            if (csv.TryGetCell(column, cell)) language.AddString(Normalized(csv.Cell(0)), Normalized(std::move(cell)));
    } catch (const Platform::CsvException& error) {
        // Rows added before the error stay in the language, so it may end up partly filled. Other
        // kinds of exception pass through to the caller.
        Platform::Debug::LogError("Error reading " + std::string(source) + ": " + error.Message());
    }
}

}  // namespace Kestrel::Engine::Localization
