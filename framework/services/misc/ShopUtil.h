#pragma once
// Which app store this build belongs to: the text resource "BillingMode" packed with the app says
// so ({"androidStore": "AmazonAppStore"} for the alternative Android store); without it the
// build is a Google Play one. The resource is read anew at every question.

#include <string>

#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

class ShopUtil {
public:
    enum class Stores { Editor = 0, AppleAppStore = 1, AmazonApps = 2, GooglePlay = 3, WebGL = 4 };

    ShopUtil() = delete;

    static constexpr const char* BillingModeResource = "BillingMode";

    // False without the resource, and with an error line when it is not a JSON object.
    static bool IsAmazon();
    static Stores Store();
    // The store's name as the wire carries it: "AmazonApps" or "GooglePlay".
    static std::string StoreName();
};
PLATFORM_ENUM(ShopUtil::Stores, "Corvane.Lib.Util", Editor, AppleAppStore, AmazonApps, GooglePlay, WebGL)

}  // namespace Corvane::Lib::Util
