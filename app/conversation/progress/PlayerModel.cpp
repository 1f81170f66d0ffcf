/*
 * Keeps the player's level and experience, the first-start flag and a count of speech recognitions
 * that can put the player into rest mode. Added experience is turned into levels through the
 * avatar description's table, and each change raises ModelChanged, which mirrors the data into the
 * account's user properties. When those properties load, the server copy is compared with the
 * local data and the one further ahead is kept. Separately, each started recognition raises a
 * counter that is checked against the account's limit per period, and a periodic check clears it
 * after a long enough pause.
 */
#include "app/conversation/progress/PlayerModel.h"

#include <algorithm>

#include "app/conversation/progress/UserPropertyMirror.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/startup/AppContext.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Kestrel::Engine::Settings::StoredSetting;
namespace Props = UserPropertyMirror;

PlayerModel::PlayerModel()
    : _player(std::make_shared<Setting>(std::string(PlayerPropertyName), std::make_shared<PlayerModelData>())),
      _recognitionCounter(std::make_shared<StoredSetting<std::shared_ptr<RecognitionCounter>>>(
          std::string(RecognitionCounterKey), std::make_shared<RecognitionCounter>())),
      _sleepByRecognitionCounter(std::make_shared<StoredSetting<bool>>(std::string(SleepByRecognitionCounterKey), false)),
      _startConversationPlayed(std::make_shared<StoredSetting<bool>>(std::string(StartConversationPlayedPropertyName), false)) {
    // Subscribed here rather than in Initialize, so the rest flag is rechecked on each counter
    // event; without an account IsResting simply answers false.
    RecognitionCounterChanged.Add([this] { CheckRestState(); });
}

PlayerModel::~PlayerModel() = default;

void PlayerModel::Initialize() {
    auto& menu = PermanentServices().GetService<DebugMenuController>();
    _account = &PermanentServices().GetService<ParloramaAccount>();
    auto& recognizer = PermanentServices().GetService<IRecognitionManager>();
    _wordStatistics = &DataServices().GetService<WordStatisticProvider>();
    _generalDescription = &DataServices().GetService<GeneralDescriptionAccessor>();
    auto& proxy = DataServices().GetService<Corvane::Services::EngineEventProxy>();
    // Counts recognitions when they start, whatever their outcome.
    const Platform::EventToken started = recognizer.RecognitionStarted().Add([this](float, const std::string&) { IncreaseRecognitionCounter(); });
    AddDisposable([&recognizer, started] { recognizer.RecognitionStarted().Remove(started); });

    const std::string group(PlayerModelDebugGroup);
    menu.AddGroup(group);
    AddDisposable([&menu, group] { menu.RemoveGroup(group); });
    menu.AddButton(group, "Level+", [this](DebugButtonController&) { DebugLevelUp(); });
    menu.AddButton(group, "Level-", [this](DebugButtonController&) { DebugLevelDown(); });
    menu.AddButton(group, "Player Reset", [this](DebugButtonController&) { Reset(); });
    _counterButtonTitle = "Recognitions+[" + std::to_string(RecognitionCount()) + "]";
    _counterButton = menu.AddButton(group, _counterButtonTitle, [this](DebugButtonController&) { IncreaseRecognitionCounter(); });
    menu.AddButton(group, "Recognitions Reset", [this](DebugButtonController&) { DebugResetRecognitions(); });
    // UpdateCounterTitle tests this pointer, so dropping it keeps later counter changes from
    // touching the button.
    AddDisposable([this] { _counterButton.reset(); });

    _updater = proxy.CreatePeriodicalUpdater(1.0f, [this] { PeriodicCheck(); });
    AddDisposable(_updater);
    _playHistory = &DataServices().GetService<MiniGamesPlayHistoryModel>();
    // The flag is up only during this call: TakeServerCopy may raise ModelChanged, and the mirror
    // handler must not answer that by writing the server's own data back. TakeServerCopy still
    // calls Mirror itself where the server lacks something.
    const Platform::EventToken loaded = _account->UserPropertiesLoaded().Add([this] {
        _takingServerCopy = true;
        TakeServerCopy();
        _takingServerCopy = false;
    });
    AddDisposable([this, loaded] { _account->UserPropertiesLoaded().Remove(loaded); });
    // This first pass runs with the flag down, so adopting a server copy here raises no
    // ModelChanged.
    TakeServerCopy();
    ModelChanged.Add([this] {
        if (!_takingServerCopy) Mirror();
    });
}

