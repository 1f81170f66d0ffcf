#pragma once
// The conversation a bathroom stage plays, behind a small seam until the conversation model is
// in the app: a stage asks GameConversations::Create for a runner of one conversation asset,
// starts it, listens to its messages and its completion, and disposes it. Without a factory a
// conversation completes at the next tween update, so the stages go on headless.
//
//   auto conversation = GameConversations::Create({asset, avatar, "Bathroom", false, {}});
//   conversation->Start();
//   conversation->Completed.Add([this] { HandleDone(); });

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class AvatarController;

struct GameConversationRequest {
    Platform::Ref<Platform::DataAsset> Conversation;
    AvatarController* Avatar = nullptr;
    std::string Tag;
    bool CompleteOnNetworkError = false;
    // The answers the child may give (name text ids); empty for a conversation without a question.
    std::vector<std::string> Answers;
};

class IGameConversation {
public:
    virtual ~IGameConversation() = default;
    // Raised once, when the conversation ends (never after Dispose).
    Platform::Event<> Completed;
    // A step's message to the game ("ShowItemTitle").
    Platform::Event<const std::string&> MessageSent;
    virtual void Start() = 0;
    virtual void Dispose() = 0;
    virtual const GameConversationRequest& Request() const = 0;
};

class GameConversations {
public:
    using Factory = std::function<std::shared_ptr<IGameConversation>(const GameConversationRequest&)>;
    GameConversations() = delete;

    static std::shared_ptr<IGameConversation> Create(const GameConversationRequest& request);
    // Replaces the factory (an empty one restores the default); Engine::Reset restores it too.
    static void SetFactory(Factory factory);
};

}  // namespace Parlorama
