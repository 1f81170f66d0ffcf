#pragma once
// The number format of the process: decimal separator, group separator, negative sign and the
// texts of not-a-number and the infinities, and the short date pattern (DateTimeFormat.h).
// Data text is written and read with Culture::Invariant(); texts for the user with
// Culture::Current(), the device's format (invariant until something sets it).
//
//   Platform::CultureScope comma(Platform::Culture("ru-RU", ",", "\u00a0", "-"));  // tests

#include <string>
#include <string_view>
#include <utility>

namespace Platform {

class Culture {
public:
    // The invariant culture: "." "," "-" "NaN" "Infinity" "-Infinity" "MM/dd/yyyy".
    Culture() = default;
    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator, std::string negativeSign,
            std::string nanSymbol = "NaN", std::string positiveInfinitySymbol = "Infinity",
            std::string negativeInfinitySymbol = "-Infinity", std::string shortDatePattern = "MM/dd/yyyy")
        : name_(std::move(name)),
          decimalSeparator_(std::move(decimalSeparator)),
          groupSeparator_(std::move(groupSeparator)),
          negativeSign_(std::move(negativeSign)),
          nanSymbol_(std::move(nanSymbol)),
          positiveInfinitySymbol_(std::move(positiveInfinitySymbol)),
          negativeInfinitySymbol_(std::move(negativeInfinitySymbol)),
          shortDatePattern_(std::move(shortDatePattern)) {}

    // "" for the invariant culture, else a tag such as "ru-RU".
    const std::string& Name() const noexcept { return name_; }
    const std::string& DecimalSeparator() const noexcept { return decimalSeparator_; }
    const std::string& GroupSeparator() const noexcept { return groupSeparator_; }
    const std::string& NegativeSign() const noexcept { return negativeSign_; }
    const std::string& NaNSymbol() const noexcept { return nanSymbol_; }
    const std::string& PositiveInfinitySymbol() const noexcept { return positiveInfinitySymbol_; }
    const std::string& NegativeInfinitySymbol() const noexcept { return negativeInfinitySymbol_; }
    // The custom pattern of a date shown in its short form.
    const std::string& ShortDatePattern() const noexcept { return shortDatePattern_; }

    static const Culture& Invariant() noexcept;
    // The process-wide current culture.
    static const Culture& Current() noexcept;
    static void SetCurrent(Culture culture);

private:
    std::string name_;
    std::string decimalSeparator_ = ".";
    std::string groupSeparator_ = ",";
    std::string negativeSign_ = "-";
    std::string nanSymbol_ = "NaN";
    std::string positiveInfinitySymbol_ = "Infinity";
    std::string negativeInfinitySymbol_ = "-Infinity";
    std::string shortDatePattern_ = "MM/dd/yyyy";
};

// Makes a culture current for its lifetime and restores the previous one after.
class CultureScope {
public:
    explicit CultureScope(Culture culture) : previous_(Culture::Current()) { Culture::SetCurrent(std::move(culture)); }
    ~CultureScope() { Culture::SetCurrent(std::move(previous_)); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    Culture previous_;
};

}  // namespace Platform
