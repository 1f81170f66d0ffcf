#pragma once
// The untyped view of a pool, the handle by which pooled objects remember their pool, and how
// pools hold their objects.
//
// Pools hold engine objects (tasks, components, meshes) weakly through Ref<T>, since the engine
// owns them, and every other object through std::shared_ptr<T>: an object may be handed back
// more than once, so a pool never holds a unique owner.

#include <functional>
#include <memory>
#include <type_traits>

#include "foundation/engine/ObjectBox.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace Kestrel::Pooling {

class IPool;

namespace Detail {
template <class T>
class FreeList;
}  // namespace Detail

// Whether an object waits free in a pool. The pools keep the mark (set while the object lies in
// their free list), so an object can tell a second hand-back from the first.
class PoolFreeState {
public:
    bool IsFree() const noexcept { return free_; }

protected:
    PoolFreeState() noexcept = default;
    // A copy is nobody's free object.
    PoolFreeState(const PoolFreeState&) noexcept {}
    PoolFreeState& operator=(const PoolFreeState&) noexcept { return *this; }
    ~PoolFreeState() = default;

private:
    template <class>
    friend class Detail::FreeList;
    bool free_ = false;
};

// A pool as the objects it made remember it: empty once the pool itself is gone, so an object
// that outlives its pool never reaches freed memory.
class PoolHandle {
public:
    PoolHandle() noexcept = default;

    // The pool, or null when none was set or it no longer exists.
    IPool* Get() const noexcept {
        if (auto cell = cell_.lock()) return *cell;
        return nullptr;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept { cell_.reset(); }

private:
    friend class IPool;
    explicit PoolHandle(std::weak_ptr<IPool* const> cell) noexcept : cell_(std::move(cell)) {}
    std::weak_ptr<IPool* const> cell_;
};

// Pools are fixed in place (objects remember them), so they are neither copied nor moved.
class IPool {
public:
    virtual ~IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;

    // A free object, or a new one, boxed: engine objects as ObjectBox boxes, other objects
    // derived from Platform::Object as object references, anything else as a boxed shared_ptr.
    Platform::Any Get() { return GetObject(); }
    // Hands an object back in the same boxed form; InvalidCastException for an object of
    // another type (the pool stays unchanged), ArgumentNullException for null or destroyed.
    void Return(const Platform::Any& item) { ReturnObject(item); }
    // The action on each free object in the boxed form of Get, the first free one first.
    void ForEach(const std::function<void(const Platform::Any&)>& action) { ForEachObject(action); }
    // Forgets every free object; none is told or destroyed.
    virtual void Clear() = 0;

    PoolHandle Handle() const noexcept { return PoolHandle(self_); }

protected:
    IPool() = default;

    virtual Platform::Any GetObject() = 0;
    virtual void ReturnObject(const Platform::Any& item) = 0;
    virtual void ForEachObject(const std::function<void(const Platform::Any&)>& action) = 0;

private:
    std::shared_ptr<IPool* const> self_ = std::make_shared<IPool* const>(this);
};

namespace Detail {

// How a pool of T holds, boxes and unboxes its objects.
template <class T>
struct PoolTraits {
    static constexpr bool kEngineObject = std::is_base_of_v<Platform::EngineObject, T>;
    using Ptr = std::conditional_t<kEngineObject, Platform::Ref<T>, std::shared_ptr<T>>;

    // The object; null when none is held or an engine object was destroyed.
    static T* Raw(const Ptr& item) noexcept {
        if constexpr (kEngineObject) return item.Get();
        else return item.get();
    }

    static Platform::Any Box(const Ptr& item) {
        if constexpr (kEngineObject) return Engine::ObjectBox::Box(item.Get());
        else return Platform::Any(item);
    }

    static Ptr Unbox(const Platform::Any& value) {
        if (!value.HasValue()) return Ptr();
        if constexpr (kEngineObject) {
            if (!Engine::ObjectBox::IsBoxedObject(value)) ThrowWrongType();
            Platform::EngineObject* object = Engine::ObjectBox::Unbox(value);
            if (object == nullptr) return Ptr();
            T* typed = dynamic_cast<T*>(object);
            if (typed == nullptr) ThrowWrongType();
            return Ptr(typed);
        } else if constexpr (std::is_base_of_v<Platform::Object, T>) {
            Ptr typed = value.TryAs<T>();
            if (!typed) ThrowWrongType();
            return typed;
        } else {
            const Ptr* boxed = value.TryAs<Ptr>();
            if (boxed == nullptr) ThrowWrongType();
            return *boxed;
        }
    }

    [[noreturn]] static void ThrowWrongType() {
        throw Platform::InvalidCastException("The object is not of the pool's element type");
    }
};

}  // namespace Detail

// The handle type in which a pool of T keeps and hands out its objects.
template <class T>
using PoolPtr = typename Detail::PoolTraits<T>::Ptr;

}  // namespace Kestrel::Pooling
