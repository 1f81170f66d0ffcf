#pragma once
// Which games the child should be pointed to (queued when the level that opens them is reached)
// and how often each was started from the menu. A "Data" service with one stored record.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

class PlayerModel;
class GeneralDescriptionAccessor;

struct MiniGameHistoryData {
    std::string Name;
    int PlayCounter = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Name", &MiniGameHistoryData::Name), Member("PlayCounter", &MiniGameHistoryData::PlayCounter)};
    }
    friend bool operator==(const MiniGameHistoryData&, const MiniGameHistoryData&) = default;
};

struct MiniGamesPlayHistoryData {
    // May hold a name more than once.
    std::vector<std::string> PriorityPlayGames;
    std::vector<MiniGameHistoryData> History;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("PriorityPlayGames", &MiniGamesPlayHistoryData::PriorityPlayGames),
                          Member("History", &MiniGamesPlayHistoryData::History)};
    }
    friend bool operator==(const MiniGamesPlayHistoryData&, const MiniGamesPlayHistoryData&) = default;
};

class MiniGamesPlayHistoryModel : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(MiniGamesPlayHistoryModel, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view StorageKey = "Qzr.MiniGamesPlayHistoryData";

    MiniGamesPlayHistoryModel();

    // Follows the player's level-ups; on a first start queues the level-1 games once the general
    // description is loaded (once per launch, however often it reports loading).
    void Initialize() override;

    // The queue, in order.
    const std::vector<std::string>& GetPriorityPlayGames();
    // The game leaves the queue (every entry of it) and its play counter grows.
    void IncreaseGamePlayCounter(const std::string& gameName);
    // An empty record, saved.
    void Reset();

private:
    void OnLevelIncreased(int level);
    void OnFirstStartLoaded();
    // The stored record; a damaged one (stored as null) reads as a new empty record.
    MiniGamesPlayHistoryData& Data();

    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<MiniGamesPlayHistoryData>>> _data;
    PlayerModel* _player = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    bool _firstStartQueued = false;
};

}  // namespace Parlorama
