/*
 * Runs a labyrinth round from loading to exit, keeping speech, avatar animation and play in step.
 * Once the bundles are loaded it picks a level for the avatar's level, builds window, avatar, UFO
 * and location, and starts the location. From then on the location's events drive everything: each
 * one queues clips and callbacks on a sound sequence, and the callbacks unlock collecting and
 * hints. Mistakes counted along the way select the result row at the end, and a delayed call then
 * leaves the game. Sound callbacks can outlive the controller, so they check a shared lifetime
 * token before touching it.
 */
#include "app/minigames/items/labyrinth/LabyrinthController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/minigames/items/labyrinth/LabyrinthCreator.h"
#include "app/minigames/items/labyrinth/LabyrinthLocation.h"
#include "app/minigames/items/labyrinth/LabyrinthUfo.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectConversions.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

namespace {

constexpr std::string_view Prefix = "[LabyrinthController] ";

std::string SizeText(Platform::Vector2Int size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }

}  // namespace

// ---- Progress ring ---------------------------------------------------------------------------

LabyrinthCollectProgressController::LabyrinthCollectProgressController(Platform::Image& progressImage)
    : _progressImage(&progressImage),
      _progressImageSceneNode(&progressImage.sceneNode()),
      _progressImageTransform(&progressImage.transform()) {
    _camera = &ServiceContainer::GetService<MainCamera>(ServiceContainer::PermanentLayerId);
    _uiController = &ServiceContainer::GetService<UIController>(ServiceContainer::PermanentLayerId);
}

// Goes through screen space because the position belongs to the main camera's world while the ring
// lies in a rectangle seen by the UI camera. If the point can't be projected onto that rectangle,
// the ring is shown where it last stood.
void LabyrinthCollectProgressController::Show(Vector3 worldPosition) {
    Platform::SceneNode* node = _progressImageSceneNode.Get();
    if (node == nullptr) return;
    node->SetActive(true);
    const Vector3 screen = _camera->WorldToScreenPoint(worldPosition);
    Platform::Debug::Log("Screen " + screen.ToString());
    auto* rect = dynamic_cast<Platform::RectTransform*>(_progressImageTransform.Get());
    if (rect == nullptr) return;
    Vector3 world;
    if (Platform::RectConversions::ScreenPointToWorldPointInRectangle(*rect, {screen.x, screen.y}, _uiController->Camera(), world))
        rect->SetPosition(world);
}

// The image belongs to the window and may be destroyed before this object, so the reference is
// resolved again on each call.
void LabyrinthCollectProgressController::SetProgress(float progress) {
    if (Platform::Image* image = _progressImage.Get()) image->SetFillAmount(progress);
}

void LabyrinthCollectProgressController::Hide() {
    if (Platform::SceneNode* node = _progressImageSceneNode.Get()) node->SetActive(false);
}

// ---- Controller ------------------------------------------------------------------------------

LabyrinthController::LabyrinthController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader)
    : MiniGameController(std::move(miniGameHeader)) {}

LabyrinthController::~LabyrinthController() { *_alive = false; }

// Stores plain pointers to services owned by the two containers. CreateGame uses them without a
// null check, so this has to run before OnBundlesLoaded.
void LabyrinthController::OnInitialize() {
    auto& permanent = PermanentServices();
    auto& data = DataServices();
    _soundsManager = &permanent.GetService<SoundsManager>();
    _uiManager = &permanent.GetService<UiManager>();
    _player = &data.GetService<::Parlorama::PlayerModel>();
    _generalDescription = &data.GetService<GeneralDescriptionAccessor>();
    _phraseProvider = &data.GetService<PhraseProvider>();
}

void LabyrinthController::OnBundlesLoaded() { CreateGame(); }

