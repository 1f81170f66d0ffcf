#pragma once
// The values the readers hand around are Anys: a text (a boxed std::string), an object, or an
// ObjectList of either. An object is a plain object shared through the Any, or an engine-owned
// object (a configuration asset) boxed as a weak Ref: the engine keeps owning it, and it counts
// as absent once destroyed.

#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel::Serialization {

using ObjectList = std::vector<Platform::Any>;

// An engine-owned object as a reader value.
inline Platform::Any EngineObjectValue(Platform::EngineObject& object) {
    return Platform::Any(Platform::Ref<Platform::EngineObject>(object));
}

// The object a value holds, or null (texts, lists, other values, destroyed engine objects).
inline Platform::Object* ObjectOf(const Platform::Any& value) noexcept {
    if (value.IsObject()) return value.AsObject().get();
    if (const auto* ref = value.TryAs<Platform::Ref<Platform::EngineObject>>()) return ref->Get();
    return nullptr;
}

// A temporary Any would take a plain object with it.
Platform::Object* ObjectOf(const Platform::Any&& value) = delete;

template <class T>
T* ObjectAs(const Platform::Any& value) noexcept {
    return dynamic_cast<T*>(ObjectOf(value));
}
template <class T>
T* ObjectAs(const Platform::Any&& value) = delete;

// The registered type of the value: its object's class, else the boxed type when registered.
inline const Platform::Type* TypeOfValue(const Platform::Any& value) noexcept {
    if (const Platform::Object* obj = ObjectOf(value)) return &obj->GetType();
    return value.HasValue() ? Platform::FindType(value.TypeInfo()) : nullptr;
}

// Whether the value can be used as a `type`: an object of that class or interface, or a value
// boxed as exactly that type.
inline bool IsOfType(const Platform::Any& value, const Platform::Type& type) {
    if (const Platform::Object* obj = ObjectOf(value)) return type.IsInstanceOfType(obj);
    return value.HasValue() && !value.IsObject() && type.TypeIndex() == std::type_index(value.TypeInfo());
}

}  // namespace Kestrel::Serialization
