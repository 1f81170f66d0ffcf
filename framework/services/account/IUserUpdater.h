#pragma once
// What the backend client offers the account's A/B reset: a forced update of the user record
// from the backend, whose done callback runs when it ends, successful or not.

#include <functional>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {

class IUserUpdater : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IUserUpdater, "Corvane.Playforge.Account", PLATFORM_INTERFACES(Kestrel::Service::IService))

    virtual void ForceUpdateUser(std::function<void()> done) = 0;
};

}  // namespace Corvane::Playforge::Account
