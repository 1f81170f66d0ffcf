/*
 * Drives one laundry run from loaded assets to exit. BuildGame prepares the window, avatar, level,
 * garments and room, and only if it succeeds does StartRun fill the LaundryStageArgs that the
 * stages work on. From there control follows events: a stage raises Completed,
 * HandleStageCompleted chooses the next one, and the guess-and-dry stage leads to EndRun, which
 * records progress and queues the exit. A small registry lets a registered maker take the place of
 * a built-in stage. Callbacks capture this together with a weak_ptr to _gameAlive, so they do
 * nothing once the controller has been destroyed.
 */
#include "app/minigames/items/laundry/LaundryController.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/minigames/items/laundry/LaundryGuessAndDryStage.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "app/minigames/items/laundry/LaundryTakeStage.h"
#include "app/minigames/items/laundry/LaundryWashStage.h"
#include "app/minigames/items/laundry/WashingMachineController.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Vector3;

// ---- Stage registry --------------------------------------------------------------------------------

namespace {

// Holds the registered makers in a function-local static, so the list exists from the first call
// on, whichever code registers first.
std::vector<std::pair<LaundryStages::Kind, LaundryStages::Make>>& StageMakers() {
    static std::vector<std::pair<LaundryStages::Kind, LaundryStages::Make>> makers;
    // The static initializer runs once, so the reset hook is added a single time however often the
    // list is asked for. The hook empties the list, after which Create falls back to the built-in
    // stages.
    static const bool hooked = [] {
        Platform::FrameHooks::AddReset([] { makers.clear(); });
        return true;
    }();
    (void)hooked;
    return makers;
}

// Replaces the first occurrence only and returns the text unchanged when the placeholder is
// absent. "Good {0}" with "2" becomes "Good 2".
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// Keeps at most one maker per kind: a second registration replaces the first, and an empty make
// just removes the entry, which brings the built-in stage back.
void LaundryStages::Register(Kind kind, Make make) {
    auto& makers = StageMakers();
    std::erase_if(makers, [kind](const auto& entry) { return entry.first == kind; });
    if (make) makers.emplace_back(kind, std::move(make));
}

// Returns null when the stage cannot be made; StartStage relies on that to tell a skipped wash
// from a started one.
std::shared_ptr<ILaundryStage> LaundryStages::Create(Kind kind, LaundryStageArgs& args, std::shared_ptr<WashingMachineController> machine,
                                                    std::shared_ptr<WashingPowderController> powder) {
    // Registered makers come first and their result is final, even a null one. They receive only
    // args, so a registered wash maker is not bound by the machine and powder condition below.
    for (const auto& [k, make] : StageMakers())
        if (k == kind) return make(args);
    switch (kind) {
        case Kind::Take: return std::make_shared<LaundryTakeStage>(args);
        case Kind::GuessAndDry: return std::make_shared<LaundryGuessAndDryStage>(args);
        case Kind::Wash:
            // The wash stage needs both controllers. BuildGame creates them as a pair or not at
            // all, so a room lacking either one gets null here.
            if (machine && powder) return std::make_shared<LaundryWashStage>(args, std::move(machine), std::move(powder));
            break;
    }
    return nullptr;
}

// ---- Ordering and level ---------------------------------------------------------------------------

int LaundryController::CompareTids(std::string_view a, std::string_view b) {
    // The cast to unsigned char is required: std::tolower has undefined behavior for negative
    // values, which a plain char can hold for non-ASCII bytes.
    const auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char fa = fold(a[i]), fb = fold(b[i]);
        if (fa != fb) return static_cast<unsigned char>(fa) < static_cast<unsigned char>(fb) ? -1 : 1;
    }
    // When one folded id is a prefix of the other, the shorter goes first: "sock" precedes
    // "socks". Length is decided before case, so "SOCK" also precedes "socks".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Here both ids have equal length and differ at most in case, so at the first difference
    // exactly one letter is lower case. For "Sock" and "sock", 'S' is not lower case, the result
    // is 1, and "sock" sorts first.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

// Decorates each candidate with its text id and a random key, sorts, then strips the decoration
// again. The Refs are moved throughout, so the list keeps its length and null entries survive.
std::vector<Platform::Ref<LaundryLevelItemDescription>> LaundryController::OrderCandidates(
    std::vector<Platform::Ref<LaundryLevelItemDescription>> candidates) {
    struct Keyed {
        std::string tid;
        float key;
        Platform::Ref<LaundryLevelItemDescription> item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(candidates.size());
    for (auto& item : candidates) {
        const LaundryLevelItemDescription* d = item.Get();
        // A null item or one without a word gets an empty id and therefore sorts to the front. The
        // id must be read before item is moved into the entry below.
        std::string tid = d != nullptr && d->Word ? d->Word->FirstNameTid() : std::string();
        keyed.push_back({std::move(tid), Platform::Random::Range(0.0f, 1.0f), std::move(item)});
    }
    // The random key is drawn once per entry, before sorting. Drawing it inside the comparator
    // would give contradictory answers for the same pair and break the strict weak ordering that
    // std::stable_sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        const int c = CompareTids(x.tid, y.tid);
        return c != 0 ? c < 0 : x.key < y.key;
    });
    std::vector<Platform::Ref<LaundryLevelItemDescription>> ordered;
    ordered.reserve(keyed.size());
    for (auto& k : keyed) ordered.push_back(std::move(k.item));
    return ordered;
}

