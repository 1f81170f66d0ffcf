/*
 * Runs one play of the emotions game as a chain of stages. BuildGame loads the content, picks a
 * level and its words, and fills one EmotionStageArgs that the stages share. StartStage launches a
 * stage and listens for its end; the two completion handlers read the shared args to decide
 * between another stage and CompleteRun. CompleteRun records the run and plays the closing
 * conversation, whose end leaves the game. Content that is required but absent ends the build
 * early through ExitWithError, while the avatar, the question object and the closing conversation
 * may be absent.
 */
#include "app/minigames/emotions/EmotionsController.h"

#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarCustomizer.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/collections/ArrayExtChoice.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

using Platform::Vector3;

namespace {

constexpr std::string_view Prefix = "[EmotionsController] ";

}  // namespace

EmotionsController::EmotionsController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader)
    : MiniGameController(std::move(miniGameHeader)) {}

EmotionsController::~EmotionsController() { *_alive = false; }

void EmotionsController::OnInitialize() {
    _recognitionAvailabilityService = RecognitionAvailabilityService;
    // The service's OK button leaves the game just as the window's back button does. The token is
    // kept so that OnDispose can take the handler off again.
    _okToken = _recognitionAvailabilityService->OkButtonPressed.Add([this] { HandleBackButtonClicked(); });
    auto& permanent = PermanentServices();
    _soundsManager = &permanent.GetService<SoundsManager>();
    _uiManager = &permanent.GetService<UiManager>();
    _player = &DataServices().GetService<::Parlorama::PlayerModel>();
}

void EmotionsController::OnBundlesLoaded() {
    // An exception from the build is logged and turned into an exit, so it does not travel on into
    // the caller.
    try {
        BuildGame();
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("The game cannot be built");
    }
}

// List order matters, since the first match wins. With limits 3 and 10, a counter of 2 gives the
// first level, 3 gives the second because 3 > 3 fails, and 10 or more falls through to the second
// as the last one seen. Null entries are skipped and never become that fallback.
EmotionsLevelDescription* EmotionsController::ChooseLevel(const std::vector<Platform::Ref<EmotionsLevelDescription>>& levels,
                                                          int startCounter) {
    EmotionsLevelDescription* last = nullptr;
    for (const auto& level : levels) {
        EmotionsLevelDescription* l = level.Get();
        if (l == nullptr) continue;
        if (l->MaxStartCounter > startCounter) return l;
        last = l;
    }
    return last;
}

// Asked when the run is built and again after the last choose stage, so the answer can change
// within a run.
bool EmotionsController::SpeechUsable() const { return _recognitionAvailabilityService->Available() && !_player->IsResting(); }