// ---- Level and experience.

std::int32_t PlayerModel::AvatarLevel() { return _player->Value()->Level; }
std::int64_t PlayerModel::Experience() { return _player->Value()->Experience; }

::Parlorama::AvatarDescription* PlayerModel::AvatarDescription() const {
    // Null until a general description is available; callers must check for it.
    const GeneralDescription* general = _generalDescription != nullptr ? _generalDescription->GetGeneralDescription() : nullptr;
    return general != nullptr ? general->AvatarDescription.Get() : nullptr;
}

// The level is used directly as a position in the table, counted from 0. Null means either no
// description or a position outside the table.
const ::Parlorama::AvatarLevel* PlayerModel::CurrentLevelEntry() {
    const ::Parlorama::AvatarDescription* description = AvatarDescription();
    const std::int32_t level = AvatarLevel();
    if (description == nullptr || level < 0 || static_cast<std::size_t>(level) >= description->AvatarLevels.size()) return nullptr;
    return &description->AvatarLevels[static_cast<std::size_t>(level)];
}

bool PlayerModel::AtTopLevel() {
    const ::Parlorama::AvatarDescription* description = AvatarDescription();
    // Without the description nothing is known of the table: experience is kept, no level gained.
    if (description == nullptr) return false;
    const std::int32_t level = AvatarLevel();
    if (level >= description->MaxLevel()) return true;
    // A level below the maximum but without an entry counts as the top, since there is no
    // threshold to climb by. It is reported once per level.
    if (CurrentLevelEntry() != nullptr) return false;
    if (std::find(_reportedMissingLevels.begin(), _reportedMissingLevels.end(), level) == _reportedMissingLevels.end()) {
        _reportedMissingLevels.push_back(level);
        Platform::Debug::LogError("[PlayerModel] No level entry at position " + std::to_string(level));
    }
    return true;
}

bool PlayerModel::MaxLevelReached() { return AtTopLevel(); }

// Progress within the current level: 50 of a required 200 gives 0.25. The second guard covers a
// missing description, for which AtTopLevel answers false.
float PlayerModel::GetExperience() {
    if (AtTopLevel()) return 0.0f;
    const ::Parlorama::AvatarLevel* entry = CurrentLevelEntry();
    if (entry == nullptr) return 0.0f;
    return static_cast<float>(Experience()) / static_cast<float>(entry->Experience);
}

// Experience is spent level by level, so one result can raise several. With 80 held, 200 added and
// thresholds of 100 and 150, 280 becomes 180, then 30, two levels higher.
void PlayerModel::AddResult(const MiniGameResult& result) {
    Platform::Debug::Log("[PlayerModel] Try add experience " + std::to_string(result.Experience));
    if (!AtTopLevel()) {
        _player->Value()->Experience += result.Experience;
        _player->Save();
        Platform::Debug::Log("[PlayerModel] Experience added " + std::to_string(result.Experience));
        while (!AtTopLevel()) {
            const ::Parlorama::AvatarLevel* entry = CurrentLevelEntry();
            // Ends the loop when the description is missing: the experience stays stored and is
            // converted by a later result.
            if (entry == nullptr || _player->Value()->Experience < entry->Experience) break;
            // Subtracted before the level rises because the threshold belongs to the old level;
            // the save in IncreaseAvatarLevel stores both changes together.
            _player->Value()->Experience -= entry->Experience;
            IncreaseAvatarLevel();
        }
        // Experience left over on reaching the top is dropped, so nothing accumulates there.
        if (AtTopLevel()) {
            _player->Value()->Experience = 0;
            _player->Save();
        }
    }
    // Raised even when the player was already at the top and nothing was added, and in addition to
    // the event of each level gained.
    ModelChanged.Invoke();
}

void PlayerModel::IncreaseAvatarLevel() {
    if (AtTopLevel()) {
        Platform::Debug::Log("[PlayerModel] Max Level " + std::to_string(AvatarLevel()) + " reached");
        return;
    }
    // The new level is saved before the events, so handlers of either one read it. At the top
    // level neither event is raised.
    const std::int32_t level = ++_player->Value()->Level;
    _player->Save();
    Platform::Debug::Log("[PlayerModel] Level increased to " + std::to_string(level));
    ModelChanged.Invoke();
    ActionLevelIncreased.Invoke(level);
}

