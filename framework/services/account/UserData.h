#pragma once
// The two records that come from the backend and follow the user: the server user record
// (UserDataBase, which the app's record derives from) and the synchronised user properties, a
// text-to-text map whose keys never hold "." (RemoveDots). Reads never fail: absent keys, absent
// maps and unreadable values give "", 0 or false.
//
// A derived record lists UserDataBase's members first:
//   static constexpr auto JsonMembers() {
//       return std::tuple_cat(UserDataBase::JsonMembers(), std::tuple{Platform::Json::Member("x", &MyUser::X)});
//   }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/services/account/AbTests.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Json.h"

namespace Corvane::Playforge::Account {

using TextMap = Platform::Dictionary<std::string, std::optional<std::string>>;
// Values of any JSON kind, kept as read.
using ValueMap = Platform::Dictionary<std::string, Platform::Json::Value>;

// A value's text: a JSON text as it is, anything else as compact JSON.
std::string JsonValueText(const Platform::Json::Value& value);
// A decimal 32-bit integer, blanks around allowed; nothing otherwise.
std::optional<std::int32_t> ParseInt32(std::string_view text);

struct UserDataAnalytics {
    static constexpr std::string_view InstallDetails_InternalCampaignId = "internalCampaignId";

    std::optional<ValueMap> InstallDetails;
    std::optional<ValueMap> ExtraMetaData;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("installDetails", &UserDataAnalytics::InstallDetails),
                          Member("extraMetaData", &UserDataAnalytics::ExtraMetaData)};
    }
};

class UserDataBase {
public:
    std::optional<std::string> Country;
    std::optional<std::vector<std::string>> Tags;
    std::optional<std::vector<ABTestOptionId>> SelectedABTestOptionIds;
    std::optional<TextMap> UserProperties;
    std::optional<UserDataAnalytics> Analytics;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("country", &UserDataBase::Country), Member("tags", &UserDataBase::Tags),
                          Member("abTests", &UserDataBase::SelectedABTestOptionIds),
                          Member("userProperties", &UserDataBase::UserProperties), Member("analytics", &UserDataBase::Analytics)};
    }

    // The key as it stands (no dot rule).
    bool TryGetUserProperty(const std::string& name, std::optional<std::string>& value) const;
    std::int32_t GetInt(const std::string& name) const;
    void SetInt(const std::string& name, std::int32_t value);
    // "" without analytics, map or key.
    std::string GetInstallDetailsProperty(const std::string& propertyName) const;
    // None without analytics, map or key.
    std::optional<std::string> ActualCampaignId() const;
};

class UserProperties {
public:
    std::int64_t userLongId = 0;
    // Compared as text only.
    std::optional<std::string> LastModifiedDate;
    std::optional<TextMap> Data;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("userLongId", &UserProperties::userLongId), Member("lastModifiedDate", &UserProperties::LastModifiedDate),
                          Member("data", &UserProperties::Data)};
    }

    // Every "." becomes "_".
    static std::string RemoveDots(std::string_view name);

    bool TryGetUserProperty(std::string_view name, std::optional<std::string>& value) const;
    // "" when absent.
    std::string GetString(std::string_view name) const;
    // False, changing nothing, when the key holds an equal text already.
    bool SetString(std::string_view name, std::optional<std::string> value);
    std::int32_t GetInt(std::string_view name) const;
    bool SetInt(std::string_view name, std::int32_t value);
    bool SetLong(std::string_view name, std::int64_t value);
    // "True" or "False".
    bool SetBool(std::string_view name, bool value);
    // "true" or "false" in any case, blanks around allowed; false otherwise.
    bool GetBool(std::string_view name) const;
};

}  // namespace Corvane::Playforge::Account