// The limit is exclusive and the first match in list order wins. With MaxStartCounter values 3 and
// 6, counters 0 to 2 give the first level, 3 to 5 the second, and from 6 on the last non-null
// level is reused.
LaundryLevelDescription* LaundryController::ChooseLevel(const std::vector<Platform::Ref<LaundryLevelDescription>>& levels, int startCounter) {
    LaundryLevelDescription* last = nullptr;
    for (const auto& ref : levels) {
        LaundryLevelDescription* level = ref.Get();
        if (level == nullptr) continue;
        if (level->MaxStartCounter > startCounter) return level;
        last = level;
    }
    return last;
}

// ---- The game -------------------------------------------------------------------------------------

LaundryController::LaundryController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader)
    : MiniGameController(std::move(miniGameHeaderHeader)) {}

LaundryController::~LaundryController() { *_gameAlive = false; }

// The service pointers set here are used unchecked by BuildGame and EndRun, so this must run
// before the bundles are reported as loaded.
void LaundryController::OnInitialize() {
    std::weak_ptr<bool> alive = _gameAlive;
    _okToken = RecognitionAvailabilityService->OkButtonPressed.Add([this, alive] {
        if (!alive.expired()) HandleBack();
    });
    _soundsManager = &PermanentServices().GetService<SoundsManager>();
    _camera = &PermanentServices().GetService<MainCamera>();
    _uiManager = &PermanentServices().GetService<UiManager>();
    _phraseProvider = &DataServices().GetService<PhraseProvider>();
}

void LaundryController::OnBundlesLoaded() {
    // StartRun dereferences the description and level that BuildGame fills in, so it may run only
    // after a true result. On false, BuildGame has already called ExitWithError.
    if (BuildGame()) StartRun();
}

