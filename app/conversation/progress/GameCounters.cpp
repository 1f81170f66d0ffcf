/*
 * Keeps named per-game counters and balanced random sequences, both held in stored settings.
 * Counters load from the device, or from the account's copy when the device has none, and a
 * changed counter is announced, saved and mirrored to the account. A sequence is found or created
 * by name, its count parsed from that name, and its shuffled values are used up from the front
 * until a new pass has to be drawn. Counters need Initialize for the account side, while sequences
 * are usable straight after construction.
 */
#include "app/conversation/progress/GameCounters.h"

#include <algorithm>
#include <charconv>

#include "app/conversation/progress/UserPropertyMirror.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace Parlorama {

using Kestrel::Engine::Settings::StoredSetting;

// ---- Game counters.

GameCountersProvider::GameCountersProvider(std::string storageKey)
    : _model(std::make_shared<StoredSetting<std::shared_ptr<Counters>>>(std::move(storageKey), std::make_shared<Counters>())) {}

// Subscribes before the first Load, so properties that arrive later run Load again; by then any
// local counters make it return at once.
void GameCountersProvider::Initialize() {
    auto& menu = PermanentServices().GetService<DebugMenuController>();
    const DebugButtonPtr button =
        menu.AddButton(std::string(DebugMenuController::DebugResetGroup), "GameCounters Reset", [this](DebugButtonController&) { Reset(); });
    AddDisposable([&menu, button] { menu.RemoveButton(*button); });
    _account = &PermanentServices().GetService<ParloramaAccount>();
    const Platform::EventToken token = _account->UserPropertiesLoaded().Add([this] { Load(); });
    AddDisposable([this, token] { _account->UserPropertiesLoaded().Remove(token); });
    Load();
}

void GameCountersProvider::Load() {
    // Local counters win as soon as one game entry exists; the two sides are not merged.
    if (const auto& stored = _model->Value(); stored && !stored->Empty()) return;
    if (const auto text = UserPropertyMirror::ServerCopy(*_account, GameCounterPropertyName)) {
        if (const auto value = UserPropertyMirror::ReadServerCopy("GameCounters", GameCounterPropertyName, *text,
                                                                  UserPropertyMirror::IsObjectOfObjectsOfInt32)) {
            auto counters = std::make_shared<Counters>();
            Platform::Json::PopulateFromValue(*value, *counters);
            _model->SetValue(std::move(counters));
            return;
        }
        // An unreadable copy leaves the (empty) local counters as they are.
        return;
    }
    // With no server copy the model gets a fresh empty dictionary, which also replaces a null one,
    // so Values() can dereference it.
    _model->SetValue(std::make_shared<Counters>());
}

// A missing model, game or counter reads as 0, and reading creates no entry.
std::int32_t GameCountersProvider::GetCounterValue(const std::string& gameCounterName, const std::string& counterName) {
    const auto& counters = _model->Value();
    const auto* game = counters ? counters->TryGet(gameCounterName) : nullptr;
    const std::int32_t* value = game != nullptr ? game->TryGet(counterName) : nullptr;
    return value != nullptr ? *value : 0;
}

void GameCountersProvider::SetCounterValue(const std::string& gameCounterName, const std::string& counterName, std::int32_t newValue) {
    if (!_model->Value()) _model->SetValue(std::make_shared<Counters>());
    Counters& counters = *_model->Value();
    auto* game = counters.TryGet(gameCounterName);
    // The new game entry is looked up again after Add because the change must go into the stored
    // dictionary, not into the temporary passed in.
    if (game == nullptr) {
        counters.Add(gameCounterName, Platform::Dictionary<std::string, std::int32_t>());
        game = counters.TryGet(gameCounterName);
    }
    // An unchanged value raises no event and saves nothing. A counter that does not exist yet is
    // still written, even when the new value is 0.
    if (const std::int32_t* value = game->TryGet(counterName); value != nullptr && *value == newValue) return;
    game->Set(counterName, newValue);
    // Handlers run before the save, but GetCounterValue already gives them the new value.
    CounterChanged.Invoke(gameCounterName, counterName, newValue);
    Save();
}

void GameCountersProvider::Reset() {
    _model->SetValue(std::make_shared<Counters>());
    Save();
}

void GameCountersProvider::Save() {
    _model->Save();
    // Before Initialize there is no account, so the counters are saved on the device only.
    if (_account == nullptr) return;
    UserPropertyMirror::SetAndSchedule(*_account, GameCounterPropertyName, UserPropertyMirror::Indented(*_model->Value()));
}

// ---- Balanced random.

BalancedRandomProvider::BalancedRandomProvider(std::string storageKey)
    : _balancedRandoms(std::make_shared<StoredSetting<std::shared_ptr<Sequences>>>(std::move(storageKey), std::make_shared<Sequences>())) {
    // The other methods dereference the dictionary unchecked, so a null stored value is replaced
    // here.
    if (!_balancedRandoms->Value()) _balancedRandoms->SetValue(std::make_shared<Sequences>());
}

