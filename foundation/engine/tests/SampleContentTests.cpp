// The app's own content folder loads without a single complaint: every object file under
// Resources/ and every scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/FlyUpTextComponent.h"
#include "foundation/engine/FoundationEngineModule.h"
#include "platform/content/Content.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/TextMesh.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Kestrel::Testing {
namespace {

namespace fs = std::filesystem;

// Starts from the path of this source file as the compiler saw it and climbs three folders from
// tests. The source tree must therefore still be there when the tests run.
const fs::path kContent = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "content";

// Whether every type a content file names is known here: files of the layers above the
// foundation (the framework's configurations, say) are loaded by those layers' tests.
bool NamesOnlyKnownTypes(const Platform::Json::Value& json) {
    // An array passes when its elements do; it then leaves at the object check below, as plain
    // values do, since neither can hold a "type" key.
    if (json.is_array()) {
        for (const auto& item : json)
            if (!NamesOnlyKnownTypes(item)) return false;
    }
    if (!json.is_object()) return true;
    for (const auto& [key, value] : json.items()) {
        // Just a string under "type" is taken as a type name. A value of another kind under that
        // key is searched like the rest, at any depth.
        if (key == "type" && value.is_string() && Platform::FindType(value.get<std::string>()) == nullptr) return false;
        if (!NamesOnlyKnownTypes(value)) return false;
    }
    return true;
}

bool NamesOnlyKnownTypes(const fs::path& file) {
    Platform::Json::Value json;
    // Text that does not parse counts as known. The file is then loaded rather than skipped, so
    // images are covered and broken JSON is not passed over in silence.
    return !Platform::Json::TryParse(Platform::Files::ReadText(file), json) || NamesOnlyKnownTypes(json);
}

class SampleContent : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        // Types are registered before the content, because both the check above and the loading
        // look them up by name.
        RegisterFoundationModules();
        Platform::Resources::RegisterContentFolder(kContent);
    }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(SampleContent, EveryFileLoadsWithoutWarnings) {
    // Must exist before the first load, since it collects the messages that are turned into
    // failures at the end.
    Platform::RecordingLogSink log;
    const fs::path resources = kContent / "Resources";
    for (const std::string& file : Platform::Files::ListFiles(resources, true)) {
        // The framework's templates need its types; its own content test loads them.
        if (file.starts_with("Blueprints/UI/")) continue;
        using namespace Platform::Content;
        for (const std::string_view ending :
             {kAssetEnding, kTemplateEnding, kTextureEnding, kSpriteEnding, kMaterialEnding, kClipEnding})
            if (file.ends_with(ending) && NamesOnlyKnownTypes(resources / file)) {
                SCOPED_TRACE(file);
                // Resources are loaded by their path below Resources without the ending, in the
                // form "Tasks/Pause". An expectation lets the loop go on, so one run reports all
                // the files that fail.
                EXPECT_NE(Platform::Resources::Load(file.substr(0, file.size() - ending.size())), nullptr);
            }
    }
    for (const std::string& file : Platform::Files::ListFiles(kContent, true)) {
        // This second pass lists the whole content folder, so what lies under Resources is left
        // out here. Scene paths are relative to the content folder, as in "Scenes/Sample".
        if (file.starts_with("Resources/") || !file.ends_with(Platform::Content::kSceneEnding) || !NamesOnlyKnownTypes(kContent / file))
            continue;
        SCOPED_TRACE(file);
        const Platform::Scene scene =
            Platform::SceneManager::LoadScene(file.substr(0, file.size() - Platform::Content::kSceneEnding.size()));
        // A scene that loads but turns out empty is also a failure.
        EXPECT_GT(scene.rootCount(), 0);
    }
    // Any recorded message fails the test, whatever its level, and there is one failure for each
    // message.
    for (const auto& entry : log.entries()) ADD_FAILURE() << entry.message;
}

TEST_F(SampleContent, TheSampleSceneHoldsTheFlyingTextWithItsLabel) {
    const Platform::Scene scene = Platform::SceneManager::LoadScene("Scenes/Sample");
    Platform::SceneNode* effect = nullptr;
    // Looks through the roots only; a node of that name deeper in the scene would not be found.
    for (Platform::SceneNode* root : scene.GetRootSceneNodes())
        if (root->name() == "FlyUpText") effect = root;
    ASSERT_NE(effect, nullptr);
    auto* flyUp = effect->GetComponent<Vask::FlyUpTextComponent>();
    ASSERT_NE(flyUp, nullptr);
    // Comparing floats exactly works here because 1.5 has an exact binary form, as does the 0.5
    // below.
    EXPECT_EQ(flyUp->Distance(), 1.5f);
    ASSERT_NE(flyUp->Text(), nullptr);
    // Compares nodes by address: the text reference in the file must lead to the effect's own
    // first child, not to some other label with the same words.
    EXPECT_EQ(&flyUp->Text()->sceneNode(), &effect->transform().GetChild(0).sceneNode());
    EXPECT_EQ(flyUp->Text()->text(), "Well done!");

    // The typed Load gives the asset as the task class itself, so its duration can be read
    // directly.
    auto* pause = Platform::Resources::Load<Vask::DurationTask>("Tasks/Pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Duration(), 0.5f);
}

}  // namespace
}  // namespace Kestrel::Testing
