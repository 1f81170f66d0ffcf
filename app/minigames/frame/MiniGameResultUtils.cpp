/*
 * Picks a result row by scanning the table in order, which relies on thresholds that rise from row
 * to row.
 */
#include "app/minigames/frame/MiniGameResultUtils.h"

#include "platform/engine/Debug.h"

namespace Parlorama {

const MiniGameResult& MiniGameResultUtils::GetResultByMistakeCount(const std::vector<MiniGameResult>& resultList,
                                                                   int mistakeCount) {
    if (resultList.empty()) {
        // Static, because the caller receives a reference that must outlive this call.
        static const MiniGameResult fallback{0, MiniGameResultStatus::Good, 0};
        Platform::Debug::LogError("[MiniGameResultUtils] Empty result table: the run gets the fallback result");
        return fallback;
    }
    // With thresholds 0, 2, 5 and 3 mistakes, row 1 is returned: 2 is not above 3, but 5 is. With
    // 5 mistakes no threshold is above, and the last row applies.
    for (std::size_t k = 0; k + 1 < resultList.size(); ++k)
        if (resultList[k + 1].MinMistakesAmount > mistakeCount) return resultList[k];
    return resultList.back();
}

}  // namespace Parlorama
