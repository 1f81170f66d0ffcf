#pragma once

#include "platform/runtime/Type.h"

namespace Corvane::Services {

// How a backend command stands; the numbers are stable.
enum class CommandStatus { Unknown = 0, Downloading = 1, Done = 2, Error = 3, ParsingError = 4, Canceled = 5 };
PLATFORM_ENUM(CommandStatus, "Corvane.Services", Unknown, Downloading, Done, Error, ParsingError, Canceled)

// Done, Error, ParsingError and Canceled: nothing more happens to the command.
constexpr bool IsEnded(CommandStatus status) noexcept {
    return status != CommandStatus::Unknown && status != CommandStatus::Downloading;
}

}  // namespace Corvane::Services
