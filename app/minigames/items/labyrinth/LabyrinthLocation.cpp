/*
 * Builds one maze level and runs its game: fetch pictures in a given order by holding the piece
 * over the right one. The constructor makes player, maze, swipe input, pictures and hints in that
 * order because later parts use earlier ones; Start then names the first target. Swipes go to the
 * player controller, whose movement comes back to drive the highlight and the background. Pictures
 * report their holding time, and the handlers share _itemIndex, which says which picture is
 * wanted; it moves on after a right pick, and reaching _itemsCount ends the game.
 */
#include "app/minigames/items/labyrinth/LabyrinthLocation.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "app/conversation/progress/PlayerModel.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/items/labyrinth/LabyrinthUfo.h"
#include "app/minigames/items/labyrinth/LabyrinthWalls.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr std::string_view Prefix = "[LabyrinthLocationController] ";

const Corvane::UI::AssetsManager& Assets() {
    return ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
}

}  // namespace

// A size of 12 by 8 gives scale 1 on both axes (11 / 11 and 7 / 7), 23 by 15 gives 0.5.
// PlayerScale takes the smaller axis for both, so the piece and the pictures keep their
// proportions: 12 by 15 gives Scale (1, 0.5) and PlayerScale 0.5. CellSize and PlayerScale read
// Scale, so it has to be the member initialised first.
LabyrinthGeometry::LabyrinthGeometry(Platform::Vector2Int size)
    : Scale(11.0f / static_cast<float>(size.x - 1), 7.0f / static_cast<float>(size.y - 1)),
      CellSize(TemplateCellSize * Scale.x, TemplateCellSize * Scale.y),
      PlayerScale(Platform::FloatMath::Min(Scale.x, Scale.y), Platform::FloatMath::Min(Scale.x, Scale.y), 1.0f) {}

// The half added to each index aims at the cell's middle, counted from the Left and Bottom edges.
Vector3 LabyrinthGeometry::CellWorldPosition(int x, int y) const {
    return {Left + CellSize.x * (static_cast<float>(x) + 0.5f), Bottom + CellSize.y * (static_cast<float>(y) + 0.5f), 0.0f};
}

// A missing template stops the building with an exception that names it through what. The result
// is the loaded blueprint itself, which callers instantiate and leave unchanged.
Platform::SceneNode& LabyrinthLocationController::Template(const Kestrel::Engine::SceneNodeReference& reference, const char* what) const {
    Platform::SceneNode* blueprint = Assets().LoadAsset<Platform::SceneNode>(reference.Path());
    if (blueprint == nullptr) throw Platform::InvalidOperationException(std::string("The labyrinth's ") + what + " template is not loaded");
    return *blueprint;
}

LabyrinthLocationController::LabyrinthLocationController(LabyrinthLocationControllerArgs& args)
    : _args(args), _labyrinthSize(args.Level->Size), _geometry(args.Level->Size) {
    const LabyrinthLevelDescription& level = *args.Level;
    // Refused before the geometry is used.
    if (!LabyrinthCreator::IsSupportedSize(_labyrinthSize))
        throw Platform::InvalidOperationException("The level's size cannot hold a labyrinth");
    args.PlayerScale = _geometry.PlayerScale;

    _startCell = LabyrinthPlayerController::GetRandomPlayerPosition(_labyrinthSize);
    const Vector3 start = GetCellWorldPosition(_startCell.x, _startCell.y);
    _playerController = std::make_unique<LabyrinthPlayerController>(args, Vector2(start.x, start.y));
    // Should the handler run before PlaceItems has filled _items, it finds no target and sets the
    // highlight to 0.
    _playerController->PositionChanged.Add([this](Vector3 delta) { HandlePlayerPositionChanged(delta); });

    // Created from the same cell the player starts on, because PlaceItems later sorts the pictures
    // by DistanceFromStart in this grid.
    _labCells = LabyrinthCreator(_labyrinthSize.x, _labyrinthSize.y, _startCell.x, _startCell.y).Create();
    DrawLabyrinth(_labCells);

    // _hierarchy is set by DrawLabyrinth, so drawing has to come before the swipe controller.
    args.SwipePanel = _hierarchy->SwipePanel;
    _swipeController = std::make_unique<LabyrinthSwipeController>(args);
    _swipeController->OnDirectionChanged.Add([this](Vector2 direction) { HandleDirectionChanged(direction); });
    _swipeController->OnStop.Add([this] { HandleStop(); });

    PlaceItems(level, _startCell);
    StartDelayHint();
    _disableClickHints = true;
}

