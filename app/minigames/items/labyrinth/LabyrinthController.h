#pragma once
// The labyrinth mini-game, in the layer "LabyrinthLayer" (before its EngineEventProxy). The child
// steers a piece carrying the UFO through a maze made for the run and fetches word pictures in
// the order the avatar names them; holding the piece over a picture collects it, a picture not
// asked for counts as an error, and the level's result row follows the error count. The avatar
// only speaks: no listening turns, no word statistics, no counters of the frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/minigames/items/labyrinth/LabyrinthDescription.h"
#include "app/minigames/items/labyrinth/LabyrinthLocationControllerArgs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"

namespace Parlorama {

class AvatarController;
class GeneralDescriptionAccessor;
class LabyrinthLocationController;
class LabyrinthUfo;
class MainCamera;
class SoundsManager;
class UIController;
class UiManager;

// The ring that fills while a picture is being collected, over the picture's screen point.
class LabyrinthCollectProgressController {
public:
    explicit LabyrinthCollectProgressController(Platform::Image& progressImage);

    void Show(Platform::Vector3 worldPosition);
    void SetProgress(float progress);
    void Hide();

    Platform::Image* Image() const { return _progressImage.Get(); }

private:
    Platform::Ref<Platform::Image> _progressImage;
    Platform::Ref<Platform::SceneNode> _progressImageSceneNode;
    Platform::Ref<Platform::Transform> _progressImageTransform;
    MainCamera* _camera = nullptr;
    UIController* _uiController = nullptr;
};

class LabyrinthController final : public MiniGameController {
    PLATFORM_CLASS(LabyrinthController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "LabyrinthLayer";
    static constexpr std::string_view RootName = "LabyrinthRoot";
    static constexpr std::string_view GameName = "Labyrinth";
    static constexpr std::string_view TidWeDontNeed = "Say_Market_WeDontNeed";
    static constexpr float ExitDelaySeconds = 2.5f;
    // Intro and pick phrases are spoken in the interface language below this many levels above
    // the game's minimal one.
    static constexpr int NativePhraseLevels = 3;

    explicit LabyrinthController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader);
    ~LabyrinthController() override;

    // The level of a run: one whose MinimalAvatarLevel + AvatarLevelOffset is the player's level,
    // else the greatest below it, else the lowest; random among equals. Levels whose size cannot
    // hold a maze are refused with an error line. Null when none is left.
    static LabyrinthLevelDescription* ChooseLevel(const std::vector<Platform::Ref<LabyrinthLevelDescription>>& levels,
                                                  int minimalAvatarLevel, int avatarLevel);
    // The lead phrase before item index; empty from the fourth item on.
    std::string GetIntroTid(int index) const;

    // The location's events.
    void StartItem(int index, const std::string& previous, const std::string& name);
    void HandleWrongItemCollected(const std::string& name);
    void HandleClickHint(const std::string& name);
    void HandleLocationCompleted(const std::string& name);
    void HandleCollectItemStarted(Platform::Vector3 position);
    void HandleCollectItem(float progress);
    void HandleCollectItemFinished();
    void HandleBackButtonClicked();
    // The row added to the player's progress; none for an empty result table.
    std::optional<MiniGameResult> ApplyResults();

    // What tests read.
    LabyrinthDescription* Description() const noexcept { return _description.Get(); }
    LabyrinthLevelDescription* Level() const noexcept { return _levelDescription.Get(); }
    LabyrinthWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    LabyrinthCollectProgressController* Progress() const noexcept { return _labyrinthCollectProgressController.get(); }
    LabyrinthLocationController* Location() const noexcept { return _location.get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }
    LabyrinthUfo* Ufo() const noexcept { return _ufoController.get(); }
    Platform::SceneNode* Root() const noexcept { return _root.Get(); }
    bool UseNativePhrases() const noexcept { return _useNativePhrases; }
    int ErrorsCount() const noexcept { return _errorsCount; }
    const Platform::Tween& DelayExitTween() const noexcept { return _delayExitTween; }

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    void CreateGame();
    void CreateWindow();
    void CreateAvatar();
    void CreateUfo();
    void CreateLabyrinth();
    int MinimalAvatarLevel() const;
    PhraseProvider::Language PhraseLanguage() const;
    Platform::AudioClip* EnglishClip(const std::string& tid) const;
    void SetTalk(bool talk);
    void ActivateCollectItem();
    void EnableClickHint();
    void Answer(int variant);

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    ::Parlorama::PlayerModel* _player = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    Platform::Ref<LabyrinthDescription> _description;
    Platform::Ref<LabyrinthWindowHierarchy> _windowHierarchy;
    Platform::Ref<LabyrinthLevelDescription> _levelDescription;
    Platform::Ref<Platform::SceneNode> _root;
    std::shared_ptr<AvatarController> _avatar;
    LabyrinthLocationControllerArgs _locationArgs;
    std::unique_ptr<LabyrinthLocationController> _location;
    Platform::Tween _delayExitTween;
    std::unique_ptr<LabyrinthUfo> _ufoController;
    bool _useNativePhrases = false;
    std::unique_ptr<LabyrinthCollectProgressController> _labyrinthCollectProgressController;
    int _errorsCount = 0;
    Platform::EventToken _backToken{};
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