void EmotionsController::BuildGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    EmotionsDescription* description = AssetsManager->LoadAsset<EmotionsDescription>(path);
    // ExitWithError does not end this method, so each call is followed by a return; otherwise the
    // code below would use the null pointer.
    if (description == nullptr) {
        ExitWithError("The game's description '" + path + "' is not loaded");
        return;
    }
    _emotionsDescription = *description;
    if (GeneralDescription* general = AssetsManager->LoadAsset<GeneralDescription>(GeneralDescription::AssetPath)) _generalDescription = *general;

    auto& window = _uiManager->CreateWindow<MiniGameWindowHierarchy>(description->Window.Path(), Corvane::UI::FormShowMode::Usual);
    _windowHierarchy = window;
    if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this] { HandleBackButtonClicked(); });

    // Without a general description there is no avatar description either; _avatar then stays
    // null, which is why later uses test it first.
    const AvatarDescription* avatarDescription = _generalDescription ? _generalDescription->AvatarDescription.Get() : nullptr;
    Platform::SceneNode* avatarBlueprint =
        avatarDescription != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(avatarDescription->AvatarSceneNode.Path()) : nullptr;
    if (avatarBlueprint != nullptr) {
        _avatar = std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*avatarBlueprint), true);
        _avatar->DoMove(Vector3(-0.58f, -2.02f, -5.0f), Vector3(1.5f, 1.5f, 1.5f), 0.0f);
        // The game shows the avatar's own face: no worn head part, and the stored choice stays.
        _avatar->Customizer().ClearCustomization(AvatarPart::Head, false);
    } else {
        // The game runs without the avatar's animations.
        Platform::Debug::LogError(std::string(Prefix) + "The avatar's template is not loaded");
    }
    if (Platform::SceneNode* question = AssetsManager->LoadAsset<Platform::SceneNode>(description->EmotionQuestion.Path())) {
        // Under the avatar's root the question object follows the avatar when it moves; without an
        // avatar it hangs on the game's own root.
        Platform::Transform* parent = _avatar && _avatar->Root() != nullptr ? _avatar->Root() : &_root->transform();
        Platform::SceneNode& copy = Platform::EngineObject::Instantiate(*question, parent, true);
        copy.transform().SetLocalPosition(Vector3());
        copy.SetActive(false);
        _emotionQuestion = copy;
    } else {
        Platform::Debug::LogWarning(std::string(Prefix) + "No question object: the avatar asks without it");
    }

    const std::string language = Kestrel::Engine::Localization::Localizator::CurrentLanguage()
                                     ? Kestrel::Engine::Localization::Localizator::CurrentLanguage()->Name
                                     : std::string();
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> candidates;
    // Keeps words the player has reached and the current language offers. At avatar level 3, a
    // word of level 3 passes and one of level 4 does not.
    for (const auto& item : description->Items) {
        const EmotionsLevelItemDescription* i = item.Get();
        if (i == nullptr || !i->Word) continue;
        if (i->Word->AvatarLevel <= _player->AvatarLevel() && i->Word->IsAvailableForLanguage(language)) candidates.push_back(item);
    }
    EmotionsLevelDescription* level = ChooseLevel(description->Levels, StartCounter());
    if (level == nullptr) {
        ExitWithError("The description has no level");
        return;
    }
    _levelDescription = *level;
    Platform::Debug::Log("Level selected " + level->name());
    // ItemsCount goes in twice, as the number of words and as the limit on new ones, so a run may
    // consist wholly of new words. The result is kept whole because CompleteRun needs it to store
    // the rotation.
    _selectItemsResult = ItemSelectHelper().Select(candidates, *WordStatisticProvider, level->ItemsCount, NextItemIndex(), level->ItemsCount);
    // This check also protects the copy of the first StageWords items further down, which would
    // read past the end of a shorter selection.
    if (_selectItemsResult.SelectedItems.size() < static_cast<std::size_t>(StageWords)) {
        // Three pictures per question: with fewer words there is nothing to choose from.
        ExitWithError("Level " + level->name() + " has " + std::to_string(_selectItemsResult.SelectedItems.size()) +
                      " items to play; " + std::to_string(StageWords) + " are needed");
        return;
    }

    Platform::SceneNode* locationBlueprint = AssetsManager->LoadAsset<Platform::SceneNode>(description->Location.Path());
    if (locationBlueprint == nullptr) {
        ExitWithError("The location's template '" + description->Location.Path() + "' is not loaded");
        return;
    }
    Platform::SceneNode& location = Platform::EngineObject::Instantiate(*locationBlueprint, &_root->transform(), true);
    auto* hierarchy = location.GetComponent<EmotionsLocationHierarchy>();
    if (hierarchy == nullptr || hierarchy->Positions.size() < 3 || !hierarchy->ItemBlueprint) {
        ExitWithError("The location needs an EmotionsLocationHierarchy with three positions and a picture template");
        return;
    }
    _locationHierarchy = *hierarchy;
    // Hides the template itself, so that only copies of it appear as pictures.
    hierarchy->ItemBlueprint->SetActive(false);

    int known = 0;
    // A word counts as known from its third correct answer: a total of 3 passes the test, 2 does
    // not.
    for (const auto& item : _selectItemsResult.SelectedItems)
        if (WordStatisticProvider->GetParameter(item->Word->FirstNameTid(), WordStatisticParameterName::TotalCorrectAnswers) > 2) ++known;
    // Every stage gets this same object, so completed words and mistakes add up from one stage to
    // the next.
    _args = std::make_shared<EmotionStageArgs>();
    _args->Avatar = _avatar;
    _args->EmotionQuestion = _emotionQuestion;
    _args->Location = _locationHierarchy;
    _args->EmotionsDescription = _emotionsDescription;
    // The stages play three words; a level asking for more plays the first three.
    _args->Items.assign(_selectItemsResult.SelectedItems.begin(), _selectItemsResult.SelectedItems.begin() + StageWords);
    _args->MistakesCount = 0;
    // Fixed before the first stage, so statistics that change during the run do not affect the
    // later decision about the say stages.
    _args->AllWordsKnownAtStart = known == StageWords;

    // When this holds, the run skips the pictures and consists of say stages alone.
    if (known == StageWords && SpeechUsable()) StartStage(std::make_shared<SayEmotionStage>(_args));
    else StartStage(std::make_shared<ChooseEmotionStage>(_args));
}

