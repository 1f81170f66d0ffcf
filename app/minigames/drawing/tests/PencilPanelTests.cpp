/*
 * Checks how the pencil panel lays out its sets, slides between them and reports the pencil that
 * was picked. The fixture builds the descriptions and the node tree by hand and puts a slider on
 * top; the tests raise pointer events on the proxies, run frames until the movement is over and
 * compare positions. The set index counts on past either end, to 3 or to -1, while the sets on
 * view come round again. The slider has to be destroyed before the engine is torn down.
 */
#include "app/minigames/drawing/PencilPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/tests/DrawingServicesSupport.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

using Platform::SceneNode;
using Platform::Vector2;
using namespace Parlorama::Testing;

// Three sets of two pencils; the view is 10 units high (64 screen pixels per unit).
class PencilPanelTest : public DrawingServicesTest {
protected:
    void SetUp() override {
        DrawingServicesTest::SetUp();
        description = &Platform::DataAsset::Create<DrawingDescription>();
        for (int i = 0; i < 3; ++i) {
            auto& set = Platform::DataAsset::Create<DrawingPencilSetDescription>();
            set.Pencils.resize(2);
            set.Pencils[0].Color = Platform::Color(static_cast<float>(i) / 3.0f, 0, 0, 1);
            description->PencilSets.push_back(set);
        }
        SceneNode& panel = SceneNode::Create("PencilPanel");
        hierarchy = &panel.AddComponent<DrawingPencilPanelHierarchy>();
        hierarchy->DragPanel = Proxy("DragPanel", panel);
        hierarchy->SlideUpButton = Proxy("Up", panel);
        hierarchy->SlideDownButton = Proxy("Down", panel);
        SceneNode& root = SceneNode::Create("PencilRoot");
        root.transform().SetParent(&panel.transform(), false);
        hierarchy->PencilRoot = root.transform();
        SceneNode& view = SceneNode::Create("Pencil");
        view.transform().SetParent(&root.transform(), false);
        // The layout sets only the height of a pencil; x = 3 has to survive in the copies, which
        // the first test checks on another set.
        view.transform().SetPosition({3, 0, 0});
        auto& pencilHierarchy = view.AddComponent<DrawingLevelPencilHierarchy>();
        // Move slides and scales this inner node, so a selected pencil can shift without losing
        // the place its outer node has in the column.
        SceneNode& pencilRoot = SceneNode::Create("Root");
        pencilRoot.transform().SetParent(&view.transform(), false);
        pencilHierarchy.PencilRoot = pencilRoot.transform();
        pencilHierarchy.Button = view.AddComponent<PointerEventProxyComponent>();
        pencilHierarchy.Sprite = pencilRoot.AddComponent<Platform::SpriteRenderer>();
        hierarchy->PencilBlueprint = pencilHierarchy;
        // The slider comes last because it builds its pencils from the finished tree: straight
        // after this line there are six of them and the blueprint node is switched off.
        slider = std::make_unique<PencilPanelSlider>(*description, *hierarchy);
        slider->ColorSelected.Add([this](DrawingLevelPencilController& p) { selected.push_back(&p); });
    }
    void TearDown() override {
        // The slider works on nodes and proxies of this engine, so it goes while they still exist.
        slider.reset();
        DrawingServicesTest::TearDown();
    }
    static PointerEventProxyComponent& Proxy(const std::string& name, SceneNode& parent) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetParent(&parent.transform(), false);
        return node.AddComponent<PointerEventProxyComponent>();
    }
    // Buttons act on the release; a press is not needed first, and the event is not marked as a
    // drag.
    void Press(PointerEventProxyComponent& button) {
        Platform::PointerEventData e;
        button.PointerUp.Invoke(e);
    }
    // 120 frames of 1/60 s make 2 s, enough for the slides and bounces here to finish.
    void Settle() { Platform::Engine::RunFrames(120, 1.0f / 60.0f); }
    // The pencils of set i.
    std::vector<DrawingLevelPencilController*> Set(int i) const {
        // The pencils are in one flat list, two to a set: set 2 is made of the entries 4 and 5.
        return {slider->Pencils()[static_cast<std::size_t>(2 * i)].get(), slider->Pencils()[static_cast<std::size_t>(2 * i + 1)].get()};
    }
    // Sends the start and the end of a drag with nothing between, so the result depends on the
    // whole move from pressPosition to position. The points are screen pixels.
    void Drag(Vector2 from, Vector2 to) {
        Platform::PointerEventData e;
        e.pressPosition = from;
        e.position = from;
        hierarchy->DragPanel->BeginDrag.Invoke(e);
        e.delta = to - from;
        e.position = to;
        e.dragging = true;
        hierarchy->DragPanel->EndDrag.Invoke(e);
    }

    DrawingDescription* description = nullptr;
    DrawingPencilPanelHierarchy* hierarchy = nullptr;
    std::unique_ptr<PencilPanelSlider> slider;
    // These point at pencils owned by the slider and must not be followed once it is reset.
    std::vector<DrawingLevelPencilController*> selected;
};

