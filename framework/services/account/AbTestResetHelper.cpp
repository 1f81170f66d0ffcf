/*
 * Removes the stored options first and then starts the user update, so an
 * AccountBase::CheckAbTestOption that runs afterwards has no old value to hand on. The new options
 * are read and logged only in the update's callback.
 */
#include "framework/services/account/AbTestResetHelper.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/IUserUpdater.h"
#include "platform/engine/Debug.h"

namespace Corvane::Playforge::Account {

void AbTestResetHelper::Reset(const std::vector<std::string>& abTestNames) {
    using Kestrel::Service::ServiceContainer;
    // Both services are fetched before the first removal, so a missing one throws with the stored
    // options untouched.
    AccountBase& account = ServiceContainer::PermanentServices().GetService<AccountBase>();
    IUserUpdater& updater = ServiceContainer::PermanentServices().GetService<IUserUpdater>();
    for (const std::string& name : abTestNames) account.RemoveAbTest(name);
    // The account is looked up again when the update ends: it may end after the layer went.
    updater.ForceUpdateUser([abTestNames] {
        AccountBase* current = ServiceContainer::PermanentServices().TryGetService<AccountBase>();
        if (current == nullptr) return;
        for (const std::string& name : abTestNames)
            Platform::Debug::Log("[ABTest] " + name + " new value '" + current->GetAbTestSelectedOptionBySetName(name).value_or("") + "'");
    });
}

}  // namespace Corvane::Playforge::Account
