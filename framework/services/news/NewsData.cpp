/*
 * Turns a news item's date text into a calendar day and then into milliseconds, passing an empty
 * result along when the text is no date.
 */
#include "framework/services/news/NewsData.h"

namespace Corvane::Services {

namespace {

// The digits of text[from, from + count); -1 when one is no digit.
int Digits(std::string_view text, std::size_t from, std::size_t count) {
    // The caller must have checked the length, as the range is not tested here.
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::sys_days> ParseNewsDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    // Catches the -1 of a non-digit and the year 0000. Month or day 00 gets past this line and is
    // refused by ok(), as is 2023-02-30.
    if (year < 1 || month < 0 || day < 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::optional<std::chrono::sys_days> NewsData::Date() const { return ParseNewsDate(DateString); }

std::optional<std::int64_t> NewsData::DateMilliseconds() const {
    const auto date = Date();
    if (!date) return std::nullopt;
    // For example, "1970-01-02" gives 86400000.
    return std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
}

}  // namespace Corvane::Services
