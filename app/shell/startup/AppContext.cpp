/*
 * Gives the rest of the app one static way to reach its services and carries out a few operations
 * that span several of them. The getters all go through GetService. User properties are stored as
 * text, so the two increment methods read the text, parse it strictly, add and hand the result to
 * UserPropertyUpdate, which writes it and schedules the upload. Text that is not a valid number,
 * or a sum out of range, leaves the property as it was and logs a warning.
 */
#include "app/shell/startup/AppContext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/ui/UIController.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/config/Config.h"
#include "framework/services/push/NotificationService.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {

using Corvane::Playforge::Account::IAccountWithUserProperties;
using Corvane::Playforge::Account::UserProperties;

// The result may be null when no properties are stored, so each caller checks it before use.
std::shared_ptr<UserProperties> StoredUserProperties() {
    return AppContext::GetService<IAccountWithUserProperties>().UserProperties()->Value();
}

// The whole text as a number; nothing for a partial read, a separator or an out-of-range value.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // For "12a" the parser reads 12 and stops at the letter, so last differs from end and the text
    // is refused. An empty text fails too, which is why the callers test for it first and start
    // from zero.
    if (error != std::errc() || last != end) return std::nullopt;
    // The float parser accepts words such as "inf" and "nan", so those are filtered out here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void WarnUnchanged(std::string_view propertyName, const std::string& text, std::string_view why) {
    Platform::Debug::LogWarning("AppContext: user property " + std::string(propertyName) + " stays \"" + text + "\": " +
                                std::string(why));
}

}  // namespace

ParloramaAccount& AppContext::Account() { return GetService<ParloramaAccount>(); }
ParloramaRemoteService& AppContext::RemoteService() { return GetService<ParloramaRemoteService>(); }
Corvane::UI::AudioService& AppContext::AudioService() { return GetService<Corvane::UI::AudioService>(); }
UIController& AppContext::UI() { return GetService<UIController>(); }
IStateMachine& AppContext::SM() { return GetService<IStateMachine>(); }
Corvane::Services::NotificationService& AppContext::NotificationService() {
    return GetService<Corvane::Services::NotificationService>();
}
Corvane::UI::CrossPromoAppsService& AppContext::CrossPromoAppsService() { return GetService<Corvane::UI::CrossPromoAppsService>(); }

// All three records must already be in the account: platform settings, version settings and the
// user's server data. One missing record is enough to rule out an offline start.
bool AppContext::CanStartOffline() {
    ParloramaAccount& account = Account();
    return account.PlatformSettings()->Value() != nullptr && account.VersionSettings()->Value() != nullptr &&
           account.UserServerData()->Value() != nullptr;
}

void AppContext::SwitchServer() {
    ParloramaAccount& account = Account();
    account.DebugEndConfigEnabled()->SetValue(!account.DebugEndConfigEnabled()->Value());
    // This is the configuration's own method of the same name, not a recursive call. The
    // application quits last, after the account has been reset.
    Corvane::Services::Config::SwitchServer();
    account.Reset();
    Platform::Application::Quit();
}

Platform::Dictionary<std::string, std::string> AppContext::DeviceProperties() {
    Platform::Dictionary<std::string, std::string> properties;
    properties.Add("osFamily", "Android");
    properties.Add("osVersion", Platform::DeviceInfo::OperatingSystem());
    properties.Add("model", Platform::DeviceInfo::Model());
    return properties;
}

void AppContext::UserPropertyUpdate(std::string_view name, const std::string& value) {
    const std::shared_ptr<UserProperties> properties = StoredUserProperties();
    // Without stored properties the value is dropped and no upload is scheduled.
    if (!properties) return;
    properties->SetString(name, value);
    GetService<Corvane::Services::RemoteService>().ScheduleUserPropertiesUpdate();
}

void AppContext::IncrementIntegerUserProperty(std::string_view propertyName, std::int32_t incrementByValue) {
    const std::shared_ptr<UserProperties> properties = StoredUserProperties();
    const std::string text = properties ? properties->GetString(propertyName) : std::string();
    std::int64_t value = 0;
    if (!text.empty()) {
        const std::optional<std::int32_t> parsed = ParseWhole<std::int32_t>(text);
        if (!parsed) return WarnUnchanged(propertyName, text, "not an integer");
        value = *parsed;
    }
    // Added in 64 bits so the sum itself cannot overflow. With 2147483647 stored and 1 to add, it
    // becomes 2147483648, which fails the range check below, and the property keeps its old text.
    const std::int64_t sum = value + incrementByValue;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
        return WarnUnchanged(propertyName, text, "the sum leaves the integer range");
    // A missing or empty property counts as 0, so adding 3 stores "3". If there are no properties
    // at all, this call does nothing.
    UserPropertyUpdate(propertyName, std::to_string(sum));
}

void AppContext::IncrementFloatUserProperty(std::string_view propertyName, float incrementByValue) {
    const std::shared_ptr<UserProperties> properties = StoredUserProperties();
    const std::string text = properties ? properties->GetString(propertyName) : std::string();
    float value = 0.0f;
    if (!text.empty()) {
        const std::optional<float> parsed = ParseWhole<float>(text);
        if (!parsed) return WarnUnchanged(propertyName, text, "not a number");
        value = *parsed;
    }
    const float sum = value + incrementByValue;
    // Two finite values can still add up to infinity, which ParseWhole would refuse on the next
    // increment.
    if (!std::isfinite(sum)) return WarnUnchanged(propertyName, text, "the sum is not finite");
    UserPropertyUpdate(propertyName, FormatFloat(sum));
}

std::string AppContext::FormatFloat(float value) {
    char buffer[32];
    // Keeps seven significant digits and drops trailing zeros, so 1.5 becomes "1.5" and 12345678
    // becomes "1.234568E+07". ParseWhole can read both forms back. Even a negative value with an
    // exponent fits easily in 32 characters.
    const int length = std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace Parlorama
