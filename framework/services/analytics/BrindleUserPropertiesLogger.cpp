/*
 * Filters user properties by a configured list of names and forwards the listed ones to the remote
 * service as text. The integer overload and the addition both end in the text overload, so the
 * filter and the log line sit in one place. Nothing is queued here: without a remote service the
 * value is dropped.
 */
#include "framework/services/analytics/BrindleUserPropertiesLogger.h"

#include <algorithm>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Debug.h"

namespace Corvane::Analytics {

void BrindleUserPropertiesLogger::SetUserProperty(const std::string& propertyName, const std::string& value) {
    if (std::find(_properties.begin(), _properties.end(), propertyName) == _properties.end()) return;
    // Written before the service is looked up, so the line shows an attempt, not a delivery.
    if (_isLogging) Platform::Debug::Log("[BrindleUserPropertiesLogger]sending property:" + propertyName + " value" + value);
    if (auto* remote = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Services::RemoteService>())
        remote->SendUserProperty(propertyName, value);
}

void BrindleUserPropertiesLogger::SetUserProperty(const std::string& propertyName, std::int32_t value) {
    SetUserProperty(propertyName, std::to_string(value));
}

// Sends the new total, not the increment: a stored 7 and a value of 3 send "10". Without an
// account service the count starts from 0.
void BrindleUserPropertiesLogger::AddUserProperty(const std::string& propertyName, std::int32_t value) {
    auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
    const std::int32_t current = account != nullptr ? account->GetUserPropertyIntValue(propertyName, 0) : 0;
    // Wraps as the original's unchecked integers do, never overflowing.
    SetUserProperty(propertyName, static_cast<std::int32_t>(static_cast<std::uint32_t>(current) + static_cast<std::uint32_t>(value)));
}

}  // namespace Corvane::Analytics
