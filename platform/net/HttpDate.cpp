/*
 * Turns the text of an HTTP date into a UTC time point by trying three fixed layouts in turn. Each
 * attempt walks the text with a new Cursor, and the first layout that matches up to the last
 * character decides the result. Make then checks the fields, so a text of the right shape with an
 * impossible date gives nothing and no other layout is tried.
 */
#include "platform/net/HttpDate.h"

#include <array>
#include <cstddef>

namespace Platform {
namespace {

constexpr std::array<std::string_view, 7> ShortDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> LongDays = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; every step fails the whole parse once one fails.
class Cursor {
public:
    explicit Cursor(std::string_view text) noexcept : text_(text) {}

    // Moves only on a match. As pos_ only steps over characters that exist, it never passes the
    // end and substr(pos_) cannot throw.
    bool Literal(std::string_view s) noexcept {
        if (!text_.substr(pos_).starts_with(s)) return false;
        pos_ += s.size();
        return true;
    }
    // Exactly `digits` decimal digits.
    bool Number(int digits, int& out) noexcept {
        out = 0;
        // A failure midway leaves pos_ among the digits, so the cursor is of no use after that.
        for (int i = 0; i < digits; ++i, ++pos_) {
            if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return false;
            out = out * 10 + (text_[pos_] - '0');
        }
        return true;
    }
    template <std::size_t N>
    bool OneOf(const std::array<std::string_view, N>& names, int& index) noexcept {
        // The first name that fits wins, which is enough because no name in a table is the start
        // of another.
        for (std::size_t i = 0; i < N; ++i) {
            if (text_.substr(pos_).starts_with(names[i])) {
                pos_ += names[i].size();
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    bool AtEnd() const noexcept { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool Clock(Cursor& c, int& h, int& m, int& s) noexcept {
    return c.Number(2, h) && c.Literal(":") && c.Number(2, m) && c.Literal(":") && c.Number(2, s);
}

std::optional<std::chrono::system_clock::time_point> Make(int year, int month, int day, int h, int m, int s) {
    using namespace std::chrono;
    // Fields hold digits only and cannot be negative, so upper bounds suffice for the time. ok()
    // rejects day 0 or 30 February.
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // 60 is a leap second, which the clock cannot hold: it reads as the next second.
    if (!date.ok() || h > 23 || m > 59 || s > 60) return std::nullopt;
    return sys_days(date) + hours(h) + minutes(m) + seconds(s);
}

int CurrentYear(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so a time before 1970 also falls on its own day.
    return static_cast<int>(year_month_day(floor<days>(now)).year());
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text,
                                                                   std::chrono::system_clock::time_point now) {
    int weekday = 0, day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;
    {
        Cursor c(text);  // "Sun, 06 Nov 1994 08:49:37 GMT"
        // The weekday must be a known name but has no effect on the result. "Sunday, ..." fails
        // here at the comma, since "Sun" is followed by "day".
        if (c.OneOf(ShortDays, weekday) && c.Literal(", ") && c.Number(2, day) && c.Literal(" ") &&
            c.OneOf(Months, month) && c.Literal(" ") && c.Number(4, year) && c.Literal(" ") && Clock(c, h, m, s) &&
            c.Literal(" GMT") && c.AtEnd())
            return Make(year, month + 1, day, h, m, s);
    }
    {
        Cursor c(text);  // "Sunday, 06-Nov-94 08:49:37 GMT"
        if (c.OneOf(LongDays, weekday) && c.Literal(", ") && c.Number(2, day) && c.Literal("-") &&
            c.OneOf(Months, month) && c.Literal("-") && c.Number(2, year) && c.Literal(" ") && Clock(c, h, m, s) &&
            c.Literal(" GMT") && c.AtEnd()) {
            const int current = CurrentYear(now);
            // Puts the two digits in the current century, then steps back if that is over 50 years
            // ahead. In 2024, 94 gives 2094, beyond 2074, and so 1994; 74 stays 2074.
            int full = current - current % 100 + year;
            if (full > current + 50) full -= 100;
            return Make(full, month + 1, day, h, m, s);
        }
    }
    {
        Cursor c(text);  // "Sun Nov  6 08:49:37 1994"
        if (c.OneOf(ShortDays, weekday) && c.Literal(" ") && c.OneOf(Months, month) && c.Literal(" ")) {
            // A day below 10 is padded with a second space, so that space tells whether one or two
            // digits follow.
            const bool oneDigit = c.Literal(" ");
            if (c.Number(oneDigit ? 1 : 2, day) && c.Literal(" ") && Clock(c, h, m, s) && c.Literal(" ") &&
                c.Number(4, year) && c.AtEnd())
                return Make(year, month + 1, day, h, m, s);
        }
    }
    return std::nullopt;
}

}  // namespace Platform
