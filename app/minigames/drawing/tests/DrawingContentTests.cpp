// The sample drawing book in content/: its description, pages, pencils and templates load
// without an error line, and the pages' zones are what the pictures promise.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/minigames/drawing/DrawingCanvas.h"
#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/DrawingLevelController.h"
#include "app/minigames/drawing/DrawingMenuItem.h"
#include "app/minigames/drawing/TakePhotoController.h"
#include "app/shell/AppModule.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/bundles/ContentBundle.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/ScrollView.h"

namespace Parlorama {
namespace {

// Loads the sample bundles through the engine's real content path and follows the references from
// the drawing description down to pages, pencils, location, photo frame and gallery. Blueprints
// are instantiated before their components are inspected, so the checks see what the game would
// see. The ASSERT lines guard pointers and sizes that later lines rely on, and a log sink opened
// before the first bundle collects messages from the whole run for one check at the end.
TEST(DrawingContent, TheSampleBookLoadsWhole) {
    // Clears what an earlier test left in the engine. The reset at the end is skipped when an
    // ASSERT returns early, so this one cannot be dropped.
    Platform::Engine::Reset();
    // Follows the reset and precedes the bundles, because the content below is made of the
    // framework's and the app's own classes.
    Corvane::RegisterFrameworkModules();
    RegisterAppModules();
    Platform::RecordingLogSink log;
    // The pages' words live in the general bundle.
    Platform::ContentBundle::Open(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/general.bundle");
    Platform::ContentBundle& bundle =
        Platform::ContentBundle::Open(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/drawing.bundle");
    auto* description = bundle.Load<DrawingDescription>("Assets/Bundle/Drawing/DrawingDescription.asset");
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->Levels.size(), 2u);
    // The controller tests build on these levels: with a new player the first page unlocks and the
    // second stays locked.
    EXPECT_EQ(description->Levels[0]->WordLevel(), 1);
    EXPECT_EQ(description->Levels[1]->WordLevel(), 2);
    ASSERT_EQ(description->PencilSets.size(), 2u);
    const auto& pencils = description->PencilSets[0]->Pencils;
    ASSERT_EQ(pencils.size(), 3u);
    // The first set shows each kind of pencil once: plain colour, an 8-pixel pattern, and
    // sparkles.
    EXPECT_FALSE(pencils[0].Pattern);
    ASSERT_TRUE(pencils[1].Pattern);
    EXPECT_EQ(pencils[1].Pattern->width(), 8);
    EXPECT_TRUE(pencils[2].HasSparkles);
    // The second page of pencils sparkles throughout, each with its own pattern.
    const auto& sparkles = description->PencilSets[1]->Pencils;
    ASSERT_EQ(sparkles.size(), 3u);
    for (const DrawingPencil& pencil : sparkles) {
        EXPECT_TRUE(pencil.HasSparkles);
        ASSERT_TRUE(pencil.Pattern);
        EXPECT_TRUE(pencil.Pattern->isReadable());
    }

    // Circle: outside and inside; Squares: the background and two squares meeting at a corner.
    const int zones[] = {2, 3};
    // Two turns match the level count asserted above and the two entries of the zone table.
    for (std::size_t i = 0; i < 2; ++i) {
        const DrawingLevelDescription& page = *description->Levels[i];
        auto* sprite = bundle.Load<Platform::Sprite>(page.BorderSprite.Path());
        ASSERT_NE(sprite, nullptr) << page.Id;
        EXPECT_EQ(sprite->texture()->width(), 64);
        Platform::SpriteRenderer& border = Platform::SceneNode::Create("Borders").AddComponent<Platform::SpriteRenderer>();
        border.SetSprite(*sprite);
        // Uses the page's own seeds, so a wrong seed in the content shows up as a wrong count. The
        // squares meet at a corner, which does not join them: background plus two gives 3.
        DrawingCanvas canvas(border, nullptr, page.BackgroundZones);
        EXPECT_EQ(canvas.TotalZoneCount(), zones[i]) << page.Id;
    }

    auto* location = bundle.Load<Platform::SceneNode>(description->Location.Path());
    ASSERT_NE(location, nullptr);
    // Component references are checked on an instance and not on the blueprint, so a reference
    // lost while copying is caught too.
    auto& page = Platform::EngineObject::Instantiate(*location);
    auto* h = page.GetComponent<DrawingLevelHierarchy>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->Borders && h->DrawingZone && h->DrawingSound && h->DisappearParticleSystem && h->SparklesParticleSystem &&
                h->EraserButton && h->CloseButton && h->TakePhotoButton && h->TakePhotoButtonHintAnimator && h->PencilPanel);
    EXPECT_TRUE(h->PencilPanel->PencilBlueprint && h->PencilPanel->PencilRoot && h->PencilPanel->DragPanel);
    EXPECT_EQ(h->SparklesParticleSystem->maxParticles(), 1000);
    EXPECT_FLOAT_EQ(h->SparklesParticleSystem->duration(), 5.0f);
    // The sparkles must wait for the game to start them; with play on awake they would run as soon
    // as the page opens.
    EXPECT_FALSE(h->SparklesParticleSystem->playOnAwake());

    // Every page opens the same photo frame.
    for (const auto& level : description->Levels) {
        // Each level's own path is loaded, though one frame is enough for the detailed checks,
        // made on the first level's.
        auto* frameBlueprint = bundle.Load<Platform::SceneNode>(level->TakePhotoSceneNode.Path());
        ASSERT_NE(frameBlueprint, nullptr) << level->Id;
    }
    auto& frame = Platform::EngineObject::Instantiate(*bundle.Load<Platform::SceneNode>(description->Levels[0]->TakePhotoSceneNode.Path()));
    auto* photo = frame.GetComponent<TakePhotoHierarchy>();
    ASSERT_NE(photo, nullptr);
    // GrayScaledMaterial is left out on purpose, as the frame carries it without using it.
    EXPECT_TRUE(photo->ImageRenderer && photo->BorderRenderer && photo->Title && photo->BackButton && photo->ShareButton &&
                photo->ShareButtonTransform && photo->ShareButtonIcon && photo->EffectRenderer && photo->TakePhotoPanel &&
                photo->PhotoPanelTransform && photo->TakePhotoCamera);
    EXPECT_FALSE(photo->TakePhotoCamera->enabled()) << "it renders only for the photo";
    // The flash starts hidden, so the frame does not open under a white sheet before the effect
    // runs.
    EXPECT_FALSE(photo->EffectRenderer->sceneNode().activeSelf());
    for (const Platform::SpriteRenderer* shown : {photo->ImageRenderer.Get(), photo->BorderRenderer.Get()})
        EXPECT_EQ(shown->sceneNode().layer(), frame.layer()) << "on the frame's own layer";
    // With the orders swapped, the filled page picture would cover the outlines, on the screen and
    // in the shared photo alike.
    EXPECT_GT(photo->BorderRenderer->sortingOrder(), photo->ImageRenderer->sortingOrder()) << "the outlines over the picture";

    auto* menu = bundle.Load<Platform::SceneNode>(description->MenuLocation.Path());
    ASSERT_NE(menu, nullptr);
    auto& gallery = Platform::EngineObject::Instantiate(*menu);
    auto* g = gallery.GetComponent<DrawingMenuLocationHierarchy>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GalleryItemBlueprints.size(), 2u);
    // Checks the first of the two tile blueprints for its icon, button and padlock; the second is
    // covered by the count.
    EXPECT_TRUE(g->GalleryItemBlueprints[0]->Icon && g->GalleryItemBlueprints[0]->Button && g->GalleryItemBlueprints[0]->PadLockRoot);
    EXPECT_TRUE(g->HintArrow);
    auto* scroll = gallery.GetComponentInChildren<Platform::ScrollView>(true);
    ASSERT_NE(scroll, nullptr);
    EXPECT_NE(scroll->content(), nullptr);
    EXPECT_NE(scroll->viewport(), nullptr);

    EXPECT_NE(bundle.Load<Platform::SceneNode>(description->DrawingWindow.Path()), nullptr);
    // Stricter than errors alone: a single warning from loading or instantiating fails the test,
    // and its message is printed.
    for (const auto& e : log.entries()) EXPECT_EQ(e.type, Platform::LogType::Log) << e.message;
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Parlorama
