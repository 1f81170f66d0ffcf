#pragma once
// The laundry game: chooses the level and the run's garments, runs the stages in order on one
// shared LaundryStageArgs, turns the guess-and-dry stage's naming errors into a result, says
// it, stores progress and leaves.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "platform/engine/Tween.h"

namespace Parlorama {

class AvatarController;
class GeneralDescription;
class MainCamera;
class PhraseProvider;
class SoundsManager;
class UiManager;
class WashingMachineController;
class WashingPowderController;

class LaundryController final : public MiniGameController {
    PLATFORM_CLASS(LaundryController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "LaundryLayer";
    static constexpr std::string_view RootName = "LaundryRoot";

    explicit LaundryController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader);
    ~LaundryController() override;

    // Ascending by first name text id: case-folded first, then at the first case difference the
    // lower case letter first (one rule on every device); equal ids in random order.
    static std::vector<Platform::Ref<LaundryLevelItemDescription>> OrderCandidates(
        std::vector<Platform::Ref<LaundryLevelItemDescription>> candidates);
    static int CompareTids(std::string_view a, std::string_view b);
    // The first level whose MaxStartCounter is above startCounter, else the last; null for none.
    static LaundryLevelDescription* ChooseLevel(const std::vector<Platform::Ref<LaundryLevelDescription>>& levels, int startCounter);

    Platform::TweenSequence PlayItemColorAndName(LaundryItemController& item);

    LaundryDescription* Description() const noexcept { return _laundryDescription.Get(); }
    LaundryLevelDescription* Level() const noexcept { return _levelDescription.Get(); }
    LaundryStageArgs* StageArgs() const noexcept { return _args.get(); }
    ILaundryStage* Stage() const noexcept { return _stage.get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }
    LaundryWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    WashingMachineController* WashingMachine() const noexcept { return _washingMachine.get(); }
    WashingPowderController* WashingPowder() const noexcept { return _washingPowder.get(); }

    void HandleBack();

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    bool BuildGame();
    void StartRun();
    bool StartStage(LaundryStages::Kind kind);
    void HandleStageCompleted(LaundryStages::Kind kind, int errors);
    void EndRun(int totalMistakeAmount);

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    MainCamera* _camera = nullptr;
    const GeneralDescription* _generalDescription = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    Platform::Ref<LaundryDescription> _laundryDescription;
    Platform::Ref<Platform::SceneNode> _root;
    Platform::Ref<LaundryWindowHierarchy> _windowHierarchy;
    Platform::Ref<LaundryLevelDescription> _levelDescription;
    Platform::Ref<LaundryLocationHierarchy> _locationHierarchy;
    std::shared_ptr<WashingMachineController> _washingMachine;
    std::shared_ptr<WashingPowderController> _washingPowder;
    std::shared_ptr<ILaundryStage> _stage;
    // The take stage's garments live on in CollectedItems after it.
    std::shared_ptr<ILaundryStage> _takeStage;
    std::shared_ptr<AvatarController> _avatar;
    Platform::TweenSequence _delayExitTween;
    ItemSelectResult<LaundryLevelItemDescription> _selectItemsResult;
    std::unique_ptr<LaundryStageArgs> _args;
    Platform::EventToken _okToken, _backToken;
    bool _runEnded = false;
    std::shared_ptr<bool> _gameAlive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
