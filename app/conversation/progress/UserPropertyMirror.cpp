/*
 * Moves progress models' texts between the account's user-property record and the models. On the
 * way out, Set edits the shared record and reports whether the text differed, and that result
 * decides whether SetAndSchedule asks for an upload. On the way back, ServerCopy drops texts that
 * stand for no copy, then ReadServerCopy parses the rest and runs the caller's shape check. The
 * shape checks test number ranges as well as types, so a value that passes can be read into 32-bit
 * fields without being cut.
 */
#include "app/conversation/progress/UserPropertyMirror.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "app/shell/account/ParloramaAccount.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Debug.h"

namespace Parlorama::UserPropertyMirror {

using Record = Corvane::Playforge::Account::UserProperties;

bool Set(ParloramaAccount& account, std::string_view name, const std::string& text) {
    const auto& setting = account.UserProperties();
    // This pointer shares the record with the setting, so SetString below edits the stored object
    // in place; Save is then needed to write it out.
    std::shared_ptr<Record> properties = setting->Value();
    if (!properties) {
        properties = std::make_shared<Record>();
        properties->SetString(name, text);
        setting->SetValue(std::move(properties));
        return true;
    }
    if (!properties->SetString(name, text)) return false;
    setting->Save();
    return true;
}

void ScheduleUpload() {
    auto* remote = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Corvane::Services::RemoteService>();
    if (remote != nullptr) remote->ScheduleUserPropertiesUpdate();
}

void SetAndSchedule(ParloramaAccount& account, std::string_view name, const std::string& text) {
    if (Set(account, name, text)) ScheduleUpload();
}

std::optional<std::string> ServerCopy(ParloramaAccount& account, std::string_view name) {
    std::optional<std::string> text;
    if (!account.TryGetUserProperty(std::string(name), text) || !text || text->empty() || *text == "null") return std::nullopt;
    return text;
}

std::optional<Platform::Json::Value> ReadServerCopy(std::string_view model, std::string_view property, const std::string& text,
                                                    const ShapeCheck& check) {
    std::string reason;
    Platform::Json::Value value;
    try {
        value = Platform::Json::Parse(text);
        // The check fills the reason when it refuses a value; a parse error supplies its own, so
        // both failures end in the one warning below.
        if (check(value, reason)) return value;
    } catch (const Platform::JsonException& error) {
        reason = error.what();
    }
    Platform::Debug::LogWarning("[" + std::string(model) + "] Unreadable server copy of " + std::string(property) + ": " + reason);
    return std::nullopt;
}

bool IsInt64(const Platform::Json::Value& value) {
    // Negative integers pass here. Non-negative ones may be held as unsigned and are compared as
    // such: 9223372036854775808 is one above the limit and is refused instead of wrapping
    // negative.
    if (value.is_number_integer() && !value.is_number_unsigned()) return true;
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

bool IsInt32(const Platform::Json::Value& value) {
    // This must come first, because the 64-bit read below is exact only for values that fit.
    if (!IsInt64(value)) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

bool IsObjectOfInt32(const Platform::Json::Value& value, std::string& reason) {
    if (!value.is_object()) {
        reason = "not an object";
        return false;
    }
    for (const auto& [key, item] : value.items()) {
        if (!IsInt32(item)) {
            reason = "a value is not a 32-bit integer";
            return false;
        }
    }
    return true;
}

bool IsObjectOfObjectsOfInt32(const Platform::Json::Value& value, std::string& reason) {
    if (!value.is_object()) {
        reason = "not an object";
        return false;
    }
    for (const auto& [key, item] : value.items())
        if (!IsObjectOfInt32(item, reason)) return false;
    return true;
}

}  // namespace Parlorama::UserPropertyMirror
