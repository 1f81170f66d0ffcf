/*
 * Judges an address by its parsed scheme, then either hands it to the system's URL opener or logs
 * the refusal.
 */
#include "app/shell/menu/StoreAddress.h"

#include <string>

#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"

namespace Parlorama::StoreAddress {

bool IsOpenable(std::string_view url) {
    // Parse lower-cases the scheme and refuses blanks and control characters anywhere.
    const std::optional<Platform::UrlParts> parts = Platform::UrlParts::Parse(url);
    if (!parts) return false;
    // The match is exact, so plain "http" is refused, while "HTTPS" passes thanks to the
    // lower-casing.
    return parts->scheme == "https" || parts->scheme == "market";
}

bool TryOpen(std::string_view url, std::string_view logPrefix, std::string_view refusal) {
    if (IsOpenable(url)) {
        // True means that the address was handed over; no outcome of the opening is read here.
        Platform::UrlOpener::Open(std::string(url));
        return true;
    }
    Platform::Debug::LogWarning(std::string(logPrefix) + std::string(refusal) + std::string(Platform::WithoutQuery(url)));
    return false;
}

}  // namespace Parlorama::StoreAddress
