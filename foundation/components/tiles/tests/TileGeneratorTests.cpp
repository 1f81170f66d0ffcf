/*
 * Runs both tile generators against a simulated engine and checks which cells get tiles, which
 * source each one shows and when scene content arrives. The fixtures build a template, set its
 * fields and instantiate it, because the first fill happens on creation; tests then step frames by
 * hand. Random choices are scripted where a test needs an exact row, and otherwise read back from
 * the generator. The scene tests also depend on the static list of loaded scenes, which outlives a
 * single generator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/components/tiles/TileGenerators.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::TileGenerator {
namespace {

using Platform::Engine;
using Platform::LogType;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

// A camera seeing world x from 0 to 10.
class TilesTest : public Platform::Testing::EngineTest {
protected:
    // An orthographic size of 5 is half the view height, and the square screen makes the width
    // equal: 10 units centred on x 5, so x 0 to 10.
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Screen::SetResolution(1000, 1000);
        cameraNode = &SceneNode::Create("Camera");
        cameraNode->transform().SetPosition({5, 0, -10});
        Platform::Camera& camera = cameraNode->AddComponent<Platform::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5);
        for (const char* name : {"A", "B", "C"}) sources.emplace_back(&SceneNode::CreateTemplate(name));
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The resolution is static state that SetUp changed; left alone, it could carry over into
        // later tests.
        Platform::Screen::Reset();
    }

    // A generator copied from a set-up template, so that its creation fill sees its fields.
    SceneNodeHorizontalTileGenerator& Make(std::vector<Ref<SceneNode>> tiles, float width = 1.0f) {
        SceneNode& blueprint = SceneNode::CreateTemplate("Ground");
        auto& g = blueprint.AddComponent<SceneNodeHorizontalTileGenerator>();
        g.Tiles = std::move(tiles);
        g.TileSize = {width, 3};
        g.ExtraTiles = 1;
        return *Platform::EngineObject::Instantiate(blueprint).GetComponent<SceneNodeHorizontalTileGenerator>();
    }
    // The source name of each cell from..to ('-' for none).
    static std::string Cells(const SceneNodeHorizontalTileGenerator& g, int from, int to) {
        std::string cells;
        for (int i = from; i <= to; ++i) {
            // A cell without a tile yields a null source pointer, which is shown as '-', so each
            // cell stays one character and string index i stands for cell from + i.
            const Ref<SceneNode>* source = g.SourceAt(i);
            cells += source == nullptr ? "-" : (*source)->name();
        }
        return cells;
    }
    static std::vector<std::string> ChildNames(const SceneNode& node) {
        std::vector<std::string> names;
        for (int i = 0; i < node.transform().childCount(); ++i) names.push_back(node.transform().GetChild(i).name());
        return names;
    }

    SceneNode* cameraNode = nullptr;
    std::vector<Ref<SceneNode>> sources;
};

// At width 1, cell n sits at x n, so the view covers cells 0 to 10. One extra tile on each side
// widens that to -1 to 11, which is 13 tiles.
TEST_F(TilesTest, CreationFillsTheSeenCellsAndTheMarginWithoutRepeatingANeighbour) {
    SceneNodeHorizontalTileGenerator& g = Make(sources);
    std::vector<std::string> expected;
    for (int i = -1; i <= 11; ++i) expected.push_back("->" + std::to_string(i));
    EXPECT_EQ(ChildNames(g.sceneNode()), expected);
    ASSERT_EQ(g.CurrentTiles().size(), 13u);
    for (const auto& tile : g.CurrentTiles())
        EXPECT_EQ(tile.Content()->transform().localPosition().x, static_cast<float>(tile.Position));
    const std::string cells = Cells(g, -1, 11);
    for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_NE(cells[i], cells[i - 1]) << cells;
}

TEST_F(TilesTest, ACellBetweenTwoSourcesGetsTheThirdOnceItsTileIsGone) {
    // Each cell picks among the sources its left neighbour leaves, in the order of Tiles.
    std::optional<Platform::RandomScript> picks;
    // One draw per cell, as an index into the remaining sources. Cell -1 takes 0 of A, B, C,
    // giving A; cell 0 takes 0 of B, C, giving B; cell 1 takes 1 of A, C, giving C; cell 2 takes 0
    // of A, B, giving A again.
    picks.emplace(Platform::Random::Script({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    SceneNodeHorizontalTileGenerator& g = Make(sources);
    // The script ends here, so the refill below runs without it. That is enough, because its
    // neighbours leave cell 5 a single candidate.
    picks.reset();
    ASSERT_EQ(Cells(g, -1, 11), "ABCABCABCABCA");

    // A tile that is gone counts as no tile: cell 5, between C and B, gets A.
    Platform::EngineObject::DestroyImmediate(*g.TileAt(5)->Content());
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Cells(g, -1, 11), "ABCABCABCABCA");
    EXPECT_EQ(g.TileAt(5)->Content()->name(), "->5");
    EXPECT_EQ(g.CurrentTiles().size(), 13u);  // the lost tile is forgotten
}

// After the move, cell -1 lies at world x -2 and is no longer needed, while cell 12 at x 11 must
// be filled. The leftmost tile may serve again only if the chosen source is the one it was made
// from; otherwise a new tile is made and the old one stays.
TEST_F(TilesTest, MovedLeftOneCellTheFillAddsACellReusingATileOfTheChosenSourceOnly) {
    for (int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        SceneNodeHorizontalTileGenerator& g = Make(sources);
        const Ref<SceneNode> leftmost = *g.TileAt(-1)->Content();
        const std::string before = Cells(g, -1, 11);
        // Cell 12 excludes cell 11's source; the two left keep the order of Tiles.
        std::string candidates;
        // If cell 11 shows B, the candidates are "AC": pick 0 gives A and pick 1 gives C.
        for (char s : std::string("ABC"))
            if (s != before.back()) candidates += s;
        const char chosen = candidates[static_cast<std::size_t>(pick)];

        g.transform().SetPosition({-1, 0, 0});
        {
            auto draw = Platform::Random::Script({pick});
            Engine::RunFrame(0.02f);
        }
        ASSERT_NE(g.TileAt(12), nullptr);
        EXPECT_EQ((*g.SourceAt(12))->name(), std::string{chosen});
        // The starting row is not scripted, so either outcome can occur, and the expectations
        // below follow from the row read back. Reuse keeps 13 tiles and renames the old one
        // "->12"; a new tile makes 14 and leaves the name "->-1".
        const bool reused = chosen == before.front();
        EXPECT_EQ(g.TileAt(12)->Content() == leftmost, reused);
        EXPECT_EQ(g.CurrentTiles().size(), reused ? 13u : 14u);
        EXPECT_EQ(leftmost->name(), reused ? "->12" : "->-1");
        EXPECT_TRUE(Platform::Testing::Near(g.TileAt(12)->Content()->transform().position(), Vector3(11, 0, 0)));
        // Removed so that the next pass runs with its own generator only.
        Platform::EngineObject::DestroyImmediate(g.sceneNode());
    }
}

// Zero, negative and NaN widths and an empty source list leave every cell empty. Two equal sources
// leave no different neighbour to choose, yet the row must still fill, with A throughout.
TEST_F(TilesTest, BadWidthsAndSourcesMakeNoTilesAndRepeatsStillFill) {
    Platform::RecordingLogSink log;
    struct Case {
        float width;
        std::vector<Ref<SceneNode>> tiles;
        std::string cells;  // -1 … 11
    };
    const Ref<SceneNode> a = sources[0];
    for (const Case& c : {Case{0.0f, sources, "-------------"}, Case{-1.0f, sources, "-------------"},
                          Case{std::nanf(""), sources, "-------------"},
                          Case{1.0f, {}, "-------------"}, Case{1.0f, {a, a}, "AAAAAAAAAAAAA"}}) {
        SCOPED_TRACE(c.width);
        log.Clear();
        SceneNodeHorizontalTileGenerator& g = Make(c.tiles, c.width);
        Engine::RunFrames(3, 0.02f);
        EXPECT_EQ(Cells(g, -1, 11), c.cells);
        // Creation and three frames together give one warning, not one per frame; a row that fills
        // gives none.
        EXPECT_EQ(log.Count(LogType::Warning), c.cells[0] == '-' ? 1u : 0u);
        Platform::EngineObject::DestroyImmediate(g.sceneNode());
    }
}

TEST_F(TilesTest, WithoutACameraEachFrameWarnsWithTheSceneAndItsRootCount) {
    // The loaded scene has two roots, Backdrop and Ground, and no camera of its own, which gives
    // the count in the message.
    Platform::SceneManager::LoadScene(Platform::SceneDescription{"Tiles", "", [this] {
        SceneNode::Create("Backdrop");
        auto& g = SceneNode::Create("Ground").AddComponent<SceneNodeHorizontalTileGenerator>();
        g.Tiles = sources;
        g.TileSize = {1, 1};
    }});
    // Opened after the LoadScene call, so the count of 2 covers just the two frames run below.
    Platform::RecordingLogSink log;
    Engine::RunFrames(2, 0.02f);
    ASSERT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(log.entries()[0].message, "Scene 'Tiles' Root count = '2'");
}

// ---- Scene tiles ----------------------------------------------------------------------------------

class SceneTilesTest : public TilesTest {
protected:
    void SetUp() override {
        TilesTest::SetUp();
        // Forest has one root, Tree, so a filled tile has exactly one child and an unfilled one
        // has none. Trees relies on this.
        Platform::SceneManager::Register({"Forest", "Scenes/Forest", [] { SceneNode::Create("Tree"); }});
    }
    SceneHorizontalTileGenerator& MakeScenes() {
        SceneNode& blueprint = SceneNode::CreateTemplate("Backdrop");
        auto& g = blueprint.AddComponent<SceneHorizontalTileGenerator>();
        g.Tiles = {Kestrel::Engine::SceneReference("Forest", "f0", "Scenes/Forest")};
        // At width 5, cells 0, 1 and 2 sit at x 0, 5 and 10 and cover the view.
        g.TileSize = {5, 5};
        return *Platform::EngineObject::Instantiate(blueprint).GetComponent<SceneHorizontalTileGenerator>();
    }
    // The tree copies under each tile of the generator.
    static std::vector<int> Trees(const SceneHorizontalTileGenerator& g) {
        std::vector<int> trees;
        for (const auto& tile : g.CurrentTiles()) trees.push_back(tile.Content()->transform().childCount());
        return trees;
    }
};

TEST_F(SceneTilesTest, TilesStayEmptyUntilTheirSceneLoadsAndLaterTilesShareIt) {
    SceneHorizontalTileGenerator& first = MakeScenes();
    std::vector<int> pending;
    // Added after creation has started the loads but before the frame that completes them, so no
    // call is missed.
    first.OnSceneLoaded.Add([&](int left) { pending.push_back(left); });
    EXPECT_EQ(first.SceneLoadCounter(), 3);  // cells 0 … 2
    EXPECT_EQ(Trees(first), (std::vector<int>{0, 0, 0}));

    Engine::RunFrame(0.02f);
    // The counter drops before each event: three loads report 2, 1 and 0.
    EXPECT_EQ(pending, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Trees(first), (std::vector<int>{1, 1, 1}));
    // Three loads of one source still leave one entry, since the callback adds a scene only if its
    // source is not listed yet.
    ASSERT_EQ(SceneHorizontalTileGenerator::LoadedTiles().size(), 1u);
    const Platform::Scene forest = SceneHorizontalTileGenerator::LoadedTiles()[0].second;
    // The loaded root is switched off and serves as the model; the copies under the tiles are the
    // active ones.
    EXPECT_FALSE(forest.GetRootSceneNodes()[0]->activeSelf());
    EXPECT_TRUE(first.CurrentTiles()[0].Content()->transform().GetChild(0).sceneNode().activeSelf());

    // Another instance takes the loaded scene at once.
    SceneHorizontalTileGenerator& second = MakeScenes();
    // No load is started for a listed scene, so the trees are there before any frame runs.
    EXPECT_EQ(second.SceneLoadCounter(), 0);
    EXPECT_EQ(Trees(second), (std::vector<int>{1, 1, 1}));

    // Destroying either unloads the scenes of both.
    Platform::EngineObject::Destroy(second.sceneNode());
    Engine::RunFrames(2, 0.02f);
    EXPECT_TRUE(SceneHorizontalTileGenerator::LoadedTiles().empty());
    // The test's own copy of the scene handle lets it ask about the scene after the list has been
    // cleared.
    EXPECT_FALSE(forest.isLoaded());
}

// The loads are still pending when the generator goes. Their callback finds an empty Ref and skips
// OnLoaded, without logging, but still records the scene.
TEST_F(SceneTilesTest, ALoadEndingAfterItsGeneratorIsGoneFillsNothing) {
    SceneHorizontalTileGenerator& gone = MakeScenes();
    const Platform::Ref<SceneNode> tile = gone.CurrentTiles()[0].Content();
    Platform::EngineObject::DestroyImmediate(gone.sceneNode());
    Platform::RecordingLogSink log;
    Engine::RunFrames(2, 0.02f);
    EXPECT_FALSE(tile);
    EXPECT_TRUE(log.entries().empty());
    // The scene stays known for later generators.
    ASSERT_EQ(SceneHorizontalTileGenerator::LoadedTiles().size(), 1u);
    EXPECT_EQ(Trees(MakeScenes()), (std::vector<int>{1, 1, 1}));
}

TEST_F(SceneTilesTest, AReferenceWithoutAPathIsRefused) {
    SceneNode& blueprint = SceneNode::CreateTemplate("Backdrop");
    auto& g = blueprint.AddComponent<SceneHorizontalTileGenerator>();
    g.Tiles = {Kestrel::Engine::SceneReference()};
    g.TileSize = {5, 5};
    // The exception comes from CreateInstance, which checks the reference before it creates a node
    // or counts a load.
    EXPECT_THROW(Platform::EngineObject::Instantiate(blueprint).GetComponent<SceneHorizontalTileGenerator>()->Fill(),
                 Platform::ArgumentNullException);
}

}  // namespace
}  // namespace Corvane::Lib::TileGenerator