LabyrinthLocationController::~LabyrinthLocationController() { Dispose(); }

void LabyrinthLocationController::DrawLabyrinth(const LabyrinthGrid& cells) {
    Platform::SceneNode& root = *_args.Root;
    Platform::SceneNode& location = Platform::EngineObject::Instantiate(Template(_args.GameDescription->LabyrinthLocation, "location"),
                                                                        &root.transform(), false);
    LabyrinthLocationHierarchy* hierarchy = location.GetComponent<LabyrinthLocationHierarchy>();
    if (hierarchy == nullptr) throw Platform::InvalidOperationException("The labyrinth's location has no LabyrinthLocationHierarchy");
    _hierarchy = *hierarchy;

    Platform::SceneNode& cellsRoot = Platform::SceneNode::Create("Cells");
    cellsRoot.transform().SetParent(&root.transform(), false);
    _cellsRoot = cellsRoot;
    Platform::SceneNode& blueprint = Template(_args.GameDescription->Cell, "cell");
    const float decoration = _args.GameDescription->DecorationProbability;
    for (int x = 0; x < cells.SizeX(); ++x)
        for (int y = 0; y < cells.SizeY(); ++y) {
            Platform::SceneNode& cell = Platform::EngineObject::Instantiate(blueprint, &cellsRoot.transform(), false);
            cell.SetName(std::to_string(x) + ":" + std::to_string(y));
            cell.transform().SetPosition(GetCellWorldPosition(x, y));
            cell.transform().SetLocalScale(Vector3(_geometry.Scale.x, _geometry.Scale.y, 1.0f));
            if (const LabyrinthCellHierarchy* h = cell.GetComponent<LabyrinthCellHierarchy>()) LabyrinthWalls::DrawWalls(cells, *h, x, y, decoration);
        }
}

