/*
 * Picks the store page that fits the build and turns the stored millisecond stamp into a date, so
 * that a caller gets either a usable date or none.
 */
#include "app/shell/account/PlatformSettings.h"

#include "framework/services/misc/ShopUtil.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

const std::string& UpdateStoreSettings::GetUrl() const {
    return Corvane::Lib::Util::ShopUtil::IsAmazon() ? AppUriInAmazonStore : AppUriInPlayMarket;
}

std::optional<Kestrel::TimeUtil::DateTime> UpdatePlatformSettings::NextUpdateDate() const {
    if (!NextUpdateTimeMs) return std::nullopt;
    try {
        // The conversion throws for a stamp it cannot hold, such as 9223372036854775807, so it
        // must stay inside the try.
        return Kestrel::TimeUtil::DateTimeFromUnixTimeStampMillis(*NextUpdateTimeMs);
    } catch (const Platform::ArgumentOutOfRangeException&) {
        // A date the clock cannot hold is no planned update.
        Platform::Debug::LogWarning("nextUpdateDate " + std::to_string(*NextUpdateTimeMs) + " lies outside the date range; taken as none");
        return std::nullopt;
    }
}

}  // namespace Parlorama
