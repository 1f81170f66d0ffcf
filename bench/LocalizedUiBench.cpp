// Localized labels and the sliceable image: a frame of 1,000 idle labels (the per-frame check
// only), and the mesh builds of the three-part strip and of a simple image with three tails.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/components/ui/SliceableImage.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {

namespace Localization = Kestrel::Engine::Localization;
using Kestrel::Components::SliceableImage;

// One language with one text per label.
class BenchProvider : public Platform::DataAssetT<BenchProvider>, public virtual Localization::ILocalizatorTextsProvider {
public:
    std::string Id() const override { return "Bench"; }
    std::string FilePath() const override { return {}; }
    Kestrel::TimeUtil::DateTime UpdateDate() override { return Kestrel::TimeUtil::MinDate; }
    // Announces the language without any texts; these are added in LoadLanguage.
    bool Load() override {
        Localization::Localizator::SetLanguages({std::make_shared<Localization::LanguageInfo>("English", false, "")});
        return true;
    }
    // The keys label_0 to label_999 must match those the benchmark gives its labels, and {0} is
    // the place for each label's single parameter. A benchmark with more labels needs a larger
    // count here, or the extra keys have no text.
    void LoadLanguage(Localization::LanguageInfo& language) override {
        for (int i = 0; i < 1000; ++i) language.AddString("label_" + std::to_string(i), "Label number {0}");
    }
    // The texts are made in memory and FilePath is empty, so there is nothing to rewrite.
    void RewriteLocalizationFile() override {}
};

// The order of the set-up matters: the config is registered and given its provider before
// Initialize chooses the language, and the labels are created after that, when their keys can be
// looked up.
void LocalizedLabelsIdleFrame1000(benchmark::State& state) {
    Platform::Engine::Reset();
    auto& config = Platform::DataAsset::Create<Localization::LocalizatorConfig>();
    Platform::Resources::Register("Localization/LocalizatorConfig", config);
    Kestrel::Engine::ChildAssetProperty::ItemList providers;
    providers.emplace_back(&Platform::DataAsset::Create<BenchProvider>());
    config._localizatorTextsProviders.SetItems(std::move(providers));
    Localization::Localizator::Initialize("English");
    for (int i = 0; i < 1000; ++i) {
        Platform::SceneNode& node = Platform::SceneNode::Create("Label");
        // Added ahead of the localized component, so the label that will show the text is already
        // on the node.
        node.AddComponent<Platform::RichTextLabel>();
        auto& label = node.AddComponent<Localization::LocalizedRichTextLabel>();
        // Label 7 gets the key label_7 and the parameter "7".
        label.SetKey("label_" + std::to_string(i));
        label.SetParameters({std::to_string(i)});
    }
    // This untimed frame takes the first-time work of the new labels. Nothing changes a key, a
    // parameter or the language afterwards, so the timed frames find the labels idle.
    Platform::Engine::RunFrame(0.016f);
    for (auto _ : state) Platform::Engine::RunFrame(0.016f);
    Platform::Engine::Reset();
}
BENCHMARK(LocalizedLabelsIdleFrame1000);

// A sliceable image with a bordered sprite on a canvas.
SliceableImage& MakeImage() {
    // Resets the engine first, so a caller must create its own objects after this call, not
    // before. The returned reference is good only until the next Engine::Reset, which both callers
    // make their last step.
    Platform::Engine::Reset();
    Platform::SceneNode& canvas = Platform::SceneNode::Create("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    Platform::SceneNode& node = Platform::SceneNode::Create("Image");
    auto& rect = node.AddComponent<Platform::RectTransform>();
    rect.SetParent(&canvas.transform(), false);
    rect.SetSizeDelta({300, 80});
    auto& image = node.AddComponent<SliceableImage>();
    Platform::Texture2D& texture = Platform::Texture2D::Create(128, 128);
    // The sprite takes the whole texture and has a border on all four sides. The sliced benchmark
    // needs that border, as it marks where the strip is cut.
    image.SetSprite(&Platform::Sprite::Create(texture, Platform::Rect(0, 0, 128, 128), {0.5f, 0.5f}, 100.0f,
                                              Platform::Vector4(30, 20, 10, 20)));
    return image;
}

// Calls UpdateGeometry directly instead of running frames, so the time is that of the mesh build
// without layout, input or the rest of a frame.
void SliceableImageThreePartMesh(benchmark::State& state) {
    SliceableImage& image = MakeImage();
    image.SetType(Platform::ImageType::Sliced);
    // Both settings are made once, before the loop; the tail benchmark leaves them at their
    // defaults and so measures a different path.
    image.Slice = SliceableImage::SliceType::HorizontalFull;
    for (auto _ : state) {
        image.UpdateGeometry();
        benchmark::DoNotOptimize(image.canvasRenderer().vertices().vertexCount());
    }
    Platform::Engine::Reset();
}
BENCHMARK(SliceableImageThreePartMesh);

void SliceableImageTailMesh(benchmark::State& state) {
    SliceableImage& image = MakeImage();
    // The targets are offsets from the image's own position, so they keep their directions
    // wherever it is placed. With a centred pivot the 300 by 80 rect reaches 150 sideways and 40
    // up and down, so the points 500 above, 300 to the right and 200 to the left all lie outside
    // it.
    const Platform::Vector3 origin = image.transform().position();
    image.ArrowTargets = {origin + Platform::Vector3(0, 500, 0), origin + Platform::Vector3(300, -40, 0),
                          origin + Platform::Vector3(-200, 10, 0)};
    for (auto _ : state) {
        image.UpdateGeometry();
        // Reading the vertex count makes the built mesh an observed result.
        benchmark::DoNotOptimize(image.canvasRenderer().vertices().vertexCount());
    }
    Platform::Engine::Reset();
}
BENCHMARK(SliceableImageTailMesh);

}  // namespace
