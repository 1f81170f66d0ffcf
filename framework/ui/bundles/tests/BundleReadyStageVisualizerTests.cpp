/*
 * Checks how a button's skeleton animations and progress image follow its stage, and how materials
 * loaded from a bundle are bound to the app's shaders. In the stage tests Make builds a button,
 * SetState and SetInFocus act on it, frames are run and the skeleton's tracks are read back: track
 * 0 carries the stage animation, track 1 the overlay. Entries are compared by identity, which
 * tells an animation started again from one that has stayed on its track. The shader test builds
 * its own scene and uses no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/bundles/BundleReadyStageVisualizer.h"
#include "framework/ui/bundles/ShaderRecover.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonData.h"
#include "platform/engine/Material.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/SkeletalGraphic.h"

namespace Corvane::UI::Testing {
namespace {

using Platform::SkeletonAnimationInfo;

// A menu button: the skeletal graphic with the stage animations (1 s) and overlays (0.5 s),
// optionally a transition, and the progress image beside it.
class ReadyStageTest : public UiRootTest {
protected:
    // Each call builds a new button with its own skeleton data and overwrites the three pointers,
    // so a test that calls it again has to destroy the earlier button first. No frame runs in
    // between, so the visualizer has its graphic and image before its first update.
    void Make(std::vector<SkeletonAnimationInfo> extra = {}) {
        auto& data = Platform::DataAsset::Create<Platform::SkeletonData>();
        // The names follow the pattern the visualizer looks up: "Loading" for the state track and
        // "add_Loading" for the overlay.
        for (const char* stage : {"Undefined", "NotStarted", "Loading", "ReadyToPlay"}) {
            data.animations.push_back({stage, 1.0f});
            data.animations.push_back({std::string("add_") + stage, 0.5f});
        }
        data.animations.insert(data.animations.end(), extra.begin(), extra.end());
        auto& button = Rect("Button", {100, 100}, front);
        skeleton = &button.sceneNode().AddComponent<Platform::SkeletalGraphic>();
        skeleton->SetSkeletonData(data);
        progress = &Rect("Progress", {100, 100}, &button).sceneNode().AddComponent<Platform::Image>();
        visualizer = &button.sceneNode().AddComponent<BundleReadyStageVisualizer>();
        visualizer->graphic = skeleton;
        visualizer->progressImage = progress;
    }
    std::string Playing(int track) const {
        // An empty track yields "-", so a failed comparison prints a readable value instead of
        // reading through a null entry.
        const auto entry = skeleton->Current(track);
        return entry ? entry->animationName() : std::string("-");
    }
    static void Frames(int count, float dt = 0.1f) { Platform::Engine::RunFrames(count, dt); }

    Platform::SkeletalGraphic* skeleton = nullptr;
    Platform::Image* progress = nullptr;
    BundleReadyStageVisualizer* visualizer = nullptr;
};

TEST_F(ReadyStageTest, AStageChangePlaysItsTransitionWhenTheSkeletonHasOne) {
    struct Case {
        bool withTransition;
        std::string overlayAtChange;
        std::string overlayAfter;
    };
    // Both cases run the same steps; they differ only in whether the skeleton has "add_NotStarted
    // -> Loading", and so in what track 1 plays right after the change.
    for (const Case& c : {Case{false, "add_Loading", "add_Loading"}, Case{true, "add_NotStarted -> Loading", "add_Loading"}}) {
        SCOPED_TRACE(c.withTransition);
        Make(c.withTransition ? std::vector<SkeletonAnimationInfo>{{"add_NotStarted -> Loading", 0.3f}} : std::vector<SkeletonAnimationInfo>{});
        // The first update starts the animations. No SetState has been called yet, so this also
        // fixes NotStarted as the stage a new button shows.
        Frames(1);
        EXPECT_EQ(Playing(0), "NotStarted");
        EXPECT_EQ(Playing(1), "add_NotStarted");

        visualizer->SetState(ReadyStage::Loading);
        EXPECT_EQ(Playing(0), "Loading");
        EXPECT_EQ(Playing(1), c.overlayAtChange);
        EXPECT_TRUE(progress->sceneNode().activeSelf());
        visualizer->SetProgress(0.25f);
        EXPECT_FLOAT_EQ(progress->fillAmount(), 0.25f);
        // Four frames of 0.1 s make 0.4 s, past the 0.3 s transition, so the plain overlay must
        // have followed it by now.
        Frames(4);
        EXPECT_EQ(Playing(1), c.overlayAfter);

        visualizer->SetState(ReadyStage::ReadyToPlay);
        EXPECT_FALSE(progress->sceneNode().activeSelf());
        // Neither case has a transition from Loading to ReadyToPlay, so the overlay changes
        // directly in both.
        EXPECT_EQ(Playing(0), "ReadyToPlay");
        EXPECT_EQ(Playing(1), "add_ReadyToPlay");
        // The progress image is a child of the button and goes with it; the next case builds a new
        // pair.
        Platform::EngineObject::DestroyImmediate(visualizer->sceneNode());
    }
}

TEST_F(ReadyStageTest, TheStateAnimationRepeatsOnlyInFocusOrWhileLoading) {
    Make();
    // Focus is taken away before the first frame, so even the first play runs out of focus.
    visualizer->SetInFocus(false);
    Frames(1);
    const auto resting = skeleton->Current(0);
    // Fifteen frames make 1.5 s, longer than the 1 s animation, so a repeating one would have been
    // started again by now.
    Frames(15);
    EXPECT_EQ(skeleton->Current(0), resting) << "out of focus it rests on its last frame";
    EXPECT_TRUE(resting->IsComplete());

    visualizer->SetInFocus(true);
    Frames(1);
    EXPECT_NE(skeleton->Current(0), resting) << "coming into focus starts it again";
    EXPECT_EQ(Playing(0), "NotStarted");
    const auto focused = skeleton->Current(0);
    Frames(15);
    // Repeating puts a new entry on the track instead of looping the old one, so a changed entry
    // is the sign of a repeat.
    EXPECT_NE(skeleton->Current(0), focused);
    EXPECT_FALSE(skeleton->Current(0)->IsComplete());

    // With focus off, the Loading stage alone accounts for the repeat checked below.
    visualizer->SetInFocus(false);
    visualizer->SetState(ReadyStage::Loading);
    const auto loading = skeleton->Current(0);
    Frames(15);
    EXPECT_NE(skeleton->Current(0), loading) << "a downloading button keeps moving";
    EXPECT_EQ(Playing(0), "Loading");

    // Reset keeps the stage: the overlay that comes back belongs to Loading, not to the initial
    // NotStarted.
    visualizer->Reset();
    Frames(1);
    EXPECT_EQ(Playing(1), "add_Loading") << "after a reset the next update starts afresh";
}

TEST(ShaderRecoverTest, BundleMaterialsAreBoundToTheAppsShadersByNameInactiveChildrenIncluded) {
    // This test has no fixture to prepare the engine, so it clears state left by earlier tests
    // itself before it registers shaders.
    Platform::Engine::Reset();
    Platform::Shader& appStandard = Platform::Shader::Create("Standard");
    Platform::Shader::Register(appStandard);
    Platform::Shader& appSkeleton = Platform::Shader::Create("Skeleton");
    Platform::Shader::Register(appSkeleton);
    // The bundle's own shader objects, of the same names, never registered.
    Platform::Shader& bundleStandard = Platform::Shader::Create("Standard");
    Platform::Shader& bundleSkeleton = Platform::Shader::Create("Skeleton");
    Platform::Shader& bundleOther = Platform::Shader::Create("OnlyInTheBundle");
    // Makes a material that points at the given shader object, as one loaded from a bundle does.
    // Names alone could not show the rebinding, since both sides use the same ones; the checks
    // therefore compare shader addresses.
    auto loaded = [](Platform::Shader& shader) {
        Platform::Material& material = Platform::Material::Create();
        material.SetShader(&shader);
        return &material;
    };

    Platform::SceneNode& root = Platform::SceneNode::Create("Loaded");
    Platform::SceneNode& hidden = Platform::SceneNode::Create("Hidden");
    hidden.transform().SetParent(&root.transform(), false);
    // The inactive node carries the sprite and is the parent of the particles, so both are reached
    // only if the search includes inactive nodes.
    hidden.SetActive(false);
    auto& sprite = hidden.AddComponent<Platform::SpriteRenderer>();
    Platform::Material* spriteMaterial = loaded(bundleStandard);
    Platform::Material* unknown = loaded(bundleOther);
    sprite.SetSharedMaterials({spriteMaterial, unknown});

    auto& data = Platform::DataAsset::Create<Platform::SkeletonData>();
    // Two atlases with two materials each give four to rebind; stopping at the first atlas or the
    // first material would fail the check below.
    for (int i = 0; i < 2; ++i) {
        auto& atlas = Platform::DataAsset::Create<Platform::SkeletonAtlas>();
        atlas.materials = {loaded(bundleSkeleton), loaded(bundleSkeleton)};
        data.atlases.push_back(atlas);
    }
    auto& graphic = Platform::SceneNode::Create("Mascot").AddComponent<Platform::SkeletalGraphic>();
    graphic.transform().SetParent(&root.transform(), false);
    graphic.SetSkeletonData(data);

    Platform::SceneNode& sparks = Platform::SceneNode::Create("Sparks");
    sparks.transform().SetParent(&hidden.transform(), false);
    sparks.AddComponent<Platform::ParticleSystem>();
    auto& particles = sparks.AddComponent<Platform::ParticleRenderer>();
    Platform::Material* particleMaterial = loaded(bundleStandard);
    particles.SetSharedMaterials({particleMaterial});

    auto& label = Platform::SceneNode::Create("Title").AddComponent<Platform::RichTextLabel>();
    label.transform().SetParent(&root.transform(), false);
    auto& font = Platform::DataAsset::Create<Platform::FontAsset>();
    font.material = loaded(bundleStandard);
    label.SetFont(font);
    // A label without a font has no font material to rebind and must not stop the walk over the
    // others.
    auto& fontless = Platform::SceneNode::Create("NoFont").AddComponent<Platform::RichTextLabel>();
    fontless.transform().SetParent(&root.transform(), false);

    UI::ShaderRecover::RecoverShaders(root);
    EXPECT_EQ(spriteMaterial->shader(), &appStandard);
    EXPECT_EQ(unknown->shader(), nullptr) << "a shader the app lacks binds none";
    // The name outlives the cleared shader pointer, so it can still be told which shader was
    // wanted.
    EXPECT_EQ(unknown->shaderName(), "OnlyInTheBundle");
    for (const auto& atlas : data.atlases)
        for (const auto& material : atlas->materials) EXPECT_EQ(material->shader(), &appSkeleton);
    EXPECT_EQ(&graphic.material(), data.atlases.back()->PrimaryMaterial()) << "the last atlas's primary material is drawn with";
    EXPECT_EQ(particleMaterial->shader(), &appStandard);
    EXPECT_EQ(font.material->shader(), &appStandard);
    // A null material is accepted and passed over.
    EXPECT_NO_THROW(UI::ShaderRecover::RecoverShader(nullptr));
}

}  // namespace
}  // namespace Corvane::UI::Testing
