#include "platform/engine/EngineEvent.h"

#include <unordered_map>

namespace Platform::Detail {

namespace {
// Filled as the event types are described; like the type registry, never forgotten.
std::unordered_map<std::type_index, AddEngineEventCall>& EventTypes() {
    static std::unordered_map<std::type_index, AddEngineEventCall> types;
    return types;
}
}  // namespace

void RegisterEngineEventType(std::type_index type, AddEngineEventCall add) { EventTypes().insert_or_assign(type, add); }

AddEngineEventCall FindEngineEventType(std::type_index type) noexcept {
    const auto& types = EventTypes();
    const auto it = types.find(type);
    return it == types.end() ? nullptr : it->second;
}

}  // namespace Platform::Detail