// The by-value parameter keeps the stage alive until its StartStage returns, even if nested
// reports have meanwhile replaced both _stage and _retiredStage.
void EmotionsController::StartStage(std::shared_ptr<EmotionStageBase> stage) {
    // The kind is worked out here and captured as a flag. Capturing the shared pointer instead
    // would make the stage's own event keep the stage alive.
    const bool choose = dynamic_cast<ChooseEmotionStage*>(stage.get()) != nullptr;
    stage->Completed.Add([this, choose](EmotionStageArgs&) {
        if (choose) HandleChooseStageCompleted();
        else HandleSayStageCompleted();
    });
    // Held before it starts: a stage whose conversation ends at once reports inside StartStage.
    _stage = stage;
    stage->StartStage();
}

void EmotionsController::RetireStage() {
    if (_stage) _stage->Dispose();
    // Moving the pointer leaves _stage empty and releases the stage retired before this one.
    // Dropping the reporting stage here instead could destroy it while its own code is still
    // running.
    _retiredStage = std::move(_stage);
}

void EmotionsController::HandleChooseStageCompleted() {
    Platform::Debug::Log("HandleChooseStageCompleted");
    RetireStage();
    EmotionStageArgs& args = *_args;
    if (args.CompletedItems.size() < static_cast<std::size_t>(StageWords)) {
        StartStage(std::make_shared<ChooseEmotionStage>(_args));
        return;
    }
    // Say stages follow only a faultless round with words known from the start. A run that began
    // with pictures because speech was unusable can still reach them if speech has become usable
    // by now.
    if (args.MistakesCount != 0 || !args.AllWordsKnownAtStart || !SpeechUsable()) {
        CompleteRun(args.MistakesCount);
        return;
    }
    // Without this the three words of the choose round would still count, and the run would end
    // after the first say stage.
    args.CompletedItems.clear();
    Kestrel::Collections::ArrayExt::Shuffle(args.Items);
    StartStage(std::make_shared<SayEmotionStage>(_args));
}

void EmotionsController::HandleSayStageCompleted() {
    RetireStage();
    if (_args->CompletedItems.size() >= static_cast<std::size_t>(StageWords)) CompleteRun(_args->MistakesCount);
    else StartStage(std::make_shared<SayEmotionStage>(_args));
}

