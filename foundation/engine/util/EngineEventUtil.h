#pragma once
// EngineEventUtil: making one callback the only code listener of an engine event.

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/EngineEvent.h"

namespace Kestrel::Engine {

class EngineEventUtil {
public:
    EngineEventUtil() = delete;

    // Removes the event's code listeners (its remove-all; the content's listeners stay), then adds
    // the callback.
    template <class... Args>
    static Platform::EventToken SetExclusiveCallback(Platform::EngineEvent<Args...>& engineEvent,
                                                     std::type_identity_t<std::function<void(Args...)>> callback) {
        engineEvent.RemoveAllListeners();
        return engineEvent.AddListener(std::move(callback));
    }
};

}  // namespace Kestrel::Engine
