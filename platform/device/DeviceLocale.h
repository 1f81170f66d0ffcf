#pragma once
// What the phone says about its language, region and time zone. Tests and the app set it; a
// fresh engine (and Engine::Reset) reports British English in the United Kingdom at UTC.
// Number formats are not part of it: they stay with Culture::Current().

#include <chrono>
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
    // The current offset of local time from UTC.
    std::chrono::minutes utcOffset{0};
};

class DeviceLocale {
public:
    DeviceLocale() = delete;

    static const LocaleInfo& Current() noexcept;
    static void Set(LocaleInfo locale);
    static void Reset();

    static const std::string& Identifier() noexcept { return Current().identifier; }
    static const std::string& LanguageCode() noexcept { return Current().languageCode; }
    static const std::string& SystemLanguageName() noexcept { return Current().systemLanguageName; }
    static const std::string& RegionCode() noexcept { return Current().regionCode; }
    static const std::string& RegionIso3() noexcept { return Current().regionIso3; }
    static const std::string& RegionName() noexcept { return Current().regionName; }
    static std::chrono::minutes UtcOffset() noexcept { return Current().utcOffset; }
};

}  // namespace Platform
