#include <gtest/gtest.h>

#include "foundation/math/geometry/ColliderUtil.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Kestrel::Engine {
namespace {

using Platform::Vector3;

class ColliderUtilTest : public Platform::Testing::EngineTest {
protected:
    // A box 2 x 4 x 6 whose centre is offset by (1, 0, 0) from a node at (10, 0, 0).
    static Platform::BoxCollider& MakeBox() {
        Platform::SceneNode& node = Platform::SceneNode::Create("box");
        node.transform().SetPosition({10, 0, 0});
        Platform::BoxCollider& box = node.AddComponent<Platform::BoxCollider>();
        box.SetSize({2, 4, 6});
        box.SetCenter({1, 0, 0});
        return box;
    }
};

TEST_F(ColliderUtilTest, FacesAreInside) {
    const Platform::BoxCollider& box = MakeBox();  // world x 10..12, y -2..2, z -3..3
    for (const Vector3 p : {Vector3(11, 0, 0), Vector3(10, 0, 0), Vector3(12, 2, 3), Vector3(10, -2, -3)})
        EXPECT_TRUE(ColliderUtil::IsInsideBounds(box, p)) << p.ToString();
    for (const Vector3 p : {Vector3(9.99f, 0, 0), Vector3(12.01f, 0, 0), Vector3(11, 2.01f, 0), Vector3(11, 0, -3.01f)})
        EXPECT_FALSE(ColliderUtil::IsInsideBounds(box, p)) << p.ToString();
}

TEST_F(ColliderUtilTest, FollowsTheNodeRotationAndScale) {
    Platform::BoxCollider& box = MakeBox();
    // Turned a quarter about z and doubled: local x runs along world y, local y along world -x,
    // so the box covers world x 6..14, y 0..4, z -6..6.
    box.transform().SetRotation(Platform::Quaternion::AngleAxis(90, Vector3::forward));
    box.transform().SetLocalScale({2, 2, 2});
    for (const Vector3 p : {Vector3(10, 2, 0), Vector3(6.1f, 0.1f, 5.9f), Vector3(13.9f, 3.9f, -5.9f)})
        EXPECT_TRUE(ColliderUtil::IsInsideBounds(box, p)) << p.ToString();
    for (const Vector3 p : {Vector3(11, -0.1f, 0), Vector3(5.9f, 2, 0), Vector3(10, 4.1f, 0), Vector3(10, 2, 6.1f)})
        EXPECT_FALSE(ColliderUtil::IsInsideBounds(box, p)) << p.ToString();
}

}  // namespace
}  // namespace Kestrel::Engine
