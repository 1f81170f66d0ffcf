#pragma once
// EngineEvent<Args...>: an event whose listeners come from two places: the content (listeners set
// with a scene or template, "editor listeners") and code. Invoke calls the editor listeners
// first, in the order they were set, then the code listeners in the order they were added.
// RemoveAllListeners drops only the code listeners; the content's stay, as they belong to the
// scene. An editor listener bound to an engine object is skipped once that object is destroyed,
// and Instantiate points it at the copy when the object was copied along (RemapReferences).
//
// As Event: an invocation walks the listeners present when it starts, a listener may add or
// remove listeners, and an exception from a listener stops the walk and propagates.
//
// An EngineEvent member registered with PLATFORM_FIELD is a generic type ("Platform.EngineEvent`N")
// that content fills with calls of Bindable methods on components of the same template or scene
// (see platform/content); the component holding it forwards RemapReferences to it.

#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Bindable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Platform {

template <class... Args>
class EngineEvent {
public:
    using Listener = std::function<void(Args...)>;

    // ---- Code listeners -------------------------------------------------------------------
    EventToken AddListener(Listener listener) { return code_.Add(std::move(listener)); }
    bool RemoveListener(EventToken token) { return code_.Remove(token); }
    void RemoveAllListeners() noexcept { code_.Clear(); }
    int listenerCount() const noexcept { return code_.Count(); }

    // ---- Editor listeners (set with the content) ------------------------------------------
    void AddEditorListener(Listener listener) {
        if (!listener) return;
        editor_.push_back(EditorListener{Ref<EngineObject>(), false,
                                         [listener = std::move(listener)](EngineObject*, Args... args) { listener(args...); }});
    }
    // A call on target, skipped once the target is destroyed.
    template <class T>
        requires std::is_base_of_v<EngineObject, T>
    void AddEditorListener(T& target, std::function<void(T&, Args...)> call) {
        if (!call) return;
        editor_.push_back(EditorListener{Ref<EngineObject>(static_cast<EngineObject*>(&target)), true,
                                         [call = std::move(call)](EngineObject* o, Args... args) {
                                             if (T* t = dynamic_cast<T*>(o)) call(*t, args...);
                                         }});
    }
    int editorListenerCount() const noexcept { return static_cast<int>(editor_.size()); }

    void Invoke(Args... args) const {
        if (!editor_.empty()) {
            const std::vector<EditorListener> listeners = editor_;  // a listener may change the list
            for (const EditorListener& l : listeners) {
                EngineObject* target = l.target.Get();
                if (l.bound && target == nullptr) continue;
                l.call(target, args...);
            }
        }
        code_.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // For the component that holds the event: points editor listeners at the copies made by
    // Instantiate.
    void RemapReferences(const ReferenceRemap& remap) {
        for (EditorListener& l : editor_)
            if (EngineObject* copy = remap.Find(l.target.Get())) l.target = Ref<EngineObject>(copy);
    }

private:
    struct EditorListener {
        Ref<EngineObject> target;
        bool bound;
        std::function<void(EngineObject*, Args...)> call;
    };

    std::vector<EditorListener> editor_;
    Event<Args...> code_;
};

namespace Detail {

// How code that knows an engine event only by its Type (the content loader) adds a call to it:
// a copy of the boxed event with `method` on target added as an editor listener, called with
// `arguments` (none or one, boxed as the method's parameter types) whatever the event carries.
using AddEngineEventCall = Any (*)(const Any& event, EngineObject& target, const MethodInfo& method,
                                   std::vector<Any> arguments);
void RegisterEngineEventType(std::type_index type, AddEngineEventCall add);
// Null for a type that is no engine event.
AddEngineEventCall FindEngineEventType(std::type_index type) noexcept;

template <class... Args>
Any AddCall(const Any& event, EngineObject& target, const MethodInfo& method, std::vector<Any> arguments) {
    EngineEvent<Args...> copy = event.As<EngineEvent<Args...>>();
    const MethodInfo* called = &method;
    copy.template AddEditorListener<EngineObject>(
        target, [called, arguments = std::move(arguments)](EngineObject& o, Args...) {
            called->Invoke(&o, std::span<const Any>(arguments));
        });
    return Any(std::move(copy));
}

}  // namespace Detail

template <class... Args>
Detail::TypeData PlatformDescribeType(TypeTag<EngineEvent<Args...>>) {
    Detail::TypeData d;
    d.index = typeid(EngineEvent<Args...>);
    d.kind = TypeKind::Class;
    d.spelled = "EngineEvent";
    d.nameSpace = "Platform";
    (d.genericArguments.push_back(&TypeOf<Args>), ...);
    d.ops.makeDefault = [] { return Any(EngineEvent<Args...>()); };
    Detail::RegisterEngineEventType(typeid(EngineEvent<Args...>), &Detail::AddCall<Args...>);
    return d;
}

}  // namespace Platform
