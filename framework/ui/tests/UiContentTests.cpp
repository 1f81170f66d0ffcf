// The UI root, confirm window and notification window templates as the content describes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane::UI::Testing {
namespace {

namespace fs = std::filesystem;
using Kestrel::Service::ServiceContainer;

// Climbs three folders from the folder of this source to the root that holds content. It rests on
// the path the compiler was given, so moving the source changes the number of steps.
const fs::path kContent = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "content";

// Uses the templates from the content folder in place of the ones the fixture builds by code, and
// runs them through the same services, so that a template missing a part shows up here.
TEST(UiContent, TheRootConfirmAndNotificationTemplatesWorkTogether) {
    // With no fixture, the test clears the global state itself. It does so at the start as well as
    // at the end, because a failed ASSERT leaves the test before the last lines.
    Platform::Engine::Reset();
    ServiceContainer::Reset();
    Platform::ResetModules();
    RegisterFrameworkModules();
    // In place before the content folder is registered, so that messages from loading are caught
    // as well.
    Platform::RecordingLogSink log;
    Platform::Resources::RegisterContentFolder(kContent);

    const auto* rootTemplate = Platform::Resources::Load<UIInformerBase>("Blueprints/UI/UIRoot");
    ASSERT_NE(rootTemplate, nullptr);
    UIInformerBase& view = Platform::EngineObject::Instantiate(*rootTemplate);
    EXPECT_FLOAT_EQ(view.FadeDuration(), 0.5f);
    EXPECT_EQ(view.HUDPanel().sceneNode().name(), "HUDPanel");
    EXPECT_NE(view.UICamera(), nullptr);
    ASSERT_NE(view.UserIdHierarchy(), nullptr);
    EXPECT_NE(view.UserIdHierarchy()->UserIdText.Get(), nullptr);

    auto ui = std::make_shared<UIControllerBase<UIInformerBase>>(view);
    // BeginShowModal below needs to know which template belongs to this informer type.
    ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
    auto notices = std::make_shared<UiNotificationService>("Blueprints/UI/UiNotificationView");
    ServiceContainer::Add<UIControllerBase<UIInformerBase>>("Permanent", ui);
    ServiceContainer::Add<UiOrientationService>("Permanent", std::make_shared<UiOrientationService>());
    ServiceContainer::Add<UiNotificationService>("Permanent", notices);
    // Initializing the layer is what opens the notification window, so all services are added
    // first.
    ServiceContainer::InitializeLayer("Permanent");
    Platform::Engine::RunFrame(0.02f);

    std::shared_ptr<ConfirmWindowController> window;
    // The window is handed over through the callback, which has to run within this call, as the
    // check right after it shows. Only Ok is requested, so Cancel exists in the template but stays
    // inactive.
    ui->BeginShowModal(std::nullopt, std::nullopt, {ConfirmWindowButton::Ok},
                       [&window](const std::shared_ptr<ConfirmWindowController>& made) { window = made; });
    ASSERT_NE(window, nullptr);
    int confirmed = 0;
    window->Confirmed.Add([&confirmed](ConfirmWindowController&) { ++confirmed; });
    ConfirmWindowInformer& informer = *window->Informer();
    ASSERT_NE(informer.GetButton(ConfirmWindowButton::Ok), nullptr);
    EXPECT_TRUE(informer.GetButton(ConfirmWindowButton::Ok)->sceneNode().activeSelf());
    EXPECT_FALSE(informer.GetButton(ConfirmWindowButton::Cancel)->sceneNode().activeSelf());
    informer.GetButton(ConfirmWindowButton::Ok)->onClick.Invoke();
    EXPECT_EQ(confirmed, 1);
    informer.GetButton(ConfirmWindowButton::Close)->onClick.Invoke();
    EXPECT_TRUE(window->IsClosed());

    ASSERT_NE(notices->Window(), nullptr);
    notices->ScheduleToastNotification("Copied", 1.5f);
    ASSERT_NE(notices->CurrentToast(), nullptr);
    EXPECT_EQ(notices->CurrentToast()->Hierarchy()->Text->textOrEmpty(), "Copied");
    auto bar = notices->CreateTopNotification("login.error");
    TopNotificationHierarchy& top = notices->Window()->Informer()->TopNotificationHierarchy.Value();
    EXPECT_TRUE(top.sceneNode().activeSelf());
    // 36 comes from the content's own template; the one built by code uses 30, 40 and 50.
    EXPECT_EQ(top.MessageText->fontSize(), 36.0f);
    top.CloseButton->onClick.Invoke();
    EXPECT_FALSE(top.sceneNode().activeSelf());
    // 40 frames of 0.05 s make 2 s, enough for the 1.5 s toast to end.
    Platform::Engine::RunFrames(40, 0.05f);
    EXPECT_EQ(notices->CurrentToast(), nullptr);

    // Errors count only when they mention "Content", but any warning at all fails the test and
    // shows its own text.
    EXPECT_FALSE(log.Contains(Platform::LogType::Error, "Content"));
    for (const auto& e : log.entries())
        if (e.type == Platform::LogType::Warning) ADD_FAILURE() << e.message;
    ServiceContainer::Reset();
    Platform::ResetModules();
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Corvane::UI::Testing
