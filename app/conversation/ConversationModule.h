#pragma once
// The module of the speech and conversation engine, "Parlorama.Conversation": the recognizer's
// contract and records, the speech analytics tracker, phrases and sounds, the recording view and
// the small conversation services. Registered after the app shell's account module, by the app's
// module registration.

#include <string_view>

namespace Parlorama {

inline constexpr std::string_view ConversationModuleName = "Parlorama.Conversation";

// Registers the module unless one of that name is registered already.
void RegisterConversationModule();

}  // namespace Parlorama
