/*
 * Orders a file's path to use; Cached, Processing and Ready count as cached, and only Ready means
 * loaded.
 */
#pragma once

#include "platform/runtime/Type.h"

namespace Corvane::Services {

enum class FileReadyStage { NotStarted = 0, Started = 1, Caching = 2, Cached = 3, Processing = 4, Ready = 5 };
PLATFORM_ENUM(FileReadyStage, "Corvane.Services", NotStarted, Started, Caching, Cached, Processing, Ready)

}  // namespace Corvane::Services
