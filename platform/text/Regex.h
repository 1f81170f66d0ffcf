#pragma once
// Regular expressions on PCRE2 (Debian's libpcre2-dev), in UTF-8 with Unicode properties, so
// that patterns written for the original runtime's engine (look-ahead, \b, classes) match alike.
// A pattern is compiled once, at construction; matching never changes the object, so one Regex
// may be shared.
//
//   Regex words("[A-Z]?[a-z]+");
//   words.Matches("PlaytimeInSeconds");   // {"Playtime", "In", "Seconds"}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Regex {
public:
    // ArgumentException naming PCRE2's reason and the offset for a pattern it refuses.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const std::string& Pattern() const noexcept { return pattern_; }
    bool IsMatch(std::string_view subject) const;
    // Every match from left to right, none overlapping; after an empty match the search goes on
    // one character later. FormatException for a subject that is not valid UTF-8.
    std::vector<std::string> Matches(std::string_view subject) const;

private:
    struct Compiled;
    std::string pattern_;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace Platform
