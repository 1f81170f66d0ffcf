#pragma once
// A page panel 400 wide with a stretching page template, an indicator row with its button
// template, an orthographic camera (0.02 world units per pixel on a 1000 × 500 screen) and
// pointer steps sent through the panel's event trigger. The paginator is made inactive, wired
// through its registered fields, then enabled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/PageRing.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Any.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Testing {

class PaginatorTest : public ::testing::Test {
protected:
    static constexpr std::int64_t R = UI::PageRing::OffsetRatio;

    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFrameworkModules();
        Platform::Screen::SetResolution(1000, 500);
        auto& cameraNode = Platform::SceneNode::Create("Camera");
        camera = &cameraNode.AddComponent<Platform::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        cameraNode.transform().SetPosition({0, 0, -10});
        auto& panelNode = Platform::SceneNode::Create("Pages");
        panel = &Platform::RequireRectTransform(panelNode);
        panel->SetSizeDelta({400, 300});
        auto& pageNode = Platform::SceneNode::Create("Page");
        page = &Platform::RequireRectTransform(pageNode);
        page->SetParent(panel, false);
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({1, 1});
        page->SetSizeDelta({0, 0});
        auto& rowNode = Platform::SceneNode::Create("Indicators");
        row = &Platform::RequireRectTransform(rowNode);
        auto& buttonNode = Platform::SceneNode::Create("Indicator");
        Platform::RequireRectTransform(buttonNode).SetParent(row, false);
        button = &buttonNode.AddComponent<Platform::Button>();
    }
    void TearDown() override { Platform::Engine::Reset(); }

    static void Set(Platform::Object& target, std::string_view field, const Platform::Any& value) {
        const Platform::FieldInfo* info = target.GetType().GetField(field);
        ASSERT_NE(info, nullptr) << field;
        info->SetValue(&target, value);
    }

    // The paginator of type T wired to the panel (and the indicator row when it has one),
    // enabled unless told otherwise.
    template <class T>
    T& Make(int slides, float delay = 0.0f, float duration = 1.0f, bool flip = false, bool enable = true) {
        auto& node = Platform::SceneNode::Create("Paginator");
        node.SetActive(false);
        Platform::RequireRectTransform(node);
        T& paginator = node.AddComponent<T>();
        Set(paginator, "_slideCount", Platform::Any(slides));
        Set(paginator, "_pagePanel", Platform::Any(Platform::Ref<Platform::RectTransform>(panel)));
        Set(paginator, "_pageTemplate", Platform::Any(Platform::Ref<Platform::SceneNode>(&page->sceneNode())));
        Set(paginator, "_flipDirectionForRtlLanguages", Platform::Any(flip));
        if (paginator.GetType().GetField("_paginatorsPanel") != nullptr) {
            Set(paginator, "_paginatorsPanel", Platform::Any(Platform::Ref<Platform::RectTransform>(row)));
            Set(paginator, "_paginatorButtonTemplate", Platform::Any(Platform::Ref<Platform::Button>(button)));
        }
        paginator.SlideShowDelay = delay;
        paginator.SlideAnimationDuration = duration;
        if (enable) node.SetActive(true);
        return paginator;
    }

    void UseRightToLeft() {
        Kestrel::Engine::Localization::Localizator::SetForcedLanguage(
            std::make_shared<Kestrel::Engine::Localization::LanguageInfo>("Arabic", true, "ar"));
    }

    Platform::EventTrigger& Trigger() { return *panel->GetComponent<Platform::EventTrigger>(); }

    // A drag through the trigger: begin, one step of (dx, dy) pixels each, optionally the end.
    void Drag(std::vector<Platform::Vector2> steps, bool end = true) {
        Platform::PointerEventData data;
        data.pressCamera = camera;
        data.position = {500, 250};
        data.dragging = true;
        Trigger().OnBeginDrag(data);
        for (const auto step : steps) {
            data.delta = step;
            data.position += step;
            Trigger().OnDrag(data);
        }
        if (end) Trigger().OnEndDrag(data);
    }

    void Tap(bool dragging = false) {
        Platform::PointerEventData data;
        data.dragging = dragging;
        Trigger().OnPointerClick(data);
    }

    // Frames of 0.05 s until the seconds have passed.
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Platform::Engine::RunFrame(0.05f);
    }

    Platform::Camera* camera = nullptr;
    Platform::RectTransform* panel = nullptr;
    Platform::RectTransform* page = nullptr;
    Platform::RectTransform* row = nullptr;
    Platform::Button* button = nullptr;
};

}  // namespace Corvane::Testing
