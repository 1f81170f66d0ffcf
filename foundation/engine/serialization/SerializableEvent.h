#pragma once
// A multicast handler that a stream can write: each handler is a target object's registered
// method (PLATFORM_METHOD) named in the stream, or a plain callable, which streams leave out.
//
//   SerializableEvent<int> hit;
//   hit.Add(enemy, "OnHit");          // Enemy registers PLATFORM_METHOD(OnHit): void OnHit(int)
//   hit.Add([](int) { ... });         // not written
//   hit.Invoke(3);
//
// Targets are held weakly, as Platform::Event holds shared objects: a handler whose target is
// gone does nothing, and a stream leaves it out.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/engine/serialization/ISerializable.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

// A weak handle to a plain shared object or to an engine object.
class WeakObject {
public:
    WeakObject() = default;
    // Of an object value (ObjectValue.h); empty for anything else.
    static WeakObject Of(const Platform::Any& value);

    // The object as a stream value; empty once it is gone.
    Platform::Any Lock() const;

private:
    std::weak_ptr<Platform::Object> plain_;
    Platform::Ref<Platform::EngineObject> engine_;
};

namespace Detail {
// The first registered instance method of type (or of a base) named name that takes exactly
// parameters and returns nothing; null when there is none.
const Platform::MethodInfo* FindHandlerMethod(const Platform::Type& type, std::string_view name,
                                              std::span<const Platform::Type* const> parameters);
}  // namespace Detail

template <class... Args>
class SerializableEvent {
public:
    struct Handler {
        WeakObject target;   // empty for a plain callable
        std::string method;  // empty for a plain callable
        std::function<void(Args...)> call;
    };

    // target's registered method of that name taking exactly Args and returning nothing.
    // ArgumentNullException for no target; ArgumentException when its class registers no such
    // method.
    void Add(const Platform::Any& target, std::string_view method) {
        Platform::Object* object = ObjectOf(target);
        if (object == nullptr) throw Platform::ArgumentNullException("target");
        static const std::array<const Platform::Type*, sizeof...(Args)> parameters{
            Platform::Detail::CallType<std::remove_cvref_t<Args>>()...};
        const Platform::MethodInfo* info = Detail::FindHandlerMethod(object->GetType(), method, parameters);
        if (info == nullptr)
            throw Platform::ArgumentException(object->GetType().FullName() + " registers no method " + std::string(method) +
                                              " taking the event's arguments and returning nothing.");
        const WeakObject weak = WeakObject::Of(target);
        handlers_.push_back({weak, std::string(method), [weak, info](Args... args) {
                                 const Platform::Any held = weak.Lock();
                                 Platform::Object* alive = ObjectOf(held);
                                 if (alive == nullptr) return;
                                 const std::array<Platform::Any, sizeof...(Args)> boxed{Platform::Any(args)...};
                                 info->Invoke(alive, boxed);
                             }});
    }
    template <class U>
    void Add(const std::shared_ptr<U>& target, std::string_view method) {
        Add(ToObjectValue(target), method);
    }
    template <class U>
    void Add(const Platform::Ref<U>& target, std::string_view method) {
        Add(ToObjectValue(target), method);
    }
    // A plain callable; an empty one is not added.
    void Add(std::function<void(Args...)> handler) {
        if (handler) handlers_.push_back({{}, {}, std::move(handler)});
    }

    // Calls the handlers present when it starts, in order; a handler's exception propagates.
    void Invoke(Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
            const auto call = handlers_[i].call;  // the handler may change the list
            call(args...);
        }
    }

    const std::vector<Handler>& Handlers() const noexcept { return handlers_; }
    int Count() const noexcept { return static_cast<int>(handlers_.size()); }
    bool Empty() const noexcept { return handlers_.empty(); }
    void Clear() noexcept { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

template <class E>
struct IsSerializableEvent : std::false_type {};
template <class... Args>
struct IsSerializableEvent<SerializableEvent<Args...>> : std::true_type {};

}  // namespace Kestrel::Serialization
