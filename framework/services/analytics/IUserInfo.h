#pragma once
// What analytics loggers read about the user, at the moment of use.

#include <optional>
#include <string>

#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class IUserInfo {
public:
    PLATFORM_INTERFACE(IUserInfo, "Corvane.Analytics")

    virtual ~IUserInfo() = default;

    // The 64-bit user id in decimal; "0" while there is none.
    virtual std::string UserID() const = 0;
    // The name of the current interface language; none while there is none.
    virtual std::optional<std::string> Language() const = 0;
    // The user's tags joined by ","; none without a tag list, empty for an empty one. (Tags
    // themselves are the account's list.)
    virtual std::optional<std::string> TagsText() const = 0;
    virtual std::string InternalCampaignId() const = 0;
    virtual std::string OnBoardingType() const = 0;
    // The country code; none when unknown.
    virtual std::optional<std::string> Country() const = 0;
};

}  // namespace Corvane::Analytics
