/*
 * Evaluates condition assets against the running services and uses the answers to pick a
 * conversation. A guard asks its conditions one by one through ICondition, a set asks its guards
 * in list order and remembers the winner, and the helper asks several sets in turn. Counter,
 * statistic and random values are fetched from data-layer services at the moment of the check, so
 * those services must be registered before a condition that needs them is asked. Checking is not
 * free of effects: a passing balanced random moves its shared sequence on, so the order of
 * conditions and guards matters.
 */
#include "app/conversation/conditions/Conditions.h"

#include <algorithm>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/steps/FlowSteps.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// The flag is tested here, but the caller has already built the text. Conditions that format long
// lines therefore test the flag themselves first, to spare the formatting.
void DebugLine(const std::string& text) {
    if (ConditionDebugSymbols::DetailedLogs) Platform::Debug::Log(text);
}

std::string OperationName(CompareOperation operation) { return Platform::EnumTraits<CompareOperation>::ToString(operation); }

}  // namespace

// ---- Guarded descriptions -----------------------------------------------------------------------

bool BaseWithConditionDescription::CheckConditions() const {
    // The flag, not the list's size, decides this case: with an empty list the loop below has
    // nothing to do and the result is true.
    if (!_hasConditions) {
        DebugLine("CheckConditions. No conditions in " + name());
        return false;
    }
    for (const auto& item : _conditions.Kestrel::Engine::ChildAssetProperty::Items()) {
        Platform::DataAsset* asset = item.Get();
        // The cast also gives null for a null asset, so one test covers both an empty reference
        // and an asset of another type.
        auto* condition = dynamic_cast<ICondition*>(asset);
        // A missing or foreign child passes nothing.
        if (condition == nullptr) {
            Platform::Debug::LogError("CheckConditions. A condition of " + name() + " is missing");
            return false;
        }
        // Conditions before the failing one have already run. A balanced random placed first is
        // drawn even when a later condition fails, so put it last if it should move only when the
        // whole guard passes.
        if (!condition->Check()) {
            DebugLine("CheckConditions. Failed " + name() + "." + condition->Name());
            return false;
        }
    }
    DebugLine("CheckConditions. All conditions checked in " + name());
    return true;
}

// Tries the entries in list order, skipping null ones, so an entry with an empty condition list
// hides everything after it. A failed check leaves _lastChecked as it was; read Conversation only
// after a true result.
bool ConversationWithConditionSet::CheckConditions() {
    for (const auto& entry : _conversations) {
        ConversationWithConditionDescription* description = entry.Get();
        if (description != nullptr && description->CheckConditions()) {
            _lastChecked = description->Conversation();
            return true;
        }
    }
    return false;
}

ConversationDescription* ConversationWithConditionSet::Conversation() {
    // The pointer is taken out before the member is cleared, otherwise the caller would get null.
    ConversationDescription* conversation = _lastChecked.Get();
    _lastChecked = nullptr;
    return conversation;
}

// Check and read are paired here, so the chosen set is left with nothing remembered. Sets after
// the first passing one are not checked and their random sequences stay put. A passing entry
// without a conversation also ends the search, with null.
ConversationDescription* CheckConditionHelper::GetWithCorrectCondition(const std::vector<ConversationWithConditionSet*>& sets) {
    for (ConversationWithConditionSet* set : sets)
        if (set != nullptr && set->CheckConditions()) return set->Conversation();
    return nullptr;
}

// ---- Conditions ---------------------------------------------------------------------------------

bool ConditionCompareOperationChecker::Check(int valueA, int valueB, CompareOperation operation) noexcept {
    // Combined operations are sums of the bits: LessOrEqual is 3 = 1 + 2, so 3 against 3 passes by
    // the first test, 2 against 3 by the second, and 4 against 3 by none.
    const auto bits = static_cast<std::int32_t>(operation);
    if ((bits & 1) != 0 && valueA == valueB) return true;
    if ((bits & 2) != 0 && valueA < valueB) return true;
    if ((bits & 4) != 0 && valueA > valueB) return true;
    // NotEqual has no bits set, so it falls through the tests above and needs its own comparison.
    // For the other operations reaching this line means failure.
    return operation == CompareOperation::NotEqual && valueA != valueB;
}

