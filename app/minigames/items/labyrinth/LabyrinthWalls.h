#pragma once
// How a maze cell is drawn: its two wall objects follow the cell's wall flags, and one random
// picture per variant group shows, the kind chosen from how the wall meets its neighbours (a
// free upper or lower end, an edge wall, a decorated inner bottom wall). The rules are pure; the
// drawing draws its random values in a fixed order, so one random sequence gives one look.

#include "app/minigames/items/labyrinth/LabyrinthCreator.h"
#include "app/minigames/items/labyrinth/LabyrinthHierarchies.h"

namespace Parlorama {

// Which groups of a cell may show a picture.
struct LabyrinthWallPictures {
    bool WallLeft = false;
    bool WallBottom = false;
    // Meaningful only while the left wall stands.
    bool StandardLeft = false;
    bool FreeUpperEnd = false;
    bool FreeLowerEnd = false;
    // Meaningful only while the bottom wall stands: an inner row's bottom wall.
    bool InnerBottom = false;

    friend bool operator==(const LabyrinthWallPictures&, const LabyrinthWallPictures&) = default;
};

class LabyrinthWalls {
public:
    LabyrinthWalls() = delete;

    static LabyrinthWallPictures PicturesOf(const LabyrinthGrid& cells, int x, int y);
    // Member r of the group active exactly when allow holds, r drawn in [0, size) in any case
    // (none drawn for an empty group); every other member inactive.
    static void EnableRandom(bool allow, const LabyrinthNodeGroup& group);
    static void DrawWalls(const LabyrinthGrid& cells, const LabyrinthCellHierarchy& cell, int x, int y, float decorationProbability);
};

}  // namespace Parlorama
