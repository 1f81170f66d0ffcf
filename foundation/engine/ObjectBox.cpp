/*
 * Boxes engine objects of every class as Ref<EngineObject>, so unboxing and comparing test for
 * that one type.
 */
#include "foundation/engine/ObjectBox.h"

namespace Kestrel::Engine {

using Platform::Any;
using Platform::EngineObject;
using Platform::Ref;

Any ObjectBox::Box(const EngineObject* object) {
    if (object == nullptr) return {};
    return Any(Ref<EngineObject>(const_cast<EngineObject*>(object)));
}

EngineObject* ObjectBox::Unbox(const Any& value) noexcept {
    const Ref<EngineObject>* ref = value.TryAs<Ref<EngineObject>>();
    return ref != nullptr ? ref->Get() : nullptr;
}

bool ObjectBox::IsBoxedObject(const Any& value) noexcept { return value.Is<Ref<EngineObject>>(); }

bool ObjectBox::IsSame(const Any& a, const Any& b) noexcept {
    if (Any::ReferenceEquals(a, b)) return true;
    const EngineObject* x = Unbox(a);
    // Without the null test, boxes of two destroyed objects, or a number and a string, would both
    // unbox to null and count as the same.
    return x != nullptr && x == Unbox(b);
}

}  // namespace Kestrel::Engine