// For "cards:5:a" the text between the colons is "5", giving 5; "cards:5" gives the same.
// "cards:", "cards:0" and "cards:5x" all fall back to 1.
std::int32_t BalancedRandomProvider::CountOf(const std::string& randomName) {
    const std::size_t colon = randomName.find(':');
    std::int32_t count = 0;
    bool good = false;
    if (colon != std::string::npos) {
        const std::size_t end = std::min(randomName.find(':', colon + 1), randomName.size());
        const char* first = randomName.data() + colon + 1;
        const char* last = randomName.data() + end;
        const auto [ptr, error] = std::from_chars(first, last, count);
        // from_chars stops at the first character it can't use, so ptr must reach last to refuse
        // "5x"; a number too large for 32 bits comes back as an error.
        good = error == std::errc() && ptr == last && first != last && count >= 1;
    }
    if (good) return count;
    if (std::find(_reportedNames.begin(), _reportedNames.end(), randomName) == _reportedNames.end()) {
        _reportedNames.push_back(randomName);
        Platform::Debug::LogError("[BalancedRandom] Bad sequence name '" + randomName + "'");
    }
    return 1;
}

BalancedRandomData& BalancedRandomProvider::Sequence(const std::string& randomName) {
    Sequences& sequences = *_balancedRandoms->Value();
    if (BalancedRandomData* data = sequences.TryGet(randomName)) {
        // A stored sequence with no count (written by hand or by an older build) takes its name's.
        if (data->MaxValue < 1) data->MaxValue = CountOf(randomName);
        return *data;
    }
    // Only the count is fixed here; the values stay absent until Current draws the first pass.
    sequences.Add(randomName, BalancedRandomData{-1, CountOf(randomName), std::nullopt});
    return *sequences.TryGet(randomName);
}

void BalancedRandomProvider::Generate(BalancedRandomData& data) {
    std::vector<std::int32_t>& values = data.Values.emplace();
    values.reserve(static_cast<std::size_t>(data.MaxValue));
    // Shuffles by inserting each number at a random position, the end included. For a count of 3,
    // positions 0, 0, 1 build [0], [1,0], [1,2,0].
    for (std::int32_t i = 0; i < data.MaxValue; ++i) {
        const int position = Platform::Random::Range(0, static_cast<int>(values.size()) + 1);
        values.insert(values.begin() + position, i);
    }
    // Swaps the front with a later position when it would repeat the last consumed value: after 1,
    // [1,2,0] with k = 2 becomes [0,2,1]. A count of 1 has nothing to swap with.
    if (data.MaxValue >= 2 && values.front() == data.PreviousValue) {
        const int k = Platform::Random::Range(1, data.MaxValue);
        std::swap(values[0], values[static_cast<std::size_t>(k)]);
    }
    std::string line = "GenerateValues ";
    for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? ";" : "") + std::to_string(values[i]);
    Platform::Debug::Log(line);
    Save();
}

// Draws a pass when none is left, so Check and GetCurrent can also generate and save values.
std::int32_t BalancedRandomProvider::Current(BalancedRandomData& data) {
    if (!data.Values || data.Values->empty()) Generate(data);
    return data.Values->front();
}

std::int32_t BalancedRandomProvider::CalculateNext(const std::string& randomName) {
    BalancedRandomData& data = Sequence(randomName);
    if (data.Values && !data.Values->empty()) {
        // Recorded before the erase so that Generate can compare against it if this was the last
        // value. From [2,0,1] the call returns 0 and leaves [0,1].
        data.PreviousValue = data.Values->front();
        data.Values->erase(data.Values->begin());
    }
    const std::int32_t value = Current(data);
    // Current saves only when it draws a pass, so a plain step within a pass needs this save.
    Save();
    return value;
}

bool BalancedRandomProvider::Check(const std::string& randomName, std::int32_t value) { return Current(Sequence(randomName)) == value; }

std::int32_t BalancedRandomProvider::GetCurrent(const std::string& randomName) { return Current(Sequence(randomName)); }

void BalancedRandomProvider::Reset(const std::string& randomName) {
    if (BalancedRandomData* data = _balancedRandoms->Value()->TryGet(randomName)) {
        // With -1 the next pass may start with any value. The count is kept, and an unknown name
        // is not created.
        data->PreviousValue = -1;
        if (data->Values) data->Values->clear();
    }
}

void BalancedRandomProvider::ResetAll() {
    _balancedRandoms->Value()->Clear();
    Save();
}

void BalancedRandomProvider::Save() { _balancedRandoms->Save(); }

}  // namespace Parlorama