// Stops at the first missing essential: descriptions, window, level, room or wall hanger. A
// missing avatar, washing machine or powder box only logs a warning, which is why later code
// checks those pointers.
bool LaundryController::BuildGame() {
    // Created first because the room and the hanger are instantiated beneath it; destroying this
    // one node in OnDispose removes them, even if the build stops halfway.
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    LaundryDescription* description = AssetsManager->LoadAsset<LaundryDescription>(path);
    _generalDescription = AssetsManager->LoadAsset<GeneralDescription>(GeneralDescription::AssetPath);
    if (description == nullptr || _generalDescription == nullptr) {
        ExitWithError("[Laundry] The game's description '" + path + "' or the general description is not loaded");
        return false;
    }
    _laundryDescription = *description;

    try {
        auto& window = _uiManager->CreateWindow<LaundryWindowHierarchy>(description->LaundryWindow.Path(), Corvane::UI::FormShowMode::Usual);
        _windowHierarchy = window;
        if (Platform::SceneNode* panel = window.WinPanel.Get()) panel->SetActive(false);
        std::weak_ptr<bool> alive = _gameAlive;
        if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this, alive] {
            if (!alive.expired()) HandleBack();
        });
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("[Laundry] The game's window cannot be made");
        return false;
    }

    const AvatarDescription* avatarDescription = _generalDescription->AvatarDescription.Get();
    if (Platform::SceneNode* avatar =
            avatarDescription != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(avatarDescription->AvatarSceneNode.Path()) : nullptr)
        _avatar = std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*avatar), true);
    else
        Platform::Debug::LogWarning("[Laundry] The avatar's template is not loaded");

    // Level and items.
    const int avatarLevel = PlayerModel->AvatarLevel();
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    const std::string languageName = language ? language->Name : std::string();
    std::vector<Platform::Ref<LaundryLevelItemDescription>> candidates;
    for (const auto& ref : description->Items) {
        const LaundryLevelItemDescription* item = ref.Get();
        const WordDescription* word = item != nullptr ? item->Word.Get() : nullptr;
        // A garment qualifies when its word's level is not above the player's and the word exists
        // in the current language. At avatar level 2, words of level 1 and 2 pass and level 3 is
        // dropped.
        if (word != nullptr && word->AvatarLevel <= avatarLevel && word->IsAvailableForLanguage(languageName)) candidates.push_back(ref);
    }
    // Sorting comes before the selection, so Select works on an alphabetical list in which only
    // garments with equal ids change places between runs.
    candidates = OrderCandidates(std::move(candidates));
    LaundryLevelDescription* level = ChooseLevel(description->Levels, StartCounter());
    if (level == nullptr) {
        ExitWithError("[Laundry] The description has no level");
        return false;
    }
    _levelDescription = *level;
    _selectItemsResult = ItemSelectHelper().Select(candidates, *WordStatisticProvider, level->ItemsCount, NextItemIndex(), 1);

    // Room.
    Platform::SceneNode* locationBlueprint = AssetsManager->LoadAsset<Platform::SceneNode>(description->Location.Path());
    Platform::SceneNode* hangerBlueprint = AssetsManager->LoadAsset<Platform::SceneNode>(level->WallHanger.Path());
    LaundryLocationHierarchy* location = nullptr;
    LaundryWallHangerHierarchy* hanger = nullptr;
    if (locationBlueprint != nullptr)
        location = Platform::EngineObject::Instantiate(*locationBlueprint, &_root->transform(), true).GetComponentInChildren<LaundryLocationHierarchy>(true);
    if (hangerBlueprint != nullptr)
        hanger = Platform::EngineObject::Instantiate(*hangerBlueprint, &_root->transform(), true).GetComponentInChildren<LaundryWallHangerHierarchy>(true);
    // One check covers two failures: a blueprint that did not load, and an instantiated one that
    // lacks the expected hierarchy component.
    if (location == nullptr || hanger == nullptr) {
        ExitWithError("[Laundry] The room or the level's wall hanger is not loaded");
        return false;
    }
    // The hanger belongs to the level while the room belongs to the whole game, so they are joined
    // here, before the stages receive the room through args.Location.
    location->WallHanger = *hanger;
    _locationHierarchy = *location;
    WashingPowderHierarchy* powder = location->WashingPowder.Get();
    WashingMachineHierarchy* machine = location->Machine.Get();
    if (powder != nullptr && machine != nullptr) {
        // Without a dedicated anchor the powder box uses the machine's own position as its target.
        const Vector3 anchor = machine->PowderAnchor ? machine->PowderAnchor->position() : machine->transform().position();
        _washingPowder = std::make_shared<WashingPowderController>(*powder, anchor);
        _washingMachine = std::make_shared<WashingMachineController>(*machine);
    } else {
        Platform::Debug::LogWarning("[Laundry] The room has no washing machine or powder box; the garments go straight to the dryer");
    }
    return true;
}

// Fills the shared arguments and starts the first stage. The arguments live in _args for the rest
// of the controller's life because the stages take them by reference and OnDispose still reads
// CollectedItems from them.
void LaundryController::StartRun() {
    _args = std::make_unique<LaundryStageArgs>();
    LaundryStageArgs& args = *_args;
    args.Avatar = _avatar;
    args.Location = _locationHierarchy;
    std::weak_ptr<bool> alive = _gameAlive;
    args.PlayItemNameFunc = [this, alive](LaundryItemController& item) {
        // Once the controller is gone the caller gets an empty sequence instead of a call through
        // a dangling this.
        return alive.expired() ? Platform::TweenSequence() : PlayItemColorAndName(item);
    };
    args.LevelDescription = _levelDescription.Get();
    args.LaundryDescription = _laundryDescription.Get();
    args.LaundryTids = &_laundryDescription->LaundrySounds;
    args.GeneralDescription = _generalDescription;
    // With a launch count of 2, the native intro is used at start counters 0 and 1 and no longer
    // from 2 on.
    args.UseNativeIntro = StartCounter() < _laundryDescription->UseNativeIntroLaunchCount;
    // A reference, so the loop takes garments out of _selectItemsResult itself, front first. It
    // stops at ItemsCount or when the list runs dry: a count of 5 with 3 selected garments gives a
    // run of 3.
    auto& selected = _selectItemsResult.SelectedItems;
    while (static_cast<int>(args.Items.size()) < _levelDescription->ItemsCount && !selected.empty()) {
        args.Items.push_back(selected.front());
        selected.erase(selected.begin());
    }
    args.OtherItems = _selectItemsResult.OtherItems;
    StartStage(LaundryStages::Kind::Take);
}

