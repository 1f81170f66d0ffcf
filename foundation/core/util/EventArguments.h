#pragma once
// Value types that the library's events carry as their argument.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/Any.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

namespace EventArgumentDetail {
template <class T>
struct TypeArgumentOf {
    using type = T;
};
template <class U>
struct TypeArgumentOf<std::shared_ptr<U>> {
    using type = U;
};
}  // namespace EventArgumentDetail

// A value change: the old and the new value. Converts to the new value.
template <class T>
struct ChangedEventArgument {
    T OldValue{};
    T NewValue{};

    constexpr ChangedEventArgument() = default;
    constexpr ChangedEventArgument(T oldValue, T newValue) : OldValue(std::move(oldValue)), NewValue(std::move(newValue)) {}

    constexpr operator T() const { return NewValue; }  // NOLINT: implicit, as the event handlers read it

    // The full type name, then "OldValue:" old " NewValue:" new; an absent reference is "".
    std::string ToString() const {
        const auto& culture = Platform::Culture::Current();
        return Platform::TypeOf<ChangedEventArgument>().FullName() + "OldValue:" +
               Platform::FormatValue(Platform::Any(OldValue), {}, culture) + " NewValue:" +
               Platform::FormatValue(Platform::Any(NewValue), {}, culture);
    }

    friend Platform::Detail::TypeData PlatformDescribeType(Platform::TypeTag<ChangedEventArgument>) {
        using Argument = typename EventArgumentDetail::TypeArgumentOf<T>::type;
        if constexpr (Platform::DeclaredType<Argument>) {
            return Platform::Detail::Describe<ChangedEventArgument>(Platform::TypeKind::Struct, "ChangedEventArgument",
                                                                    "Kestrel", PLATFORM_GENERIC_ARGS(Argument));
        } else {
            return Platform::Detail::Describe<ChangedEventArgument>(Platform::TypeKind::Struct, "ChangedEventArgument",
                                                                    "Kestrel", PLATFORM_NAME("ChangedEventArgument`1"));
        }
    }
};

// HandledEventArgument<T, T2> (sender and context) and HandledEventArgument<> (the flag alone).
// A handler that takes care of the event sets IsHandled on the argument it was given.
template <class... Ts>
struct HandledEventArgument;

template <>
struct HandledEventArgument<> {
    bool IsHandled = false;
};

template <class T, class T2>
struct HandledEventArgument<T, T2> {
    T2 Context{};
    bool IsHandled = false;

    HandledEventArgument(T sender, T2 context) : Context(std::move(context)), sender_(std::move(sender)) {}

    const T& Sender() const noexcept { return sender_; }

private:
    T sender_;
};

// The handler of a handled event: the sender by value, the argument by reference.
template <class T, class T2>
using HandledEvent = std::function<void(T, T2&)>;

// The start, or the end with a result, of a procedure.
template <class T>
struct ProcedureEventArgument {
    bool Isfinished = false;
    T Result{};

    constexpr ProcedureEventArgument() = default;
    constexpr ProcedureEventArgument(bool isfinished, T result) : Isfinished(isfinished), Result(std::move(result)) {}

    constexpr bool IsStarted() const noexcept { return !Isfinished; }

    static constexpr ProcedureEventArgument NewStart() { return ProcedureEventArgument(false, T{}); }
    static constexpr ProcedureEventArgument NewFinished(T result) { return ProcedureEventArgument(true, std::move(result)); }
};

struct EventArgumentUtil {
    EventArgumentUtil() = delete;

    template <class T>
    static ChangedEventArgument<T> NewChange(T oldValue, T newValue) {
        return ChangedEventArgument<T>(std::move(oldValue), std::move(newValue));
    }
};

}  // namespace Kestrel
