#pragma once
// Keeps the audio playback mode set: once when initialized and again whenever the app regains
// focus (through the "Permanent" layer's engine-event proxy). The mode is the other phone
// system's audio-session setup, nothing on Android. The app sets it at start-up itself and does
// not register this service.

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class SetAudioSessionService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(SetAudioSessionService, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    void Initialize() override;
};

// The placeholder of a social-network kit: it takes the account and logs "FACEBOOK not defined".
// The app does not register it.
class FacebookServices : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(FacebookServices, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    void Initialize() override;
};

}  // namespace Corvane::Services
