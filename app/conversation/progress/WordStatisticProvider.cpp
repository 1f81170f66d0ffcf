/*
 * Counts how each word is going and keeps the counts in a stored map from word to named counters.
 * Changes edit the map in place through Record and Raise, then call Save, which writes the setting
 * and mirrors the whole map into the user properties. Reads go through Find and give 0 for an
 * absent word or counter, so removing a counter is the way to zero it. Initialize has to take the
 * server copy before it compares days, so that daily counters that came with the copy are cleared
 * too.
 */
#include "app/conversation/progress/WordStatisticProvider.h"

#include <chrono>

#include "app/conversation/progress/UserPropertyMirror.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Parlorama {

namespace {

std::string Name(WordStatisticParameterName name) { return ToString(name); }

}  // namespace

// The day defaults to 0, the epoch day, so a device with no stored day counts its first start as a
// new day.
WordStatisticProvider::WordStatisticProvider()
    : _statistics(std::make_shared<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<Statistics>>>(
          std::string(StatisticsKey), std::make_shared<Statistics>())),
      _lastStartDay(std::make_shared<Kestrel::Engine::Settings::StoredSetting<std::int64_t>>(std::string(LastStartDayKey), 0)) {}

void WordStatisticProvider::Initialize() {
    auto& menu = PermanentServices().GetService<DebugMenuController>();
    const std::string group(DebugMenuController::DebugResetGroup);
    // The callbacks capture this, so the buttons are removed on disposal; the disposer holds its
    // own copy of each button pointer for that.
    for (DebugButtonPtr button : {menu.AddButton(group, "WordStats Reset", [this](DebugButtonController&) { Reset(); }),
                                  menu.AddButton(group, "WordStats ResetAllPlayToday", [this](DebugButtonController&) { ResetAllPlayToday(); })})
        AddDisposable([&menu, button] { menu.RemoveButton(*button); });
    _account = &PermanentServices().GetService<ParloramaAccount>();
    const Platform::EventToken token = _account->UserPropertiesLoaded().Add([this] { TakeServerCopy(); });
    AddDisposable([this, token] { _account->UserPropertiesLoaded().Remove(token); });
    // The properties may have been loaded before the subscription above, so the copy is also tried
    // at once.
    TakeServerCopy();
    const std::int64_t today = Today();
    // The test is for a different day, not a later one, so a clock set back also clears today's
    // counters.
    if (today != _lastStartDay->Value()) {
        _lastStartDay->SetValue(today);
        ResetAllPlayToday();
    }
}

std::int64_t WordStatisticProvider::Today() {
    const auto sinceEpoch = Platform::Clock::UtcNow().time_since_epoch();
    // Integer division drops the part of the day already gone: 86,399,999 ms is still day 0 and
    // 86,400,000 ms is day 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() / 86'400'000;
}

void WordStatisticProvider::TakeServerCopy() {
    // Any local word keeps the server copy out entirely; the two maps are not merged.
    if (_statistics->Value() && !_statistics->Value()->Empty()) return;
    const std::optional<std::string> text = UserPropertyMirror::ServerCopy(*_account, WordStatisticsPropertyName);
    if (!text) return;
    const auto value = UserPropertyMirror::ReadServerCopy("WordStatistics", WordStatisticsPropertyName, *text,
                                                         UserPropertyMirror::IsObjectOfObjectsOfInt32);
    if (!value) return;
    auto statistics = std::make_shared<Statistics>();
    Platform::Json::PopulateFromValue(*value, *statistics);
    _statistics->SetValue(std::move(statistics));
}

const WordStatisticProvider::WordRecord* WordStatisticProvider::Find(const std::string& wordTid) {
    const auto& statistics = _statistics->Value();
    return statistics ? statistics->TryGet(wordTid) : nullptr;
}

// Finds or creates the word's record and returns it for editing in place. A new record is saved
// while still empty, so callers must save again after their change.
WordStatisticProvider::WordRecord& WordStatisticProvider::Record(const std::string& wordTid) {
    if (!_statistics->Value()) _statistics->SetValue(std::make_shared<Statistics>());
    Statistics& statistics = *_statistics->Value();
    if (WordRecord* record = statistics.TryGet(wordTid)) return *record;
    statistics.Add(wordTid, WordRecord());
    Save();
    return *statistics.TryGet(wordTid);
}

// Adds one and returns the counter itself; an absent counter starts at 1, the same result as
// counting up from 0.
std::int32_t& WordStatisticProvider::Raise(WordRecord& record, WordStatisticParameterName name) {
    const std::string key = Name(name);
    if (std::int32_t* value = record.TryGet(key)) {
        ++*value;
        return *value;
    }
    record.Add(key, 1);
    return *record.TryGet(key);
}

// Must follow every in-place edit, since the setting is not told of those. Before Initialize sets
// the account, only the local setting is written. A null map is mirrored as an empty one.
void WordStatisticProvider::Save() {
    _statistics->Save();
    if (_account == nullptr) return;
    const auto& statistics = _statistics->Value();
    UserPropertyMirror::SetAndSchedule(*_account, WordStatisticsPropertyName,
                                       UserPropertyMirror::Indented(statistics ? *statistics : Statistics()));
}

std::int32_t WordStatisticProvider::GetParameter(const std::string& wordTid, WordStatisticParameterName name) {
    const WordRecord* record = Find(wordTid);
    if (record == nullptr) return 0;
    const std::int32_t* value = record->TryGet(Name(name));
    return value != nullptr ? *value : 0;
}

