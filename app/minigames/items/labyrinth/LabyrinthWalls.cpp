/*
 * Chooses and shows the wall pictures of one maze cell. PicturesOf derives flags from the cell and
 * its neighbours without touching the scene; DrawWalls applies them to the cell's objects, with
 * EnableRandom picking one member per group.
 */
#include "app/minigames/items/labyrinth/LabyrinthWalls.h"

#include "platform/engine/Random.h"

namespace Parlorama {

namespace {

void SetActive(const Platform::Ref<Platform::SceneNode>& node, bool active) {
    if (Platform::SceneNode* n = node.Get()) n->SetActive(active);
}

}  // namespace

LabyrinthWallPictures LabyrinthWalls::PicturesOf(const LabyrinthGrid& cells, int x, int y) {
    const int X = cells.SizeX();
    const int Y = cells.SizeY();
    const LabyrinthCell& c = cells.At(x, y);
    LabyrinthWallPictures p;
    p.WallLeft = c.WallLeft;
    p.WallBottom = c.WallBottom;
    // Leaving out the edge columns also keeps the reads at x - 1 inside the grid, as the y checks
    // below do for the rows.
    if (c.WallLeft && x != 0 && x != X - 1) {
        // An end is free when none of the three other walls meeting at that corner stands. A wall
        // standing alone has both ends free, so both flags are set and StandardLeft is not.
        p.FreeUpperEnd = y < Y - 1 && !cells.At(x, y + 1).WallLeft && !cells.At(x - 1, y + 1).WallBottom && !cells.At(x, y + 1).WallBottom;
        p.FreeLowerEnd = y >= 1 && !cells.At(x, y - 1).WallLeft && !cells.At(x - 1, y).WallBottom && !c.WallBottom;
        p.StandardLeft = !p.FreeUpperEnd && !p.FreeLowerEnd;
    }
    p.InnerBottom = c.WallBottom && y != 0 && y != Y - 1;
    return p;
}

void LabyrinthWalls::EnableRandom(bool allow, const LabyrinthNodeGroup& group) {
    if (group.empty()) return;
    const int r = Platform::Random::Range(0, static_cast<int>(group.size()));
    for (std::size_t i = 0; i < group.size(); ++i) SetActive(group[i], allow && static_cast<int>(i) == r);
}

void LabyrinthWalls::DrawWalls(const LabyrinthGrid& cells, const LabyrinthCellHierarchy& h, int x, int y, float decorationProbability) {
    const LabyrinthWallPictures p = PicturesOf(cells, x, y);
    SetActive(h.WallBottom, p.WallBottom);
    SetActive(h.WallLeft, p.WallLeft);
    if (p.WallLeft) {
        // Edge columns: all three drawn, none allowed.
        EnableRandom(p.StandardLeft, h.StandardLeftWallVariants);
        EnableRandom(p.FreeUpperEnd, h.NoConnectionUpLeftWallVariants);
        EnableRandom(p.FreeLowerEnd, h.NoConnectionDownLeftWallVariants);
    }
    if (p.WallBottom) {
        EnableRandom(p.InnerBottom, h.StandardBottomWallVariants);
        if (!p.InnerBottom) {
            EnableRandom(false, h.BottomWallDecorVariants);
        } else {
            // Drawn for inner walls only, before the variant's own draw. A probability of 0 never
            // shows a decoration.
            const float value = Platform::Random::value();
            EnableRandom(value < decorationProbability, h.BottomWallDecorVariants);
        }
    }
}

}  // namespace Parlorama
