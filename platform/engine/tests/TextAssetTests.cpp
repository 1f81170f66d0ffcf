/*
 * Checks how a folder of files on disk becomes objects that are loaded by path: plain texts, paths
 * made on demand, content kinds with their own suffix, scenes and symbolic links. The fixture
 * gives a test a fresh temporary root, Put writes files below its Resources directory,
 * RegisterContentFolder scans the root, and Load then fetches by relative path without the
 * extension. The files must exist before the folder is registered, and the expected counts cover
 * what was accepted.
 */
#include "platform/engine/TextAsset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class ContentFolder : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and root is
        // taken from that buffer afterwards.
        std::string pattern = (fs::temp_directory_path() / "parlorama-content-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    void Put(const std::string& relative, const std::string& content) {
        // An ofstream does not create missing folders, so they are made first. Binary mode keeps
        // the bytes exactly as given.
        const fs::path file = root / "Resources" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    fs::path root;
};

TEST_F(ContentFolder, EveryFileBecomesATextAssetAtItsPathWithoutTheExtension) {
    // Three mark bytes and twelve characters give the 15 bytes expected below, while text() leaves
    // the mark out. The last hex escape ends before K, which is no hex digit.
    Put("Localization/Local.csv", "\xEF\xBB\xBFKey,English\n");
    Put("Configs/app.settings.json", "{}");
    Put("Localization/Local.txt", "shadowed");
    Put(".hidden", "x");
    RecordingLogSink log;

    // Two of four files count: Local.txt shares its path with Local.csv once the extension is gone
    // and loses, and the dot file is skipped.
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

TEST_F(ContentFolder, ALazyPathIsMadeByItsFirstLoadOnly) {
    int calls = 0;
    Resources::RegisterLazy("Made", [&calls]() -> EngineObject* {
        ++calls;
        return &TextAsset::Create("made", std::string_view("x"));
    });
    EXPECT_EQ(calls, 0);
    EngineObject* made = Resources::Load("Made");
    ASSERT_NE(made, nullptr);
    // The same pointer comes back, so the second load reuses what the first one made.
    EXPECT_EQ(Resources::Load<TextAsset>("Made"), made);
    EXPECT_EQ(calls, 1);

    // A maker that fails is not asked again; one that registers its path keeps what it put there.
    Resources::RegisterLazy("Failed", [&calls]() -> EngineObject* {
        ++calls;
        return nullptr;
    });
    EXPECT_EQ(Resources::Load("Failed"), nullptr);
    EXPECT_EQ(Resources::Load("Failed"), nullptr);
    EXPECT_EQ(calls, 2);
    TextAsset& early = TextAsset::Create("early", std::string_view("e"));
    Resources::RegisterLazy("Self", [&early] {
        // The maker fills its own path while the load is still running, and that entry wins over
        // the object it returns.
        Resources::Register("Self", early);
        return &TextAsset::Create("other", std::string_view("o"));
    });
    EXPECT_EQ(Resources::Load("Self"), &early);
}

TEST_F(ContentFolder, ContentKindsAreRegisteredLazilyAndScenesBesideTheResources) {
    std::vector<std::string> loaded;
    std::vector<std::string> built;
    Resources::AddContentKind({".thing.json",
                               [&loaded](const fs::path&, const std::string& path) -> EngineObject* {
                                   loaded.push_back(path);
                                   return &TextAsset::Create(path, std::string_view("thing"));
                               },
                               {},
                               {}});
    Resources::AddContentKind({".place.json", {}, [&built](const fs::path& file) { built.push_back(file.filename().string()); }, {}});
    Put("Configs/Main.thing.json", "{}");
    Put("Other.place.json", "{}");  // a scene kind inside Resources is only a text
    const fs::path level = root / "Scenes" / "Level.place.json";
    fs::create_directories(level.parent_path());
    std::ofstream(level) << "{}";

    // Two files below Resources and one scene beside it; the loader has not run yet, as
    // registration only notes the paths.
    EXPECT_EQ(Resources::RegisterContentFolder(root), 3);
    EXPECT_TRUE(loaded.empty());
    ASSERT_NE(Resources::Load<TextAsset>("Configs/Main"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Configs/Main"}));
    // As a plain text the file loses just its last extension, whereas Main above lost the whole
    // ".thing.json" of its kind.
    ASSERT_NE(Resources::Load<TextAsset>("Other.place"), nullptr);

    const Scene scene = SceneManager::LoadScene("Scenes/Level");
    EXPECT_EQ(scene.name(), "Level");
    EXPECT_EQ(built, (std::vector<std::string>{"Level.place.json"}));
    // The bare name resolves to the same scene path, and the builder runs again for the second
    // load.
    const Scene byName = SceneManager::LoadScene("Level");
    EXPECT_EQ(byName.path(), "Scenes/Level");
    EXPECT_EQ(built.size(), 2u);
    Resources::AddContentKind({".thing.json", {}, {}, {}});  // leave no kind for later tests
    Resources::AddContentKind({".place.json", {}, {}, {}});
}

TEST_F(ContentFolder, LinksOutOfTheFolderAndHugeFilesAreLeftOut) {
    // The link's target lies beside root, where TearDown does not reach, so the test removes it by
    // hand at the end.
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside.txt");
    std::ofstream(outside) << "secret";
    Put("Inside.txt", "inside");
    fs::create_directories(root / "Resources");
    fs::create_symlink(outside, root / "Resources" / "Leak.txt");
    // This link is accepted because its target stays inside the folder.
    fs::create_symlink(root / "Resources" / "Inside.txt", root / "Resources" / "Alias.txt");
    Put("Huge.txt", "");
    // Growing the empty file puts it one byte over the limit without writing that much content.
    fs::resize_file(root / "Resources" / "Huge.txt", Resources::kMaxContentFileBytes + 1);
    RecordingLogSink log;

    EXPECT_EQ(Resources::RegisterContentFolder(root), 2);
    EXPECT_EQ(Resources::Load("Leak"), nullptr);
    EXPECT_EQ(Resources::Load("Huge"), nullptr);
    ASSERT_NE(Resources::Load<TextAsset>("Alias"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Alias")->text(), "inside");
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "leads out of the content folder"));
    EXPECT_TRUE(log.Contains(LogType::Error, "larger than 16 MiB"));
    fs::remove(outside);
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
