/*
 * Builds a maze in two passes over one shared grid: a random walk clears walls between
 * neighbouring cells, then a second pass follows the cleared walls from the player's start cell
 * and writes step counts. Both passes use the Visited flag, so it is reset between them. Create
 * must run before PlaceMazeExit, which picks its cell by those counts and changes the creator's
 * own grid, not the copy Create returned earlier.
 */
#include "app/minigames/items/labyrinth/LabyrinthCreator.h"

#include <string>

#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

LabyrinthGrid::LabyrinthGrid(int sizeX, int sizeY) : _sizeX(sizeX), _sizeY(sizeY) {
    if (sizeX < 0 || sizeY < 0) throw Platform::ArgumentOutOfRangeException("A grid size cannot be negative");
    _cells.resize(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY));
}

LabyrinthCell& LabyrinthGrid::At(int x, int y) {
    if (!Contains(x, y))
        throw Platform::ArgumentOutOfRangeException("Cell " + std::to_string(x) + ":" + std::to_string(y) + " is outside the grid");
    // Cells lie column by column: in a 10 x 10 grid, cell 3:4 has index 3 * 10 + 4 = 34.
    return _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_sizeY) + static_cast<std::size_t>(y)];
}

const LabyrinthCell& LabyrinthGrid::At(int x, int y) const { return const_cast<LabyrinthGrid&>(*this).At(x, y); }

LabyrinthCreator::LabyrinthCreator(int sizeX, int sizeY, int startX, int startY)
    : _size(sizeX, sizeY), _startCell(startX, startY) {
    // Smaller grids leave cells the walk never reaches, or cannot hold the pocket.
    if (!IsSupportedSize(_size))
        throw Platform::ArgumentException("A labyrinth needs at least " + std::to_string(MinSizeX) + " x " + std::to_string(MinSizeY) +
                                          " cells, not " + std::to_string(sizeX) + " x " + std::to_string(sizeY));
    if (startX < 0 || startY < 0 || startX > sizeX - 2 || startY > sizeY - 2)
        throw Platform::ArgumentException("The start cell " + std::to_string(startX) + ":" + std::to_string(startY) +
                                          " is outside the playable area");
    _cells = LabyrinthGrid(sizeX, sizeY);
}

LabyrinthGrid LabyrinthCreator::Create() {
    const int X = _size.x;
    const int Y = _size.y;
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y) _cells.At(x, y) = LabyrinthCell{Platform::Vector2Int(x, y)};
    // The border row keeps only its bottom walls, the border column only its left walls.
    for (int x = 0; x < X; ++x) _cells.At(x, Y - 1).WallLeft = false;
    for (int y = 0; y < Y; ++y) _cells.At(X - 1, y).WallBottom = false;
    // The pocket: open inside, never entered by the walk.
    _cells.At(X - 2, Y - 2).WallLeft = false;
    // Marking both pocket cells as visited beforehand keeps the walk out of them; in a 10 x 10
    // grid they are 8:8 and 7:8.
    _cells.At(X - 2, Y - 2).Visited = true;
    _cells.At(X - 3, Y - 2).Visited = true;
    RemoveWalls();
    CalculateDistance();
    return _cells;
}

// Each step into an unvisited cell clears exactly one wall, so the passages form a tree without
// loops. The raw cell pointers stay valid because the grid is not resized during the walk.
void LabyrinthCreator::RemoveWalls() {
    const int X = _size.x;
    const int Y = _size.y;
    LabyrinthCell* current = &_cells.At(0, 0);
    current->Visited = true;
    current->DistanceFromStart = 0;
    std::vector<LabyrinthCell*> stack;
    std::vector<LabyrinthCell*> neighbours;
    neighbours.reserve(4);
    do {
        neighbours.clear();
        const int x = current->Position.x;
        const int y = current->Position.y;
        if (x > 0 && !_cells.At(x - 1, y).Visited) neighbours.push_back(&_cells.At(x - 1, y));
        if (y > 0 && !_cells.At(x, y - 1).Visited) neighbours.push_back(&_cells.At(x, y - 1));
        if (x < X - 2 && !_cells.At(x + 1, y).Visited) neighbours.push_back(&_cells.At(x + 1, y));
        if (y < Y - 2 && !_cells.At(x, y + 1).Visited) neighbours.push_back(&_cells.At(x, y + 1));
        if (neighbours.empty()) {
            // Guarded: the walk only pops while the stack holds a cell (the loop test), and the
            // first step of a supported size always finds a neighbour.
            if (stack.empty()) break;
            current = stack.back();
            stack.pop_back();
        } else {
            LabyrinthCell* next = neighbours[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(neighbours.size())))];
            RemoveWall(*current, *next);
            next->Visited = true;
            // The entered cell is pushed, not the one left, so a dead end first pops itself and
            // then its predecessor. The loop stops once the first entered cell is popped, without
            // looking at it again; at supported sizes the other cells stay connected without it
            // and 0:0, so none is missed.
            stack.push_back(next);
            next->DistanceFromStart = current->DistanceFromStart + 1;
            current = next;
        }
    } while (!stack.empty());
}

