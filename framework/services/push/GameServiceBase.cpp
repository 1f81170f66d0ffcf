/*
 * Fetches the account from the permanent services; the header only forward-declares its type, so
 * callers need AccountBase.h to use it.
 */
#include "framework/services/push/GameServiceBase.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"

namespace Corvane::Services {

Playforge::Account::AccountBase& GameServiceBase::Account() const {
    return Kestrel::Service::ServiceContainer::PermanentServices().GetService<Playforge::Account::AccountBase>();
}

}  // namespace Corvane::Services
