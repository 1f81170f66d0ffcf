#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/AppModule.h"
#include "app/shell/startup/AppConfig.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

// The shipped start scene and configuration load whole: the starter with its configuration and
// sound player template, the configuration with the app's UI root.
TEST(StartContent, TheStartSceneHoldsTheStarterOnTheShippedConfiguration) {
    Platform::Engine::Reset();
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    RegisterAppModules();
    Platform::RecordingLogSink log;
    ASSERT_GT(Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content"), 0);

    const AppConfig* config = Platform::Resources::Load<AppConfig>("Configs/AppConfig");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->UI().UIInformer.Get(), nullptr);
    EXPECT_NE(config->UI().UIInformer->UICamera(), nullptr);
    // The logo, loading and main-menu states' configurations.
    EXPECT_EQ(config->AppStatesConfig().size(), 3u);
    EXPECT_FLOAT_EQ(config->Audio().StartTime, 1.0f);

    // Loaded only: no frame runs, so the start-up does not.
    Platform::SceneManager::LoadScene("Scenes/Start");
    ASSERT_TRUE(ParloramaStarter::IsInstantiated());
    const ParloramaStarter& starter = ParloramaStarter::Instance();
    EXPECT_EQ(starter.GetAppConfig(), config);
    ASSERT_NE(starter.GetSoundPlayerBlueprint(), nullptr);
    EXPECT_NE(starter.GetSoundPlayerBlueprint()->AudioMixer(), nullptr);
    for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Warning) << entry.message;
    for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Error) << entry.message;
    Platform::Engine::Reset();
    Platform::ResetModules();
}

}  // namespace
}  // namespace Parlorama
