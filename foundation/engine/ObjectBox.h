#pragma once
// Engine objects inside Any. The engine owns its objects, so no shared_ptr to one can be boxed;
// an engine object travels as a boxed Ref<EngineObject> instead, which tests absent once the
// object is destroyed. Contexts, task targets and the untyped view of pools use this form.

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"

namespace Kestrel::Engine {

class ObjectBox {
public:
    ObjectBox() = delete;

    // The object boxed as a Ref<EngineObject>; an empty Any for null.
    static Platform::Any Box(const Platform::EngineObject* object);

    // The live engine object in the box; null for an empty Any, another kind of value or a
    // destroyed object.
    static Platform::EngineObject* Unbox(const Platform::Any& value) noexcept;

    // True when the Any holds a boxed engine object (live or destroyed).
    static bool IsBoxedObject(const Platform::Any& value) noexcept;

    // Identity as the system's object references compare: the same box (two empty values are
    // the same), or two boxes of the same live engine object.
    static bool IsSame(const Platform::Any& a, const Platform::Any& b) noexcept;
};

}  // namespace Kestrel::Engine
