/*
 * Sets up the audio session at initialization and again on each focus gain, through a subscription
 * that is removed on disposal. A second service just looks up the account and logs a line.
 */
#include "framework/services/misc/SetAudioSessionService.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Debug.h"

namespace Corvane::Services {

void SetAudioSessionService::Initialize() {
    EngineEventProxy& proxy = PermanentServices().GetService<EngineEventProxy>();
    const Platform::EventToken token = proxy.ApplicationFocused.Add([](bool hasFocus) {
        if (hasFocus) Platform::PhoneBridge::SetupAudioSession();
    });
    // The proxy lives as long as the "Permanent" layer, which outlives this service's disposal.
    AddDisposable([&proxy, token] { proxy.ApplicationFocused.Remove(token); });
    // Covers start-up itself, without waiting for a focus event.
    Platform::PhoneBridge::SetupAudioSession();
}

void FacebookServices::Initialize() {
    // The account is looked up and the result dropped, so nothing is kept for later use.
    static_cast<void>(PermanentServices().GetService<Playforge::Account::AccountBase>());
    Platform::Debug::Log("FACEBOOK not defined");
}

}  // namespace Corvane::Services
