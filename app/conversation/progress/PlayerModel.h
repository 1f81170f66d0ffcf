#pragma once
// The child's progress: avatar level, experience towards the next level, the first-start flag
// and the rest mode after too many recognitions in a row. A "Data" service kept in stored
// settings and mirrored into the account's user properties.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <tuple>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

class ParloramaAccount;
class DebugButtonController;
class GeneralDescriptionAccessor;
class MiniGamesPlayHistoryModel;
class WordStatisticProvider;

struct PlayerModelData {
    std::int32_t Level = 1;
    std::int64_t Experience = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Level", &PlayerModelData::Level), Member("Experience", &PlayerModelData::Experience)};
    }
    friend bool operator==(const PlayerModelData&, const PlayerModelData&) = default;
};

struct RecognitionCounter {
    std::int32_t Counter = 0;
    // UTC. Before the first increment: the epoch, long enough ago for the first check to clear
    // the counter (the clock cannot hold the year 1).
    std::chrono::system_clock::time_point LastUpdateTime{};

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Counter", &RecognitionCounter::Counter),
                          Member("LastUpdateTime", &RecognitionCounter::LastUpdateTime)};
    }
    friend bool operator==(const RecognitionCounter&, const RecognitionCounter&) = default;
};

class PlayerModel : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(PlayerModel, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view PlayerModelDebugGroup = "Player";
    static constexpr std::string_view PlayerPropertyName = "Qzr.Player";
    static constexpr std::string_view StartConversationPlayedPropertyName = "Qzr.StartConversationPlayed";
    static constexpr std::string_view RecognitionCounterKey = "Qzr.RecognitionCounter";
    static constexpr std::string_view SleepByRecognitionCounterKey = "Qzr.SleepByRecognitionCounter";
    static constexpr std::string_view SleepModeActivatedEvent = "SleepModeActivated";
    static constexpr std::string_view SleepActivationsPropertyName = "TotalNumberOfSleepModeActivations";

    PlayerModel();
    ~PlayerModel() override;

    Platform::Event<> ModelChanged;
    Platform::Event<> RecognitionCounterChanged;
    // The new level; 0 after a reset.
    Platform::Event<int> ActionLevelIncreased;

    void Initialize() override;

    std::int32_t AvatarLevel();
    std::int64_t Experience();
    // Null while the general description is not loaded.
    ::Parlorama::AvatarDescription* AvatarDescription() const;
    bool MaxLevelReached();
    // Progress towards the next level, 0 to 1; 0 at the top level.
    float GetExperience();
    void AddResult(const MiniGameResult& result);
    void IncreaseAvatarLevel();

    bool StartConversationPlayed();
    void SetStartConversationPlayed(bool played);

    bool IsResting();
    // The periodic rest check, now.
    void ForceModelUpdate();
    // One recognition started (the recognizer's recognition-started event and the debug button).
    void IncreaseRecognitionCounter();
    std::int32_t RecognitionCount();

    void Reset();

    // The debug actions of the "Player" group.
    void DebugLevelUp();
    void DebugLevelDown();
    void DebugResetRecognitions();
    // The counter button's title: "Recognitions+[n]" at start, "TodayRecognitions+[n]" after a change.
    const std::string& CounterButtonTitle() const noexcept { return _counterButtonTitle; }

private:
    void CheckRestState();
    void PeriodicCheck();
    void TakeServerCopy();
    void Mirror();
    // The entry at position Level: the threshold of the current level; null when missing.
    const ::Parlorama::AvatarLevel* CurrentLevelEntry();
    // The top level, or a level without an entry at its position (reported once).
    bool AtTopLevel();
    void SaveCounter(RecognitionCounter counter);
    void UpdateCounterTitle();

    using Setting = Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<PlayerModelData>>;
    std::shared_ptr<Setting> _player;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<RecognitionCounter>>> _recognitionCounter;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<bool>> _sleepByRecognitionCounter;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<bool>> _startConversationPlayed;

    ParloramaAccount* _account = nullptr;
    WordStatisticProvider* _wordStatistics = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    MiniGamesPlayHistoryModel* _playHistory = nullptr;
    std::shared_ptr<Corvane::Services::EngineEventProxy::PeriodicalUpdater> _updater;
    std::string _counterButtonTitle;
    std::shared_ptr<DebugButtonController> _counterButton;
    // Positions whose missing entry was reported.
    std::vector<std::int32_t> _reportedMissingLevels;
    bool _takingServerCopy = false;
};

}  // namespace Parlorama
