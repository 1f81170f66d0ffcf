#pragma once
// The row of a result table that a run's number of errors earns.

#include <vector>

#include "app/minigames/frame/MiniGameResult.h"

namespace Parlorama {

class MiniGameResultUtils {
public:
    MiniGameResultUtils() = delete;

    // Row k when row k+1 asks for more errors than mistakeCount, else the last row (row 0's own
    // threshold is never read). An empty table is a content error: it is logged and a fallback
    // row (0, Good, experience 0) is returned.
    static const MiniGameResult& GetResultByMistakeCount(const std::vector<MiniGameResult>& resultList, int mistakeCount);
};

}  // namespace Parlorama
