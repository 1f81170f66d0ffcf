/*
 * Checks how the UI root is found or cloned, where windows land, how template paths are registered
 * and how the camera service measures. The tests share a fixture that resets the process-wide
 * engine, services and modules around each of them and supplies a scene node as parent. Most build
 * their root from the test template through the creator, as the start-up does; the window test
 * also registers that root as a service to reach it through the manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/AppModule.h"
#include "app/shell/ui/MainCamera.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Parlorama {
namespace {

using Corvane::UI::FormShowMode;
using Kestrel::Service::ServiceContainer;

class UiRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine, services and module registrations outlive a single test, so they are cleared
        // before the modules register again.
        Platform::Engine::Reset();
        ServiceContainer::Reset();
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
        parent = &Platform::SceneNode::Create("Starter");
    }
    void TearDown() override {
        // Services go first: a registered UI controller refers to a view in the scene, so it is
        // let go while the engine still has its objects.
        ServiceContainer::Reset();
        Platform::Engine::Reset();
        Platform::ResetModules();
    }

    // Belongs to the engine's scene: made anew in SetUp and not to be used after the reset in
    // TearDown.
    Platform::SceneNode* parent = nullptr;
};

TEST_F(UiRootTest, FindOrCreateAdoptsTheSceneViewElseClonesTheTemplateAndRefusesWithNeither) {
    UIInformer& blueprint = Testing::MakeUiRootTemplate();
    {
        // With both a view in the scene and a blueprint on offer, the one in the scene has to win.
        UIInformer& inScene = Platform::EngineObject::Instantiate(blueprint);
        const std::shared_ptr<UIController> ui = UiControllerCreator::FindOrCreate(&blueprint, parent->transform());
        EXPECT_EQ(ui->Informer(), &inScene);
        EXPECT_EQ(inScene.transform().parent(), &parent->transform());
        // The blueprint is a template and is not counted by the search, so one result means that
        // nothing was cloned.
        EXPECT_EQ(Platform::EngineObject::FindObjectsByType<UIInformer>().size(), 1u);
        ASSERT_NE(ui->Camera(), nullptr);
        EXPECT_EQ(ui->Camera()->sceneNode().transform().parent(), &inScene.transform());
        // Takes the adopted view out at once, so that the next search finds none and falls back to
        // cloning.
        Platform::EngineObject::DestroyImmediate(inScene.sceneNode());
    }
    const std::shared_ptr<UIController> cloned = UiControllerCreator::FindOrCreate(&blueprint, parent->transform());
    ASSERT_NE(cloned->Informer(), nullptr);
    EXPECT_NE(cloned->Informer(), &blueprint);
    EXPECT_EQ(cloned->Informer()->transform().parent(), &parent->transform());
    // The clone has to go too, or the call with a null blueprint would find it and not throw.
    Platform::EngineObject::DestroyImmediate(cloned->Informer()->sceneNode());

    EXPECT_THROW(UiControllerCreator::FindOrCreate(nullptr, parent->transform()), Platform::ArgumentNullException);
}

TEST_F(UiRootTest, WindowsGoUnderTheirPanelAndAnUnknownShowModeClonesNothing) {
    const std::shared_ptr<UIController> ui = UiControllerCreator::FindOrCreate(&Testing::MakeUiRootTemplate(), parent->transform());
    Platform::SceneNode& window = Platform::SceneNode::CreateTemplate("Window");
    window.AddComponent<Platform::Image>();

    Platform::Image& made = ui->CreateWindow<Platform::Image>(window, FormShowMode::Foreground);
    EXPECT_EQ(made.transform().parent(), &ui->Informer()->ForegroundPanel());
    // Counted after the first window, so the same number later proves that the refused mode left
    // no clone behind.
    const std::size_t images = Platform::EngineObject::FindObjectsByType<Platform::Image>().size();
    // The value 3 is cast because it stands for a mode to which CloneWindow gives no panel.
    EXPECT_THROW(ui->CreateWindow<Platform::Image>(window, static_cast<FormShowMode>(3)), Platform::ArgumentException);
    EXPECT_EQ(Platform::EngineObject::FindObjectsByType<Platform::Image>().size(), images);
    // The mode is valid here, but the template carries just an Image, so the lookup of the
    // component on the clone fails.
    EXPECT_THROW(ui->CreateWindow<Corvane::UI::ConfirmWindowInformer>(window, FormShowMode::Usual), Platform::InvalidOperationException);

    // Through the window manager, from the layer's UI root.
    ServiceContainer::PermanentServices().Add<UIController>(ui);
    auto manager = std::make_shared<UiManager>();
    ServiceContainer::PermanentServices().Add<UiManager>(manager);
    // Runs the manager's Initialize, which looks up the UI root; both services must be in the
    // layer by then.
    ServiceContainer::InitializeLayer("Permanent");
    EXPECT_EQ(manager->CreateWindow<Platform::Image>(window, FormShowMode::Front).transform().parent(), &ui->Informer()->FrontPanel());
    EXPECT_THROW(manager->CreateWindow<Platform::Image>("Assets/Bundle/NoSuchWindow.blueprint", FormShowMode::Usual),
                 Platform::InvalidOperationException);
}

TEST_F(UiRootTest, RegisteringAViewTypeAgainKeepsTheLastPath) {
    const std::shared_ptr<UIController> ui = UiControllerCreator::FindOrCreate(&Testing::MakeUiRootTemplate(), parent->transform());
    // The registration returns the controller, which allows the chained second call for the same
    // type.
    ui->RegisterDefaultInformerSource<Corvane::UI::ConfirmWindowInformer>("First").RegisterDefaultInformerSource<
        Corvane::UI::ConfirmWindowInformer>("Second");
    const auto& sources = ui->PrototypeSources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources.at(&Platform::TypeOf<Corvane::UI::ConfirmWindowInformer>())._landscapePath, "Second");
    EXPECT_EQ(sources.at(&Platform::TypeOf<Corvane::UI::ConfirmWindowInformer>())._portraitPath, "");
}

TEST_F(UiRootTest, MainCameraMeasuresTheViewAndResetsToItsStartExactly) {
    Platform::Camera& camera = Platform::SceneNode::Create("Camera").AddComponent<Platform::Camera>();
    camera.SetOrthographic(true);
    camera.transform().SetPosition({1, 2, -10});
    // Set by hand so that the expected width does not depend on a screen: 16/9 times a height of
    // 10 is about 17.7778.
    camera.SetAspect(16.0f / 9.0f);
    MainCamera main(&camera);
    main.SetOrthographicSize(5);
    EXPECT_FLOAT_EQ(main.GetOrthographicSize(), 5);
    EXPECT_FLOAT_EQ(main.GetViewHeight(), 10);
    EXPECT_NEAR(main.GetViewWidth(), 17.7778f, 1e-4f);

    camera.transform().SetPosition({7, -3, 4});
    main.Reset();
    // Compared exactly: the stored position is written back without arithmetic, so no rounding
    // tolerance is needed.
    EXPECT_EQ(camera.transform().position(), Platform::Vector3(1, 2, -10));
    EXPECT_EQ(&main.Transform(), &camera.transform());

    EXPECT_THROW(MainCamera(nullptr), Platform::ArgumentNullException);
}

}  // namespace
}  // namespace Parlorama