TEST_F(PencilPanelTest, SetsAreColumnsOneViewHeightApart) {
    ASSERT_EQ(slider->Pencils().size(), 6u);
    EXPECT_FALSE(hierarchy->PencilBlueprint->sceneNode().activeSelf());
    // Two pencils stand 1.05 apart around the middle, at 0.525 and -0.525. Each further set lies
    // one view height of 10 lower, so set 2 starts at 0.525 - 20 = -19.475.
    EXPECT_FLOAT_EQ(Set(0)[0]->GetPositionY(), 0.525f);
    EXPECT_FLOAT_EQ(Set(0)[1]->GetPositionY(), -0.525f);
    EXPECT_FLOAT_EQ(Set(2)[0]->GetPositionY(), 0.525f - 20.0f);
    EXPECT_FLOAT_EQ(Set(1)[0]->Hierarchy()->transform().position().x, 3.0f);
}

TEST_F(PencilPanelTest, SlidingUpLoopsThroughTheSetsComingBackFromBelow) {
    Press(*hierarchy->SlideUpButton);
    Settle();
    EXPECT_NEAR(Set(1)[0]->GetPositionY(), 0.525f, 1e-4f);
    Press(*hierarchy->SlideUpButton);
    Settle();
    EXPECT_NEAR(Set(2)[0]->GetPositionY(), 0.525f, 1e-4f);
    Press(*hierarchy->SlideUpButton);
    // Two slides up have carried set 0 to about 20 above the middle. Going on from the last set it
    // has to enter from below, so the lowest height it reaches is tracked over the whole slide; a
    // set merely brought back down from above would never get under -1.
    float lowest = Set(0)[0]->GetPositionY();
    for (int frame = 0; frame < 120; ++frame) {
        Platform::Engine::RunFrame(1.0f / 60.0f);
        lowest = std::min(lowest, Set(0)[0]->GetPositionY());
    }
    EXPECT_EQ(slider->SetIndex(), 3);
    EXPECT_NEAR(Set(0)[0]->GetPositionY(), 0.525f, 1e-3f);
    EXPECT_LT(lowest, -1.0f);  // came up from below the view

    Press(*hierarchy->SlideDownButton);
    Settle();
    // One step down from index 3 leads back to set 2, although set 0 has just been moved round to
    // follow it.
    EXPECT_EQ(slider->SetIndex(), 2);
    EXPECT_NEAR(Set(2)[0]->GetPositionY(), 0.525f, 1e-3f);
}

TEST_F(PencilPanelTest, ADragPastTheThresholdChangesTheSet) {
    // Squared length against 0.05 x 10 = 0.5: 0.72 units is past it, 0.70 is not.
    struct Case {
        const char* name;
        Vector2 move;  // screen pixels, 64 per unit
        int index;
    };
    // 0.72 squared is 0.5184, above 0.5, and 0.70 squared is 0.49, below it. Length alone decides
    // whether the set changes; the vertical direction then decides which way, and a move with no
    // vertical part goes up.
    const Case cases[]{
        {"up, just past", {0, 0.72f * 64}, 1},
        {"up, just short", {0, 0.70f * 64}, 0},
        {"down, past", {0, -0.72f * 64}, -1},
        {"sideways counts as up", {0.72f * 64, 0}, 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {  // a fresh panel for each case
            // Called by hand to rebuild engine, panel and slider, so that each index starts from
            // 0. The framework tears down the panel of the last case itself.
            TearDown();
            SetUp();
        }
        first = false;
        Drag({320, 320}, Vector2(320, 320) + c.move);
        EXPECT_EQ(slider->SetIndex(), c.index) << c.name;
        Settle();
        // The root moves 10 units for each step of the index; after the drag that is too short it
        // has to be back at 0.
        EXPECT_NEAR(hierarchy->PencilRoot->position().y, 10.0f * static_cast<float>(c.index), 1e-3f) << c.name;
    }
}

TEST_F(PencilPanelTest, ATapSelectsAPencilButNotOneEndingADrag) {
    DrawingLevelPencilController& pencil = *Set(0)[1];
    Platform::PointerEventData e;
    pencil.Hierarchy()->Button->PointerUp.Invoke(e);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], &pencil);
    // The same release marked as a drag must not select, or letting go after sliding the panel
    // would change the colour.
    e.dragging = true;
    pencil.Hierarchy()->Button->PointerUp.Invoke(e);
    EXPECT_EQ(selected.size(), 1u);
    pencil.SetLocked(true);
    // The drag mark is cleared again, so that only the lock can hold this tap back.
    e.dragging = false;
    pencil.Hierarchy()->Button->PointerUp.Invoke(e);
    EXPECT_EQ(selected.size(), 1u);

    // Selected: slides 0.4 to the left and bounces back to its scale; others go back.
    Platform::Transform& root = *pencil.Hierarchy()->PencilRoot;
    // Taken before the first move, since both moves are measured against it.
    const Platform::Vector3 start = root.localPosition();
    pencil.Move(true);
    Settle();
    EXPECT_NEAR(root.localPosition().x, start.x - 0.4f, 1e-4f);
    EXPECT_NEAR(root.localScale().x, 1.0f, 1e-4f);
    pencil.Move(false);
    Settle();
    EXPECT_NEAR(root.localPosition().x, start.x, 1e-4f);
}

}  // namespace
}  // namespace Parlorama
