#pragma once
// Callback objects and function types of the library.
//
// A walk over many elements that needs caller data takes a callback object: the caller derives
// a small class, keeps its context in fields and overrides Invoke, so the walk makes one virtual
// call per element and allocates nothing. Parameters passed by value arrive as const
// references (no copy per call); a parameter passed by reference is the caller's storage, which
// Invoke may change in place.
//
// The function types are the stored callable values of the library. In each name, P and a
// digit mark a parameter passed by reference and a bare Ref marks all of them; OutP2 marks an
// output parameter.

#include <functional>

namespace Kestrel {

template <class T1>
class ActionCallback {
public:
    ActionCallback() = default;
    virtual ~ActionCallback() = default;
    virtual void Invoke(const T1& param1) = 0;

protected:
    ActionCallback(const ActionCallback&) = default;
    ActionCallback& operator=(const ActionCallback&) = default;
};

template <class T1, class T2>
class ActionCallbackRefP2 {
public:
    ActionCallbackRefP2() = default;
    virtual ~ActionCallbackRefP2() = default;
    virtual void Invoke(const T1& param1, T2& param2) = 0;

protected:
    ActionCallbackRefP2(const ActionCallbackRefP2&) = default;
    ActionCallbackRefP2& operator=(const ActionCallbackRefP2&) = default;
};

// FuncCallback<T1, R> and FuncCallback<T1, T2, R>.
template <class... Ts>
class FuncCallback;

template <class T1, class R>
class FuncCallback<T1, R> {
public:
    FuncCallback() = default;
    virtual ~FuncCallback() = default;
    virtual R Invoke(const T1& param1) = 0;

protected:
    FuncCallback(const FuncCallback&) = default;
    FuncCallback& operator=(const FuncCallback&) = default;
};

template <class T1, class T2, class R>
class FuncCallback<T1, T2, R> {
public:
    FuncCallback() = default;
    virtual ~FuncCallback() = default;
    virtual R Invoke(const T1& param1, const T2& param2) = 0;

protected:
    FuncCallback(const FuncCallback&) = default;
    FuncCallback& operator=(const FuncCallback&) = default;
};

template <class T1, class T2, class R>
class FuncCallbackRefP2 {
public:
    FuncCallbackRefP2() = default;
    virtual ~FuncCallbackRefP2() = default;
    virtual R Invoke(const T1& param1, T2& param2) = 0;

protected:
    FuncCallbackRefP2(const FuncCallbackRefP2&) = default;
    FuncCallbackRefP2& operator=(const FuncCallbackRefP2&) = default;
};

// Only the third parameter is passed by reference.
template <class T1, class T2, class T3, class R>
class FuncCallbackRefP1P2P3 {
public:
    FuncCallbackRefP1P2P3() = default;
    virtual ~FuncCallbackRefP1P2P3() = default;
    virtual R Invoke(const T1& param1, const T2& param2, T3& param3) = 0;

protected:
    FuncCallbackRefP1P2P3(const FuncCallbackRefP1P2P3&) = default;
    FuncCallbackRefP1P2P3& operator=(const FuncCallbackRefP1P2P3&) = default;
};

// ---- Function types ----

namespace CallbackDetail {
template <class... Ts> struct ActionRefOf;
template <class T> struct ActionRefOf<T> { using type = std::function<void(T&)>; };
template <class T1, class T2> struct ActionRefOf<T1, T2> { using type = std::function<void(T1&, T2&)>; };

template <class... Ts> struct ActionRefP2Of;
template <class T1, class T2> struct ActionRefP2Of<T1, T2> { using type = std::function<void(T1, T2&)>; };
template <class T1, class T2, class T3> struct ActionRefP2Of<T1, T2, T3> { using type = std::function<void(T1, T2&, T3)>; };

template <class... Ts> struct ActionRefP3Of;
template <class T1, class T2, class T3> struct ActionRefP3Of<T1, T2, T3> { using type = std::function<void(T1, T2, T3&)>; };
template <class T1, class T2, class T3, class T4>
struct ActionRefP3Of<T1, T2, T3, T4> { using type = std::function<void(T1, T2, T3&, T4)>; };
}  // namespace CallbackDetail

template <class T1, class T2, class T3, class T4, class T5>
using Action = std::function<void(T1, T2, T3, T4, T5)>;

// ActionRef<T>: param1 by reference; ActionRef<T1, T2>: both by reference.
template <class... Ts>
using ActionRef = typename CallbackDetail::ActionRefOf<Ts...>::type;

// ActionRefP2<T1, T2> and ActionRefP2<T1, T2, T3>: param2 by reference.
template <class... Ts>
using ActionRefP2 = typename CallbackDetail::ActionRefP2Of<Ts...>::type;

template <class T1, class T2, class T3>
using ActionRefP2P3 = std::function<void(T1, T2&, T3&)>;

// ActionRefP3<T1, T2, T3> and ActionRefP3<T1, T2, T3, T4>: param3 by reference.
template <class... Ts>
using ActionRefP3 = typename CallbackDetail::ActionRefP3Of<Ts...>::type;

template <class T1, class R>
using FuncRef = std::function<R(T1&)>;

template <class T1, class T2, class R>
using FuncRefP2 = std::function<R(T1, T2&)>;

// param2 is set by the callee.
template <class T1, class T2, class R>
using FuncOutP2 = std::function<R(T1, T2&)>;

template <class T1, class T2, class T3, class R>
using FuncRefP3 = std::function<R(T1, T2, T3&)>;

template <class T1, class T2, class T3, class T4, class R>
using FuncRefP4 = std::function<R(T1, T2, T3, T4&)>;

template <class T1, class T2, class T3, class T4, class T5, class R>
using FuncRefP5 = std::function<R(T1, T2, T3, T4, T5&)>;

template <class T1, class T2, class T3, class R>
using FuncRefP2P3 = std::function<R(T1, T2&, T3&)>;

}  // namespace Kestrel
