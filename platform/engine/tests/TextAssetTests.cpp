#include "platform/engine/TextAsset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class ContentFolder : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "parlorama-content-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    void Put(const std::string& relative, const std::string& content) {
        const fs::path file = root / "Resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    fs::path root;
};

TEST_F(ContentFolder, EveryFileBecomesATextAssetAtItsPathWithoutTheExtension) {
    Put("Localization/Local.csv", "\xEF\xBB\xBFKey,English\n");
    Put("Configs/app.settings.json", "{}");
    Put("Localization/Local.txt", "shadowed");
    Put(".hidden", "x");
    RecordingLogSink log;

    EXPECT_EQ(Resources::RegisterContentFolder(root), 2);
    const TextAsset* local = Resources::Load<TextAsset>("Localization/Local");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->name(), "Local");
    EXPECT_EQ(local->text(), "Key,English\n");
    EXPECT_EQ(local->bytes().size(), 15u);
    ASSERT_NE(Resources::Load<TextAsset>("Configs/app.settings"), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);  // Local.txt

    Engine::Reset();
    EXPECT_EQ(Resources::Load<TextAsset>("Localization/Local"), nullptr);
}

TEST_F(ContentFolder, AFolderWithoutResourcesRegistersNothing) {
    EXPECT_EQ(Resources::RegisterContentFolder(root / "nowhere"), 0);
    EXPECT_EQ(Resources::RegisterContentFolder(root), 0);
}

TEST_F(ContentFolder, ATextAssetIsCopiedWithItsBytes) {
    TextAsset& asset = TextAsset::Create("notes", std::string_view("hello"));
    const TextAsset& copy = EngineObject::Instantiate(asset);
    EXPECT_NE(&copy, &asset);
    EXPECT_EQ(copy.text(), "hello");
    EXPECT_EQ(copy.name(), "notes(Clone)");
}

}  // namespace
}  // namespace Platform
