/*
 * Keeps the queue of games to point the child to and the play counts in one stored record. Level
 * reports and the first start both go through OnLevelIncreased, which appends the games opened at
 * that level; IncreaseGamePlayCounter takes a played game out again. Access to the record goes
 * through Data, which replaces a null one first.
 */
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"

#include <algorithm>
#include <iterator>

#include "app/conversation/progress/PlayerModel.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

MiniGamesPlayHistoryModel::MiniGamesPlayHistoryModel()
    : _data(std::make_shared<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<MiniGamesPlayHistoryData>>>(
          std::string(StorageKey), std::make_shared<MiniGamesPlayHistoryData>())) {}

void MiniGamesPlayHistoryModel::Initialize() {
    _player = &DataServices().GetService<PlayerModel>();
    const Platform::EventToken levelToken = _player->ActionLevelIncreased.Add([this](int level) { OnLevelIncreased(level); });
    AddDisposable([this, levelToken] { _player->ActionLevelIncreased.Remove(levelToken); });
    _generalDescription = &DataServices().GetService<GeneralDescriptionAccessor>();
    // An empty History means that no play has been counted yet. Until one is, each launch counts
    // as a first start and queues the level-1 games again, which is how a name can appear twice.
    if (!Data().History.empty()) return;
    // The description may have been loaded before this service subscribes, so that case is handled
    // directly instead of waiting for the event.
    if (_generalDescription->Loaded()) {
        OnFirstStartLoaded();
        return;
    }
    const Platform::EventToken loadedToken = _generalDescription->GeneralDescriptionLoaded.Add([this] { OnFirstStartLoaded(); });
    AddDisposable([this, loadedToken] { _generalDescription->GeneralDescriptionLoaded.Remove(loadedToken); });
}

const std::vector<std::string>& MiniGamesPlayHistoryModel::GetPriorityPlayGames() { return Data().PriorityPlayGames; }

MiniGamesPlayHistoryData& MiniGamesPlayHistoryModel::Data() {
    if (_data->Value() == nullptr) {
        Platform::Debug::LogWarning("[MiniGamesPlayHistoryModel] The stored " + std::string(StorageKey) +
                                    " holds no record: read as a new one");
        _data->SetValue(std::make_shared<MiniGamesPlayHistoryData>());
    }
    return *_data->Value();
}

// A second report of the load would queue the level-1 games twice in one launch. A report
// without a description queues nothing and leaves the queueing to the next one.
void MiniGamesPlayHistoryModel::OnFirstStartLoaded() {
    if (_firstStartQueued || _generalDescription->GetGeneralDescription() == nullptr) return;
    _firstStartQueued = true;
    OnLevelIncreased(1);
}

void MiniGamesPlayHistoryModel::IncreaseGamePlayCounter(const std::string& gameName) {
    MiniGamesPlayHistoryData& data = Data();
    auto record = std::find_if(data.History.begin(), data.History.end(),
                               [&](const MiniGameHistoryData& entry) { return entry.Name == gameName; });
    if (record == data.History.end()) {
        data.History.push_back(MiniGameHistoryData{gameName, 0});
        // The push_back may have moved the entries, so the iterator is taken anew. The new record
        // starts at 0 and the increment below makes it 1.
        record = std::prev(data.History.end());
    }
    std::erase(data.PriorityPlayGames, gameName);
    ++record->PlayCounter;
    _data->Save();
}

// The record object is replaced, so a reference obtained earlier from GetPriorityPlayGames must
// not be used afterwards. _firstStartQueued is kept: level-1 games already queued in this launch
// are not queued again.
void MiniGamesPlayHistoryModel::Reset() { _data->AssignAndSave(std::make_shared<MiniGamesPlayHistoryData>()); }

void MiniGamesPlayHistoryModel::OnLevelIncreased(int level) {
    // The level subscription is made before _generalDescription is set, hence the null test; a
    // level reported without a description queues nothing.
    const GeneralDescription* general = _generalDescription != nullptr ? _generalDescription->GetGeneralDescription() : nullptr;
    if (general == nullptr) return;
    MiniGamesPlayHistoryData& data = Data();
    bool any = false;
    for (const auto& header : general->MiniGames) {
        const MiniGameHeaderDescription* game = header.Get();
        if (game == nullptr || game->MinimalAvatarLevel != level) continue;
        data.PriorityPlayGames.push_back(game->MiniGameName);
        any = true;
    }
    // Saved once after the loop, and only if the level opened a game.
    if (any) _data->Save();
}

}  // namespace Parlorama
