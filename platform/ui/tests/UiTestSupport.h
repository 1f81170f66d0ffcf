#pragma once
// Shared by the UI tests: a fresh engine per test, UI nodes with rectangle transforms, and
// closeness checks for the float results (points: EngineTestSupport.h).

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        Engine::Reset();
        Screen::Reset();
    }

    // A node with a rectangle of that size (anchors and pivot at the centre), under parent.
    static RectTransform& MakeRect(const std::string& name, Vector2 size, RectTransform* parent = nullptr) {
        SceneNode& node = SceneNode::Create(name);
        RectTransform& rect = node.AddComponent<RectTransform>();
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetSizeDelta(size);
        return rect;
    }

    // An overlay canvas on a screen of that size; its rectangle is the screen at scale 1.
    static Canvas& MakeCanvas(int width = 800, int height = 600) {
        Screen::SetResolution(width, height);
        SceneNode& node = SceneNode::Create("Canvas");
        return node.AddComponent<Canvas>();
    }
    static RectTransform& RectOf(Component& component) { return *AsRectTransform(component.transform()); }
};

inline ::testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance = 1e-4f) {
    if ((a - b).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString(5) << " vs " << b.ToString(5);
}

inline ::testing::AssertionResult Near(const Rect& a, const Rect& b, float tolerance = 1e-4f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.width - b.width) <= tolerance &&
        std::abs(a.height - b.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

}  // namespace Platform::Testing