// The cells must be direct neighbours. Their shared wall belongs to the upper or right one:
// between 2:3 and 2:4 it is the bottom wall of 2:4, between 2:3 and 1:3 the left wall of 2:3.
void LabyrinthCreator::RemoveWall(LabyrinthCell& a, LabyrinthCell& b) {
    if (a.Position.x == b.Position.x) {
        if (b.Position.y >= a.Position.y) b.WallBottom = false;
        else a.WallBottom = false;
    } else {
        if (b.Position.x < a.Position.x) a.WallLeft = false;
        else b.WallLeft = false;
    }
}

// Because the passages form a tree, a single route leads to each cell, so a stack gives the same
// distances as a breadth-first search. Loops in the maze would break this.
void LabyrinthCreator::CalculateDistance() {
    const int X = _size.x;
    const int Y = _size.y;
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y) _cells.At(x, y).Visited = false;
    LabyrinthCell& start = _cells.At(_startCell.x, _startCell.y);
    start.Visited = true;
    start.DistanceFromStart = 0;
    std::vector<LabyrinthCell*> stack{&start};
    while (!stack.empty()) {
        LabyrinthCell& cell = *stack.back();
        stack.pop_back();
        const int x = cell.Position.x;
        const int y = cell.Position.y;
        const int d = cell.DistanceFromStart + 1;
        if (x > 0 && !cell.WallLeft) AddUnvisitedNeighbours(_cells.At(x - 1, y), d, stack);
        if (y > 0 && !cell.WallBottom) AddUnvisitedNeighbours(_cells.At(x, y - 1), d, stack);
        if (x < X - 2 && !_cells.At(x + 1, y).WallLeft) AddUnvisitedNeighbours(_cells.At(x + 1, y), d, stack);
        if (y < Y - 2 && !_cells.At(x, y + 1).WallBottom) AddUnvisitedNeighbours(_cells.At(x, y + 1), d, stack);
    }
}

void LabyrinthCreator::AddUnvisitedNeighbours(LabyrinthCell& cell, int distance, std::vector<LabyrinthCell*>& stack) {
    if (cell.Visited) return;
    cell.DistanceFromStart = distance;
    cell.Visited = true;
    stack.push_back(&cell);
}

Platform::Vector2Int LabyrinthCreator::PlaceMazeExit() {
    const int X = _size.x;
    const int Y = _size.y;
    LabyrinthCell* best = &_cells.At(_startCell.x, _startCell.y);
    const auto offer = [&best](LabyrinthCell& cell) {
        // The strict comparison keeps the first cell scanned on a tie; border cells, still at
        // distance 0, cannot win.
        if (cell.DistanceFromStart > best->DistanceFromStart) best = &cell;
    };
    for (int x = 0; x < X; ++x) {
        offer(_cells.At(x, Y - 2));
        offer(_cells.At(x, 0));
    }
    for (int y = 0; y < Y; ++y) {
        offer(_cells.At(X - 2, y));
        offer(_cells.At(0, y));
    }
    const int x = best->Position.x;
    const int y = best->Position.y;
    // A corner opens one side only: 8:0 in a 10 x 10 grid loses its bottom wall. For the right
    // edge, 8:5 clears the left wall of border cell 9:5.
    if (x == 0) best->WallLeft = false;
    else if (y == 0) best->WallBottom = false;
    else if (x == X - 2) _cells.At(x + 1, y).WallLeft = false;
    else if (y == Y - 2) _cells.At(x, y + 1).WallBottom = false;
    return best->Position;
}

}  // namespace Parlorama
