#pragma once
// The module of the speech and conversation engine, "Parlorama.Conversation": the recognizer's
// contract and records, the speech analytics tracker, phrases and sounds, the recording view and
// the small conversation services; progress (counters, word statistics, player, customization),
// the avatar records and the avatar's components.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view ConversationModuleName = "Parlorama.Conversation";

// Once; again after ResetModules.
void RegisterConversationModule();

}  // namespace Parlorama
