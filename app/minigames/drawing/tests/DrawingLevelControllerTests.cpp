/*
 * Plays a drawing page through its controller on the striped test page, whose zones 2 to 6 lie
 * side by side and whose minimum is 3 zones. Taps and button presses go in through the page's
 * hierarchy, as pointer events, and the results are read from the controller's events, zone lists,
 * animator calls and particle count. Zones are counted until the minimum is reached, and the
 * eraser starts the count again.
 */
#include "app/minigames/drawing/DrawingLevelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/drawing/tests/DrawingGameSupport.h"

namespace Parlorama {
namespace {

using namespace Parlorama::Testing;

using DrawingLevelControllerTest = DrawingGameTest;

// The last value the page wrote to the photo button's hint (the sample animator has no
// controller to keep it).
bool HintShown(const Platform::AnimatorRecording& recording) {
    // Later calls overwrite earlier ones, so the last write wins; with no write at all the hint
    // counts as hidden.
    bool shown = false;
    for (const Platform::AnimatorCall& call : recording.calls())
        if (call.kind == Platform::AnimatorCallKind::SetBool && call.name == DrawingLevelController::ShowButtonHintParameter) shown = call.value != 0.0;
    return shown;
}

TEST_F(DrawingLevelControllerTest, TheMinimumCountsDistinctZonesOncePerFill) {
    // Made before the controller, so that it is there for the first write to the animator.
    Platform::AnimatorRecording hint;
    DrawingLevelController level(*page, *description, nullptr, {});
    int reached = 0;
    level.MinimalAreaDrawn.Add([&reached] { ++reached; });
    // Zone 2 is tapped at x = 10 * (2 - 1) + 5 = 15, midway between the lines at 10 and 20.
    TapZone(level, 2);
    TapZone(level, 2);  // the same zone again counts once
    TapZone(level, 3);
    EXPECT_EQ(level.DrawnZones(), (std::vector<int>{2, 3}));
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(HintShown(hint));
    TapZone(level, 4);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(level.MinimalFilled());
    EXPECT_TRUE(HintShown(hint));
    TapZone(level, 5);  // counting has stopped
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(level.DrawnZones().size(), 3u);

    // The eraser empties the page and starts counting again.
    Press(level.Hierarchy()->EraserButton.Get());
    EXPECT_FALSE(HintShown(hint));
    EXPECT_TRUE(level.DrawnZones().empty());
    // The painter keeps a zone list apart from the controller's, and the eraser must empty both.
    EXPECT_TRUE(level.Painter().GetDrawnZones().empty());
    for (int zone : {6, 5, 4}) TapZone(level, zone);
    EXPECT_EQ(reached, 2);
}

TEST_F(DrawingLevelControllerTest, APageOpenedAtItsMinimumRaisesNothing) {
    std::vector<int> painted;
    {
        DrawingLevelController first(*page, *description, nullptr, {});
        for (int zone : {2, 3, 4}) TapZone(first, zone);
        bed->RunSeconds(1.0f);
        Platform::Texture2D& stored = Platform::Texture2D::Create(64, 32, "stored");
        // The pixels are copied into a separate texture before Dispose, so the second controller
        // does not depend on the first one's image. It has to find the painted zones from these
        // pixels alone.
        stored.WritePixels(first.GetDrawingImage()->Pixels());
        first.Dispose();
        bed->RunFrames(1);
        DrawingLevelController reopened(*page, *description, &stored, {});
        int reached = 0;
        reopened.MinimalAreaDrawn.Add([&reached] { ++reached; });
        EXPECT_TRUE(reopened.MinimalFilled());
        EXPECT_EQ(reopened.DrawnZones(), (std::vector<int>{2, 3, 4}));
        TapZone(reopened, 5);
        EXPECT_EQ(reached, 0);
    }
}

TEST_F(DrawingLevelControllerTest, ABurstTakesEveryStepthPointUpToTheSystemsMaximum) {
    DrawingLevelController level(*page, *description, nullptr, {});
    Platform::ParticleSystem& burst = *level.Hierarchy()->DisappearParticleSystem;
    struct Case {
        int points, maximum, emitted;
    };
    // 981 of 50000 points means a step of 51: the points 0, 51 and so on up to 49980 = 980 * 51.
    // Ten points fit under the maximum and are all taken, while a maximum of 0 emits nothing.
    for (const Case c : {Case{50000, 1000, 981}, Case{10, 1000, 10}, Case{0, 1000, 0}, Case{500, 0, 0}}) {
        // Particles of the previous case would otherwise be counted again.
        burst.Clear();
        burst.SetMaxParticles(std::max(c.maximum, 0));
        level.HandleEndDraw({2}, std::vector<Platform::Vector3>(static_cast<std::size_t>(c.points)));
        EXPECT_EQ(burst.particleCount(), c.emitted) << c.points << " over " << c.maximum;
    }
}

TEST_F(DrawingLevelControllerTest, SparklePencilsMarkTheirZonesAndOthersTakeThemAway) {
    DrawingLevelController level(*page, *description, nullptr, DrawingLevelCustomData{{6}});
    EXPECT_EQ(level.GetZonesWithSparkle(), std::vector<int>{6});
    // Guards the indexing below, which expects a sparkle pencil at 2 and a plain one at 0 in the
    // shipped description.
    ASSERT_GE(level.PencilPanel().Pencils().size(), 3u);
    DrawingLevelPencilController& sparkle = *level.PencilPanel().Pencils()[2];
    DrawingLevelPencilController& plain = *level.PencilPanel().Pencils()[0];
    level.SelectColor(sparkle);
    TapZone(level, 2);
    // The list comes back in ascending order, although 6 was marked first.
    EXPECT_EQ(level.GetZonesWithSparkle(), (std::vector<int>{2, 6}));
    level.SelectColor(plain);
    TapZone(level, 6);
    EXPECT_EQ(level.GetZonesWithSparkle(), std::vector<int>{2});
    Press(level.Hierarchy()->EraserButton.Get());
    EXPECT_TRUE(level.GetZonesWithSparkle().empty());
}

TEST_F(DrawingLevelControllerTest, ButtonsHandOverToTheGame) {
    DrawingLevelController level(*page, *description, nullptr, {});
    int exits = 0, photos = 0;
    level.Exit.Add([&exits] { ++exits; });
    level.TakePhotoClicked.Add([&photos] { ++photos; });
    Press(level.Hierarchy()->TakePhotoButton.Get());
    Press(level.Hierarchy()->CloseButton.Get());
    EXPECT_EQ(photos, 1);
    EXPECT_EQ(exits, 1);
    // The first pencil is chosen at opening; a locked page takes no taps.
    EXPECT_EQ(level.Painter().CurrentColor(), Platform::Color32(level.PencilPanel().Pencils()[0]->Pencil().Color));
    // The lock has to stop the tap before it reaches the painter, whose zone list therefore stays
    // empty.
    level.SetLockDrawingAndPencils(true);
    TapZone(level, 2);
    EXPECT_TRUE(level.Painter().GetDrawnZones().empty());
    EXPECT_EQ(level.GetBorderImage()->width(), 64);
}

}  // namespace
}  // namespace Parlorama
