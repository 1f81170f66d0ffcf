#pragma once
// SafeInvoke: calls a callback only when one is set. Only an unset callback is tested for;
// what the callback raises reaches the caller unchanged.

#include <concepts>
#include <functional>
#include <utility>

namespace Kestrel::Extensions {

// action is anything that tests as set or unset and takes the parameters (a std::function, a
// function pointer).
template <class F, class... Ts>
    requires(sizeof...(Ts) <= 3) && std::invocable<const F&, Ts...> && std::constructible_from<bool, const F&>
void SafeInvoke(const F& action, Ts&&... params) {
    if (static_cast<bool>(action)) std::invoke(action, std::forward<Ts>(params)...);
}

}  // namespace Kestrel::Extensions
