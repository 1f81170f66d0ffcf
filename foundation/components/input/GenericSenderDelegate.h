#pragma once
// GenericSenderDelegate<T>: a multicast callback with one argument, the sender. Components expose
// it as a public field: subscribers Add their handler (or assign a fresh delegate to replace
// them all); raising one without handlers does nothing.

#include "platform/runtime/Event.h"

namespace Corvane::Lib::Util {

template <class T>
using GenericSenderDelegate = Platform::Event<T&>;

}  // namespace Corvane::Lib::Util
