/*
 * Derives the store from a packed JSON text: one exact value selects Amazon, and whatever else is
 * found falls back to Google Play. Store and StoreName both rest on IsAmazon, so each call loads
 * and parses the text again.
 */
#include "framework/services/misc/ShopUtil.h"

#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/storage/Json.h"

namespace Corvane::Lib::Util {

namespace {
constexpr std::string_view LogPrefix = "[ShopUtil] ";
}

bool ShopUtil::IsAmazon() {
    const Platform::TextAsset* billingMode = Platform::Resources::Load<Platform::TextAsset>(BillingModeResource);
    if (billingMode == nullptr) return false;
    const std::string_view text = billingMode->text();
    Platform::Debug::Log(std::string(LogPrefix) + "BillingMode " + std::string(text));
    Platform::Json::Value json;
    if (!Platform::Json::TryParse(text, json) || !json.is_object()) {
        Platform::Debug::LogError(std::string(LogPrefix) + "BillingMode is not a JSON object");
        return false;
    }
    const auto store = json.find("androidStore");
    // The type is tested before the string is taken, so {"androidStore":3} yields false. The
    // comparison is case-sensitive: "amazonappstore" counts as Google Play.
    return store != json.end() && store->is_string() && store->get_ref<const std::string&>() == "AmazonAppStore";
}

ShopUtil::Stores ShopUtil::Store() { return IsAmazon() ? Stores::AmazonApps : Stores::GooglePlay; }

std::string ShopUtil::StoreName() { return ToString(Store()); }

}  // namespace Corvane::Lib::Util