// ---- The first-start flag.

bool PlayerModel::StartConversationPlayed() { return _startConversationPlayed->Value(); }

void PlayerModel::SetStartConversationPlayed(bool played) {
    _startConversationPlayed->SetValue(played);
    // This setter raises no ModelChanged, so it has to mirror directly.
    Mirror();
}

// ---- Server copy and mirror.

void PlayerModel::TakeServerCopy() {
    const std::optional<std::string> text = Props::ServerCopy(*_account, PlayerPropertyName);
    if (!text) {
        // With no server copy, only a level above 1 is uploaded from here.
        if (AvatarLevel() > 1) Mirror();
        return;
    }
    // Types and ranges are checked before anything is read: Level must fit 32 bits and Experience
    // 64. Other keys are not examined, and a missing one is no error.
    const auto value = Props::ReadServerCopy("PlayerModel", PlayerPropertyName, *text, [](const Platform::Json::Value& j, std::string& reason) {
        if (!j.is_object()) {
            reason = "not an object";
            return false;
        }
        for (const auto& [key, item] : j.items()) {
            const bool level = key == "Level";
            if ((level || key == "Experience") && !(level ? Props::IsInt32(item) : Props::IsInt64(item))) {
                reason = key + " is not an integer";
                return false;
            }
        }
        return true;
    });
    // An unreadable copy changes nothing locally and is not overwritten from here.
    if (!value) return;
    PlayerModelData server;
    Platform::Json::PopulateFromValue(*value, server);
    std::optional<std::string> flagText;
    // A property that isn't there leaves the text empty and the server's flag false.
    _account->TryGetUserProperty(std::string(StartConversationPlayedPropertyName), flagText);
    bool serverFlag = false;
    if (flagText) {
        // Read as the user-properties record reads its booleans.
        Corvane::Playforge::Account::UserProperties parse;
        parse.SetString("flag", *flagText);
        serverFlag = parse.GetBool("flag");
    }
    const PlayerModelData& local = *_player->Value();
    // Level decides first, experience only on a tie: server level 3 with 10 beats local level 2
    // with 90. Exact equality keeps the local data.
    const bool ahead = server.Level > local.Level || (server.Level == local.Level && server.Experience > local.Experience);
    // The flag is joined separately from the level, so having played on either side is enough,
    // whichever side is ahead.
    const bool flag = serverFlag || _startConversationPlayed->Value();
    if (ahead) {
        _player->SetValue(std::make_shared<PlayerModelData>(server));
        _startConversationPlayed->SetValue(flag);
        // The copy is the server's own: nothing to mirror back.
        if (_takingServerCopy) ModelChanged.Invoke();
        // The flags differ here only when it was set locally alone, and then the server still
        // needs it.
        if (flag != serverFlag) Mirror();
        return;
    }
    _startConversationPlayed->SetValue(flag);
    // The local data is level or ahead, so it goes to the server together with the joined flag.
    Mirror();
}

void PlayerModel::Mirror() {
    if (_account == nullptr) return;
    // Both results are taken before the test, so the flag is written even if the player data
    // already calls for an upload. One upload serves both.
    const bool player = Props::Set(*_account, PlayerPropertyName, Props::Indented(*_player->Value()));
    const bool flag = Props::Set(*_account, StartConversationPlayedPropertyName, StartConversationPlayed() ? "True" : "False");
    if (player || flag) Props::ScheduleUpload();
}

// ---- Rest mode.

bool PlayerModel::IsResting() {
    if (_account == nullptr) return false;
    const RecognitionSettings settings = _account->CurrentRecognitionSettings();
    // Without period settings there is no limit to exceed.
    if (!settings.RecognitionPeriodSettings) return false;
    // The limit itself is still allowed: with a maximum of 20, the 21st recognition starts the
    // rest.
    return _recognitionCounter->Value()->Counter > settings.RecognitionPeriodSettings->MaxRecognitionsPerPeriod;
}

std::int32_t PlayerModel::RecognitionCount() { return _recognitionCounter->Value()->Counter; }

// Stores a new object instead of editing the current one, so callers work on a copy and pass it
// in.
void PlayerModel::SaveCounter(RecognitionCounter counter) {
    _recognitionCounter->AssignAndSave(std::make_shared<RecognitionCounter>(counter));
}

