#pragma once
// The conversation engine's module, "Parlorama.Conversation": progress (counters, word
// statistics, player, customization), the avatar records and the avatar's components.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view ConversationModuleName = "Parlorama.Conversation";

// Once; again after ResetModules.
void RegisterConversationModule();

}  // namespace Parlorama