// Filters the words and shuffles them by sorting on a random key. Without a general description
// the list is empty; without a player the level counts as 0, which leaves words whose AvatarLevel
// is 0 or less.
std::vector<WordDescription*> LabyrinthLocationController::EligibleWords() const {
    const GeneralDescription* general = _args.GeneralDescription != nullptr ? _args.GeneralDescription->GetGeneralDescription() : nullptr;
    if (general == nullptr) return {};
    const int playerLevel = _args.Player != nullptr ? _args.Player->AvatarLevel() : 0;
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    const std::string languageName = language ? language->Name : std::string();
    std::vector<std::pair<float, WordDescription*>> keyed;
    for (const auto& ref : general->Words) {
        WordDescription* word = ref.Get();
        if (word == nullptr) continue;
        // Drawn before the filter, so the number of random values used depends on the non-null
        // words alone, not on the player's level or the language.
        const float key = Platform::Random::value();
        if (word->AvatarLevel > playerLevel || !word->IsAvailableForLanguage(languageName) || word->Sprite.IsNull()) continue;
        if (word->NameTextIds.empty()) continue;
        keyed.emplace_back(key, word);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WordDescription*> words;
    std::unordered_set<std::string> names;
    // Of several words with the same first name, the first in shuffled order is kept; otherwise
    // two pictures could answer to one spoken target.
    for (const auto& [key, word] : keyed)
        if (names.insert(word->FirstNameTid()).second) words.push_back(word);
    return words;
}

void LabyrinthLocationController::PlaceItems(const LabyrinthLevelDescription& level, Platform::Vector2Int start) {
    Platform::SceneNode& blueprint = Template(_args.GameDescription->Item, "item");
    const std::vector<WordDescription*> words = EligibleWords();
    const int X = _labyrinthSize.x;
    const int Y = _labyrinthSize.y;

    // Limits the placing relies on: free cells and words for every picture, pictures and bar
    // entries for every target.
    int maxItems = level.MaxItemsCount;
    // Pictures go to columns 0 to X - 2 and rows 0 to Y - 2, less the three busy cells below: 12
    // by 8 leaves 77 - 3 = 74. If the start is one of the other two, one more cell is free, so the
    // count is at worst too low.
    const int freeCells = (X - 1) * (Y - 1) - 3;
    if (maxItems > freeCells) {
        Platform::Debug::LogWarning(std::string(Prefix) + "MaxItemsCount " + std::to_string(maxItems) + " cut to the " +
                                    std::to_string(freeCells) + " free cells");
        maxItems = freeCells;
    }
    if (maxItems > static_cast<int>(words.size())) {
        Platform::Debug::LogWarning(std::string(Prefix) + "MaxItemsCount " + std::to_string(maxItems) + " cut to the " +
                                    std::to_string(words.size()) + " eligible words");
        maxItems = static_cast<int>(words.size());
    }
    // A negative MaxItemsCount becomes 0 here and then fails the check for at least one target,
    // instead of reaching reserve as a huge size.
    maxItems = std::max(maxItems, 0);
    // Targets are cut after the pictures because they are chosen among them. ItemsCount 6 with
    // MaxItemsCount 10, 5 words and 4 bar entries ends as 5 pictures and 4 targets.
    int itemsCount = level.ItemsCount;
    if (itemsCount > maxItems) {
        Platform::Debug::LogWarning(std::string(Prefix) + "ItemsCount " + std::to_string(itemsCount) + " cut to the " +
                                    std::to_string(maxItems) + " pictures");
        itemsCount = maxItems;
    }
    const int entries = static_cast<int>(_hierarchy->CollectItems.size());
    if (itemsCount > entries) {
        Platform::Debug::LogWarning(std::string(Prefix) + "ItemsCount " + std::to_string(itemsCount) + " cut to the " +
                                    std::to_string(entries) + " collect-bar entries");
        itemsCount = entries;
    }
    // Start relies on this: past the check, _items will hold at least one picture.
    if (itemsCount < 1) throw Platform::InvalidOperationException("The level leaves no picture to fetch");
    _itemsCount = itemsCount;

    std::vector<Platform::Vector2Int> busy{start, {X - 2, Y - 2}, {X - 3, Y - 2}};
    std::vector<Platform::Vector2Int> positions;
    positions.reserve(static_cast<std::size_t>(maxItems));
    for (int i = 0; i < maxItems; ++i) {
        Platform::Vector2Int p;
        // Range excludes its upper bound. A cell outside busy is left even at the last draw
        // because maxItems is at most freeCells, so the loop can end.
        do {
            p.x = Platform::Random::Range(0, X - 1);
            p.y = Platform::Random::Range(0, Y - 1);
        } while (std::find(busy.begin(), busy.end(), p) != busy.end());
        busy.push_back(p);
        positions.push_back(p);
    }
    // Targets are asked for in this order, nearest to the start first. The positions are sorted
    // while the words stay shuffled, so which word lies nearest is random.
    std::stable_sort(positions.begin(), positions.end(), [this](Platform::Vector2Int a, Platform::Vector2Int b) {
        return _labCells.At(a.x, a.y).DistanceFromStart < _labCells.At(b.x, b.y).DistanceFromStart;
    });

    _items.reserve(static_cast<std::size_t>(maxItems));
    for (int i = 0; i < maxItems; ++i) {
        WordDescription& word = *words[static_cast<std::size_t>(i)];
        AddItem(word, positions[static_cast<std::size_t>(i)], blueprint);
        // The first itemsCount pictures are the targets and share their index with _collectItems;
        // the rest are wrong picks. With 5 pictures and 3 targets, pictures 3 and 4 have no bar
        // entry.
        if (i < itemsCount) {
            LabyrinthLocationCollectItemHierarchy* entry = _hierarchy->CollectItems[static_cast<std::size_t>(i)].Get();
            if (entry == nullptr) throw Platform::InvalidOperationException("A collect-bar entry is missing");
            auto bar = std::make_unique<LabyrinthLocationCollectItemController>(*entry, Assets().LoadAsset<Platform::Sprite>(word.Sprite.Path()), word);
            bar->HintRequested.Add([this](const std::string& tid) { HandleHintRequested(tid); });
            _swipeController->AddDragHandlers(entry->Button.Get());
            _collectItems.push_back(std::move(bar));
        }
    }
}

void LabyrinthLocationController::AddItem(WordDescription& word, Platform::Vector2Int position, Platform::SceneNode& blueprint) {
    Platform::SceneNode& node = Platform::EngineObject::Instantiate(blueprint, &_args.Root->transform(), false);
    node.transform().SetLocalScale(_geometry.PlayerScale);
    node.transform().SetPosition(GetCellWorldPosition(position.x, position.y));
    LabyrinthItemHierarchy* hierarchy = node.GetComponent<LabyrinthItemHierarchy>();
    if (hierarchy == nullptr) throw Platform::InvalidOperationException("The labyrinth's item has no LabyrinthItemHierarchy");
    auto item = std::make_unique<LabyrinthItemController>(word, position, *hierarchy);
    item->CollectStarted.Add([this](LabyrinthItemController& i) { HandleItemCollectStarted(i); });
    item->Collect.Add([this](LabyrinthItemController& i, float seconds) { HandleItemCollect(i, seconds); });
    item->CollectAborted.Add([this](LabyrinthItemController& i) { HandleCollectAborted(i); });
    item->HintRequested.Add([this](const std::string& tid) { HandleHintRequested(tid); });
    _swipeController->AddDragHandlers(hierarchy->Button.Get());
    _items.push_back(std::move(item));
}

void LabyrinthLocationController::StartDelayHint() {
    Platform::SceneNode& root = *_args.Root;
    LabyrinthLocationDelayHintArgs hints;
    hints.SwipeHintDelay = _args.GameDescription->SwipeHintDelay;
    hints.RayHintDelay = _args.GameDescription->RayHintDelay;
    hints.SwipeHintSceneNode = Platform::EngineObject::Instantiate(Template(_args.GameDescription->HintSwipe4Sides, "swipe hint"), &root.transform(), false);
    hints.RayHintSceneNode = Platform::EngineObject::Instantiate(Template(_args.GameDescription->HintRay, "ray hint"), &root.transform(), false);
    // A raw pointer: _playerController keeps the ownership and has to outlive the hint
    // controller's use of it.
    hints.LabyrinthPlayerController = _playerController.get();
    _delayHintController = std::make_unique<LabyrinthLocationDelayHintController>(std::move(hints));
    _delayHintController->Start();
}

void LabyrinthLocationController::Start() {
    // The empty name means that nothing has been fetched yet; later calls pass the picture just
    // collected.
    ItemStarted.Invoke(0, std::string(), _items[0]->NameTextTid());
    StartRayHint();
}

void LabyrinthLocationController::StartRayHint() {
    if (_itemIndex < static_cast<int>(_items.size())) _delayHintController->StartRayHint(_items[static_cast<std::size_t>(_itemIndex)]->WorldPosition());
}

void LabyrinthLocationController::ActivateCollectItem() {
    // The bar holds one entry per target, so after the last one the call does nothing.
    if (_itemIndex < static_cast<int>(_collectItems.size())) _collectItems[static_cast<std::size_t>(_itemIndex)]->Activate();
}

void LabyrinthLocationController::SetUfoRays(bool enabled) {
    if (_args.Ufo != nullptr) _args.Ufo->SetRaysEnabled(enabled);
}

void LabyrinthLocationController::HandleItemCollectStarted(LabyrinthItemController& item) {
    // After the last target nothing is asked for: holding a picture does nothing.
    if (_itemIndex >= _itemsCount) return;
    // Runs for a wrong picture as well; the pick is judged once the hold time is reached.
    SetUfoRays(true);
    CollectItemStarted.Invoke(GetCellWorldPosition(item.Position().x, item.Position().y));
    CollectItem.Invoke(0.0f);
}

void LabyrinthLocationController::HandleItemCollect(LabyrinthItemController& item, float seconds) {
    if (_itemIndex >= _itemsCount) return;
    const float hold = _args.GameDescription->CollectTimeSec;
    if (seconds < hold) {
        // With a hold time of 2 seconds, 0.5 seconds gives 0.25.
        CollectItem.Invoke(Platform::FloatMath::Clamp01(hold > 0.0f ? seconds / hold : 1.0f));
        return;
    }
    // The hold is over for right and wrong picks alike, so rays and progress end before the
    // outcome is reported.
    SetUfoRays(false);
    CollectItemFinished.Invoke();
    LabyrinthItemController& target = *_items[static_cast<std::size_t>(_itemIndex)];
    // A wrong pick leaves _itemIndex alone, so the same target is still wanted. AbortCollect stops
    // the picture's reports; without it this branch would run again on the next physics step.
    if (&item != &target) {
        WrongItemCollected.Invoke(target.NameTextTid());
        item.AbortCollect();
        return;
    }
    // Has to come before the increment, while _itemIndex still points at the finished target's bar
    // entry.
    _collectItems[static_cast<std::size_t>(_itemIndex)]->Complete();
    ++_itemIndex;
    item.Collected();
    _disableClickHints = true;
    if (_itemIndex < _itemsCount) {
        ItemStarted.Invoke(_itemIndex, item.NameTextTid(), _items[static_cast<std::size_t>(_itemIndex)]->NameTextTid());
        StartRayHint();
    } else {
        _delayHintController->HideRayHint();
        Completed.Invoke(item.NameTextTid());
    }
}

void LabyrinthLocationController::HandleCollectAborted(LabyrinthItemController&) {
    // Mirrors the guard in HandleItemCollectStarted: a hold that was not announced is not ended
    // either.
    if (_itemIndex >= _itemsCount) return;
    SetUfoRays(false);
    CollectItemFinished.Invoke();
}

void LabyrinthLocationController::HandleHintRequested(const std::string& nameTextId) {
    // A tap counts as activity, so the swipe delay restarts even while click hints are off.
    _delayHintController->Restart();
    if (!_disableClickHints) ClickHint.Invoke(nameTextId);
}

void LabyrinthLocationController::HandleDirectionChanged(Vector2 direction) {
    _playerController->ChangeDirection(direction);
    _delayHintController->Restart();
}

// Leaves the swipe delay alone, which goes on counting from the last direction change or tap.
void LabyrinthLocationController::HandleStop() { _playerController->Stop(); }

void LabyrinthLocationController::HandlePlayerPositionChanged(Vector3 delta) {
    float highlight = 0.0f;
    if (_itemIndex < static_cast<int>(_items.size())) {
        // The highlight grows linearly within two cell diagonals of the target's centre: cells of
        // 3 by 4 give a reach of 10, and a distance of 2.5 gives 0.75. The distance is a straight
        // line, so walls in between do not count.
        const float reach = 2.0f * _geometry.CellSize.magnitude();
        const Platform::Vector2Int cell = _items[static_cast<std::size_t>(_itemIndex)]->Position();
        const Vector3 centre = GetCellWorldPosition(cell.x, cell.y);
        const float d = Vector2::Distance(Vector2(centre.x, centre.y), _playerController->Position());
        highlight = d > reach ? 0.0f : 1.0f - d / reach;
    }
    _playerController->SetHighlight(highlight);
    if (LabyrinthLocationHierarchy* h = _hierarchy.Get()) {
        const auto scroll = [&delta](const Platform::Ref<Platform::Transform>& layer, float factor) {
            // Layers shift against the piece by a fraction of its step: a move of 1 to the right
            // takes Background 0.1 to the left but SecondPlan just 0.02, which gives depth. An
            // unset layer is skipped.
            if (Platform::Transform* t = layer.Get()) t->SetPosition(t->position() - delta * factor);
        };
        scroll(h->Background, 0.1f);
        scroll(h->ThirdPlan, 0.05f);
        scroll(h->SecondPlan, 0.02f);
    }
}

// Also called by the destructor, so it may run twice. The parts are told to stop but stay
// allocated until this object goes.
void LabyrinthLocationController::Dispose() {
    if (_swipeController) _swipeController->Dispose();
    if (_playerController) _playerController->Dispose();
    if (_delayHintController) _delayHintController->Dispose();
    for (const auto& item : _items) item->Dispose();
    for (const auto& entry : _collectItems) entry->Dispose();
}

}  // namespace Parlorama