bool GameCounterCondition::Check() {
    auto& counters = ServiceContainer::GetService<GameCountersProvider>(ServiceContainer::DataLayerId);
    const int current = counters.GetCounterValue(_gameName, _counterName);
    const bool result = ConditionCompareOperationChecker::Check(current, _value, _compareOperation);
    if (ConditionDebugSymbols::DetailedLogs)
        DebugLine(Platform::Format(Platform::Culture::Invariant(), "CheckConditions. {0} {1} // {2}[{3}] = {4} {5} {6}", Name(), result,
                                   _gameName, _counterName, current, OperationName(_compareOperation), _value));
    return result;
}

bool WordStatisticCondition::Check() {
    const WordDescription* word = _word.Get();
    const std::string tid = word != nullptr ? word->FirstNameTid() : std::string();
    auto& statistics = ServiceContainer::GetService<WordStatisticProvider>(ServiceContainer::DataLayerId);
    // A missing word or one without a text id counts as 0 and the statistics are not asked, so a
    // condition such as Less than 1 passes for it.
    const int current = tid.empty() ? 0 : statistics.GetParameter(tid, _parameter);
    const bool result = ConditionCompareOperationChecker::Check(current, _value, _compareOperation);
    if (ConditionDebugSymbols::DetailedLogs)
        DebugLine(Platform::Format(Platform::Culture::Invariant(), "CheckConditions. {0} {1} // {2}[{3}] = {4} {5} {6}", Name(), result, tid,
                                   Platform::EnumTraits<WordStatisticParameterName>::ToString(_parameter), current,
                                   OperationName(_compareOperation), _value));
    return result;
}

bool LanguageCondition::Check() {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    // Without a current language an empty name is compared, so the lookup stays valid.
    const std::string current = language ? language->Name : std::string();
    const bool listed = std::find(_languages.begin(), _languages.end(), current) != _languages.end();
    // All keeps this initial true whatever the list holds. With Russian and English listed and
    // English current, InList passes and NotInList fails.
    bool result = true;
    if (_languageOperation == VariantOperations::InList) result = listed;
    else if (_languageOperation == VariantOperations::NotInList) result = !listed;
    if (ConditionDebugSymbols::DetailedLogs) {
        std::string list;
        // The comma goes before every name but the first, giving Russian,English.
        for (std::size_t i = 0; i < _languages.size(); ++i) list += (i > 0 ? "," : "") + _languages[i];
        DebugLine(Platform::Format(Platform::Culture::Invariant(), "CheckConditions. {0} {1} // Language[{2}] {3} {4}", Name(), result, current,
                                   Platform::EnumTraits<VariantOperations>::ToString(_languageOperation), list.empty() ? "Empty" : list));
    }
    return result;
}

bool TimeOfDayCondition::GetResult(int nowHour) const noexcept {
    // The four parts take six whole hours each with both ends included, so 11:59 is still Morning
    // and 12:00 is Day. An hour outside 0 to 23 matches nothing but All.
    switch (_timeOfDay) {
        case TimeOfDay::All: return true;
        case TimeOfDay::Morning: return nowHour >= 6 && nowHour <= 11;
        case TimeOfDay::Day: return nowHour >= 12 && nowHour <= 17;
        case TimeOfDay::Evening: return nowHour >= 18 && nowHour <= 23;
        // Night lands here, as would any value without a case of its own.
        default: return nowHour >= 0 && nowHour <= 5;
    }
}

bool TimeOfDayCondition::Check() {
    // The hour is read once, so the result and the log line speak of the same hour even if the
    // clock turns between them.
    const int hour = LocalHour();
    const bool result = GetResult(hour);
    if (ConditionDebugSymbols::DetailedLogs)
        DebugLine(Platform::Format(Platform::Culture::Invariant(), "CheckConditions. {0} {1} // {2}h is {3}", Name(), result, hour,
                                   Platform::EnumTraits<TimeOfDay>::ToString(_timeOfDay)));
    return result;
}

bool BalancedRandomCondition::Check() {
    auto& balanced = ServiceContainer::GetService<BalancedRandomProvider>(ServiceContainer::DataLayerId);
    // Values count from 1: below it nothing matches.
    if (_expectedValue < 1 || !balanced.Check(_randomName, _expectedValue - 1)) return false;
    // Only a match moves the sequence. After a failure the next condition with the same name tests
    // the same draw, which lets several guards share one sequence: an expected value of 1 matches
    // position 0, and 2 matches position 1.
    balanced.CalculateNext(_randomName);
    return true;
}

}  // namespace Parlorama
