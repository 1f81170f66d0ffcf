#pragma once
// The choice of a run's words from a game's level items: new words first, up to a limit, then
// known words walked in a stored rotation, each passed over as many times as its stored skip
// count says. The choice only reads the statistics; a completed run applies it
// (MiniGameController::ApplySelection).

#include <concepts>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/frame/LevelItemWithWord.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Dictionary.h"

namespace Parlorama {

template <class T>
struct ItemSelectResult {
    // The chosen new items first, in item order, then the chosen known ones as they were reached.
    std::vector<Platform::Ref<T>> SelectedItems;
    // The known items not chosen, in item order.
    std::vector<Platform::Ref<T>> OtherItems;
    // The new items not chosen, in item order.
    std::vector<Platform::Ref<T>> NewItems;
    // The lowered skip count of each known word that was passed over and not chosen.
    Platform::Dictionary<std::string, int> NewSkipValue;
    // The rotation position after the last known item looked at.
    int NextIndex = 0;
    // The words whose skip count is recomputed when the run is completed: SelectedItems.
    std::vector<Platform::Ref<T>> UpdateSkipValueItems;
};

class ItemSelectHelper {
public:
    // The most steps of the walk over the known words.
    static constexpr int MaxSteps = 100000;

    template <class T>
        requires std::derived_from<T, LevelItemWithWord>
    ItemSelectResult<T> Select(const std::vector<Platform::Ref<T>>& items, WordStatisticProvider& wordStat,
                               int totalItemsNeeded, int lastNextIndex, int maxNewItems) const {
        using Platform::Debug;
        using Platform::Ref;
        // The working list: items with a word and a name, each word once (the first item keeps it).
        std::vector<Ref<T>> working;
        std::vector<std::string> tids;
        working.reserve(items.size());
        tids.reserve(items.size());
        std::unordered_set<std::string> seen;
        for (const Ref<T>& item : items) {
            const T* it = item.Get();
            if (it == nullptr) {
                Debug::LogError("ItemSelectHelper. Missing item left out");
                continue;
            }
            const WordDescription* word = it->Word.Get();
            if (word == nullptr || word->NameTextIds.empty()) {
                Debug::LogError("ItemSelectHelper. Item without a word name left out: " + it->name());
                continue;
            }
            const std::string& tid = word->NameTextIds.front();
            if (!seen.insert(tid).second) {
                Debug::Log("Remove duplicate " + it->name());
                continue;
            }
            working.push_back(item);
            tids.push_back(tid);
        }

        ItemSelectResult<T> result;
        std::vector<Ref<T>> fresh;
        std::vector<std::string> freshTids;
        std::vector<Ref<T>> known;
        std::vector<std::string> knownTids;
        for (std::size_t i = 0; i < working.size(); ++i) {
            if (wordStat.IsNew(tids[i])) {
                fresh.push_back(working[i]);
                freshTids.push_back(tids[i]);
            } else {
                known.push_back(working[i]);
                knownTids.push_back(tids[i]);
            }
        }

        const auto need = static_cast<std::size_t>(totalItemsNeeded < 0 ? 0 : totalItemsNeeded);
        std::size_t freshTaken = 0;
        for (int n = 0; n < maxNewItems; ++n) {
            if (freshTaken == fresh.size() || result.SelectedItems.size() >= need) break;
            Debug::Log("ItemSelectHelper. Add new " + freshTids[freshTaken]);
            result.SelectedItems.push_back(fresh[freshTaken++]);
        }

        std::vector<int> startCounts;
        startCounts.reserve(known.size());
        for (const std::string& tid : knownTids) {
            const int skip = wordStat.GetParameter(tid, WordStatisticParameterName::SkipCount);
            result.NewSkipValue.Set(tid, skip);
            startCounts.push_back(skip);
        }

        std::vector<bool> taken(known.size(), false);
        std::size_t takenCount = 0;
        std::size_t p = lastNextIndex < 0 || static_cast<std::size_t>(lastNextIndex) >= known.size()
                            ? 0
                            : static_cast<std::size_t>(lastNextIndex);
        int steps = 0;
        for (; steps < MaxSteps; ++steps) {
            if (takenCount == known.size() || result.SelectedItems.size() >= need) break;
            if (!taken[p]) {
                int& skip = result.NewSkipValue[knownTids[p]];
                if (skip <= 0) {
                    Debug::Log("ItemSelectHelper. Add known " + knownTids[p]);
                    result.SelectedItems.push_back(known[p]);
                    result.NewSkipValue.Remove(knownTids[p]);
                    taken[p] = true;
                    ++takenCount;
                } else {
                    --skip;
                }
            }
            p = p + 1 == known.size() ? 0 : p + 1;
        }
        if (steps == MaxSteps) Debug::LogError("Infinitive loop detected");

        for (std::size_t i = 0; i < known.size(); ++i) {
            if (taken[i]) continue;
            result.OtherItems.push_back(known[i]);
            if (result.NewSkipValue[knownTids[i]] == startCounts[i]) result.NewSkipValue.Remove(knownTids[i]);
        }
        result.NewItems.assign(fresh.begin() + static_cast<std::ptrdiff_t>(freshTaken), fresh.end());
        result.NextIndex = static_cast<int>(p);
        result.UpdateSkipValueItems = result.SelectedItems;
        return result;
    }
};

}  // namespace Parlorama
