#include "foundation/engine/EngineUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/engine/Pool.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Testing {

using Platform::EngineObject;
using Platform::Quaternion;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

class Marker : public Platform::ComponentT<Marker> {
    PLATFORM_CLASS(Marker, "Kestrel.Engine.Testing")
};

class EngineUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // A marked node at local (1, 2, 3), turned and scaled, under a parent moved to (10, 0, 0).
    Marker& MakeTemplate() {
        SceneNode& parent = SceneNode::Create("parent");
        parent.transform().SetLocalPosition(Vector3(10, 0, 0));
        SceneNode& node = SceneNode::Create("template");
        node.transform().SetParent(&parent.transform(), false);
        node.transform().SetLocalPosition(Vector3(1, 2, 3));
        node.transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
        node.transform().SetLocalScale(Vector3(2, 2, 2));
        return node.AddComponent<Marker>();
    }
};

TEST_F(EngineUtilTest, CloneUnderParentTakesTheTemplatesLocalValuesOnlyWhenAsked) {
    Marker& blueprint = MakeTemplate();

    Marker& kept = EngineUtil::Clone(blueprint, nullptr, false);
    EXPECT_EQ(kept.transform().localPosition(), Vector3(11, 2, 3));  // the engine's copy keeps the world place

    Marker& reset = EngineUtil::Clone(blueprint, nullptr, true);
    EXPECT_NE(&reset, &blueprint);
    EXPECT_EQ(reset.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(reset.transform().localRotation(), blueprint.transform().localRotation());
    EXPECT_EQ(reset.transform().localScale(), Vector3(2, 2, 2));

    SceneNode& holder = SceneNode::Create("holder");
    Marker& child = EngineUtil::Clone(blueprint, &holder.transform(), true);
    EXPECT_EQ(child.transform().parent(), &holder.transform());
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(EngineUtilTest, ClearAndDestroySceneNodesSkipsDestroyedEntries) {
    SceneNode& a = SceneNode::Create("a");
    SceneNode& b = SceneNode::Create("b");
    Ref<SceneNode> aRef = a, bRef = b;
    std::vector<Ref<Marker>> list{&a.AddComponent<Marker>(), &b.AddComponent<Marker>()};
    EngineObject::DestroyImmediate(b);
    list.push_back(nullptr);

    EngineUtil::ClearAndDestroySceneNodes(list);
    EXPECT_TRUE(list.empty());
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);

    std::vector<Marker*> empty;
    EngineUtil::ClearAndDestroySceneNodes(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(EngineUtilTest, DestroyWithSceneNodeIgnoresAbsentComponents) {
    SceneNode& node = SceneNode::Create();
    Ref<SceneNode> ref = node;
    Marker& marker = node.AddComponent<Marker>();
    EngineUtil::DestroyWithSceneNode(static_cast<const Platform::Component*>(nullptr));
    EngineUtil::DestroyWithSceneNode(&marker);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineUtilTest, MeshComponentHelpers) {
    Platform::MeshFilter* filter = nullptr;
    Platform::MeshRenderer* renderer = nullptr;
    SceneNode& plain = SceneNode::Create();
    EngineUtil::AddMeshFilterAndMesh(plain, filter, renderer);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(renderer, plain.GetComponent<Platform::MeshRenderer>());
    EXPECT_EQ(filter->sharedMesh(), nullptr);

    SceneNode& meshed = SceneNode::Create();
    EngineUtil::CreateMeshFilterWithMeshAndRenderer(meshed, filter, renderer);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), 0);
    EXPECT_EQ(renderer, meshed.GetComponent<Platform::MeshRenderer>());
}

TEST_F(EngineUtilTest, SceneNodeContainerDeactivatesOnReturnAndDestroysItsNode) {
    Pooling::Pool<SceneNodeContainer> pool([](Pooling::Pool<SceneNodeContainer>&) { return std::make_shared<SceneNodeContainer>(); });
    auto container = pool.Get();
    SceneNode& node = SceneNode::Create("held");
    container->SetSceneNode(&node);
    EXPECT_EQ(container->Transform(), &node.transform());

    container->Dispose();
    EXPECT_FALSE(node.activeSelf());
    EXPECT_EQ(pool.Get(), container);

    Ref<SceneNode> ref = node;
    container->Destroy();
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(container->SceneNode(), nullptr);
    container->Dispose();  // the node is gone: nothing to deactivate
}

}  // namespace Kestrel::Engine::Testing
