#pragma once
// The attribution kit's callbacks to the app, raised on the main thread (tests raise them:
// AttributionKit::Current()->AppOpenAttributionFailed.Invoke("timeout")). Data come as the kit's
// JSON text, failures as its error text. Engine::Reset gives a fresh kit without listeners.

#include <memory>
#include <string>

#include "platform/runtime/Event.h"

namespace Platform {

class AttributionKit {
public:
    Event<const std::string&> ConversionDataReceived;
    Event<const std::string&> ConversionDataFailed;
    Event<const std::string&> AppOpenAttributionReceived;
    Event<const std::string&> AppOpenAttributionFailed;

    static std::shared_ptr<AttributionKit> Current();
};

}  // namespace Platform