// Creates, wires up and starts one stage. False means nothing was started and _stage is unchanged;
// for the wash stage that is an expected outcome which the caller handles, so it is not logged.
bool LaundryController::StartStage(LaundryStages::Kind kind) {
    std::shared_ptr<ILaundryStage> stage = LaundryStages::Create(kind, *_args, _washingMachine, _washingPowder);
    if (!stage) {
        if (kind == LaundryStages::Kind::Wash) return false;
        // That stage is not in the game: the room waits for back.
        Platform::Debug::LogWarning("[Laundry] No stage to run; the room waits for back");
        return false;
    }
    std::weak_ptr<bool> alive = _gameAlive;
    // Subscribing and storing the stage both happen before StartStage, because a stage may
    // complete during that very call. The handler would then need the subscription and would read
    // _stage, and a later assignment would overwrite the stage it had just started.
    stage->Completed.Add([this, alive, kind](int errors) {
        if (!alive.expired()) HandleStageCompleted(kind, errors);
    });
    // The second reference keeps the take stage alive and undisposed once _stage moves on to its
    // successor.
    if (kind == LaundryStages::Kind::Take) _takeStage = stage;
    _stage = stage;
    stage->StartStage();
    return true;
}

// Moves from take to wash to guess-and-dry and then to the end. Only the last stage's error count
// is passed on; counts from the other two are ignored.
void LaundryController::HandleStageCompleted(LaundryStages::Kind kind, int errors) {
    switch (kind) {
        case LaundryStages::Kind::Take:
            // Without a wash stage the collected garments go straight to the dryer.
            if (!StartStage(LaundryStages::Kind::Wash)) StartStage(LaundryStages::Kind::GuessAndDry);
            break;
        case LaundryStages::Kind::Wash:
            // The wash stage is released before its successor starts. If no successor can be made,
            // _stage stays null and OnDispose does not dispose the wash stage a second time.
            if (_stage) _stage->Dispose();
            _stage.reset();
            StartStage(LaundryStages::Kind::GuessAndDry);
            break;
        case LaundryStages::Kind::GuessAndDry: EndRun(errors); break;
    }
}

void LaundryController::EndRun(int totalMistakeAmount) {
    // A repeated completion would raise the start counter and add the result twice, so only the
    // first call goes through.
    if (_runEnded || IsDisposed()) return;
    _runEnded = true;
    if (_avatar) _avatar->DoMove(Vector3(14.23f, -2.97f, -3.0f), Vector3(2.0f, 2.0f, 2.0f), 1.0f);
    _delayExitTween = Platform::Tweens::Sequence();
    _delayExitTween.AppendInterval(1.0f);
    // The counter, selection and result are stored before the farewell plays, so pressing back
    // during the delay does not lose them. A run left before this point does not advance the
    // counter, and so leaves the level choice as it was.
    SetStartCounter(StartCounter() + 1);
    ApplySelection(_selectItemsResult);
    const MiniGameResult result = MiniGameResultUtils::GetResultByMistakeCount(_levelDescription->Results, totalMistakeAmount);
    PlayerModel->AddResult(result);

    std::string clipTid;
    std::string_view winText;
    AnswerAnimationVariant answer = AnswerAnimationVariant::NeutralAnswer;
    bool known = true;
    switch (result.Status) {
        case MiniGameResultStatus::Excellent:
        case MiniGameResultStatus::Good: {
            const auto& good = _laundryDescription->LaundrySounds.TidGoodResult;
            // The empty check must precede the random pick, since a range of 0 to 0 offers no
            // valid index. Without a phrase the text and the avatar's answer still appear.
            if (good.empty()) Platform::Debug::LogWarning("[Laundry] No good-result phrase to say");
            else clipTid = good[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(good.size())))];
            const bool best = result.Status == MiniGameResultStatus::Excellent;
            winText = best ? "Best {0}" : "Good {0}";
            answer = best ? AnswerAnimationVariant::RightAnswer1 : AnswerAnimationVariant::NeutralAnswer;
            break;
        }
        case MiniGameResultStatus::NotBad:
            clipTid = _generalDescription->TidBadResult;
            winText = "Not bad {0}";
            answer = AnswerAnimationVariant::WrongAnswer;
            break;
        // Any other status skips phrase, text and avatar answer, but the exit below is still
        // queued.
        default: known = false;
    }
    if (known) {
        if (!clipTid.empty())
            if (Platform::AudioClip* clip = _phraseProvider->GetClip(clipTid)) {
                Platform::AudioClip* const clips[] = {clip};
                _delayExitTween.Join(_soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips)));
            }
        // The number shown is the mistake count: a Good result with 2 mistakes reads "Good 2".
        if (LaundryWindowHierarchy* window = _windowHierarchy.Get())
            if (Platform::Text* text = window->WinMessageText.Get())
                text->SetText(Replace(std::string(winText), "{0}", std::to_string(totalMistakeAmount)));
        if (_avatar) _avatar->Answered(answer);
    }
    std::weak_ptr<bool> alive = _gameAlive;
    // Appended after the phrase has been joined in. With no phrase the two intervals add up to 1.3
    // seconds before the exit.
    _delayExitTween.AppendInterval(0.3f);
    _delayExitTween.AppendCallback([this, alive] {
        if (!alive.expired()) InvokeExit();
    });
}

