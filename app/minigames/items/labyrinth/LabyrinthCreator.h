#pragma once
// The maze of one labyrinth run: a grid of cells whose walls a randomised depth-first walk
// carves from the bottom-left cell, then a fill that gives each reachable cell its distance in
// steps from the player's start cell. Plain logic over the engine's random generator.
//
// Size (X, Y) counts a border column (X - 1) and row (Y - 1) that only close the maze; the two
// top-right playable cells form a closed pocket under the avatar. Each cell owns its left and
// bottom wall.
//
//   LabyrinthCreator creator(10, 10, 4, 4);
//   LabyrinthGrid cells = creator.Create();
//   int steps = cells.At(8, 0).DistanceFromStart;

#include <vector>

#include "platform/engine/Vector2Int.h"

namespace Parlorama {

struct LabyrinthCell {
    Platform::Vector2Int Position;
    bool WallLeft = true;
    bool WallBottom = true;
    bool Visited = false;
    int DistanceFromStart = 0;
};

// Cells indexed [x, y], x the column.
class LabyrinthGrid {
public:
    LabyrinthGrid() = default;
    LabyrinthGrid(int sizeX, int sizeY);

    int SizeX() const noexcept { return _sizeX; }
    int SizeY() const noexcept { return _sizeY; }
    // Throws ArgumentOutOfRangeException outside the grid.
    LabyrinthCell& At(int x, int y);
    const LabyrinthCell& At(int x, int y) const;
    bool Contains(int x, int y) const noexcept { return x >= 0 && y >= 0 && x < _sizeX && y < _sizeY; }

private:
    int _sizeX = 0;
    int _sizeY = 0;
    std::vector<LabyrinthCell> _cells;
};

class LabyrinthCreator {
public:
    // The least size whose walk reaches every playable cell outside the pocket: smaller levels
    // are refused before a creator is made.
    static constexpr int MinSizeX = 5;
    static constexpr int MinSizeY = 4;

    // Throws ArgumentException for a size below the minimum or a start cell outside the
    // playable area.
    LabyrinthCreator(int sizeX, int sizeY, int startX, int startY);

    LabyrinthGrid Create();
    // Opens the outer wall at the cell farthest from the start along the edges; the game does
    // not call it.
    Platform::Vector2Int PlaceMazeExit();
    void Draw() {}

    static bool IsSupportedSize(Platform::Vector2Int size) noexcept { return size.x >= MinSizeX && size.y >= MinSizeY; }

private:
    void RemoveWalls();
    void CalculateDistance();
    void RemoveWall(LabyrinthCell& a, LabyrinthCell& b);
    void AddUnvisitedNeighbours(LabyrinthCell& cell, int distance, std::vector<LabyrinthCell*>& stack);

    LabyrinthGrid _cells;
    Platform::Vector2Int _size;
    Platform::Vector2Int _startCell;
};

}  // namespace Parlorama