void EmotionsController::CompleteRun(int mistakes) {
    if (_avatar) _avatar->DoMove(Vector3(-0.6f, -2.5f, -5.0f), Vector3(2.0f, 2.0f, 2.0f), 1.0f);
    // The counter and the word rotation advance only for a completed run; leaving through
    // HandleBackButtonClicked skips both steps. A counter going from 2 to 3 moves past a level
    // whose MaxStartCounter is 3.
    SetStartCounter(StartCounter() + 1);
    ApplySelection(_selectItemsResult);
    const EmotionsLevelDescription* level = _levelDescription.Get();
    if (level != nullptr && !level->Results.empty()) {
        const MiniGameResult& row = MiniGameResultUtils::GetResultByMistakeCount(level->Results, mistakes);
        _player->AddResult(row);
        AnswerAnimationVariant answer = AnswerAnimationVariant::RightAnswer1;
        // The avatar's reaction follows the row's status, not the mistake count itself, so the
        // level's table decides which counts earn which reaction.
        switch (row.Status) {
            case MiniGameResultStatus::Excellent: answer = AnswerAnimationVariant::RightAnswer1; break;
            case MiniGameResultStatus::Good: answer = AnswerAnimationVariant::NeutralAnswer; break;
            case MiniGameResultStatus::NotBad: answer = AnswerAnimationVariant::WrongAnswer; break;
        }
        if (_avatar) _avatar->Answered(answer);
    } else {
        Platform::Debug::LogError(std::string(Prefix) + "The level has no result table");
    }
    ConversationDescription* closing = _emotionsDescription->Conversations.FinalConversation.Get();
    if (closing == nullptr) {
        Platform::Debug::LogWarning(std::string(Prefix) + "No final conversation: the game leaves at once");
        InvokeExit();
        return;
    }
    _finalConversation = ConversationController::Create(*closing, _avatar, std::string(FinalConversationTag), false);
    // _alive goes away with the controller, so the expired test must come before IsDisposed, which
    // needs a living object.
    std::weak_ptr<bool> alive = _alive;
    _finalConversation->Completed.Add([this, alive](const ConversationCompleteResult&) {
        if (!alive.expired() && !IsDisposed()) InvokeExit();
    });
    // Started after the handler is added, so a conversation that ends inside Start still leads to
    // the exit.
    _finalConversation->Start();
}

void EmotionsController::HandleBackButtonClicked() {
    // The pointer is moved out first, so the member is already empty if Dispose calls back into
    // the controller, and OnDispose will not dispose the conversation twice.
    if (std::shared_ptr<ConversationController> closing = std::move(_finalConversation)) closing->Dispose();
    InvokeExit();
}

// Awards the level's row for zero mistakes, without counting the run or storing the rotation. It
// does nothing until a level has been chosen.
void EmotionsController::OnCompleteButtonClicked() {
    const EmotionsLevelDescription* level = _levelDescription.Get();
    if (level != nullptr && !level->Results.empty()) _player->AddResult(MiniGameResultUtils::GetResultByMistakeCount(level->Results, 0));
}

void EmotionsController::OnResetButtonClicked() {
    // Every item of the description, also those above the player's level.
    if (const EmotionsDescription* description = _emotionsDescription.Get())
        for (const auto& item : description->Items)
            if (item && item->Word) ResetWordStatistic(*item->Word);
}

// The null tests let this run after a build that stopped at any step. Destroying the root also
// takes the location under it.
void EmotionsController::OnDispose() {
    if (Platform::SceneNode* root = _root.Get()) Platform::EngineObject::Destroy(*root);
    if (_soundsManager != nullptr) _soundsManager->StopAll();
    if (std::shared_ptr<ConversationController> closing = std::move(_finalConversation)) closing->Dispose();
    if (_stage) _stage->Dispose();
    _stage.reset();
    _retiredStage.reset();
    if (_avatar) _avatar->Dispose();
    _avatar.reset();
    // The handler captures a raw this, so it must be off the service's event before the controller
    // is gone.
    if (_recognitionAvailabilityService != nullptr) _recognitionAvailabilityService->OkButtonPressed.Remove(_okToken);
    if (MiniGameWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
