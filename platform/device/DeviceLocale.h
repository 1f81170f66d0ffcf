#pragma once
// What the phone says about its language, region and time zone. Tests and the app set it; a
// fresh engine (and Engine::Reset) reports British English in the United Kingdom at UTC.
// Number formats are not part of it: they stay with Culture::Current().
//
// Local times are std::chrono::local_time readings, converted at an instant: with a fixed
// offset, or with an offset rule that gives the offset in force at each UTC instant (daylight
// saving). A local reading that a change of offset skips or repeats is taken with the smaller of
// the two offsets (standard time).

#include <chrono>
#include <functional>
#include <string>

namespace Platform {

struct LocaleInfo {
    // Language and region, "en_GB".
    std::string identifier = "en_GB";
    // "en".
    std::string languageCode = "en";
    // The language as the engine names it: "English", "Russian"...
    std::string systemLanguageName = "English";
    // Two-letter and three-letter region codes and the region's English name.
    std::string regionCode = "GB";
    std::string regionIso3 = "GBR";
    std::string regionName = "United Kingdom";
    // The phone's numeric id of its language (0 unless set).
    int languageId = 0;
    // The offset of local time from UTC, unless a rule is set.
    std::chrono::minutes utcOffset{0};
    // Where set, the offset in force at each UTC instant, in place of utcOffset.
    std::function<std::chrono::minutes(std::chrono::system_clock::time_point utc)> utcOffsetRule{};
};

using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

class DeviceLocale {
public:
    DeviceLocale() = delete;

    static const LocaleInfo& Current() noexcept;
    static void Set(LocaleInfo locale);
    static void Reset();

    static const std::string& Identifier() noexcept { return Current().identifier; }
    static const std::string& LanguageCode() noexcept { return Current().languageCode; }
    static const std::string& SystemLanguageName() noexcept { return Current().systemLanguageName; }
    static int LanguageId() noexcept { return Current().languageId; }
    static const std::string& RegionCode() noexcept { return Current().regionCode; }
    static const std::string& RegionIso3() noexcept { return Current().regionIso3; }
    static const std::string& RegionName() noexcept { return Current().regionName; }
    // The offset now (Clock::UtcNow) and at a given instant.
    static std::chrono::minutes UtcOffset();
    static std::chrono::minutes UtcOffsetAt(std::chrono::system_clock::time_point utc);
    static LocalTime ToLocalTime(std::chrono::system_clock::time_point utc);
    static std::chrono::system_clock::time_point ToUniversalTime(LocalTime local);
};

}  // namespace Platform
