// The shipped parents' content loads whole: the app's and the build's configurations with the
// call-parents voice, and the settings and language-list views with every reference set.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/AppModule.h"
#include "app/shell/config/ParloramaConfig.h"
#include "app/shell/settings/LanguageSelect.h"
#include "app/shell/settings/SettingsWindow.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

// Loads the shipped content through the real engine and module registries, with each test starting
// from a reset engine and newly registered modules. One test registers the content folder and
// follows references from the configurations and views down to their parts; the other registers
// none and checks how the two configurations report their absence.
class ParentsContent : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
    }
    void TearDown() override {
        Platform::Engine::Reset();
        Platform::ResetModules();
    }
    // EXPECT_NE carries on after a failure, so a single run prints every offending message,
    // warnings first and then errors.
    void ExpectCleanLog() const {
        for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Warning) << entry.message;
        for (const auto& entry : log.entries()) EXPECT_NE(entry.type, Platform::LogType::Error) << entry.message;
    }
    // As a fixture member it is built anew for each test, before SetUp runs, so entries from one
    // test never count in another.
    Platform::RecordingLogSink log;
};

TEST_F(ParentsContent, TheConfigurationsAndViewsLoadWithTheirReferences) {
    // Must precede the first Instance() or Load below, which find their assets in this folder; a
    // count of 0 ends the test here.
    ASSERT_GT(Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content"), 0);
    const ParloramaConfig* config = ParloramaConfig::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->CallParentsSounds(), nullptr);
    const auto voice = config->CallParentsSounds()->GetLocalizedSound("English");
    ASSERT_TRUE(voice);
    ASSERT_NE(voice->Clip.Get(), nullptr);
    EXPECT_FLOAT_EQ(voice->Clip->length(), 3.0f);
    EXPECT_EQ(config->MainMenuBundleReference().Name, "menu");
    std::vector<std::string> scenes;
    config->GetScenesInBuild(scenes, false);
    EXPECT_EQ(scenes, std::vector<std::string>{"Scenes/Start"});

    // Instance() returns a reference and throws when the asset is absent, so there is no null
    // check as for ParloramaConfig.
    const BuildConfig& build = BuildConfig::Instance();
    EXPECT_EQ(build.ProjectCloudPath(), "StoriesBundles/");
    EXPECT_EQ(build.EmbeddedBundles(), (std::vector<std::string>{"logo", "general", "loader"}));

    const auto* settings = Platform::Resources::Load<Platform::SceneNode>(SettingsWindowInformer::TemplatePath);
    ASSERT_NE(settings, nullptr);
    const auto* informer = settings->GetComponent<SettingsWindowInformer>();
    ASSERT_NE(informer, nullptr);
    // Found by type beneath the view's root, since the informer has no getter for its item
    // blueprint.
    const auto* item = settings->GetComponentInChildren<SettingsWindowAppItem>(true);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->AppIcon(), nullptr);
    EXPECT_NE(item->Progress(), nullptr);

    const auto* languages = Platform::Resources::Load<Platform::SceneNode>(LanguageSelectViewInformer::TemplatePath);
    ASSERT_NE(languages, nullptr);
    const auto* view = languages->GetComponent<LanguageSelectViewInformer>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->BackButton(), nullptr);
    EXPECT_NE(view->ItemsPanel(), nullptr);
    ASSERT_NE(view->ItemTemplate(), nullptr);
    const auto* entry = view->ItemTemplate()->GetComponent<LanguageSelectItemInformer>();
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->BorderImage(), nullptr);
    EXPECT_NE(entry->Text(), nullptr);
    // Comes last so that it covers the log entries of all the loads above.
    ExpectCleanLog();
}

TEST_F(ParentsContent, WithoutTheBuildConfigurationItsInstanceThrows) {
    // Caught by hand because the exception's message and file name are checked too. FAIL() returns
    // from the test, so the check after the catch runs only once the exception was thrown.
    try {
        static_cast<void>(BuildConfig::Instance());
        FAIL() << "no exception";
    } catch (const ConfigFileNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Couldn't find a Config file in a Resources folder");
        EXPECT_EQ(e.FileName(), "Assets/Resources/Configs/BuildConfig.asset");
    }
    // The same absence gives null here instead of an exception, so callers must test the pointer.
    EXPECT_EQ(ParloramaConfig::Instance(), nullptr);
}

}  // namespace
}  // namespace Parlorama
