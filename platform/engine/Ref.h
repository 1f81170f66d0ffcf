#pragma once
// Ref<T>: the weak handle to an engine object. Every reference to a scene node, component or
// asset that is kept across frames (by a component, a tween, a delayed call, a routine) is a
// Ref, never a raw pointer: once the object is destroyed the Ref tests false and Get() yields
// null, whether or not the engine has released the object's memory yet.
//
// A Ref shares a small liveness token with its object (made by the object's constructor, so a
// Ref to `this` works inside constructors too). Copying a Ref is a shared_ptr copy.
//
//   Ref<Foo> foo = node.AddComponent<Foo>();
//   if (foo) foo->Bar();          // -> on an absent object throws MissingReferenceException
//   if (Foo* f = foo.Get()) ...   // null when absent; valid until the end of the current frame
//
// Ref<T> is a registered value type ("Platform.Ref`1" of T), so a Ref field or a list of them can
// be registered as a member (PLATFORM_FIELD) and set from content by run-time type
// (Type::MakeReference); Instantiate repoints registered Ref members into each copy
// (Type::RemapReferences).

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Platform {

class EngineObject;

// Access through a Ref whose object was destroyed or never set.
class MissingReferenceException : public SystemException {
public:
    using SystemException::SystemException;
    std::string TypeName() const override { return "Platform.MissingReferenceException"; }
};

namespace Detail {
struct LifeToken {
    bool alive = true;
};
const std::shared_ptr<LifeToken>& LifeTokenOf(const EngineObject& object) noexcept;
[[noreturn]] void ThrowMissingReference();
}  // namespace Detail

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}  // NOLINT: implicit, as a null pointer
    Ref(T* object) : ptr_(object) {  // NOLINT: implicit, as a pointer
        if (object) life_ = Detail::LifeTokenOf(*object);
    }
    Ref(T& object) : ptr_(&object), life_(Detail::LifeTokenOf(object)) {}  // NOLINT: implicit

    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) noexcept : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

    // The object, or null once it is destroyed (or when none was set).
    T* Get() const noexcept { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const noexcept { return life_ && life_->alive; }

    // The object; MissingReferenceException when it is absent.
    T& Value() const {
        if (!*this) Detail::ThrowMissingReference();
        return *ptr_;
    }
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }

    // True when an object was set and has been destroyed since (a never-set Ref gives false).
    bool WasDestroyed() const noexcept { return life_ && !life_->alive; }

    void Reset() noexcept {
        ptr_ = nullptr;
        life_.reset();
    }

    // The object as U (dynamic_cast), or an empty Ref.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Absent objects compare equal to null and to each other.
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    template <class>
    friend class Ref;

    T* ptr_ = nullptr;
    std::shared_ptr<Detail::LifeToken> life_;
};

template <class T>
Detail::TypeData PlatformDescribeType(TypeTag<Ref<T>>) {
    Detail::TypeData d;
    d.index = typeid(Ref<T>);
    d.kind = TypeKind::Struct;
    d.spelled = "Ref";
    d.nameSpace = "Platform";
    d.genericArguments.push_back(&TypeOf<T>);
    d.ops.makeDefault = [] { return Any(Ref<T>()); };
    d.ops.makeReference = [](Object* target) {
        if (target == nullptr) return Any(Ref<T>());
        T* typed = dynamic_cast<T*>(target);
        if (typed == nullptr) throw InvalidCastException("The object is not a " + TypeOf<T>().FullName());
        return Any(Ref<T>(typed));
    };
    d.ops.referenceTarget = [](const Any& value) -> Object* {
        const Ref<T>* ref = value.TryAs<Ref<T>>();
        return ref != nullptr ? ref->Get() : nullptr;
    };
    return d;
}

// True when p is set and its object is not destroyed. For raw pointers obtained this frame.
template <class T>
bool IsPresent(const T* p) noexcept {
    return p != nullptr && !p->IsDestroyed();
}

}  // namespace Platform
