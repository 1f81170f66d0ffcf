#pragma once
// The maze scene of one labyrinth run: the geometry from the level's size, the piece on one of
// five start spots, the maze made and drawn, the word pictures placed by their distance from the
// start (the nearest are the targets, asked for nearest first; the rest are distractors), the
// current target, and the pictures' timers turned into right and wrong collections. It reports
// to the game only through its events.
//
// Level limits are checked here: more pictures than free cells or eligible words, or more
// targets than pictures or collect-bar entries, are cut down with a warning each; a level left
// without a target is refused (InvalidOperationException).

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/labyrinth/LabyrinthCreator.h"
#include "app/minigames/items/labyrinth/LabyrinthHints.h"
#include "app/minigames/items/labyrinth/LabyrinthItems.h"
#include "app/minigames/items/labyrinth/LabyrinthLocationControllerArgs.h"
#include "app/minigames/items/labyrinth/LabyrinthPlayer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

// Where cells lie in the world for a level size.
struct LabyrinthGeometry {
    static constexpr float TemplateCellSize = 1.19f;
    static constexpr float Left = -6.56f;
    static constexpr float Bottom = -4.74f;

    explicit LabyrinthGeometry(Platform::Vector2Int size);

    Platform::Vector2 Scale;
    Platform::Vector2 CellSize;
    Platform::Vector3 PlayerScale;

    // The centre of cell (x, y), z 0.
    Platform::Vector3 CellWorldPosition(int x, int y) const;
};

class LabyrinthLocationController {
public:
    explicit LabyrinthLocationController(LabyrinthLocationControllerArgs& args);
    ~LabyrinthLocationController();
    LabyrinthLocationController(const LabyrinthLocationController&) = delete;
    LabyrinthLocationController& operator=(const LabyrinthLocationController&) = delete;

    Platform::Event<const std::string&> WrongItemCollected;
    // Item index, the previous target's name text id ("" for the first), the new one's.
    Platform::Event<int, const std::string&, const std::string&> ItemStarted;
    Platform::Event<const std::string&> ClickHint;
    Platform::Event<Platform::Vector3> CollectItemStarted;
    Platform::Event<float> CollectItem;
    Platform::Event<> CollectItemFinished;
    Platform::Event<const std::string&> Completed;

    void Start();
    void ActivateCollectItem();
    void EnableClickHint() noexcept { _disableClickHints = false; }
    Platform::Vector3 GetCellWorldPosition(int x, int y) const { return _geometry.CellWorldPosition(x, y); }
    void Dispose();

    // The handlers.
    void HandlePlayerPositionChanged(Platform::Vector3 delta);
    void HandleDirectionChanged(Platform::Vector2 direction);
    void HandleStop();
    void HandleItemCollectStarted(LabyrinthItemController& item);
    void HandleItemCollect(LabyrinthItemController& item, float seconds);
    void HandleCollectAborted(LabyrinthItemController& item);
    void HandleHintRequested(const std::string& nameTextId);

    // What tests read.
    const LabyrinthGeometry& Geometry() const noexcept { return _geometry; }
    const LabyrinthGrid& Cells() const noexcept { return _labCells; }
    Platform::Vector2Int StartCell() const noexcept { return _startCell; }
    const std::vector<std::unique_ptr<LabyrinthItemController>>& Items() const noexcept { return _items; }
    const std::vector<std::unique_ptr<LabyrinthLocationCollectItemController>>& CollectItems() const noexcept { return _collectItems; }
    int ItemIndex() const noexcept { return _itemIndex; }
    int ItemsCount() const noexcept { return _itemsCount; }
    LabyrinthPlayerController* Player() const noexcept { return _playerController.get(); }
    LabyrinthSwipeController* Swipe() const noexcept { return _swipeController.get(); }
    LabyrinthLocationDelayHintController* Hints() const noexcept { return _delayHintController.get(); }
    LabyrinthLocationHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    Platform::SceneNode* CellsRoot() const noexcept { return _cellsRoot.Get(); }
    bool ClickHintsEnabled() const noexcept { return !_disableClickHints; }

private:
    void DrawLabyrinth(const LabyrinthGrid& cells);
    void PlaceItems(const LabyrinthLevelDescription& level, Platform::Vector2Int start);
    std::vector<WordDescription*> EligibleWords() const;
    void AddItem(WordDescription& word, Platform::Vector2Int position, Platform::SceneNode& blueprint);
    void StartDelayHint();
    void StartRayHint();
    void SetUfoRays(bool enabled);
    Platform::SceneNode& Template(const Kestrel::Engine::SceneNodeReference& reference, const char* what) const;

    LabyrinthLocationControllerArgs& _args;
    std::unique_ptr<LabyrinthSwipeController> _swipeController;
    std::unique_ptr<LabyrinthPlayerController> _playerController;
    std::vector<std::unique_ptr<LabyrinthItemController>> _items;
    Platform::Vector2Int _labyrinthSize;
    LabyrinthGeometry _geometry;
    Platform::Ref<LabyrinthLocationHierarchy> _hierarchy;
    Platform::Ref<Platform::SceneNode> _cellsRoot;
    int _itemIndex = 0;
    int _itemsCount = 0;
    std::unique_ptr<LabyrinthLocationDelayHintController> _delayHintController;
    std::vector<std::unique_ptr<LabyrinthLocationCollectItemController>> _collectItems;
    bool _disableClickHints = true;
    LabyrinthGrid _labCells;
    Platform::Vector2Int _startCell;
};

}  // namespace Parlorama
