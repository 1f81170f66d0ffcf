#include "framework/services/account/ServerSettings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "framework/services/misc/ShopUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::Account {

namespace {

// Major, minor, build and revision; -1 where the text has no such component.
using Components = std::array<std::int32_t, 4>;

[[noreturn]] void ThrowNotAVersion(std::string_view text) {
    throw Platform::FormatException("'" + std::string(text) +
                                    "' is not a version: two to four non-negative integers separated by '.' are expected.");
}

Components ParseVersion(std::string_view text) {
    Components parts{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (count == parts.size() || part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            ThrowNotAVersion(text);
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) ThrowNotAVersion(text);
    return parts;
}

}  // namespace

int VersionSettings::CompareToVersion(std::string_view versionString) const {
    const Components other = ParseVersion(versionString);
    const Components self{Major, Minor, Patch, -1};
    for (std::size_t i = 0; i < self.size(); ++i)
        if (self[i] != other[i]) return self[i] < other[i] ? -1 : 1;
    return 0;
}

Kestrel::TimeUtil::DateTime LocalizationUpdateDetails::Date() const {
    try {
        return Kestrel::TimeUtil::DateTimeFromUnixTimeStampMillis(DateLong);
    } catch (const Platform::ArgumentOutOfRangeException&) {
        throw Platform::ArgumentOutOfRangeException("LocalizationUpdateDetails.DateLong " + std::to_string(DateLong) +
                                                    " lies outside the range of a date-time.");
    }
}

const std::string& CrossPromoApp::GetUrl() const {
    return Corvane::Lib::Util::ShopUtil::IsAmazon() ? AppURLInAmazonStore : AppURLInPlayMarket;
}

const PromoCodeItemCountrySettings* PromoCodeItemSettings::GetCountrySettings(std::string_view countryCode) const {
    const auto holding = [&](std::string_view code) -> const PromoCodeItemCountrySettings* {
        const auto found = std::find_if(CountrySettings.begin(), CountrySettings.end(), [&](const PromoCodeItemCountrySettings& entry) {
            return std::find(entry.CountryCodes.begin(), entry.CountryCodes.end(), code) != entry.CountryCodes.end();
        });
        return found != CountrySettings.end() ? &*found : nullptr;
    };
    if (const PromoCodeItemCountrySettings* entry = holding(countryCode)) return entry;
    return holding("Default");
}

}  // namespace Corvane::Playforge::Account
