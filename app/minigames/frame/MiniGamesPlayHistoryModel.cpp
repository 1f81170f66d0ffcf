#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"

#include <algorithm>
#include <iterator>

#include "app/conversation/progress/PlayerModel.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"

namespace Parlorama {

MiniGamesPlayHistoryModel::MiniGamesPlayHistoryModel()
    : _data(std::make_shared<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<MiniGamesPlayHistoryData>>>(
          std::string(StorageKey), std::make_shared<MiniGamesPlayHistoryData>())) {}

void MiniGamesPlayHistoryModel::Initialize() {
    _player = &DataServices().GetService<PlayerModel>();
    const Platform::EventToken levelToken = _player->ActionLevelIncreased.Add([this](int level) { OnLevelIncreased(level); });
    AddDisposable([this, levelToken] { _player->ActionLevelIncreased.Remove(levelToken); });
    _generalDescription = &DataServices().GetService<GeneralDescriptionAccessor>();
    if (!_data->Value()->History.empty()) return;
    if (_generalDescription->Loaded()) {
        OnLevelIncreased(1);
        return;
    }
    const Platform::EventToken loadedToken = _generalDescription->GeneralDescriptionLoaded.Add([this] { OnLevelIncreased(1); });
    AddDisposable([this, loadedToken] { _generalDescription->GeneralDescriptionLoaded.Remove(loadedToken); });
}

const std::vector<std::string>& MiniGamesPlayHistoryModel::GetPriorityPlayGames() { return _data->Value()->PriorityPlayGames; }

void MiniGamesPlayHistoryModel::IncreaseGamePlayCounter(const std::string& gameName) {
    MiniGamesPlayHistoryData& data = *_data->Value();
    auto record = std::find_if(data.History.begin(), data.History.end(),
                               [&](const MiniGameHistoryData& entry) { return entry.Name == gameName; });
    if (record == data.History.end()) {
        data.History.push_back(MiniGameHistoryData{gameName, 0});
        record = std::prev(data.History.end());
    }
    std::erase(data.PriorityPlayGames, gameName);
    ++record->PlayCounter;
    _data->Save();
}

void MiniGamesPlayHistoryModel::Reset() { _data->AssignAndSave(std::make_shared<MiniGamesPlayHistoryData>()); }

void MiniGamesPlayHistoryModel::OnLevelIncreased(int level) {
    const GeneralDescription* general = _generalDescription != nullptr ? _generalDescription->GetGeneralDescription() : nullptr;
    if (general == nullptr) return;
    MiniGamesPlayHistoryData& data = *_data->Value();
    bool any = false;
    for (const auto& header : general->MiniGames) {
        const MiniGameHeaderDescription* game = header.Get();
        if (game == nullptr || game->MinimalAvatarLevel != level) continue;
        data.PriorityPlayGames.push_back(game->MiniGameName);
        any = true;
    }
    if (any) _data->Save();
}

}  // namespace Parlorama
