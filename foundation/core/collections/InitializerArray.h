#pragma once
// An ArrayP that makes its items with a constructor callback and reuses the objects left in
// its free slots: after Reset, AddInitialize gives back the same objects in the same order
// before it makes any new one. Clear, ClearAll, RemoveAt and SwapRemove clear slots and so drop
// their objects from the pool.

#include <functional>
#include <memory>
#include <utility>

#include "foundation/core/collections/ArrayP.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

template <class T>
class InitializerArray : public ArrayP<T> {
public:
    using Constructor = std::function<std::shared_ptr<T>()>;

    explicit InitializerArray(Constructor constructor, int capacity = 16)
        : ArrayP<T>(capacity), constructor_(std::move(constructor)) {
        if (!constructor_) throw Platform::ArgumentNullException("constructor");
    }

    // The object in the next free slot, made first when the slot holds none. An exception from
    // the constructor leaves Count unchanged.
    std::shared_ptr<T> AddInitialize() {
        const int count = this->LiveCount();
        if (count >= this->Capacity()) this->GrowByOne();
        Pointer<T>& slot = this->Slot(count);
        if (!slot.Item) slot.Item = constructor_();
        this->Count = count + 1;
        return slot.Item;
    }

private:
    Constructor constructor_;
};

}  // namespace Kestrel::Collections