// Prefers a level exactly at the avatar's level, then the highest one below it, then the lowest
// one above. With a minimum of 2 and offsets 0, 2 and 4 the levels are 2, 4 and 6: avatar level 4
// gets 4, level 5 also gets 4, and level 1 gets 2. Returns null when no level is usable.
LabyrinthLevelDescription* LabyrinthController::ChooseLevel(const std::vector<Platform::Ref<LabyrinthLevelDescription>>& levels,
                                                            int minimalAvatarLevel, int avatarLevel) {
    // Random order first: each level a random key, sorted by it.
    std::vector<std::pair<float, LabyrinthLevelDescription*>> keyed;
    for (const auto& level : levels) {
        LabyrinthLevelDescription* l = level.Get();
        if (l == nullptr) continue;
        // Drawn before the size check, so a refused level uses up a random value as well.
        const float key = Platform::Random::value();
        if (!LabyrinthCreator::IsSupportedSize(l->Size)) {
            Platform::Debug::LogError(std::string(Prefix) + "Level " + l->name() + " refused: its size " + SizeText(l->Size) +
                                      " is below " + SizeText({LabyrinthCreator::MinSizeX, LabyrinthCreator::MinSizeY}));
            continue;
        }
        keyed.emplace_back(key, l);
    }
    // Sorting by key alone shuffles the levels; which of several equally suitable ones wins below
    // depends on this order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    LabyrinthLevelDescription* below = nullptr;
    LabyrinthLevelDescription* lowest = nullptr;
    const auto levelOf = [minimalAvatarLevel](const LabyrinthLevelDescription* l) { return minimalAvatarLevel + l->AvatarLevelOffset; };
    for (const auto& [key, level] : keyed) {
        const int at = levelOf(level);
        if (at == avatarLevel) return level;
        // The first in random order among equals.
        if (at < avatarLevel && (below == nullptr || at > levelOf(below))) below = level;
        // Tracked over all levels, but it only decides when nothing lies at or below the avatar's
        // level. The strict comparison keeps the first of equals, as above.
        if (lowest == nullptr || at < levelOf(lowest)) lowest = level;
    }
    return below != nullptr ? below : lowest;
}

// Falls back to 0 when neither the menu nor the game's own header is available.
int LabyrinthController::MinimalAvatarLevel() const {
    // The menu's entry of the game; the header this game was started with when the menu has none.
    if (const GeneralDescription* general = _generalDescription->GetGeneralDescription())
        for (const auto& header : general->MiniGames)
            if (const MiniGameHeaderDescription* h = header.Get(); h != nullptr && h->MiniGameName == GameName) return h->MinimalAvatarLevel;
    const MiniGameHeaderDescription* own = MiniGameHeader();
    return own != nullptr ? own->MinimalAvatarLevel : 0;
}

// Each failure ends in ExitWithError and a return, so the location is started only when the
// description, the level and the build all succeeded.
void LabyrinthController::CreateGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    LabyrinthDescription* description = AssetsManager->LoadAsset<LabyrinthDescription>(path);
    if (description == nullptr) {
        ExitWithError("The game's description '" + path + "' is not loaded");
        return;
    }
    _description = *description;
    // Level offsets count from the header this game was started with, not from the menu entry that
    // MinimalAvatarLevel() prefers.
    const int headerLevel = header != nullptr ? header->MinimalAvatarLevel : 0;
    LabyrinthLevelDescription* level = ChooseLevel(description->Levels, headerLevel, _player->AvatarLevel());
    if (level == nullptr) {
        ExitWithError("No level can be played");
        return;
    }
    _levelDescription = *level;
    Platform::Debug::Log("Level selected " + level->name());
    try {
        // CreateLabyrinth hands the avatar and the UFO to the location, so both have to be created
        // before it.
        CreateWindow();
        CreateAvatar();
        CreateUfo();
        CreateLabyrinth();
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        // Only the location is torn down here; window, avatar, UFO and root stay in their members
        // for OnDispose.
        if (_location) _location->Dispose();
        _location.reset();
        ExitWithError("The labyrinth cannot be built");
        return;
    }
    // With a minimum of m and n native levels, avatar levels up to m + n - 1 hear native phrases,
    // including levels below m. It must be set before Start, since StartItem reads it.
    _useNativePhrases = _player->AvatarLevel() < MinimalAvatarLevel() + NativePhraseLevels;
    // Subscribed before Start so that an item started from within it is not missed.
    _location->ItemStarted.Add([this](int index, const std::string& previous, const std::string& name) { StartItem(index, previous, name); });
    _location->WrongItemCollected.Add([this](const std::string& name) { HandleWrongItemCollected(name); });
    _location->ClickHint.Add([this](const std::string& name) { HandleClickHint(name); });
    _location->Start();
}

void LabyrinthController::CreateWindow() {
    auto& window = _uiManager->CreateWindow<LabyrinthWindowHierarchy>(_description->LabyrinthWindow.Path(), Corvane::UI::FormShowMode::Usual);
    _windowHierarchy = window;
    if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this] { HandleBackButtonClicked(); });
    // A window without the image leaves the progress controller null, and the collect handlers
    // then do nothing.
    if (Platform::Image* image = window.CollectProgressImage.Get()) {
        _labyrinthCollectProgressController = std::make_unique<LabyrinthCollectProgressController>(*image);
        _labyrinthCollectProgressController->Hide();
    }
}

