/*
 * Registers the account and backend types under one module name, unless the registry already holds
 * that name.
 */
#include "app/shell/account/AccountModule.h"

#include <string>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/UserData.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/backend/RemoteCommandGetSettings.h"
#include "framework/services/backend/UserCommands.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterAppShellAccountModule() {
    using Platform::TypeOf;
    // A repeated call stops here, so the types are not registered twice; once the registry has
    // lost the name, the next call registers them again.
    if (Platform::FindModule(AccountModuleName) != nullptr) return;
    // The login and update commands are templates, so their UserData instantiations are listed.
    Platform::RegisterModule(std::string(AccountModuleName),
                             {
                                 // account
                                 TypeOf<UserData>(),
                                 TypeOf<ParloramaAccount>(),
                                 // backend
                                 TypeOf<RemoteCommandGetSettings>(),
                                 TypeOf<Corvane::Services::RemoteCommandUserLogin<UserData>>(),
                                 TypeOf<Corvane::Services::RemoteCommandUserUpdate<UserData>>(),
                                 TypeOf<ParloramaRemoteService>(),
                             });
}

}  // namespace Parlorama
