#include <gtest/gtest.h>

#include "platform/engine/EngineObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

using RectTransformTest = Testing::UiTest;

TEST_F(RectTransformTest, ChildRectangleFollowsAnchorsPivotAndSizeDelta) {
    RectTransform& parent = MakeRect("parent", {400, 200});
    RectTransform& child = MakeRect("child", {0, -20}, &parent);
    child.SetAnchorMin({0.1f, 0.0f});
    child.SetAnchorMax({0.3f, 1.0f});

    EXPECT_TRUE(Near(child.rect(), Rect(-40, -90, 80, 180)));
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-120, 0, 0)));
    EXPECT_TRUE(Near(child.offsetMin(), Vector2(0, 10)));
    EXPECT_TRUE(Near(child.offsetMax(), Vector2(0, -10)));

    // The anchored position is kept when the parent is resized.
    child.SetAnchoredPosition({5, 6});
    parent.SetSizeDelta({800, 200});
    EXPECT_TRUE(Near(child.anchoredPosition(), Vector2(5, 6)));
    EXPECT_TRUE(Near(child.localPosition(), Vector3(-400 + 160 + 5, 6, 0)));
    EXPECT_TRUE(Near(child.rect().size(), Vector2(160, 180)));
}

TEST_F(RectTransformTest, ReplacesThePlainTransformInPlace) {
    SceneNode& node = SceneNode::Create("panel");
    Transform& plain = node.transform();
    plain.SetLocalPosition({3, 4, 5});
    Ref<Transform> old(plain);
    RectTransform& rect = node.AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(&node.transform(), &rect);
    EXPECT_EQ(&node.GetComponentAtIndex(0), &rect);
    EXPECT_TRUE(Near(rect.localPosition(), Vector3(3, 4, 5)));
    EXPECT_TRUE(Near(rect.anchoredPosition(), Vector2(3, 4)));
    EXPECT_THROW(node.AddComponent<RectTransform>(), InvalidOperationException);

    // A copy keeps its kind and values.
    rect.SetSizeDelta({30, 40});
    SceneNode& copy = EngineObject::Instantiate(node);
    RectTransform* copied = AsRectTransform(copy.transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(Near(copied->rect().size(), Vector2(30, 40)));
}

}  // namespace