// Says the color, if the level asks for it, and then the name. A missing clip is left out, so the
// list may hold two, one or no clips, and a sequence is returned in each case.
Platform::TweenSequence LaundryController::PlayItemColorAndName(LaundryItemController& item) {
    const LaundryLevelItemDescription* description = item.Description();
    const WordDescription* word = description != nullptr ? description->Word.Get() : nullptr;
    std::vector<Platform::AudioClip*> clips;
    const auto english = LocalizatorQzr::Gizmotalk();
    if (word != nullptr) {
        if (_levelDescription && _levelDescription->ColorQuestionEnabled)
            if (Platform::AudioClip* color = _phraseProvider->GetClip(word->ColorTid, english)) clips.push_back(color);
        if (Platform::AudioClip* name = _phraseProvider->GetClip(word->FirstNameTid(), english)) clips.push_back(name);
    }
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _gameAlive;
    // The avatar's talking state is tied to the sequence itself: on at its start, off at its
    // completion. The avatar is checked at call time because the game can run without one.
    sequence.PrependCallback([this, alive] {
        if (!alive.expired() && _avatar) _avatar->SetTalk(true);
    });
    sequence.OnComplete([this, alive] {
        if (!alive.expired() && _avatar) _avatar->SetTalk(false);
    });
    return sequence;
}

// Serves both the recognition service's OK button and the window's back button. The delayed exit
// is killed first so that its callback does not call InvokeExit a second time.
void LaundryController::HandleBack() {
    if (_delayExitTween.IsActive()) _delayExitTween.Kill();
    _delayExitTween = nullptr;
    InvokeExit();
}

// Adds the result for zero mistakes but neither ends the run nor touches the start counter. Before
// a level is chosen there are no thresholds to judge by, so it does nothing.
void LaundryController::OnCompleteButtonClicked() {
    if (!_levelDescription) return;
    PlayerModel->AddResult(MiniGameResultUtils::GetResultByMistakeCount(_levelDescription->Results, 0));
}

// Covers every garment with a word in the description, including those the level or language
// filter kept out of this run.
void LaundryController::OnResetButtonClicked() {
    if (!_laundryDescription) return;
    for (const auto& item : _laundryDescription->Items)
        if (item && item->Word) ResetWordStatistic(*item->Word);
}

// Can follow a build that stopped partway, so each piece is checked before it is taken down.
void LaundryController::OnDispose() {
    *_gameAlive = false;
    if (_root) Platform::EngineObject::Destroy(_root);
    if (_soundsManager) _soundsManager->StopAll();
    if (_delayExitTween.IsActive()) _delayExitTween.Kill();
    if (_washingPowder) _washingPowder->Dispose();
    if (_washingMachine) _washingMachine->Dispose();
    if (_stage) _stage->Dispose();
    // While the take stage is still the current one, both pointers name the same object; the
    // comparison prevents disposing it twice.
    if (_takeStage && _takeStage != _stage) _takeStage->Dispose();
    // Collected garments outlast the stage that gathered them, so they are disposed here, after
    // the stages.
    if (_args)
        for (const auto& item : _args->CollectedItems)
            if (item) item->Dispose();
    if (_avatar) _avatar->Dispose();
    if (_camera) _camera->Reset();
    // The event belongs to a service outside this controller, so the handler has to be removed
    // explicitly.
    if (_okToken && RecognitionAvailabilityService) RecognitionAvailabilityService->OkButtonPressed.Remove(_okToken);
    // The window was made by the UI manager and not under _root, so destroying the root does not
    // remove it.
    if (LaundryWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