void LabyrinthController::CreateAvatar() {
    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    const AvatarDescription* description = general != nullptr ? general->AvatarDescription.Get() : nullptr;
    Platform::SceneNode* blueprint =
        description != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(description->AvatarSceneNode.Path()) : nullptr;
    // _avatar stays null from here on; Answer and SetTalk skip their work, and the location
    // receives a null avatar.
    if (blueprint == nullptr) {
        // The game runs without the avatar's animations.
        Platform::Debug::LogError(std::string(Prefix) + "The avatar's template is not loaded");
        return;
    }
    _avatar = std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*blueprint), true);
    _avatar->SetSeating(true);
    _avatar->DoMove(Vector3(5.54f, 3.07f, -3.0f), Vector3(0.7f, 0.7f, 0.7f), 0.0f);
    _avatar->DoRotate(Vector3(9.0f, 216.0f, 3.8f), 0.0f);
}

void LabyrinthController::CreateUfo() {
    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    Platform::SceneNode* blueprint = general != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(general->UfoSceneNode.Path()) : nullptr;
    // Not fatal either: the location is then given a null UFO.
    if (blueprint == nullptr) {
        Platform::Debug::LogError(std::string(Prefix) + "The UFO's template is not loaded");
        return;
    }
    _ufoController = std::make_unique<LabyrinthUfo>(Platform::EngineObject::Instantiate(*blueprint));
}

// The location receives plain pointers while this controller keeps ownership of the avatar and the
// UFO. The collecting and completion events are connected here, the item, mistake and hint events
// in CreateGame.
void LabyrinthController::CreateLabyrinth() {
    _locationArgs.Root = _root;
    _locationArgs.Avatar = _avatar.get();
    _locationArgs.Level = _levelDescription;
    _locationArgs.GameDescription = _description;
    _locationArgs.Ufo = _ufoController.get();
    _locationArgs.GeneralDescription = _generalDescription;
    _locationArgs.Player = _player;
    _location = std::make_unique<LabyrinthLocationController>(_locationArgs);
    _location->Completed.Add([this](const std::string& name) { HandleLocationCompleted(name); });
    _location->CollectItemStarted.Add([this](Vector3 position) { HandleCollectItemStarted(position); });
    _location->CollectItem.Add([this](float progress) { HandleCollectItem(progress); });
    _location->CollectItemFinished.Add([this] { HandleCollectItemFinished(); });
}

// Only the first three items have a lead phrase. From index 3 on the result is empty, and
// StartItem speaks just the item names.
std::string LabyrinthController::GetIntroTid(int index) const {
    const LabyrinthDescription* d = _description.Get();
    if (d == nullptr) return {};
    switch (index) {
        case 0: return d->TidIntro;
        case 1: return d->TidPickFirst;
        case 2: return d->TidPickSecond;
        default: return {};
    }
}

// Without native phrases this is the same language EnglishClip asks for, so item names and lead
// phrases then match.
PhraseProvider::Language LabyrinthController::PhraseLanguage() const {
    return _useNativePhrases ? PhraseProvider::Language(Kestrel::Engine::Localization::Localizator::CurrentLanguage())
                             : PhraseProvider::Language(LocalizatorQzr::Gizmotalk());
}

// An empty id gives null without asking the provider. The result can also be null for a missing
// clip, which callers must check.
Platform::AudioClip* LabyrinthController::EnglishClip(const std::string& tid) const {
    return tid.empty() ? nullptr : _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk());
}

void LabyrinthController::SetTalk(bool talk) {
    if (_avatar) _avatar->SetTalk(talk);
}

void LabyrinthController::ActivateCollectItem() {
    if (_location) _location->ActivateCollectItem();
}

void LabyrinthController::EnableClickHint() {
    if (_location) _location->EnableClickHint();
}

// Takes the variant as an int and casts it back, so only values of AnswerAnimationVariant may be
// passed in.
void LabyrinthController::Answer(int variant) {
    if (_avatar) _avatar->Answered(static_cast<AnswerAnimationVariant>(variant));
}

