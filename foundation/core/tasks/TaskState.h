#pragma once

#include "platform/runtime/Type.h"

namespace Vask {

enum class TaskState { None = 0, Active = 1 };
PLATFORM_ENUM(TaskState, "Vask", None, Active)

}  // namespace Vask
