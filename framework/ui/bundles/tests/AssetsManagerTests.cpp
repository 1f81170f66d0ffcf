/*
 * Checks how bundle manifests are parsed and how the manager chooses between a shipped, cached,
 * downloaded, emulated or local bundle. The fixture tests first prepare shipped files, the
 * embedded manifest and server answers, then create the manager and step frames by hand until the
 * manifest check has finished. Request counts, log lines and files in the cache folder show which
 * source was used, so an extra request fails a test even when the content is right.
 */
#include "framework/ui/bundles/AssetsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/services/files/BinaryFileHandler.h"
#include "framework/ui/bundles/AssetBundleJsonManifest.h"
#include "framework/ui/bundles/CheckRemoteManifestTask.h"
#include "framework/ui/bundles/tests/BundleTestSupport.h"
#include "platform/bundles/ContentBundle.h"
#include "platform/engine/TextAsset.h"

namespace Corvane::Testing {
namespace {

using Services::IAssetBundleFileHandler;
using UI::AssetBundleJsonManifest;
using UI::AssetsManager;
using ::testing::ElementsAre;

// The first item has neither Dependencies nor MD5 and the second has both, so one read covers the
// optional fields present and absent. Two byte order marks stand in front, not just one.
TEST(BundleManifest, ReadsWithByteOrderMarksAndWithoutDependenciesOrMd5) {
    const auto manifest = AssetBundleJsonManifest::Read(
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        R"({"Items": [{"Description": {"Name": "logo", "Hash128": "h1"}},
                      {"Description": {"Name": "loc-english", "Hash128": "h2"}, "Dependencies": [{"Name": "general", "Hash128": "h3"}],
                       "MD5": "AAECAwQFBgcICQoLDA0ODw=="}]})");
    ASSERT_EQ(manifest.Items.size(), 2u);
    EXPECT_EQ(manifest.Items[0].Description.Hash128, "h1");
    EXPECT_TRUE(manifest.Items[0].MD5Hash.empty());
    EXPECT_EQ(manifest.Items[1].Dependencies.at(0).Name, "general");
    // The MD5 field is base64: 24 characters, two of them padding, hold 18 - 2 = 16 bytes. A size
    // of 16 therefore shows that it was decoded and not kept as text.
    EXPECT_EQ(manifest.Items[1].MD5Hash.size(), 16u);
    // Compares addresses: Find returns a pointer into Items, so it is valid only as long as the
    // manifest and its item list stay in place.
    EXPECT_EQ(manifest.Find("loc-english"), &manifest.Items[1]);
    EXPECT_EQ(manifest.Find("Logo"), nullptr) << "names are compared exactly";
    // CheckRemoteManifestTask relies on a throw here, since its catch is what leads to deleting
    // the file and trying again.
    EXPECT_THROW(AssetBundleJsonManifest::Read("<html>"), Platform::JsonException);
}

TEST(BundleManifest, DropsItemsWhoseNameOrHashIsNoPlainFileName) {
    Platform::Engine::Reset();
    Platform::RecordingLogSink log;
    // Six bad names with a good hash, then four bad hashes with a good name. Both parts go into
    // the cache file's name, as in "customization_h9", so a slash or ".." in either could lead out
    // of the cache folder.
    const char* bad[][2] = {{"", "h"}, {".", "h"}, {"..", "h"}, {"../x", "h"}, {"a/b", "h"}, {"a b", "h"},
                            {"ok", ""}, {"ok", ".."}, {"ok", "h/../x"}, {"ok", "h?x"}};
    std::string items;
    // Each bad item brings its own trailing comma, so the good item has to come last for the JSON
    // to stay valid.
    for (const auto& [name, hash] : bad) items += R"({"Description": {"Name": ")" + std::string(name) + R"(", "Hash128": ")" + hash + R"("}},)";
    const auto manifest =
        AssetBundleJsonManifest::Read(R"({"Items": [)" + items + R"({"Description": {"Name": "loc-en_GB.2", "Hash128": "A-9_z.b"}}]})");
    ASSERT_EQ(manifest.Items.size(), 1u);
    EXPECT_EQ(manifest.Items[0].Description.Name, "loc-en_GB.2");
    // One error for each dropped item, ten in all; the good name and hash, with their dots,
    // hyphens and underscores, must log none.
    EXPECT_EQ(log.Count(Platform::LogType::Error), std::size(bad));
    Platform::Engine::Reset();
}