void PlayerModel::UpdateCounterTitle() {
    _counterButtonTitle = "TodayRecognitions+[" + std::to_string(RecognitionCount()) + "]";
    if (_counterButton) _counterButton->SetTitle(_counterButtonTitle);
}

// The time is renewed on each recognition, so the period runs from the last one, not the first.
// Recognitions are counted while resting too, which pushes the end of the rest further back.
void PlayerModel::IncreaseRecognitionCounter() {
    RecognitionCounter counter = *_recognitionCounter->Value();
    ++counter.Counter;
    counter.LastUpdateTime = Platform::Clock::UtcNow();
    SaveCounter(counter);
    RecognitionCounterChanged.Invoke();
    UpdateCounterTitle();
}

void PlayerModel::ForceModelUpdate() { PeriodicCheck(); }

void PlayerModel::PeriodicCheck() {
    // May be called before Initialize or before the description has loaded; nothing expires until
    // then.
    if (_generalDescription == nullptr || !_generalDescription->Loaded() || _account == nullptr) return;
    const RecognitionSettings settings = _account->CurrentRecognitionSettings();
    if (!settings.RecognitionPeriodSettings) return;
    const auto now = Platform::Clock::UtcNow();
    const auto period = std::chrono::seconds(settings.RecognitionPeriodSettings->PeriodDurationSeconds);
    const RecognitionCounter& counter = *_recognitionCounter->Value();
    // With a period of 3600 seconds, a count last changed at 10:50 is cleared by the first check
    // after 11:50. Stamping it with the present time puts the next clearing at least a full period
    // away.
    if (counter.LastUpdateTime < now - period) {
        SaveCounter(RecognitionCounter{0, now});
        RecognitionCounterChanged.Invoke();
        RecognitionCounterChanged.Invoke();
    } else if (IsResting()) {
        // Raised again at each check while the rest lasts, although the count has not changed.
        RecognitionCounterChanged.Invoke();
    }
}

void PlayerModel::CheckRestState() {
    const bool resting = IsResting();
    // The stored flag remembers the last known state, so repeated events during one rest are
    // counted as a single activation.
    if (resting == _sleepByRecognitionCounter->Value()) return;
    _sleepByRecognitionCounter->SetValue(resting);
    if (!resting) return;
    // Only the tracking event depends on the tracker; the activation count in the user properties
    // is raised either way.
    if (Corvane::Analytics::AnalyticTracker::Initialized())
        Corvane::Analytics::AnalyticTracker::TrackEvent(std::string(SleepModeActivatedEvent), nullptr);
    AppContext::IncrementIntegerUserProperty(SleepActivationsPropertyName, 1);
}

// ---- Reset and debug actions.

void PlayerModel::Reset() {
    _player->AssignAndSave(std::make_shared<PlayerModelData>());
    // Set directly rather than through SetStartConversationPlayed, so the ModelChanged below
    // mirrors the fresh level and the cleared flag in one go.
    _startConversationPlayed->SetValue(false);
    // These services are null until Initialize has run. The recognition counter and the rest flag
    // are not part of this reset.
    if (_playHistory != nullptr) _playHistory->Reset();
    if (_wordStatistics != nullptr) _wordStatistics->Reset();
    Platform::Debug::Log("[PlayerModel] Player reset " + std::to_string(AvatarLevel()));
    ModelChanged.Invoke();
    // Handlers receive 0 here, not the level the player now has.
    ActionLevelIncreased.Invoke(0);
}

void PlayerModel::DebugLevelUp() {
    IncreaseAvatarLevel();
    // Runs even at the top level, where the call above only logs.
    _player->Value()->Experience = 0;
    _player->Save();
}

void PlayerModel::DebugLevelDown() {
    // Level 1 is the lowest this can reach. Experience is left as it is, and ActionLevelIncreased
    // is not raised.
    if (AvatarLevel() < 2) return;
    const std::int32_t level = --_player->Value()->Level;
    _player->Save();
    ModelChanged.Invoke();
    Platform::Debug::Log("[PlayerModel] Level decrease to " + std::to_string(level));
}

void PlayerModel::DebugResetRecognitions() {
    RecognitionCounter counter = *_recognitionCounter->Value();
    // Only the count is cleared; the time of the last recognition stays, so the running period is
    // not restarted. The event then makes CheckRestState look at the rest state again.
    counter.Counter = 0;
    SaveCounter(counter);
    RecognitionCounterChanged.Invoke();
    UpdateCounterTitle();
}

}  // namespace Parlorama
