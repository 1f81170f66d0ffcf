/*
 * Stores and reads typed values as text under a name, for the server user record and for the
 * synchronised property map. In UserProperties the typed setters all end in SetString, which
 * creates the map when needed and reports whether anything changed; the typed getters parse what
 * GetString returns. Both directions rewrite the name through RemoveDots, so a value is found
 * under the same name it was stored with. UserDataBase uses names unchanged and also pulls single
 * values out of the analytics maps.
 */
#include "framework/services/account/UserData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Corvane::Playforge::Account {

namespace {

// The result is a view into the caller's characters and owns nothing, so those characters must
// outlive it.
std::string_view Trim(std::string_view text) {
    // The cast keeps bytes above 127 from reaching isspace as negative numbers, for which its
    // behaviour is undefined.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string JsonValueText(const Platform::Json::Value& value) {
    // Write would put quotes around a text, so texts skip it: "abc" gives abc, while the number 12
    // gives 12.
    if (value.is_string()) return value.get<std::string>();
    return Platform::Json::Write(value);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so the plus is dropped first: " +7 " gives 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12a" stops at the a and gives nothing, as does
    // "3000000000", which is out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// ---- UserDataBase.

bool UserDataBase::TryGetUserProperty(const std::string& name, std::optional<std::string>& value) const {
    const std::optional<std::string>* found = UserProperties ? UserProperties->TryGet(name) : nullptr;
    // A key held without text and an absent key both leave value empty; the returned flag alone
    // tells them apart.
    value = found != nullptr ? *found : std::nullopt;
    return found != nullptr;
}

std::int32_t UserDataBase::GetInt(const std::string& name) const {
    std::optional<std::string> value;
    if (!TryGetUserProperty(name, value) || !value) return 0;
    return ParseInt32(*value).value_or(0);
}

void UserDataBase::SetInt(const std::string& name, std::int32_t value) {
    if (!UserProperties) UserProperties.emplace();
    UserProperties->Set(name, std::to_string(value));
}

std::string UserDataBase::GetInstallDetailsProperty(const std::string& propertyName) const {
    if (!Analytics || !Analytics->InstallDetails) return {};
    const Platform::Json::Value* value = Analytics->InstallDetails->TryGet(propertyName);
    return value != nullptr && !value->is_null() ? JsonValueText(*value) : std::string();
}

std::optional<std::string> UserDataBase::ActualCampaignId() const {
    if (!Analytics || !Analytics->ExtraMetaData) return std::nullopt;
    const Platform::Json::Value* value = Analytics->ExtraMetaData->TryGet("actualInternalCampaignId");
    if (value == nullptr || value->is_null()) return std::nullopt;
    return JsonValueText(*value);
}

// ---- UserProperties.

std::string UserProperties::RemoveDots(std::string_view name) {
    std::string key(name);
    // Names that differ just in this character share one entry: "a.b" and "a_b" both become "a_b".
    std::replace(key.begin(), key.end(), '.', '_');
    return key;
}

bool UserProperties::TryGetUserProperty(std::string_view name, std::optional<std::string>& value) const {
    const std::optional<std::string>* found = Data ? Data->TryGet(RemoveDots(name)) : nullptr;
    value = found != nullptr ? *found : std::nullopt;
    return found != nullptr;
}

std::string UserProperties::GetString(std::string_view name) const {
    std::optional<std::string> value;
    TryGetUserProperty(name, value);
    return value.value_or(std::string());
}

bool UserProperties::SetString(std::string_view name, std::optional<std::string> value) {
    if (!Data) Data.emplace();
    const std::string key = RemoveDots(name);
    // An absent key counts as a change even when the new value is none, because held is null then;
    // none over a held none is no change.
    if (const std::optional<std::string>* held = Data->TryGet(key); held != nullptr && *held == value) return false;
    Data->Set(key, std::move(value));
    return true;
}

std::int32_t UserProperties::GetInt(std::string_view name) const { return ParseInt32(GetString(name)).value_or(0); }

bool UserProperties::SetInt(std::string_view name, std::int32_t value) { return SetString(name, std::to_string(value)); }

bool UserProperties::SetLong(std::string_view name, std::int64_t value) { return SetString(name, std::to_string(value)); }

bool UserProperties::SetBool(std::string_view name, bool value) { return SetString(name, std::string(value ? "True" : "False")); }

bool UserProperties::GetBool(std::string_view name) const {
    // The copy is made while the text returned by GetString still exists; a view kept beyond this
    // statement would dangle.
    std::string text(Trim(GetString(name)));
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

}  // namespace Corvane::Playforge::Account