// Speaks the previous item's name, the lead phrase and the new item's name, in that order, leaving
// out what is empty or missing. Item names are always requested through EnglishClip; only the lead
// phrase can be native.
void LabyrinthController::StartItem(int index, const std::string& previous, const std::string& name) {
    const std::string leadTid = GetIntroTid(index);
    Platform::AudioClip* lead = nullptr;
    if (!leadTid.empty()) {
        const bool wasNative = _useNativePhrases;
        lead = _phraseProvider->GetClip(leadTid, PhraseLanguage());
        // Tried only in a native run, because otherwise the lookup above has already asked for
        // English. If the English clip is missing too, lead stays null and is skipped.
        if (lead == nullptr && wasNative) {
            // A missing native phrase: the rest of the run speaks English.
            lead = EnglishClip(leadTid);
            _useNativePhrases = false;
        }
    }
    // Read after the fallback, so an English replacement is also animated as English speech.
    const bool native = _useNativePhrases;
    Answer(static_cast<int>(AnswerAnimationVariant::RightAnswer2));

    // Callbacks hold a weak reference, which expires once the controller releases _alive. Without
    // it, a sequence still playing in the sounds manager would call into a destroyed object.
    std::weak_ptr<bool> alive = _alive;
    const auto guarded = [this, alive](auto action) {
        return [this, alive, action] {
            if (!alive.expired()) action(*this);
        };
    };
    // Refers to guarded by reference, which works because talk is used only inside this call; the
    // callbacks it returns carry their own copies.
    const auto talk = [&guarded](bool on) { return guarded([on](LabyrinthController& c) { c.SetTalk(on); }); };
    // Clips are appended through the sounds manager and callbacks through the sequence. The order
    // of speech and animation relies on both ending up in the sequence started just below with an
    // empty list.
    const auto clips = [this](Platform::AudioClip* clip) {
        if (clip == nullptr) return;
        Platform::AudioClip* const one[] = {clip};
        _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
    };

    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>());
    if (index == 0) {
        // The avatar mimes only the English parts: a native lead plays before talking is switched
        // on. For later items, talking is switched off around the native lead and on again for the
        // new name.
        if (native) {
            clips(lead);
            sequence.AppendCallback(talk(true));
        } else {
            sequence.AppendCallback(talk(true));
            clips(lead);
        }
    } else {
        sequence.AppendCallback(talk(true));
        clips(EnglishClip(previous));
        if (native) {
            sequence.AppendCallback(talk(false));
            clips(lead);
            sequence.AppendCallback(talk(true));
        } else {
            clips(lead);
        }
    }
    // Collecting opens after the lead phrase and before the new name, so the player need not wait
    // for the name to end. The click hint comes only after the name, which keeps the two from
    // being spoken over each other.
    sequence.AppendCallback(guarded([](LabyrinthController& c) { c.ActivateCollectItem(); }));
    clips(EnglishClip(name));
    sequence.AppendCallback(guarded([](LabyrinthController& c) {
        c.SetTalk(false);
        c.EnableClickHint();
    }));
    // Stops the talking animation when the sequence is killed halfway and the final callback never
    // runs.
    sequence.OnKill(talk(false));
}

// The reply uses the language of the current run. A missing clip is left out without switching the
// run to English, unlike in StartItem, and the mistake still counts.
void LabyrinthController::HandleWrongItemCollected(const std::string&) {
    Platform::AudioClip* clip = _phraseProvider->GetClip(std::string(TidWeDontNeed), PhraseLanguage());
    std::weak_ptr<bool> alive = _alive;
    const auto talk = [this, alive](bool on) {
        return [this, alive, on] {
            if (!alive.expired()) SetTalk(on);
        };
    };
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>());
    if (_useNativePhrases) {
        if (clip != nullptr) {
            Platform::AudioClip* const one[] = {clip};
            _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
        }
        sequence.AppendCallback(talk(true));
        sequence.AppendCallback(talk(false));
    } else {
        sequence.AppendCallback(talk(true));
        if (clip != nullptr) {
            Platform::AudioClip* const one[] = {clip};
            _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
        }
        sequence.AppendCallback(talk(false));
    }
    Answer(static_cast<int>(AnswerAnimationVariant::WrongAnswer));
    // ApplyResults picks the result row by this count.
    ++_errorsCount;
}

// Repeats the item's name in English whatever the phrase language, and does not count as a
// mistake.
void LabyrinthController::HandleClickHint(const std::string& name) {
    std::weak_ptr<bool> alive = _alive;
    const auto talk = [this, alive](bool on) {
        return [this, alive, on] {
            if (!alive.expired()) SetTalk(on);
        };
    };
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>());
    sequence.AppendCallback(talk(true));
    if (Platform::AudioClip* clip = EnglishClip(name)) {
        Platform::AudioClip* const one[] = {clip};
        _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
    }
    sequence.AppendCallback(talk(false));
    // Covers a sequence that is killed before the callback above has run.
    sequence.OnKill(talk(false));
}

