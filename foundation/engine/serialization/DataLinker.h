#pragma once
// Numbers shared objects that streams refer to instead of writing them: the object at list
// position k gets the odd reference number 2k + 1. A stream written with a linker is read with a
// linker holding the same objects in the same order. The linker shares the ownership of plain
// objects; engine-owned ones it holds weakly.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/engine/serialization/ISerializable.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

template <class T>
class DataLinker : public Platform::Object, public virtual ISerializationLinker<T> {
    PLATFORM_CLASS(DataLinker, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T), PLATFORM_INTERFACES(ISerializationLinker<T>))

public:
    using ISerializationLinker<T>::AddLink;

    // Nothing for no data or data already numbered (BufferIndex >= 1). Otherwise numbers it,
    // appends it and, for a serializable object, adds the shared objects it refers to (depth
    // first). InvalidCastException for an object that is not an ISerializableDataPointer<T>.
    void AddLink(const Platform::Any& data) override {
        ISerializableDataPointer<T>* pointer = PointerOf(data);
        if (pointer == nullptr || pointer->BufferIndex() >= 1) return;
        pointer->SetBufferIndex(static_cast<std::int32_t>(2 * _objects.size() + 1));
        _objects.push_back(data);
        if (auto* serializable = dynamic_cast<ISerializable<T>*>(pointer)) serializable->CollectLinks(*this);
    }

    // The slot stays, empty, so that every other number still names its object; the object's
    // BufferIndex becomes 0. Nothing for an object the linker does not hold.
    void RemoveLink(const Platform::Any& data) {
        const Platform::Object* object = ObjectOf(data);
        if (object == nullptr) return;
        for (auto& slot : _objects) {
            if (ObjectOf(slot) != object) continue;
            if (auto* pointer = PointerOf(slot)) pointer->SetBufferIndex(0);
            slot = Platform::Any();
            return;
        }
    }
    template <class U>
    void RemoveLink(const std::shared_ptr<U>& data) {
        RemoveLink(ToObjectValue(data));
    }
    template <class U>
    void RemoveLink(const Platform::Ref<U>& data) {
        RemoveLink(ToObjectValue(data));
    }

    // The object at index; ArgumentOutOfRangeException for an index outside the list or a
    // removed object's slot.
    Platform::Any Get(std::int32_t index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= _objects.size())
            throw Platform::ArgumentOutOfRangeException("The linker holds no object " + std::to_string(index) + " (it numbers " +
                                                        std::to_string(_objects.size()) + ").");
        const Platform::Any& slot = _objects[static_cast<std::size_t>(index)];
        if (!slot.HasValue())
            throw Platform::ArgumentOutOfRangeException("The linker's object " + std::to_string(index) + " was removed.");
        return slot;
    }

    // In number order; removed objects leave empty slots.
    const std::vector<Platform::Any>& Objects() const noexcept { return _objects; }

private:
    static ISerializableDataPointer<T>* PointerOf(const Platform::Any& data) {
        Platform::Object* object = ObjectOf(data);
        if (object == nullptr) return nullptr;
        auto* pointer = dynamic_cast<ISerializableDataPointer<T>*>(object);
        if (pointer == nullptr)
            throw Platform::InvalidCastException(object->GetType().FullName() + " is not numbered by streams (no BufferIndex).");
        return pointer;
    }

    std::vector<Platform::Any> _objects;
};

}  // namespace Kestrel::Serialization
