/*
 * Checks small UI components by setting their inputs, running a frame and reading the result back.
 * One fits a rectangle to the screen's safe area, two size a mask by a fill amount, and two copy
 * alpha from a canvas renderer. The pin acts once by itself and after that on request, whereas the
 * bars take up a new fill amount in the next frame.
 */
#include <gtest/gtest.h>

#include "foundation/components/ui/AlphaSynchronizers.h"
#include "foundation/components/ui/PinToSafeArea.h"
#include "foundation/components/ui/ProgressBars.h"
#include "foundation/components/ui/tests/UiComponentsTestSupport.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichTextLabel.h"

using namespace Platform;
using namespace Kestrel::Components;

namespace {

using WidgetsTest = Kestrel::Components::Testing::UiComponentsTest;

// Sets a renderer's alpha in every update.
struct Fader : ComponentT<Fader> {
    CanvasRenderer* renderer = nullptr;
    // `renderer` has to be set before the first frame, as it is used without a null test.
    void Update() override { renderer->SetAlpha(0.3f); }
};

// The screen is twice as wide and high as the panel, so margins halve. In the last case the right
// margin is 1920 - (10 + 1880) = 30 and the top one 1080 - (20 + 1020) = 40, giving offsetMax
// (-15, -20); the sign is negative because the edge moves inwards.
TEST_F(WidgetsTest, ThePinMovesEachEdgeInByItsOwnMargin) {
    struct Case {
        Platform::Rect safe;
        Vector2 offsetMin, offsetMax;
    };
    // Screen 1920 x 1080, a rectangle 960 wide: half a unit a pixel.
    for (const Case& c : {Case{Platform::Rect(0, 0, 1920, 1080), {0, 0}, {0, 0}}, Case{Platform::Rect(80, 0, 1840, 1080), {40, 0}, {0, 0}},
                          Case{Platform::Rect(0, 0, 1920, 1040), {0, 0}, {0, -20}}, Case{Platform::Rect(0, 30, 1920, 1050), {0, 15}, {0, 0}},
                          Case{Platform::Rect(10, 20, 1880, 1020), {5, 10}, {-15, -20}}}) {
        Screen::SetResolution(1920, 1080);
        Screen::SetSafeArea(c.safe);
        RectTransform& rect = Rect("panel", {960, 540}, {0, 0});
        auto& pin = rect.sceneNode().AddComponent<PinToSafeArea>();
        Engine::RunFrame(0.02f);
        EXPECT_EQ(pin.parentRectTransform.Get(), &rect);
        EXPECT_TRUE(Platform::Testing::Near(rect.offsetMin(), c.offsetMin)) << c.safe.ToString();
        EXPECT_TRUE(Platform::Testing::Near(rect.offsetMax(), c.offsetMax)) << c.safe.ToString();
        EXPECT_EQ(pin.lastSafeArea, c.safe);
        // Removes the panel at once, so that the next case runs with its own pin only.
        EngineObject::DestroyImmediate(rect.sceneNode());
    }
}

TEST_F(WidgetsTest, ThePinSkipsAnUnchangedSafeAreaAndANodeWithoutARectangle) {
    Screen::SetResolution(1920, 1080);
    // An empty safe area equals the value a new pin starts with, so it counts as unchanged and the
    // rectangle keeps its offsets.
    Screen::SetSafeArea(Platform::Rect(0, 0, 0, 0));
    RectTransform& rect = Rect("panel", {960, 540}, {0, 0});
    auto& pin = rect.sceneNode().AddComponent<PinToSafeArea>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(rect.offsetMax(), Vector2(960, 270));

    // A later change shows only when asked.
    Screen::SetSafeArea(Platform::Rect(80, 0, 1840, 1080));
    Engine::RunFrame(0.02f);
    EXPECT_EQ(rect.offsetMin(), Vector2(0, -270));
    pin.ApplySafeArea();
    EXPECT_TRUE(Platform::Testing::Near(rect.offsetMin(), {40, 0}));

    SceneNode& plain = SceneNode::Create("plain");
    auto& loose = plain.AddComponent<PinToSafeArea>();
    EXPECT_NO_THROW(Engine::RunFrame(0.02f));
    // The safe area differs from the stored one here, so it is the absent rectangle that stops the
    // work, and the stored value stays as it was.
    EXPECT_EQ(loose.lastSafeArea, Platform::Rect());
    EXPECT_NO_THROW(loose.ApplySafeArea());
}

TEST_F(WidgetsTest, TheVerticalBarSetsTheMaskHeightFromItsStartToItsFullHeightUnclamped) {
    RectTransform& bar = Rect("bar", {30, 100}, {0, 0});
    RectTransform& mask = Rect("mask", {30, 0}, {0, 0}, &bar);
    auto& progress = bar.sceneNode().AddComponent<ProgressBarVertical>();
    progress.SetMask(&mask, 10);
    EXPECT_EQ(progress.MaskHeight(), 100.0f);
    struct Case {
        float fill, height;
    };
    // The height is start + (full - start) * fill: 10 + 90 * 0.5 = 55, and beyond the ends 10 + 90
    // * 1.5 = 145 and 10 - 90 * 0.5 = -35.
    for (const Case& c : {Case{0.5f, 55}, Case{0, 10}, Case{1, 100}, Case{1.5f, 145}, Case{-0.5f, -35}}) {
        progress.FillAmount = c.fill;
        Engine::RunFrame(0.02f);
        EXPECT_FLOAT_EQ(mask.sizeDelta().y, c.height) << c.fill;
        EXPECT_EQ(mask.sizeDelta().x, 30.0f) << c.fill;
    }
    bar.SetSizeDelta({30, 200});
    // Takes the bar's new height as the full one, so that a fill of 1 means 200.
    progress.UpdateMaskHeightFromCurrent();
    progress.FillAmount = 1;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(mask.sizeDelta().y, 200.0f);
}

TEST_F(WidgetsTest, TheAnimatedBarResizesItsMaskAndScrollsTheTextureBySpeedATime) {
    RectTransform& bar = Rect("bar", {200, 20}, {0, 0});
    RectTransform& mask = Rect("mask", {0, 20}, {0, 0}, &bar);
    auto& image = Rect("stripes", {200, 20}, {0, 0}, &mask).sceneNode().AddComponent<RawImage>();
    auto& progress = bar.sceneNode().AddComponent<ProgressBarWithAnimatedTexture>();
    EXPECT_EQ(progress.BarMaskWidth(), 200.0f);
    progress.Set({0.5f, 0}, &image, &mask);
    progress.FillAmount = 0.25f;
    Engine::RunFrame(0.1f);
    // The width is 200 * 0.25 and the offset grows by 0.5 * 0.1 = 0.05 a frame. With the 30 frames
    // below that makes 31 * 0.05 = 1.55; the wider tolerance there allows for the rounding such a
    // sum gathers.
    EXPECT_FLOAT_EQ(mask.sizeDelta().x, 50.0f);
    EXPECT_EQ(mask.sizeDelta().y, 20.0f);
    EXPECT_NEAR(image.textureRect().x, 0.05f, 1e-6f);
    EXPECT_EQ(image.textureRect().width, 1.0f);
    // The offset is never wrapped back.
    Engine::RunFrames(30, 0.1f);
    EXPECT_NEAR(image.textureRect().x, 1.55f, 1e-4f);

    progress.Set({0, 0}, &image, &mask);
    const Platform::Rect still = image.textureRect();
    progress.FillAmount = 0;
    Engine::RunFrame(0.1f);
    EXPECT_EQ(image.textureRect(), still);
    EXPECT_EQ(mask.sizeDelta().x, 0.0f);
}

TEST_F(WidgetsTest, AlphaSynchronisersCopyTheSourceAfterUpdatesAndWaitForBothReferences) {
    SceneNode& source = Rect("source", {10, 10}, {0, 0}).sceneNode();
    auto& sourceRenderer = source.AddComponent<CanvasRenderer>();
    auto& targetRenderer = Rect("target", {10, 10}, {0, 0}).sceneNode().AddComponent<CanvasRenderer>();
    auto& label = Rect("label", {10, 10}, {0, 0}).sceneNode().AddComponent<RichTextLabel>();
    auto& rendererSync = source.AddComponent<CanvasRendererAlphaSynchronizer>();
    auto& labelSync = source.AddComponent<RichTextAlphaSynchroniser>();
    sourceRenderer.SetAlpha(0.3f);

    // Missing references: nothing.
    rendererSync.Set(&targetRenderer, nullptr);
    labelSync.Set(nullptr, &sourceRenderer);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(targetRenderer.alpha(), 1.0f);
    EXPECT_EQ(label.alpha(), 1.0f);

    rendererSync.Set(&targetRenderer, &sourceRenderer);
    labelSync.Set(&label, &sourceRenderer);
    // An update setting the source's alpha is followed in the same frame.
    sourceRenderer.SetAlpha(0.9f);
    // The fader is added after both synchronisers and overwrites 0.9 in its update. The targets
    // end at 0.3 because copying waits until the updates are done; copying during them could pick
    // up 0.9.
    source.AddComponent<Fader>().renderer = &sourceRenderer;
    Engine::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(targetRenderer.alpha(), 0.3f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.3f);
}

}  // namespace
