#pragma once
// The emotions game, in the layer "EmotionsLayer" (before its EngineEventProxy): the avatar shows
// an emotion and the child names it, first by tapping the matching picture among three (three
// choose stages), then, when every word was known and no error was made, by saying it (three say
// stages). A completed run counts, stores the word rotation, adds the level's result row, plays
// the final conversation and leaves.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/emotions/EmotionStages.h"
#include "app/minigames/emotions/EmotionsDescription.h"
#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameWindowHierarchy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {

class AvatarController;
class GeneralDescription;
class SoundsManager;
class UiManager;

class EmotionsController final : public MiniGameController {
    PLATFORM_CLASS(EmotionsController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "EmotionsLayer";
    static constexpr std::string_view RootName = "EmotionsRoot";
    static constexpr std::string_view FinalConversationTag = "Emotions";
    static constexpr int StageWords = 3;

    explicit EmotionsController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader);
    ~EmotionsController() override;

    // The first level whose MaxStartCounter is above the count of completed runs, else the last;
    // null for none.
    static EmotionsLevelDescription* ChooseLevel(const std::vector<Platform::Ref<EmotionsLevelDescription>>& levels, int startCounter);

    void HandleBackButtonClicked();

    // What tests read.
    EmotionsDescription* Description() const noexcept { return _emotionsDescription.Get(); }
    EmotionsLevelDescription* Level() const noexcept { return _levelDescription.Get(); }
    EmotionStageBase* Stage() const noexcept { return _stage.get(); }
    EmotionStageArgs* StageArgs() const noexcept { return _args.get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }
    EmotionsLocationHierarchy* Location() const noexcept { return _locationHierarchy.Get(); }
    MiniGameWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    ConversationController* FinalConversation() const noexcept { return _finalConversation.get(); }
    const ItemSelectResult<EmotionsLevelItemDescription>& Selection() const noexcept { return _selectItemsResult; }

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    void BuildGame();
    bool SpeechUsable() const;
    void StartStage(std::shared_ptr<EmotionStageBase> stage);
    void HandleChooseStageCompleted();
    void HandleSayStageCompleted();
    void CompleteRun(int mistakes);
    void RetireStage();

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    ::Parlorama::PlayerModel* _player = nullptr;
    Platform::Ref<GeneralDescription> _generalDescription;
    ::Parlorama::RecognitionAvailabilityService* _recognitionAvailabilityService = nullptr;
    Platform::Ref<EmotionsDescription> _emotionsDescription;
    Platform::Ref<Platform::SceneNode> _root;
    Platform::Ref<MiniGameWindowHierarchy> _windowHierarchy;
    Platform::Ref<EmotionsLevelDescription> _levelDescription;
    Platform::Ref<EmotionsLocationHierarchy> _locationHierarchy;
    std::shared_ptr<EmotionStageBase> _stage;
    // The stage that just reported: it is on the call stack of its own report.
    std::shared_ptr<EmotionStageBase> _retiredStage;
    std::shared_ptr<AvatarController> _avatar;
    ItemSelectResult<EmotionsLevelItemDescription> _selectItemsResult;
    Platform::Ref<Platform::SceneNode> _emotionQuestion;
    std::shared_ptr<ConversationController> _finalConversation;
    std::shared_ptr<EmotionStageArgs> _args;
    Platform::EventToken _okToken{};
    Platform::EventToken _backToken{};
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