// The cases fit one rule: split at slashes, take the third part from the end and turn its dots
// into underscores. An address ending in bundles/1.0.5/Android/ has an empty last part, so the
// third is 1.0.5; without the closing slash, bundles/2-1/Android gives "bundles". Fewer than three
// parts give an empty key.
TEST(BundleManifest, VersionKeyOfTheUpdateAddress) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://cdn.test/bundles/1.0.5/Android/", "1_0_5"},
        {"https://cdn.test/x/bundles/2-1/Android", "bundles"},
        {"https:x", ""},
        {"a/b", ""},
        {"//", ""},
        {"x/a/b/c", "a"},
    };
    for (const auto& [url, key] : cases) EXPECT_EQ(AssetsManager::GetHashFromUpdatePath(url), key) << url;
}

class Bundles : public BundleTest {
protected:
    // Ships "logo" (hash h1), lists it and "customization" (h2) in the embedded manifest, serves
    // the current manifest of the update address.
    void SetUpServer(const std::string& current) {
        logo = Archive({{"Logo/Title.txt", "shipped logo"}});
        Ship("logo", logo);
        Embed(Manifest({Item("logo", "h1"), Item("customization", "h2")}));
        Serve("/bundles/1.0.5/Android/Android.manifest.json", current);
    }
    // Waits for finished to be exactly 1 and does not reset it, so a test that calls this twice
    // sets it back to 0 in between. The assertion leaves only this helper: after a failure the
    // calling test still runs on.
    void CheckManifest() {
        MakeManager();
        Run(manager->GetCheckManifestTask(Context()));
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return finished == 1; }, 200));
    }
    // Null when the handler has no loaded bundle or the bundle has no such asset; tests that read
    // the text directly rely on an earlier Load.
    static Platform::TextAsset* Text(IAssetBundleFileHandler& handler, const std::string& path) {
        Platform::ContentBundle* bundle = handler.AssetBundle();
        return bundle ? bundle->Load<Platform::TextAsset>(path) : nullptr;
    }
    void Load(IAssetBundleFileHandler& handler) {
        handler.Start(nullptr);
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler.IsReady(); }, 100));
    }

    std::string logo;
};