// Looks up the row for the mistakes made so far and credits it to the player. Every successful
// call credits again, so one round should reach it once. Without a level or a result table nothing
// is credited and the result is empty.
std::optional<MiniGameResult> LabyrinthController::ApplyResults() {
    const LabyrinthLevelDescription* level = _levelDescription.Get();
    if (level == nullptr || level->Results.empty()) {
        Platform::Debug::LogError(std::string(Prefix) + "The level has no result table");
        return std::nullopt;
    }
    const MiniGameResult& row = MiniGameResultUtils::GetResultByMistakeCount(level->Results, _errorsCount);
    _player->AddResult(row);
    return row;
}

// Queues the last item's name, the start of the exit countdown and the result phrase. The result
// is applied at once, so it does not depend on the speech being played to its end.
void LabyrinthController::HandleLocationCompleted(const std::string& name) {
    Answer(static_cast<int>(AnswerAnimationVariant::LevelUp));
    const std::optional<MiniGameResult> result = ApplyResults();
    std::weak_ptr<bool> alive = _alive;
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>());
    if (Platform::AudioClip* clip = EnglishClip(name)) {
        Platform::AudioClip* const one[] = {clip};
        _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
    }
    // This stands between the name and the result phrase, so the delay is already running while
    // the result phrase plays.
    sequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        // Real time: the exit comes also while the game is paused by a time scale of 0.
        _delayExitTween = Platform::Tweens::DelayedCall(ExitDelaySeconds, [this, alive] {
            if (!alive.expired()) InvokeExit();
        }, true);
    });
    // A level without a result table is still praised as Excellent, although nothing was credited.
    const MiniGameResultStatus status = result ? result->Status : MiniGameResultStatus::Excellent;
    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    std::string tid;
    AnswerAnimationVariant answer = AnswerAnimationVariant::RightAnswer2;
    switch (status) {
        case MiniGameResultStatus::Excellent:
            tid = general != nullptr ? general->TidBestResult : std::string();
            answer = AnswerAnimationVariant::RightAnswer2;
            break;
        case MiniGameResultStatus::Good:
            tid = general != nullptr ? general->TidGoodResult : std::string();
            answer = AnswerAnimationVariant::RightAnswer1;
            break;
        case MiniGameResultStatus::NotBad:
            tid = general != nullptr ? general->TidBadResult : std::string();
            answer = AnswerAnimationVariant::NeutralAnswer;
            break;
    }
    // The id is empty without a general description, and the phrase is then skipped while the
    // avatar still reacts. The lookup names no language, so the run's native or English choice
    // plays no part here.
    if (!tid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid)) {
            Platform::AudioClip* const one[] = {clip};
            _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(one));
        }
    Answer(static_cast<int>(answer));
}

// The fill is reset to 0 on each start, otherwise the ring would appear with the amount left from
// the previous item.
void LabyrinthController::HandleCollectItemStarted(Vector3 position) {
    if (!_labyrinthCollectProgressController) return;
    _labyrinthCollectProgressController->Show(position);
    _labyrinthCollectProgressController->SetProgress(0.0f);
}

void LabyrinthController::HandleCollectItem(float progress) {
    if (_labyrinthCollectProgressController) _labyrinthCollectProgressController->SetProgress(progress);
}

void LabyrinthController::HandleCollectItemFinished() {
    if (_labyrinthCollectProgressController) _labyrinthCollectProgressController->Hide();
}

// Leaves at once without ApplyResults, so an abandoned round credits nothing.
void LabyrinthController::HandleBackButtonClicked() { InvokeExit(); }

// Credits the result for the mistakes so far but neither speaks nor exits.
void LabyrinthController::OnCompleteButtonClicked() { ApplyResults(); }

void LabyrinthController::OnResetButtonClicked() {}

// Also runs after a build that stopped halfway, hence the check on each member before it is used.
void LabyrinthController::OnDispose() {
    // Cancelled first, so the delayed exit can't fire on a controller that is already being taken
    // down.
    if (_delayExitTween.IsActive()) _delayExitTween.Kill();
    if (Platform::SceneNode* root = _root.Get()) Platform::EngineObject::Destroy(*root);
    // Sounds stop while the avatar still exists, so a kill callback that switches talking off
    // still finds it; later ones meet a null _avatar and do nothing.
    if (_soundsManager != nullptr) _soundsManager->StopAll();
    if (_avatar) _avatar->Dispose();
    _avatar.reset();
    if (_location) _location->Dispose();
    _location.reset();
    if (_ufoController) _ufoController->Dispose();
    // The window may already have been destroyed elsewhere, in which case the reference gives
    // null.
    if (LabyrinthWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
