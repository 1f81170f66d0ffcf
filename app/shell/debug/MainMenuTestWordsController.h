#pragma once
// The "Words" debug group while the main menu is on screen: one button per vocabulary word,
// ordered by the word asset's name, each running the test-word conversation for that word with
// the menu's avatar. At most one word conversation runs at a time.

#include <functional>
#include <memory>
#include <string_view>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/frame/WordDescription.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class DebugMenuController;
class GeneralDescriptionAccessor;

class MainMenuTestWordsController final : public IMainMenuTestWords {
public:
    // Makes a word's conversation; the runner over the layers' services by default.
    using ConversationFactory = std::function<std::shared_ptr<ConversationController>(
        ConversationDescription&, std::shared_ptr<IConversationTargetAvatar>, std::string tag, bool completeOnNetworkError)>;

    static constexpr std::string_view WordsGroupName = "Words";
    static constexpr std::string_view Tag = "MainMenu";

    // Raised before each word conversation starts (the menu stops its other conversations and hint).
    std::function<void(WordDescription&)> BeforeWordConversationStarted;

    // Takes the debug menu ("Permanent") and the general description ("Data") and builds "Words".
    MainMenuTestWordsController(std::shared_ptr<IConversationTargetAvatar> avatar,
                                Platform::Ref<ConversationDescription> testWordConversation, ConversationFactory factory = {});
    ~MainMenuTestWordsController() override;
    MainMenuTestWordsController(const MainMenuTestWordsController&) = delete;
    MainMenuTestWordsController& operator=(const MainMenuTestWordsController&) = delete;

    void StartConversation(WordDescription& word) override;
    // Disposes the running word conversation, then removes "Words".
    void Dispose() override;

    const std::shared_ptr<ConversationController>& WordConversation() const noexcept { return _wordConversation; }

private:
    DebugMenuController* _debugMenuController = nullptr;
    GeneralDescriptionAccessor* _descriptionAccessor = nullptr;
    std::shared_ptr<IConversationTargetAvatar> _avatar;
    Platform::Ref<ConversationDescription> _testWordConversation;
    ConversationFactory _factory;
    std::shared_ptr<ConversationController> _wordConversation;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _disposed = false;
};

}  // namespace Parlorama
