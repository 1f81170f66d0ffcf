#pragma once

#include "platform/runtime/IDisposable.h"

namespace Kestrel::Disposable {

using IDisposable = Platform::IDisposable;

}  // namespace Kestrel::Disposable
