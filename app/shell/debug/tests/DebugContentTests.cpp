/*
 * Loads the shipped debug panel, recording canvas and analytics hub as templates, without starting
 * the app, and checks the references inside them. The modules are registered before the content
 * folder, and the log is recorded from before the first load, so that a complaint raised on the
 * way fails the test at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/conversation/views/ConversationServices.h"
#include "app/shell/AppModule.h"
#include "app/shell/debug/DebugMenuController.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

// The shipped debug templates load whole, every reference of their hierarchies set, and the
// analytics hub's template lists the app's speech tracker.
TEST(DebugContent, TheDebugTemplatesAndTheSpeechTrackerLoadWhole) {
    // Starts from an empty engine and registry, whatever ran earlier in the process.
    Platform::Engine::Reset();
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    RegisterAppModules();
    Platform::RecordingLogSink log;
    // Stops here if the folder yields nothing, before the loads below fail one by one.
    ASSERT_GT(Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content"), 0);

    const auto* panel = Platform::Resources::Load<Platform::SceneNode>(DebugMenuController::PanelTemplatePath);
    ASSERT_NE(panel, nullptr);
    const DebugMenuHierarchy* menu = panel->GetComponent<DebugMenuHierarchy>();
    // Asserted, not just expected, because the next checks dereference it.
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ShowButton && menu->ConsoleButton && menu->ButtonPanel && menu->ButtonBlueprint && menu->Grid &&
                menu->GridPanel && menu->TextPanel && menu->TextPanelText && menu->CanvasGroup);
    // The hierarchy has no fields for these components, so they are looked up by type. The last
    // one is the label that shows the frame rate.
    EXPECT_NE(menu->ButtonBlueprint->GetComponentInChildren<Platform::Button>(true), nullptr);
    EXPECT_NE(menu->ButtonBlueprint->GetComponentInChildren<Platform::RichTextLabel>(true), nullptr);
    EXPECT_NE(menu->ConsoleButton->GetComponentInChildren<Platform::RichTextLabel>(true), nullptr);

    const auto* recording = Platform::Resources::Load<Platform::SceneNode>(RecordingCanvas::TemplatePath);
    ASSERT_NE(recording, nullptr);
    const RecordingCanvas* canvas = recording->GetComponent<RecordingCanvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->ResultText && canvas->EmulatorPanel && canvas->MicrophoneImage && canvas->MicrophoneLevel);
    // The loop goes over the addresses of the four references; each is asserted before its own
    // Button and TitleText are read.
    for (const auto* button : {&canvas->CorrectAnswer, &canvas->NotCorrectAnswer, &canvas->NetworkErrorButton, &canvas->ServiceErrorButton}) {
        ASSERT_TRUE(*button);
        EXPECT_TRUE((*button)->Button && (*button)->TitleText);
    }

    const auto* hub = Platform::Resources::Load<Platform::SceneNode>("Analytic/AnalyticService");
    ASSERT_NE(hub, nullptr);
    bool listed = false;
    // One match is enough, wherever it stands in the list; a null entry casts to null and does not
    // count.
    for (const auto& tracker : hub->GetComponent<Corvane::Analytics::AnalyticService>()->Trackers())
        listed = listed || dynamic_cast<const ParloramaAnalyticTracker*>(tracker.Get()) != nullptr;
    EXPECT_TRUE(listed);

    // Each warning or error fails with its own text; other log types pass.
    for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Warning) << entry.message;
    for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Error) << entry.message;
    // Leaves no modules registered for the tests that follow.
    Platform::Engine::Reset();
    Platform::ResetModules();
}

}  // namespace
}  // namespace Parlorama
