#pragma once
// Per-word learning counters: picks, spoken answers, today's plays and hints, and how many word
// choices pass the word over. A "Data" service kept in one stored setting and mirrored into the
// account's user properties.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ParloramaAccount;

enum class WordStatisticParameterName {
    TotalCount = 0,
    TotalCorrectPicks = 1,
    ContinuousCorrectPicks = 2,
    TotalCorrectAnswers = 3,
    ContinuousCorrectAnswers = 4,
    TotalErrorAnswers = 5,
    ContinuousErrorAnswers = 6,
    PlayToday = 7,
    SkipCount = 8,
    HintToday = 9,
};
PLATFORM_ENUM(WordStatisticParameterName, "Parlorama", TotalCount, TotalCorrectPicks, ContinuousCorrectPicks, TotalCorrectAnswers,
              ContinuousCorrectAnswers, TotalErrorAnswers, ContinuousErrorAnswers, PlayToday, SkipCount, HintToday)

class WordStatisticProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(WordStatisticProvider, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // Parameters by name, in the order they were first set.
    using WordRecord = Platform::Dictionary<std::string, std::int32_t>;
    using Statistics = Platform::Dictionary<std::string, WordRecord>;

    static constexpr std::string_view WordStatisticsPropertyName = "WordStatistics";
    static constexpr std::string_view StatisticsKey = "Qzr.WordStatistics";
    static constexpr std::string_view LastStartDayKey = "Qzr.LastStartDay";

    WordStatisticProvider();

    // Takes the server copy when the local map is empty, and clears today's counters on the
    // first start of a UTC day.
    void Initialize() override;

    std::int32_t GetParameter(const std::string& wordTid, WordStatisticParameterName name);
    bool IsNew(const std::string& wordTid);
    bool CanAskWithoutHint(const std::string& wordTid);
    void AddCorrectAnswer(const std::string& wordTid, bool hintPlayed);
    void AddErrorAnswer(const std::string& wordTid);
    void AddCorrectPick(const std::string& wordTid);
    std::int32_t IncreaseParameter(const std::string& wordTid, WordStatisticParameterName name);
    void ResetParameter(const std::string& wordTid, WordStatisticParameterName name);
    void SetParameter(const std::string& wordTid, WordStatisticParameterName name, std::int32_t value);
    void UpdateSkipCount(const std::string& wordTid);
    void ResetStatistic(const std::string& wordTid);
    void ResetAllPlayToday();
    void Reset();

    // Whole UTC days since 1970-01-01 of the engine clock's time.
    static std::int64_t Today();

    const Statistics& Values() { return *_statistics->Value(); }

private:
    WordRecord& Record(const std::string& wordTid);
    const WordRecord* Find(const std::string& wordTid);
    static std::int32_t& Raise(WordRecord& record, WordStatisticParameterName name);
    void Save();
    void TakeServerCopy();

    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<Statistics>>> _statistics;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::int64_t>> _lastStartDay;
    ParloramaAccount* _account = nullptr;
};

}  // namespace Parlorama