bool WordStatisticProvider::IsNew(const std::string& wordTid) {
    const WordRecord* record = Find(wordTid);
    // An empty record counts as new as well, so a word is new again after ResetStatistic.
    return record == nullptr || record->Empty();
}

bool WordStatisticProvider::CanAskWithoutHint(const std::string& wordTid) {
    return GetParameter(wordTid, WordStatisticParameterName::TotalCorrectAnswers) > 2;
}

void WordStatisticProvider::AddCorrectAnswer(const std::string& wordTid, bool hintPlayed) {
    Platform::Debug::Log("[WordStat] AddCorrectAnswer " + wordTid + " HintPlayed=" + (hintPlayed ? "True" : "False"));
    WordRecord& record = Record(wordTid);
    Raise(record, WordStatisticParameterName::PlayToday);
    Raise(record, WordStatisticParameterName::TotalCorrectAnswers);
    // A hinted answer neither raises nor breaks the streak, because the test stops before Raise.
    // Unhinted answers raise it to 1, 2, 3, and from 3 on the error streak is removed.
    if (!hintPlayed && Raise(record, WordStatisticParameterName::ContinuousCorrectAnswers) >= 3)
        record.Remove(Name(WordStatisticParameterName::ContinuousErrorAnswers));
    Save();
}

void WordStatisticProvider::AddErrorAnswer(const std::string& wordTid) {
    Platform::Debug::Log("[WordStat]AddErrorAnswer " + wordTid);
    WordRecord& record = Record(wordTid);
    Raise(record, WordStatisticParameterName::PlayToday);
    Raise(record, WordStatisticParameterName::TotalErrorAnswers);
    // One error ends the streak of correct answers; the next unhinted one starts again at 1.
    record.Remove(Name(WordStatisticParameterName::ContinuousCorrectAnswers));
    Save();
}

void WordStatisticProvider::AddCorrectPick(const std::string& wordTid) {
    Platform::Debug::Log("[WordStat]AddCorrectPick " + wordTid);
    WordRecord& record = Record(wordTid);
    Raise(record, WordStatisticParameterName::ContinuousCorrectPicks);
    Raise(record, WordStatisticParameterName::TotalCorrectPicks);
    Save();
}

std::int32_t WordStatisticProvider::IncreaseParameter(const std::string& wordTid, WordStatisticParameterName name) {
    Platform::Debug::Log("[WordStat]IncreaseParameter " + wordTid + "." + Name(name));
    const std::int32_t value = Raise(Record(wordTid), name);
    Save();
    return value;
}

void WordStatisticProvider::ResetParameter(const std::string& wordTid, WordStatisticParameterName name) {
    Platform::Debug::Log("[WordStat]ResetParameter " + wordTid + "." + Name(name));
    Record(wordTid).Remove(Name(name));
    Save();
}

void WordStatisticProvider::SetParameter(const std::string& wordTid, WordStatisticParameterName name, std::int32_t value) {
    Platform::Debug::Log("[WordStat]SetParameter " + wordTid + "." + Name(name) + " = " + std::to_string(value));
    Record(wordTid).Set(Name(name), value);
    Save();
}

// Derives SkipCount from the other counters. The cases run from strictest to loosest and the first
// match wins: 1 pick, 4 answers and 1 error give 5; with 2 answers, 3; with no errors, 2. Without
// picks, one correct answer in total is enough for 1.
void WordStatisticProvider::UpdateSkipCount(const std::string& wordTid) {
    using P = WordStatisticParameterName;
    std::int32_t skip = 0;
    if (!IsNew(wordTid)) {
        const std::int32_t picks = GetParameter(wordTid, P::ContinuousCorrectPicks);
        const std::int32_t answers = GetParameter(wordTid, P::ContinuousCorrectAnswers);
        const std::int32_t errors = GetParameter(wordTid, P::ContinuousErrorAnswers);
        if (picks > 0 && answers > 3 && errors > 0) skip = 5;
        else if (picks > 0 && answers > 1 && errors > 0) skip = 3;
        else if (picks > 0) skip = 2;
        else if (GetParameter(wordTid, P::TotalCorrectAnswers) > 0) skip = 1;
    }
    // The value is stored even when it is 0, so a word that was new has a counter from here on and
    // IsNew turns false.
    SetParameter(wordTid, P::SkipCount, skip);
    Save();
}

// Empties the record but keeps the word's entry. Unlike ResetParameter, it does not create a
// record for an unknown word.
void WordStatisticProvider::ResetStatistic(const std::string& wordTid) {
    const auto& statistics = _statistics->Value();
    WordRecord* record = statistics ? statistics->TryGet(wordTid) : nullptr;
    if (record == nullptr) return;
    record->Clear();
    Save();
}

void WordStatisticProvider::ResetAllPlayToday() {
    Platform::Debug::Log("[WordStat] Reset all Play&Hint Today");
    if (const auto& statistics = _statistics->Value()) {
        // Only counters inside the records are removed, never a word, so the map being walked
        // keeps its entries.
        for (auto& [word, record] : *statistics) {
            record.Remove(Name(WordStatisticParameterName::PlayToday));
            record.Remove(Name(WordStatisticParameterName::HintToday));
        }
    }
    Save();
}

void WordStatisticProvider::Reset() {
    // A fresh map replaces the old one instead of clearing it; Save then mirrors the empty map, so
    // the account's copy is emptied too.
    _statistics->SetValue(std::make_shared<Statistics>());
    Save();
    // With today stored, another start on the same day does not run the daily clearing again.
    _lastStartDay->SetValue(Today());
}

}  // namespace Parlorama
