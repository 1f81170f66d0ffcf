/*
 * Gives event handlers their weak hold on a target and finds the registered method to call on it.
 */
#include "foundation/engine/serialization/SerializableEvent.h"

#include <algorithm>

namespace Kestrel::Serialization {

WeakObject WeakObject::Of(const Platform::Any& value) {
    WeakObject weak;
    // At most one of the two handles is set, so Lock can try them in turn.
    if (value.IsObject()) {
        weak.plain_ = value.AsObject();
    } else if (const auto* ref = value.TryAs<Platform::Ref<Platform::EngineObject>>()) {
        weak.engine_ = *ref;
    }
    return weak;
}

Platform::Any WeakObject::Lock() const {
    if (Platform::EngineObject* engine = engine_.Get()) return EngineObjectValue(*engine);
    // For a plain object the result shares ownership, which keeps the target alive while a handler
    // runs.
    return Platform::Any(plain_.lock());
}

namespace Detail {

const Platform::MethodInfo* FindHandlerMethod(const Platform::Type& type, std::string_view name,
                                              std::span<const Platform::Type* const> parameters) {
    using Platform::BindingFlags;
    for (const Platform::MethodInfo* method :
         type.GetMethods(BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic)) {
        if (method->Name() != name || method->ReturnType() != nullptr) continue;
        const std::vector<const Platform::Type*> own = method->ParameterTypes();
        // Compares the count as well as the types, by identity and without conversions: a method
        // taking a float does not match an int event, and the search goes on to the next overload.
        if (std::equal(own.begin(), own.end(), parameters.begin(), parameters.end())) return method;
    }
    return nullptr;
}

}  // namespace Detail

}  // namespace Kestrel::Serialization
