/*
 * Checks that a skeletal graphic is stepped by the engine's frames and keeps the material given to
 * it, and how a rich text label picks its font materials. The graphic is set up on an inactive
 * node, switched on and run for a few frames, after which its track time, material and mesh state
 * are read. The label is read without a font, with one, with its own list of materials and after
 * the font is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/SkeletonData.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/runtime/Type.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SkeletalGraphic.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Platform {
namespace {

class SkeletalGraphics : public Testing::UiTest {};

TEST_F(SkeletalGraphics, AGraphicOnACanvasIsSteppedInTheAnimationPhaseWithItsOwnMaterial) {
    Canvas& canvas = MakeCanvas();
    SkeletonData& data = DataAsset::Create<SkeletonData>();
    data.animations = {{"ReadyToPlay", 1.0f}};
    SceneNode& node = SceneNode::Create("Button");
    // While the node is inactive the component can be given its parent, data and material.
    // Activation then finds everything in place.
    node.SetActive(false);
    node.transform().SetParent(&canvas.transform(), false);
    auto& graphic = node.AddComponent<SkeletalGraphic>();
    graphic.SetSkeletonData(data);
    Material& own = Material::Create("UI/Skeleton");
    graphic.SetMaterial(&own);
    node.SetActive(true);

    // The returned entry is kept to read the track's clock: 3 frames of 0.25 s give 0.75, still
    // short of the animation's length of 1.
    const auto entry = graphic.SetAnimation(0, "ReadyToPlay", false);
    ASSERT_NE(entry, nullptr);
    Engine::RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.75f);
    EXPECT_EQ(&graphic.material(), &own);
    // The data holds an animation but nothing to draw, so an empty mesh is the right result.
    EXPECT_EQ(graphic.canvasRenderer().vertexCount(), 0);
    EXPECT_FALSE(graphic.verticesDirty());  // rebuilt after the pose of the frame
    // Posing by hand, even with no time passing, must mark the mesh for a rebuild, since the one
    // built in the frame no longer counts as current.
    graphic.Advance(0.0f);
    graphic.Apply();
    EXPECT_TRUE(graphic.verticesDirty());

    const Type& type = TypeOf<SkeletalGraphic>();
    // These members are looked up by their exact text, so renaming one in the type breaks the
    // lookup.
    for (const char* member : {"skeletonData", "initialSkinName", "timeScale", "m_Material"})
        EXPECT_NE(type.FindDataMember(member), nullptr) << member;
}

TEST_F(SkeletalGraphics, ALabelsFontMaterialsAreItsOwnElseTheFonts) {
    auto& label = SceneNode::Create("Title").AddComponent<RichTextLabel>();
    // With neither a font nor materials of its own, the label answers null and an empty list.
    EXPECT_EQ(label.fontSharedMaterial(), nullptr);
    EXPECT_TRUE(label.fontSharedMaterials().empty());
    FontAsset& font = DataAsset::Create<FontAsset>();
    font.material = Material::Create("Text/Distance Field");
    label.SetFont(font);
    EXPECT_EQ(label.fontSharedMaterial(), font.material.Get());
    ASSERT_EQ(label.fontSharedMaterials().size(), 1u);
    Material& outline = Material::Create("Text/Distance Field");
    // The label's own list takes precedence over the font, and its first entry is the one reported
    // as the single material.
    label.SetFontSharedMaterials({outline, font.material});
    EXPECT_EQ(label.fontSharedMaterial(), &outline);
    EXPECT_EQ(label.fontSharedMaterials().size(), 2u);
    EngineObject::DestroyImmediate(font);
    // The label must not hand out a destroyed font; it reads as null instead.
    EXPECT_EQ(label.font(), nullptr);
}

}  // namespace
}  // namespace Platform
