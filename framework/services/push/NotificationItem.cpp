/*
 * Converts times of day to and from their text and gives the JSON layer its reading side. Read
 * passes a stored string to Parse, and a failed parse becomes a reader problem, so an hour such as
 * "25:00:00" does not get into a TimeOfDay this way.
 */
#include "framework/services/push/NotificationItem.h"

#include <string>

namespace Corvane::Services {

std::string TimeOfDay::ToString() const {
    const long long total = sinceMidnight.count();
    auto two = [](long long value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? "0" + text : text;
    };
    // 34,200 seconds give 34200 / 3600 = 9, then 570 % 60 = 30, then 0, so "09:30:00".
    return two(total / 3600) + ":" + two(total / 60 % 60) + ":" + two(total % 60);
}

std::optional<TimeOfDay> TimeOfDay::Parse(std::string_view text) {
    // One or two hour digits, then ":mm:ss".
    const std::size_t colon = text.find(':');
    if (colon != 1 && colon != 2) return std::nullopt;
    // The size test runs first and keeps the indexes used from here on in range: "9:05:00" has its
    // colon at 1 and size 7.
    if (text.size() != colon + 6 || text[colon + 3] != ':') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!digits(0, colon, hours) || !digits(colon + 1, 2, minutes) || !digits(colon + 4, 2, seconds)) return std::nullopt;
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    return At(hours, minutes, seconds);
}

}  // namespace Corvane::Services

bool Platform::Json::Converter<Corvane::Services::TimeOfDay>::Read(const Value& j, Corvane::Services::TimeOfDay& value,
                                                                   Reader& reader) {
    if (!j.is_string()) return reader.WrongKind(j, "a time of day");
    const std::optional<Corvane::Services::TimeOfDay> parsed = Corvane::Services::TimeOfDay::Parse(j.get<std::string>());
    if (!parsed) return reader.Problem("not a time of day \"HH:mm:ss\"");
    value = *parsed;
    return true;
}
