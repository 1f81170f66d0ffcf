#pragma once
// Shared by the UI component tests: a fresh engine with an overlay canvas of 800 x 600 pixels
// (world units are pixels, the canvas's lower-left corner at the origin), a graphic raycaster
// and an event system; rectangles placed by their lower-left anchor and pivot.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Kestrel::Components::Testing {

class UiComponentsTest : public Platform::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Platform::InstallInput();
        canvas = &MakeCanvas(800, 600);
        canvas->sceneNode().AddComponent<Platform::GraphicRaycaster>();
        system = &Platform::SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();
    }

    // A rectangle of that size under parent (the canvas by default), anchored at a point of it
    // (the left middle by default) at the anchored position at.
    Platform::RectTransform& Rect(const std::string& name, Platform::Vector2 size, Platform::Vector2 at,
                                  Platform::RectTransform* parent = nullptr, Platform::Vector2 pivot = {0, 0.5f},
                                  Platform::Vector2 anchor = {0, 0.5f}) {
        Platform::RectTransform& rect = MakeRect(name, size, parent != nullptr ? parent : &RectOf(*canvas));
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(at);
        return rect;
    }

    Platform::Canvas* canvas = nullptr;
    Platform::EventSystem* system = nullptr;
};

}  // namespace Kestrel::Components::Testing
