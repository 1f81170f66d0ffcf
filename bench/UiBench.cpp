// The UI layout phase: 500 sprite images in rows of nested horizontal groups inside a vertical
// group, relaid out and rebuilt after the canvas changes size.

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiUpdate.h"

namespace {

using namespace Platform;

// Times UiUpdate::Run on a canvas whose scale factor changes before each run. Child makes every
// rectangle below the canvas, giving a column that holds rows, which in turn hold images. The tree
// is built and updated once before the loop, and afterwards only the scale changes.
RectTransform& Child(RectTransform& parent, const char* name) {
    RectTransform& rect = SceneNode::Create(name).AddComponent<RectTransform>();
    rect.SetParent(&parent, false);
    return rect;
}

void RelayoutAndRebuild500Images(benchmark::State& state) {
    Engine::Reset();
    Screen::SetResolution(1920, 1080);
    Canvas& canvas = SceneNode::Create("Canvas").AddComponent<Canvas>();
    RectTransform& root = *AsRectTransform(canvas.transform());
    RectTransform& column = Child(root, "column");
    // Anchors from zero to one with no size delta stretch the column over its parent, so a change
    // of the canvas reaches every row.
    column.SetAnchorMin(Vector2::zero);
    column.SetAnchorMax(Vector2::one);
    column.SetSizeDelta(Vector2::zero);
    column.sceneNode().AddComponent<VerticalLayoutGroup>().SetSpacing(2);
    Texture2D& texture = Texture2D::Create(64, 64);
    Sprite& sprite = Sprite::Create(texture, Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 100.0f, Vector4(8, 8, 8, 8));
    // 25 rows of 20 images make the 500 reported as items below; the numbers must change together.
    // Sliced and simple images alternate, ten of each in a row.
    for (int row = 0; row < 25; ++row) {
        RectTransform& line = Child(column, "row");
        HorizontalLayoutGroup& group = line.sceneNode().AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({4, 4, 2, 2});
        group.SetSpacing(3);
        for (int i = 0; i < 20; ++i) {
            Image& image = Child(line, "image").sceneNode().AddComponent<Image>();
            image.SetSprite(&sprite);
            image.SetType(i % 2 == 0 ? ImageType::Sliced : ImageType::Simple);
        }
    }
    // Takes the first layout of the new objects out of the measurement.
    UiUpdate::Run();
    float scale = 1.0f;
    for (auto _ : state) {
        // Goes 1.25, 1, 1.25 and so on, so each pass sets a value different from the last. The
        // exact comparison holds because the variable is only ever assigned these two constants.
        scale = scale == 1.0f ? 1.25f : 1.0f;
        canvas.SetScaleFactor(scale);
        UiUpdate::Run();
    }
    state.SetItemsProcessed(state.iterations() * 500);
    Engine::Reset();
    Screen::Reset();
}
BENCHMARK(RelayoutAndRebuild500Images);

}  // namespace
