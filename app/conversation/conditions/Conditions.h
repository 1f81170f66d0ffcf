/*
 * Declares the assets with which content describes a choice, and the helpers that make it.
 * ConditionBase gives the concrete conditions their name, and each of them supplies its own Check;
 * BaseWithConditionDescription holds a list of them and combines their answers.
 * ConversationWithConditionDescription ties such a guard to a conversation, and
 * ConversationWithConditionSet orders several of these by priority. Fields registered in the class
 * macros are filled from content, while the setters do the same from code. Reading a set takes two
 * steps, the check and then the conversation, and CheckConditionHelper does both.
 */
#pragma once
// Conditions that choose between conversations, levels and other descriptions: small assets
// answering yes or no from a game counter, a word statistic, the interface language, the local
// time of day or a balanced random sequence. A guarded description passes when all of its
// conditions pass, in order, stopping at the first failure; a description without a condition
// list fails, one with an empty list passes.

#include <cstdint>
#include <string>
#include <vector>

#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/runner/ConversationModel.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "framework/services/debug/DebugFlags.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// A tester's switch (restored with the debug flags at start-up).
class ConditionDebugSymbols : public Platform::Object {
    // The registered name and the attribute expose the static switch below to the debug flags.
    PLATFORM_CLASS(ConditionDebugSymbols, "Parlorama",
                   PLATFORM_FIELD(DetailedLogs, PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Detailed logs of the conditions"))))

public:
    // The conditions' debug lines are written while this is on.
    static inline bool DetailedLogs = false;
};

// What a guard needs from a condition: a name for the log and an answer.
class ICondition {
public:
    PLATFORM_INTERFACE(ICondition, "Parlorama")
    virtual ~ICondition() = default;
    virtual std::string Name() const = 0;
    // Not const, because an answer may change state: BalancedRandomCondition advances its sequence
    // on a pass. Ask once per decision and keep the result.
    virtual bool Check() = 0;
};

// The list of child assets that a guard owns as its conditions. The element type is the interface,
// so any asset implementing ICondition fits.
class ConditionProperty final : public Kestrel::Engine::ChildAssetPropertyT<ICondition> {
public:
    // The registered name is the key used in content: a list is written as _conditions with _items
    // inside it.
    PLATFORM_STRUCT(ConditionProperty, "Parlorama", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))
    using ChildAssetPropertyT::ChildAssetPropertyT;
};

// The base of every description guarded by conditions.
class BaseWithConditionDescription : public Platform::DataAssetT<BaseWithConditionDescription, Kestrel::Engine::ConfigAssetWithChildren> {
    // Registered as a property with its setter rather than as a plain field, so that loading
    // passes through SetConditions and raises _hasConditions. Filled directly, the list would be
    // there but the guard would still fail.
    PLATFORM_CLASS(BaseWithConditionDescription, "Parlorama", PLATFORM_PROPERTY(_conditions, Conditions, SetConditions, PLATFORM_PROTECTED))

public:
    BaseWithConditionDescription() = default;
    BaseWithConditionDescription(const BaseWithConditionDescription&) = default;

    // Const for the description itself only; the conditions it asks may still change the services
    // behind them.
    bool CheckConditions() const;