TEST_F(Bundles, TheManifestsChooseTheShippedCopyOrADownloadCachedByHash) {
    const std::string custom = Archive({{"Custom/Hat.txt", "hat"}});
    const std::string fresh = Archive({{"Fresh/Note.txt", "fresh"}});
    // Against the embedded h1 and h2 this gives the three cases: "logo" is the same,
    // "customization" changed from h2 to h9, and "fresh" is new. Only "customization" carries an
    // MD5 to compare.
    SetUpServer(Manifest({Item("logo", "h1"), Item("customization", "h9", Md5Base64(custom)), Item("fresh", "h5")}));
    Serve("/bundles/1.0.5/Android/customization", custom);
    Serve("/bundles/1.0.5/Android/fresh", fresh);
    CheckManifest();
    EXPECT_EQ(manager->CurrentUpdateUrl(), urls->url);
    EXPECT_EQ(LogLines("Check manifest https://cdn.test/bundles/1.0.5/Android/#1_0_5"), 1);
    EXPECT_EQ(LogLines("Streaming assets manifest loaded"), 1);

    // Same hash in both: the shipped file, nothing asked of the server.
    const auto shipped = manager->GetAssetBundleHandler("logo");
    EXPECT_EQ(shipped, manager->GetStreamingAssetsBundle("logo"));
    EXPECT_EQ(manager->GetAssetBundleHandler("logo"), shipped) << "one handler per bundle";
    Load(*shipped);
    EXPECT_EQ(Text(*shipped, "Assets/Bundle/Logo/Title.txt")->text(), "shipped logo");
    EXPECT_EQ(server.RequestCount(), 1u) << "the manifest only";

    // Another hash: the update address's file, cached under name_hash; absent from the embedded
    // one: downloaded too.
    const auto changed = manager->GetAssetBundleHandler("customization");
    const auto added = manager->GetAssetBundleHandler("fresh");
    Load(*changed);
    Load(*added);
    EXPECT_EQ(RequestsTo("/bundles/1.0.5/Android/customization"), 1u);
    EXPECT_EQ(RequestsTo("/bundles/1.0.5/Android/fresh"), 1u);
    const auto cached = folder.path() / "data" / "Qzr_RemoteBundles";
    EXPECT_TRUE(Platform::Files::Exists(cached / "customization_h9"));
    EXPECT_TRUE(Platform::Files::Exists(cached / "fresh_h5"));
    // The path is all lower case while the archive has "Custom/Hat.txt", so asset paths are
    // matched without regard to case, unlike the bundle names below.
    EXPECT_EQ(manager->LoadAsset<Platform::TextAsset>("assets/bundle/custom/hat.txt")->text(), "hat");
    EXPECT_EQ(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Missing.txt"), nullptr);

    // Written as a try block because the message is checked too; the failure after the call
    // catches the case where nothing is thrown.
    try {
        manager->GetAssetBundleHandler("Customization");
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Bundle 'Customization' not found in manifest");
    }
}

TEST_F(Bundles, AShippedBundleOfTheSameHashLoadsOffline) {
    SetUpServer(Manifest({Item("logo", "h1")}));
    CheckManifest();  // downloads the manifest once
    // Only the manager goes; the cache folder stays, and the next manager has to find the manifest
    // there.
    manager.reset();
    // A hundred queued failures make sure that a request for the manifest could not succeed, so
    // finishing proves that the cached copy was used.
    server.QueueFault(Platform::HttpMethod::Get, "/bundles/1.0.5/Android/Android.manifest.json",
                      Platform::Testing::FakeFault::ConnectionFailed(), 100);
    finished = 0;
    CheckManifest();  // the manifest cached for this version key
    EXPECT_EQ(server.RequestCount(), 1u);
    const auto handler = manager->GetAssetBundleHandler("logo");
    Load(*handler);
    EXPECT_NE(Text(*handler, "Title"), nullptr);
}

TEST_F(Bundles, ADownloadOfTheWrongMd5IsNotUsed) {
    const std::string custom = Archive({{"Custom/Hat.txt", "hat"}});
    // The digest belongs to other content than the archive served below, so the transfer itself
    // succeeds and only the comparison can fail.
    SetUpServer(Manifest({Item("customization", "h9", Md5Base64("another file"))}));
    Serve("/bundles/1.0.5/Android/customization", custom);
    CheckManifest();
    const auto handler = manager->GetAssetBundleHandler("customization");
    int errors = 0;
    handler->AddNetworkErrorOccured([&](Services::IFileHandler&, const std::string&) { ++errors; });
    handler->Start(nullptr);
    Frames(20);
    EXPECT_FALSE(handler->IsReady());
    // At least one, because the number of attempts made within 20 frames is not part of the rule.
    EXPECT_GE(errors, 1);
    // A rejected file must not stay under its cache name, where a later run could take it for a
    // good copy.
    EXPECT_FALSE(Platform::Files::Exists(folder.path() / "data" / "Qzr_RemoteBundles" / "customization_h9"));
}

TEST_F(Bundles, AnAssetInTwoLoadedBundlesComesFromTheFirstRegistered) {
    Ship("general", Archive({{"Shared/Name.txt", "general"}}));
    Ship("loader", Archive({{"Shared/Name.txt", "loader"}}));
    // An empty manifest is enough here: GetStreamingAssetsBundle finds a shipped bundle that no
    // manifest lists.
    Embed(Manifest({}));
    MakeManager();
    const auto general = manager->GetStreamingAssetsBundle("general");
    const auto loader = manager->GetStreamingAssetsBundle("loader");
    // Loaded in the reverse of the order of registration. While only "loader" is loaded it
    // answers; once "general" is loaded too, it takes over because it was registered first, not
    // because it was loaded last.
    Load(*loader);
    EXPECT_EQ(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Shared/Name.txt")->text(), "loader");
    Load(*general);
    EXPECT_EQ(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Shared/Name.txt")->text(), "general");

    // The last user letting go unloads the bundle with what was made from it.
    Platform::Ref<Platform::TextAsset> made(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Shared/Name.txt"));
    general->MarkUnused();
    // The unloading shows after a frame has run. The Ref then tests false as the asset is
    // destroyed with its bundle, and the path falls back to "loader".
    Frames(1);
    EXPECT_FALSE(made);
    EXPECT_EQ(general->AssetBundle(), nullptr);
    EXPECT_EQ(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Shared/Name.txt")->text(), "loader");
}

TEST_F(Bundles, ANetworkErrorIsShownUntilTheManifestArrivesAndOnlyThenTheCheckCompletes) {
    SetUpServer(Manifest({Item("logo", "h1")}));
    // Two failures, then the served manifest: 2 + 1 = 3 requests, the count checked at the end.
    server.QueueFault(Platform::HttpMethod::Get, "/bundles/1.0.5/Android/Android.manifest.json",
                      Platform::Testing::FakeFault::ConnectionFailed(), 2);
    RunUntil(10.0f);
    MakeManager();
    Run(manager->GetCheckManifestTask(Context()));
    Frames(5);
    // One line after five frames: the first failure has been reported and the second attempt has
    // not failed yet.
    EXPECT_EQ(LogLines("Show connection error 0 0:CheckRemoteManifestTask"), 1);
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return finished == 1; }, 400));
    EXPECT_FALSE(ErrorShown());
    EXPECT_NE(manager->CurrentManifest(), nullptr);
    EXPECT_EQ(RequestsTo("/bundles/1.0.5/Android/Android.manifest.json"), 3u);
}

TEST_F(Bundles, AnUnreadableCurrentManifestIsDeletedAndFetchedAgainFiveSecondsLater) {
    SetUpServer(Manifest({Item("logo", "h1")}));
    // A single fault, so the second request gets the good manifest.
    server.QueueFault(Platform::HttpMethod::Get, "/bundles/1.0.5/Android/Android.manifest.json",
                      Platform::Testing::FakeFault::NotJson());
    RunUntil(10.0f);
    MakeManager();
    Run(manager->GetCheckManifestTask(Context()));
    Frames(5);
    EXPECT_EQ(LogLines("Current assets manifest unreadable"), 1);
    EXPECT_EQ(LogLines("Show connection error 0 0:CheckRemoteManifestTask"), 1);
    // Checked well before the retry: left in place, the bad copy would be found again under the
    // same version key.
    EXPECT_FALSE(Platform::Files::Exists(folder.path() / "data" / "Qzr_RemoteBundles" / "Android.manifest_1_0_5..json"));
    // The failure comes just after 10 s and the wait is 5 s, so the retry is due shortly after 15
    // s: still one request at 14.5 s, two at 16 s.
    RunUntil(14.5f);
    EXPECT_EQ(RequestsTo("/bundles/1.0.5/Android/Android.manifest.json"), 1u);
    EXPECT_EQ(finished, 0);
    RunUntil(16.0f);
    EXPECT_EQ(RequestsTo("/bundles/1.0.5/Android/Android.manifest.json"), 2u);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ErrorShown());
}

// The manifest has to end up empty rather than null, because the update check waits until there is
// one. With no embedded hash to match, "logo" is downloaded although a copy is shipped.
TEST_F(Bundles, AnUnreadableEmbeddedManifestCountsAsEmpty) {
    Embed("{not json");
    Ship("logo", Archive({{"Logo/Title.txt", "x"}}));
    Serve("/bundles/1.0.5/Android/Android.manifest.json", Manifest({Item("logo", "h1")}));
    Serve("/bundles/1.0.5/Android/logo", Archive({{"Logo/Title.txt", "downloaded"}}));
    CheckManifest();
    EXPECT_EQ(LogLines("Streaming assets manifest unreadable"), 1);
    ASSERT_NE(manager->StreamingAssetsManifest(), nullptr);
    EXPECT_TRUE(manager->StreamingAssetsManifest()->Items.empty());
    const auto handler = manager->GetAssetBundleHandler("logo");
    Load(*handler);
    EXPECT_EQ(Text(*handler, "Title")->text(), "downloaded");
}

TEST_F(Bundles, AShortUpdateAddressHasNoVersionKey) {
    urls->url = "https:x";
    Embed(Manifest({}));
    MakeManager();
    Run(manager->GetCheckManifestTask(Context()));
    Frames(3);
    // Nothing follows the "#", where the version key would stand.
    EXPECT_EQ(LogLines("Check manifest https:x#"), 1);
    // Fatal on failure, since back() on an empty list is undefined.
    ASSERT_FALSE(manager->RemoteBundles().Handlers().empty());
    EXPECT_EQ(manager->RemoteBundles().Handlers().back().first, "https:x/Android.manifest.json") << "no hash in the key";
}

// With the EngineDatabase source the check completes without waiting for either manifest, and
// nothing is embedded or served here.
TEST_F(Bundles, EmulatedLoadingReadsNoManifestAndIsReadyAtOnce) {
    manager = std::make_shared<AssetsManager>("Qzr_RemoteBundles", Services::BundleAssetsSourceInEditor::EngineDatabase);
    manager->Initialize();
    Run(manager->GetCheckManifestTask(Context()));
    Frames(2);
    EXPECT_EQ(finished, 1);
    const auto handler = manager->GetAssetBundleHandler("customization");
    EXPECT_EQ(manager->GetAssetBundleHandler("customization"), handler);
    bool ready = false;
    handler->Start([&](Services::IFileHandler&) { ready = true; });
    // No frame runs between Start and this line, so the callback must have been called inside
    // Start. The handler is ready with a null bundle: code that uses it has to expect that in this
    // mode.
    EXPECT_TRUE(ready);
    EXPECT_EQ(handler->AssetBundle(), nullptr);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(Bundles, LocalBundlesAreReadInPlaceFromTheirFolder) {
    const auto local = folder.path() / "build" / "Android";
    Platform::Files::CreateFolders(local);
    // Listed only in the folder's own manifest; the embedded one is empty, so the bundle can come
    // from nowhere else.
    Platform::Files::WriteText(local / "Android.manifest.json", Manifest({Item("customization", "h7")}));
    Platform::Files::WriteText(local / "customization", Archive({{"Custom/Hat.txt", "local hat"}}));
    Embed(Manifest({}));
    manager = std::make_shared<AssetsManager>("Qzr_RemoteBundles", Services::BundleAssetsSourceInEditor::LocalBundles);
    // Set before Initialize, while the manager has not yet begun its work.
    manager->SetLocalBundlesFolder(local);
    manager->Initialize();
    Run(manager->GetCheckManifestTask(Context()));
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return finished == 1; }, 100));
    // The local folder takes the place of the update address, so the same manifest check runs on
    // files and sends the server nothing.
    EXPECT_TRUE(manager->CurrentUpdateUrl().starts_with("file://"));
    const auto handler = manager->GetAssetBundleHandler("customization");
    Load(*handler);
    EXPECT_EQ(Text(*handler, "Hat")->text(), "local hat");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(Bundles, TheAppShipsItsBundlesWithTheirManifest) {
    // Uses the content in the source tree instead of test archives, so this test fails when the
    // shipped files and their manifest disagree.
    Platform::AppPaths::SetStreamingAssetsPath(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets");
    MakeManager();
    // Only the embedded manifest is awaited; no check against the server is run.
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return manager->StreamingAssetsManifest() != nullptr; }, 20));
    std::vector<std::string> names;
    for (const auto& item : manager->StreamingAssetsManifest()->Items) {
        names.push_back(item.Description.Name);
        EXPECT_EQ(item.Description.Hash128.size(), 32u);
        EXPECT_EQ(item.MD5Hash.size(), 16u);
    }
    // ElementsAre compares the order as well, so adding, removing or moving a bundle in the
    // manifest needs the same change here.
    EXPECT_THAT(names, ElementsAre("logo", "general", "loader", "loc-general", "drawing", "video",
                                   "labyrinth", "bathroom", "menu", "customization", "loc-english",
                                   "emotions", "videocall", "laundry", "market"));
    for (const std::string& name : names) {
        const auto handler = manager->GetStreamingAssetsBundle(name);
        // Each listed bundle is really opened, which catches a manifest entry without a usable
        // file.
        Load(*handler);
        EXPECT_FALSE(handler->AssetBundle()->AssetPaths().empty()) << name;
    }
    EXPECT_NE(manager->LoadAsset<Platform::TextAsset>("Assets/Bundle/Logo/LogoTitle.txt"), nullptr);
    EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);
}

}  // namespace
}  // namespace Corvane::Testing
