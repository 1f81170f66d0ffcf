// The bundle catalogue's records: name tests, the hash, and loading assets from an entry's bundle.
#include <gtest/gtest.h>

#include <fstream>

#include "app/minigames/frame/WordDescription.h"
#include "app/shell/bundles/AssetBundleStorageData.h"
#include "app/testing/TestApp.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace Parlorama {
namespace {

TEST(BundleInstanceIdTest, NameTestsAreCaseSensitiveSubstrings) {
    struct Case {
        const char* name;
        bool content, contentOnly, configs, mainMenu;
    };
    // "Content" fails the content test by its capital C alone, "app-configs" passes because
    // "config" may sit anywhere in the name, and "content_header" is the row that tells the two
    // content tests apart.
    const Case cases[] = {
        {"content_header", true, false, false, false},
        {"words_content", true, true, false, false},
        {"Content", false, false, false, false},
        {"app-configs", false, false, true, false},
        {"menu-content", true, true, false, true},
    };
    for (const Case& c : cases) {
        const BundleInstanceId id(c.name, "");
        EXPECT_EQ(id.ContainsContent(), c.content) << c.name;
        EXPECT_EQ(id.ContainsOnlyContentWithoutHeader(), c.contentOnly) << c.name;
        EXPECT_EQ(id.ContainsConfigs(), c.configs) << c.name;
        EXPECT_EQ(id.ContainMainMenu("menu"), c.mainMenu) << c.name;
        // An empty string is found in every name, so this holds only through the explicit
        // emptiness check in ContainMainMenu.
        EXPECT_FALSE(id.ContainMainMenu("")) << "without a configured name nothing matches";
    }
    EXPECT_TRUE(AssetBundleStorageDataEntry::IsEmbedded("logo", {"general", "logo"}));
    EXPECT_FALSE(AssetBundleStorageDataEntry::IsEmbedded("Logo", {"general", "logo"}));
    EXPECT_TRUE(AssetBundleStorageData().Entries().empty());
}

TEST(BundleInstanceIdTest, TheHashRoundTripsThroughItsText) {
    AssetBundleStorageDataEntry entry;
    entry.InstanceId = {"general", "00112233445566778899AABBCCDDEEFF"};
    const Platform::ContentHash hash = entry.Hash();
    EXPECT_TRUE(hash.isValid());
    // Parsing accepts the upper-case digits and writing gives lower-case ones, so the stored text
    // changes here while the hash it stands for stays equal.
    entry.SetHash(hash);
    EXPECT_EQ(entry.InstanceId.Hash128String, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(entry.Hash(), hash);
    entry.InstanceId.Hash128String = "not a hash";
    EXPECT_FALSE(entry.Hash().isValid());
}

// Gives each test a bundle folder on disk holding one data asset and one scene node blueprint,
// opened into the entry.
class BundleEntryLoading : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path folder = app.DataFolder() / "words.bundle";
        // The lower-case file name matters, since the lookup lower-cases the requested name but
        // not the paths.
        Write(folder / "assets/bundle/words/cat.asset", R"({"type": "Parlorama.WordDescription", "fields": {"EnglishName": "Cat"}})");
        Write(folder / "assets/assetbundle/box.blueprint",
              R"({"name": "Box", "components": [{"type": "Platform.SpriteRenderer"}]})");
        entry.AssetBundle = &Platform::ContentBundle::Open(folder);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // An output stream creates no folders, so the parents come first. The temporary stream
        // closes at the end of its statement, which puts the text on disk before SetUp opens the
        // bundle.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Declared before the entry and therefore destroyed after it, so the entry's bundle reference
    // goes while the app still exists.
    Testing::TestApp app;
    AssetBundleStorageDataEntry entry;
};

TEST_F(BundleEntryLoading, FindsByTheLowerCasedNameAndResolvesTheType) {
    WordDescription* cat = entry.FindAndLoadAssetByName<WordDescription>("Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->EnglishName, "Cat");
    // Counted before the next lookup, which finds and loads the same asset and logs this line
    // again even though its result is null.
    EXPECT_EQ(app.Lines("Asset loaded:WordDescription"), 1);
    EXPECT_EQ(entry.FindAndLoadAssetByName<Platform::Transform>("CAT"), nullptr) << "a data asset is no component's node";

    EXPECT_EQ(entry.FindAndLoadAssetByName<WordDescription>("Dog"), nullptr);
    // The box comes first although SetUp writes the cat first, so this also pins the order in
    // which the bundle lists its paths.
    EXPECT_EQ(app.Lines("Asset doesn't exist, can not find asset for name: dog in "
                        "assets:assets/assetbundle/box.blueprint,assets/bundle/words/cat.asset"),
              1);
}

TEST_F(BundleEntryLoading, LoadAssetPrefixesThePathAndTakesANodesComponent) {
    // The blueprint loads as a scene node, not as a renderer, so the result comes from Resolve's
    // second step, GetComponent. That step exists only for component types, hence null for
    // WordDescription below.
    EXPECT_NE(entry.LoadAsset<Platform::SpriteRenderer>("box.blueprint", false), nullptr);
    EXPECT_EQ(entry.LoadAsset<WordDescription>("box.blueprint", false), nullptr);
    EXPECT_EQ(entry.LoadAsset<Platform::Transform>("assets/bundle/words/cat.asset", true), nullptr);
    EXPECT_EQ(entry.LoadAsset<Platform::Camera>("box.blueprint", false), nullptr) << "the node lacks it";
    EXPECT_EQ(entry.LoadAsset<Platform::SpriteRenderer>("missing.asset", false), nullptr);
    // The error line names the prefixed path that was tried, not the argument.
    EXPECT_EQ(app.Lines("Asset doesn't exist:assets/assetbundle/missing.asset"), 1);
    AssetBundleStorageDataEntry empty;
    EXPECT_EQ(empty.FindAndLoadAssetByName<WordDescription>("Cat"), nullptr) << "no bundle: a line, no crash";
}

}  // namespace
}  // namespace Parlorama
