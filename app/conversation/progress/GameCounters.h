#pragma once
// Two small "Data" models: named integer counters per game (stored and mirrored into the user
// properties) and balanced random sequences, each handing out every value of 0 to count - 1
// once per shuffled pass, a new pass never starting with the value that ended the last.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

class ParloramaAccount;

class GameCountersProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(GameCountersProvider, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using Counters = Platform::Dictionary<std::string, Platform::Dictionary<std::string, std::int32_t>>;

    static constexpr std::string_view GameCounterPropertyName = "GameCounters";
    static constexpr std::string_view StartCounterName = "Start";
    static constexpr std::string_view NextItemIndex = "NextItemIndex";
    static constexpr std::string_view DefaultStorageKey = "Qzr.GameCounters";

    explicit GameCountersProvider(std::string storageKey = std::string(DefaultStorageKey));

    // (game, counter, new value)
    Platform::Event<const std::string&, const std::string&, std::int32_t> CounterChanged;

    // Loads (the device's counters win over the server's) and follows the account's loads.
    void Initialize() override;

    std::int32_t GetCounterValue(const std::string& gameCounterName, const std::string& counterName);
    void SetCounterValue(const std::string& gameCounterName, const std::string& counterName, std::int32_t newValue);
    // Empties every game's counters; no CounterChanged.
    void Reset();

    const Counters& Values() { return *_model->Value(); }

private:
    void Load();
    void Save();

    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<Counters>>> _model;
    ParloramaAccount* _account = nullptr;
};

struct BalancedRandomData {
    std::int32_t PreviousValue = -1;
    std::int32_t MaxValue = 0;
    // The pass's values not yet consumed; the first is the current one. Absent before the first pass.
    std::optional<std::vector<std::int32_t>> Values;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("PreviousValue", &BalancedRandomData::PreviousValue), Member("MaxValue", &BalancedRandomData::MaxValue),
                          Member("Values", &BalancedRandomData::Values)};
    }
};

class BalancedRandomProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(BalancedRandomProvider, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using Sequences = Platform::Dictionary<std::string, BalancedRandomData>;

    static constexpr std::string_view DefaultStorageKey = "Qzr.BalancedRandom";

    // Reads the stored sequences at once.
    explicit BalancedRandomProvider(std::string storageKey = std::string(DefaultStorageKey));

    // Consumes the current value (when there is one) and returns the next, saved.
    std::int32_t CalculateNext(const std::string& randomName);
    // Whether value is the current one; consumes nothing.
    bool Check(const std::string& randomName, std::int32_t value);
    std::int32_t GetCurrent(const std::string& randomName);
    // Forgets the sequence's pass in memory; stored with the next save.
    void Reset(const std::string& randomName);
    void ResetAll();

    // The count a name gives: the text between the first ":" and the next ":" or the end. A
    // name without one, or with a count that is not a whole number of at least 1, is reported
    // once and counts 1.
    std::int32_t CountOf(const std::string& randomName);

private:
    BalancedRandomData& Sequence(const std::string& randomName);
    std::int32_t Current(BalancedRandomData& data);
    void Generate(BalancedRandomData& data);
    void Save();

    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<Sequences>>> _balancedRandoms;
    std::vector<std::string> _reportedNames;
};

}  // namespace Parlorama
