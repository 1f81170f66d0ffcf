// Content sets the registered members of the engine's rendering components.
#include <gtest/gtest.h>

#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/Transform.h"

namespace ContentTests {
namespace {

using Platform::RecordingLogSink;
using Platform::Resources;
using Platform::SceneNode;

class RenderingContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The templates below name engine types such as Platform.Camera, so these are registered
        // before a test loads content.
        Platform::RegisterEngineModules();
    }
};

TEST_F(RenderingContent, ATemplateSetsSortingGroupsAndSkinnedMeshBones) {
    // The template names the layer by text, so the layer is added before the load; the returned id
    // is kept because the component is checked by id.
    const int layer = Platform::SortingLayer::Add("Items");
    // The bone paths start below the node that holds the renderer: "Hip/Leg" is child Hip of
    // Avatar, then child Leg of Hip, and Avatar itself is not part of the path.
    Put("Resources/Avatar.template.json", R"({
        "name": "Avatar",
        "components": [
            {"type": "Platform.SortingGroup", "fields": {"sortingOrder": 12, "sortingLayerName": "Items"}},
            {"type": "Platform.SkinnedMeshRenderer", "fields": {
                "bones": [{"node": "Hip"}, {"node": "Hip/Leg"}], "rootBone": {"node": "Hip"}, "sortingOrder": 3
            }}
        ],
        "children": [{"name": "Hip", "children": [{"name": "Leg"}]}]
    })");
    Register();
    // Created after Register, so the empty-log check below is about the load.
    RecordingLogSink log;
    auto* avatar = Resources::Load<SceneNode>("Avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(log.entries().empty());
    const auto* group = avatar->GetComponent<Platform::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder(), 12);
    EXPECT_EQ(group->sortingLayerID(), layer);
    const auto* skin = avatar->GetComponent<Platform::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    Platform::Transform& hip = avatar->transform().GetChild(0);
    EXPECT_EQ(skin->rootBone(), &hip);
    // A fatal check, because the next lines index both bones.
    ASSERT_EQ(skin->bones().size(), 2u);
    EXPECT_EQ(skin->bones()[0].Get(), &hip);
    EXPECT_EQ(skin->bones()[1].Get(), &hip.GetChild(0));
    EXPECT_EQ(skin->sortingOrder(), 3);
}

TEST_F(RenderingContent, ATemplateSetsACamerasProjectionBackgroundAndLayers) {
    Put("Resources/PhotoCamera.template.json", R"({
        "name": "PhotoCamera",
        "components": [{"type": "Platform.Camera", "fields": {
            "orthographic": true, "orthographicSize": 3.75, "nearClipPlane": 0.5, "farClipPlane": 50, "depth": 2,
            "cullingMask": 32, "backgroundColor": {"r": 1, "g": 1, "b": 1, "a": 1}
        }}]
    })");
    Register();
    RecordingLogSink log;
    auto* node = Resources::Load<SceneNode>("PhotoCamera");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(log.entries().empty());
    const auto* camera = node->GetComponent<Platform::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.75f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
    // The content writes 50 and 2 without a fraction; the float members take them as 50.0 and 2.0.
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(camera->depth(), 2.0f);
    // A bit mask read from a plain number: 32 is 1 << 5, so bit 5 alone is set.
    EXPECT_EQ(camera->cullingMask(), 32);
    // All four channels are 1, which equals the white constant.
    EXPECT_EQ(camera->backgroundColor(), Platform::Color::white);
}

}  // namespace
}  // namespace ContentTests