    const ConditionProperty& Conditions() const noexcept { return _conditions; }
    // Content that gives the list (empty or not) has one.
    void SetConditions(ConditionProperty conditions) {
        _conditions = std::move(conditions);
        // Raised for an empty list too, and nothing in this class lowers it again: setting an
        // empty list makes the guard pass, it does not return it to the state without a list.
        _hasConditions = true;
    }
    bool HasConditions() const noexcept { return _hasConditions; }

protected:
    ConditionProperty _conditions;
    // Not registered for content, because it follows from whether the list was given.
    bool _hasConditions = false;
};

// A guard with the conversation it opens. The check does not look at the conversation, so a guard
// may pass while the reference is null.
class ConversationWithConditionDescription
    : public Platform::DataAssetT<ConversationWithConditionDescription, BaseWithConditionDescription> {
    PLATFORM_CLASS(ConversationWithConditionDescription, "Parlorama", PLATFORM_FIELD(_conversation, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/ConversationWithCondition";

    ConversationWithConditionDescription() = default;
    ConversationWithConditionDescription(const ConversationWithConditionDescription&) = default;

    ConversationDescription* Conversation() const noexcept { return _conversation.Get(); }
    void SetConversation(ConversationDescription* conversation) { _conversation = conversation; }

protected:
    Platform::Ref<ConversationDescription> _conversation;
};

// An ordered choice between guarded conversations, where the earlier entry wins. It holds the
// result of a check until it is read, so two users of one set asset share that result.
class ConversationWithConditionSet : public Platform::DataAssetT<ConversationWithConditionSet> {
    PLATFORM_CLASS(ConversationWithConditionSet, "Parlorama", PLATFORM_FIELD(_conversations, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/ConversationWithConditionSet";

    ConversationWithConditionSet() = default;
    ConversationWithConditionSet(const ConversationWithConditionSet&) = default;

    // The first entry that passes is kept for Conversation.
    bool CheckConditions();
    // The conversation of the last successful check, once: the read clears it.
    ConversationDescription* Conversation();
    // Replaces the entries but keeps a result that was remembered and not yet read.
    void SetConversations(std::vector<Platform::Ref<ConversationWithConditionDescription>> conversations) {
        _conversations = std::move(conversations);
    }

protected:
    // Order is priority: put the strictest guards first and an entry with an empty condition list
    // last, as the fallback.
    std::vector<Platform::Ref<ConversationWithConditionDescription>> _conversations;
    // Working state between CheckConditions and Conversation, left out of the registered fields.
    Platform::Ref<ConversationDescription> _lastChecked;
};

// Read as bits: 1 equal, 2 less, 4 greater; NotEqual is 0.
enum class CompareOperation : std::int32_t { NotEqual = 0, Equal = 1, Less = 2, LessOrEqual = 3, Greater = 4, GreaterOrEqual = 5 };
// The registered names are what content writes, such as Greater, and what the log lines print.
PLATFORM_ENUM(CompareOperation, "Parlorama", NotEqual, Equal, Less, LessOrEqual, Greater, GreaterOrEqual)

struct ConditionCompareOperationChecker {
    // Compares valueA with valueB in that order: 2, 3 and Less gives true. The conditions pass the
    // current value first and the configured one second.
    static bool Check(int valueA, int valueB, CompareOperation operation) noexcept;
};

// A condition asset whose name is the asset's.
class ConditionBase : public Platform::DataAssetT<ConditionBase>, public virtual ICondition {
    // Abstract because Check is left to the concrete conditions. ICondition is a virtual base, so
    // getting from the interface back to a condition class takes a dynamic_cast.
    PLATFORM_CLASS(ConditionBase, "Parlorama", PLATFORM_INTERFACES(ICondition), PLATFORM_ABSTRACT)

public:
    // The asset's name identifies the condition in the log lines, so give each one a telling name.
    std::string Name() const override { return name(); }

protected:
    ConditionBase() = default;
    ConditionBase(const ConditionBase&) = default;
};

// Compares a counter, found by game and counter name, with a fixed value. With Market, Visits,
// Greater and 1 it fails at 1 visit and passes at 2.
class GameCounterCondition : public Platform::DataAssetT<GameCounterCondition, ConditionBase> {
    PLATFORM_CLASS(GameCounterCondition, "Parlorama", PLATFORM_FIELD(_gameName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_counterName, PLATFORM_PROTECTED), PLATFORM_FIELD(_compareOperation, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_value, PLATFORM_PROTECTED))

public:
    GameCounterCondition() = default;
    GameCounterCondition(const GameCounterCondition&) = default;
    bool Check() override;
    void Set(std::string gameName, std::string counterName, CompareOperation operation, int value) {
        _gameName = std::move(gameName);
        _counterName = std::move(counterName);
        _compareOperation = operation;
        _value = value;
    }

protected:
    std::string _gameName;
    std::string _counterName;
    // With the defaults the condition passes while the counter reads 0.
    CompareOperation _compareOperation = CompareOperation::Equal;
    int _value = 0;
};

// Compares one statistic of a word with a fixed value. The statistic is looked up by the word's
// first name text id, so words sharing that id share the result.
class WordStatisticCondition : public Platform::DataAssetT<WordStatisticCondition, ConditionBase> {
    PLATFORM_CLASS(WordStatisticCondition, "Parlorama", PLATFORM_FIELD(_word, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_parameter, PLATFORM_PROTECTED), PLATFORM_FIELD(_compareOperation, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_value, PLATFORM_PROTECTED))

public:
    WordStatisticCondition() = default;
    WordStatisticCondition(const WordStatisticCondition&) = default;
    bool Check() override;
    void Set(WordDescription* word, WordStatisticParameterName parameter, CompareOperation operation, int value) {
        _word = word;
        _parameter = parameter;
        _compareOperation = operation;
        _value = value;
    }

protected:
    // May be null; the statistic then counts as 0.
    Platform::Ref<WordDescription> _word;
    WordStatisticParameterName _parameter = WordStatisticParameterName::TotalCount;
    CompareOperation _compareOperation = CompareOperation::Equal;
    int _value = 0;
};

// How the language list is applied. All ignores the list, and with an empty list InList fails for
// every language while NotInList passes for every one.
enum class VariantOperations : std::int32_t { All = 0, NotInList = 1, InList = 2 };
PLATFORM_ENUM(VariantOperations, "Parlorama", All, NotInList, InList)

class LanguageCondition : public Platform::DataAssetT<LanguageCondition, ConditionBase> {
    PLATFORM_CLASS(LanguageCondition, "Parlorama", PLATFORM_FIELD(_languageOperation, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_languages, PLATFORM_PROTECTED))

public:
    LanguageCondition() = default;
    LanguageCondition(const LanguageCondition&) = default;
    bool Check() override;
    void Set(VariantOperations operation, std::vector<std::string> languages) {
        _languageOperation = operation;
        _languages = std::move(languages);
    }

protected:
    // An unconfigured condition lets every language through.
    VariantOperations _languageOperation = VariantOperations::All;
    // Matched by exact, case-sensitive comparison with the current language's Name, such as
    // English.
    std::vector<std::string> _languages;
};

// Parts of the local day, by whole hours: Morning 6 to 11, Day 12 to 17, Evening 18 to 23, Night 0
// to 5. All passes at any hour.
enum class TimeOfDay : std::int32_t { All = 0, Morning = 1, Day = 2, Evening = 3, Night = 4 };
PLATFORM_ENUM(TimeOfDay, "Parlorama", All, Morning, Day, Evening, Night)

class TimeOfDayCondition : public Platform::DataAssetT<TimeOfDayCondition, ConditionBase> {
    PLATFORM_CLASS(TimeOfDayCondition, "Parlorama", PLATFORM_FIELD(_timeOfDay, PLATFORM_PROTECTED))

public:
    TimeOfDayCondition() = default;
    TimeOfDayCondition(const TimeOfDayCondition&) = default;
    bool Check() override;
    // The rule for a given local hour.
    bool GetResult(int nowHour) const noexcept;
    void SetTimeOfDay(TimeOfDay timeOfDay) noexcept { _timeOfDay = timeOfDay; }

protected:
    TimeOfDay _timeOfDay = TimeOfDay::All;
};

// Passes when the named sequence currently stands at the expected value. Conditions with the same
// name share one sequence, so a pass of one changes what the others see next.
class BalancedRandomCondition : public Platform::DataAssetT<BalancedRandomCondition, ConditionBase> {
    PLATFORM_CLASS(BalancedRandomCondition, "Parlorama", PLATFORM_FIELD(_randomName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_expectedValue, PLATFORM_PROTECTED))

public:
    BalancedRandomCondition() = default;
    BalancedRandomCondition(const BalancedRandomCondition&) = default;
    // A pass advances the sequence.
    bool Check() override;
    // A value below 1 is accepted here, but Check then fails every time.
    void Set(std::string randomName, int expectedValue) {
        _randomName = std::move(randomName);
        _expectedValue = expectedValue;
    }

protected:
    std::string _randomName;
    int _expectedValue = 1;  // counted from 1
};

// Picks the first passing candidate. The overload for sets returns the conversation found inside,
// the template returns the description itself.
struct CheckConditionHelper {
    // The conversation of the first set that passes; null when none does.
    static ConversationDescription* GetWithCorrectCondition(const std::vector<ConversationWithConditionSet*>& sets);
    // The first description that passes; null when none does.
    template <class T, class Range>
    static T* GetWithCorrectCondition(const Range& descriptions) {
        // T cannot be deduced, so the caller names it, and the range's elements must convert to
        // T*. Null elements are skipped, and descriptions after the first passing one are not
        // checked, which leaves their random sequences alone.
        for (T* description : descriptions)
            if (description != nullptr && description->CheckConditions()) return description;
        return nullptr;
    }
};

}  // namespace Parlorama
