/*
 * Writes real bundles, as folders and as tar archives, below a temporary folder, opens them
 * through ContentBundle or BundleRequest and checks the objects, nulls and messages that come out.
 * LogoFiles is the content most checks of loading share: a small graph of documents that refer to
 * each other. The fixture turns such maps of path and data into either form on disk. The engine is
 * reset before and after each test, and several tests count the loaded bundles from none. Refusals
 * are compared by their full text, so a new wording in the loader has to be carried over here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/ContentBundle.h"
#include "platform/bundles/Tar.h"
#include "platform/bundles/tests/BundleTestFiles.h"
#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/imaging/tests/TestPngs.h"
#include "platform/bundles/ContentHash.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

using ContentTests::Label;
using ContentTests::Pointer;
using ContentTests::Settings;
using ::testing::ElementsAre;
using FileMap = std::map<std::string, std::string>;

// The blueprint points at Main.asset and at its own child node, Main.asset at Other.asset and the
// text, and Other.asset back at Main.asset, which closes a cycle. One reference is written in
// lower case on purpose of the lookup: it must still find the entry spelled with capitals. The
// image and the sound share the bare name Logo, which the search by name and type relies on.
const FileMap& LogoFiles() {
    static const FileMap files{
        {"Assets/Bundle/Logo/LogoView3D.blueprint",
         R"({"name": "Logo", "components": [{"type": "Tests.Pointer", "fields": {"config": {"asset": "Assets/Bundle/Data/Main.asset"},
             "label": {"component": {"node": "Title"}}}}],
             "children": [{"name": "Title", "components": [{"type": "Tests.Label", "fields": {"text": "Hi"}}]}]})"},
        {"Assets/Bundle/Data/Main.asset",
         R"({"type": "Tests.Settings", "fields": {"count": 3, "peer": {"asset": "assets/bundle/data/other.asset"},
             "notes": {"asset": "Assets/Bundle/Texts/Readme.txt"}}})"},
        {"Assets/Bundle/Data/Other.asset", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "Assets/Bundle/Data/Main.asset"}}})"},
        {"Assets/Bundle/Images/Logo.png", Testing::RedOverBluePng},
        {"Assets/Bundle/Sounds/Logo.wav", Testing::Wave(16000)},
        {"Assets/Bundle/Texts/Readme.txt", "read me"},
    };
    return files;
}

class Bundles : public ::testing::Test {
protected:
    // The reset comes first, so that the test types named in the documents, such as
    // "Tests.Settings", and the content kinds are registered with the engine state the test body
    // then uses.
    void SetUp() override {
        Engine::Reset();
        ContentTests::RegisterTestTypes();
        Content::InstallContentLoader();
    }
    void TearDown() override { Engine::Reset(); }

    // The keys are paths below the bundle's root. Binary mode keeps image and sound bytes
    // unchanged where text streams translate line ends, and each stream is a temporary, so its
    // file is closed before the next entry is written and before a test opens the bundle.
    std::filesystem::path Folder(const std::string& name, const FileMap& files) {
        const std::filesystem::path root = temp / name;
        for (const auto& [path, data] : files) {
            std::filesystem::create_directories((root / path).parent_path());
            std::ofstream(root / path, std::ios::binary) << data;
        }
        return root;
    }
    // Takes a list where Archive takes a map: the refusal cases need two entries of the same name,
    // links and folders, and a map would merge the equal names.
    std::filesystem::path ArchiveOf(const std::string& name, const std::vector<Tar::File>& files) {
        const std::filesystem::path file = temp / name;
        std::ofstream(file, std::ios::binary) << Tar::Write(files);
        return file;
    }
    // The entries follow the map's order, which is the byte order of their paths.
    std::filesystem::path Archive(const std::string& name, const FileMap& files) {
        std::vector<Tar::File> list;
        for (const auto& [path, data] : files) list.emplace_back(path, data);
        return ArchiveOf(name, list);
    }
    // The refusal's reason, "" when the bundle opened.
    static std::string Refusal(const std::filesystem::path& path) {
        // The fixed name given to Open stands in the messages in place of the temporary path, so
        // the expected texts can be written out in full. An exception of another type is not
        // caught here and fails the test.
        try {
            ContentBundle::Open(path, "the-bundle");
        } catch (const BundleException& error) {
            return error.Message();
        }
        return "";
    }

    // As a member it outlives TearDown, so the engine is reset while the bundles' files still
    // exist.
    Testing::TempFolder temp;
};

// The parameter picks the form, true for an archive and false for a folder. Both are called
// logo.bundle, so the same expectations, the bundle's name included, hold for either.
class BothForms : public Bundles, public ::testing::WithParamInterface<bool> {
protected:
    ContentBundle& Logo() {
        return ContentBundle::Open(GetParam() ? Archive("logo.bundle", LogoFiles()) : Folder("logo.bundle", LogoFiles()));
    }
};

TEST_P(BothForms, EntriesLoadByTheirKindOnceIgnoringCase) {
    ContentBundle& bundle = Logo();
    EXPECT_EQ(bundle.name(), "logo");
    // The paths are listed in lower case and in order, although the files were written with
    // capitals.
    EXPECT_THAT(bundle.AssetPaths(),
                ElementsAre("assets/bundle/data/main.asset", "assets/bundle/data/other.asset", "assets/bundle/images/logo.png",
                            "assets/bundle/logo/logoview3d.blueprint", "assets/bundle/sounds/logo.wav", "assets/bundle/texts/readme.txt"));
    // Contains wants a whole path, in whatever case; a bare name, which Load accepts further down,
    // is not enough for it.
    EXPECT_TRUE(bundle.Contains("ASSETS/Bundle/Images/LOGO.png"));
    EXPECT_FALSE(bundle.Contains("Logo"));

    // Asking a blueprint for a component type gives the component on its root, asking for
    // SceneNode gives the root itself. The two paths differ in case, and the shared root shows
    // that the tree was built once.
    auto* pointer = bundle.Load<Pointer>("Assets/Bundle/Logo/LogoView3D.blueprint");
    ASSERT_NE(pointer, nullptr);
    SceneNode* root = bundle.Load<SceneNode>("assets/bundle/logo/logoview3d.blueprint");
    EXPECT_EQ(&pointer->sceneNode(), root);
    EXPECT_TRUE(root->isTemplate());
    EXPECT_EQ(root->name(), "Logo");
    ASSERT_TRUE(pointer->label);
    EXPECT_EQ(pointer->label->text, "Hi");

    Settings* main = bundle.Load<Settings>("Assets/Bundle/Data/Main.asset");
    ASSERT_NE(main, nullptr);
    // Compares addresses, not values: the reference filled while the blueprint loaded and the
    // direct load must give one object.
    EXPECT_EQ(pointer->config.Get(), main);
    EXPECT_EQ(main->name(), "Main");
    EXPECT_EQ(main->count, 3);
    ASSERT_TRUE(main->peer);
    EXPECT_EQ(main->peer->peer.Get(), main);  // a cycle resolves to the same objects
    ASSERT_TRUE(main->notes);
    EXPECT_EQ(main->notes->text(), "read me");
    EXPECT_EQ(bundle.Load<TextAsset>("Assets/Bundle/Texts/Readme.txt"), main->notes.Get());

    // One PNG entry gives two objects, a texture and a sprite that covers it. The image is 1 by 2
    // pixels, so the centre pivot comes out in pixels as 1 / 2 = 0.5 and 2 / 2 = 1.
    Texture2D* texture = bundle.Load<Texture2D>("Assets/Bundle/Images/Logo.png");
    Sprite* sprite = bundle.Load<Sprite>("Assets/Bundle/Images/Logo.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 1, 2));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 1.0f));
    auto* clip = bundle.Load<AudioClip>("assets/bundle/sounds/logo.wav");
    ASSERT_NE(clip, nullptr);
    // The sound holds 16000 bytes at 16000 bytes per second, hence one second.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->name(), "Logo");

    // A bare file name without its ending, the first entry of that name.
    EXPECT_EQ(bundle.Load<Settings>("main"), main);
    EXPECT_EQ(bundle.Load("readme"), main->notes.Get());
    EXPECT_EQ(bundle.Load<Texture2D>("logo"), texture);  // images/logo.png comes before logo/, sounds/
    // An entry that exists but cannot give the wanted type yields null, as a missing one does,
    // without an exception.
    EXPECT_EQ(bundle.Load<Texture2D>("Assets/Bundle/Data/Main.asset"), nullptr);
    EXPECT_EQ(bundle.Load<Label>("Assets/Bundle/Data/Main.asset"), nullptr);
    EXPECT_EQ(bundle.Load("Assets/Bundle/Missing.asset"), nullptr);
    // A file name with its ending is neither a whole path nor a bare name, so it finds nothing.
    EXPECT_EQ(bundle.Load("Readme.txt"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FolderAndArchive, BothForms, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Archive" : "Folder"; });

TEST_F(Bundles, TheToolWritesAnArchiveThatReadsAsItsFolderAndItsManifestItem) {
    const std::filesystem::path folder = Folder("source", LogoFiles());
    const std::string command = std::string(PARLORAMA_SOURCE_DIR) + "/tools/make-bundle.sh '" + folder.string() + "' logo '" +
                                (temp / "out").string() + "' > /dev/null";
    // The command goes through a shell, which is why the paths stand in single quotes. A status
    // other than zero stops the test here, before it reads files that were not written.
    ASSERT_EQ(std::system(command.c_str()), 0);
    ContentBundle& packed = ContentBundle::Open(temp / "out/logo");
    ContentBundle& plain = ContentBundle::Open(folder);
    // The archive and its source folder must list the same paths; the loads after this show that
    // the packed data can be read too.
    EXPECT_EQ(packed.AssetPaths(), plain.AssetPaths());
    ASSERT_NE(packed.Load<Settings>("Assets/Bundle/Data/Main.asset"), nullptr);
    EXPECT_EQ(packed.Load<TextAsset>("readme")->text(), "read me");

    const Json::Value item = Json::Parse(Files::ReadText(temp / "out/logo.manifest-item.json"));
    EXPECT_EQ(item["Description"]["Name"], "logo");
    EXPECT_TRUE(ContentHash::Parse(item["Description"]["Hash128"].get<std::string>()).isValid());
    // 16 bytes fill five groups of three and start a sixth; six groups of four characters make 24.
    EXPECT_EQ(item["MD5"].get<std::string>().size(), 24u);  // 16 bytes in Base64
}

TEST_F(Bundles, ArchivesAreRefusedWholeForUnsafeOrDamagedEntries) {
    // The reason is the part of the message after the common prefix; the files are written as one
    // archive per case.
    struct Case {
        std::string name;
        std::vector<Tar::File> files;
        std::string reason;
    };
    // Where an entry has a third value, it is the tar type flag: '1' is a hard link, '2' a
    // symbolic link and '5' a folder; the fourth is the link's target. Names that differ only in
    // case must be refused because lookups ignore case and could not tell the two apart.
    const std::vector<Case> cases{
        {"parent", {{"../x", "x"}}, "the name \"../x\" holds a \"..\" segment"},
        {"inner parent", {{"Assets/../../x", "x"}}, "the name \"Assets/../../x\" holds a \"..\" segment"},
        {"absolute", {{"/abs", "x"}}, "the name \"/abs\" is absolute"},
        {"empty segment", {{"Assets//x", "x"}}, "the name \"Assets//x\" holds an empty segment"},
        {"dot segment", {{"./x", "x"}}, "the name \"./x\" holds a \".\" segment"},
        {"backslash", {{"Assets\\x", "x"}}, "the name \"Assets\\x\" holds a \"\\\""},
        {"symbolic link", {{"Assets/a", "", '2', "/etc/passwd"}}, "\"Assets/a\" is a link"},
        {"hard link", {{"Assets/a", "", '1', "Assets/b"}}, "\"Assets/a\" is a link"},
        {"folder", {{"Assets/", "", '5'}}, "\"Assets/\" is not a file"},
        {"equal but for case", {{"A.png", "x"}, {"a.png", "y"}}, "\"A.png\" and \"a.png\" differ only in case"},
        {"twice", {{"a.png", "x"}, {"a.png", "y"}}, "\"a.png\" is there twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the archive of the one before, as opening the output stream
        // truncates the file.
        EXPECT_EQ(Refusal(ArchiveOf("bad.bundle", c.files)), "Cannot read bundle the-bundle: " + c.reason);
    }
    // The cut at 1200 bytes leaves the 512-byte header whole and 688 of the 2000 data bytes, so
    // the header reads well and the data run out.
    const std::string whole = Tar::Write(std::vector<Tar::File>{Tar::File("a.txt", std::string(2000, 'a'))});
    std::ofstream(temp / "cut.bundle", std::ios::binary) << whole.substr(0, 1200);
    EXPECT_EQ(Refusal(temp / "cut.bundle"), "Cannot read bundle the-bundle: the data of \"a.txt\" go past the end of the archive");
    EXPECT_EQ(Refusal(temp / "missing.bundle"), "Cannot read bundle the-bundle: there is no such file or folder");
    std::ofstream(temp / "huge.bundle").close();
    // The file reads as zeros and holds no tar header, so the expected message also shows that the
    // size is tested before the content.
    std::filesystem::resize_file(temp / "huge.bundle", ContentBundle::kMaxBytes + 1);  // sparse: nothing is written
    EXPECT_EQ(Refusal(temp / "huge.bundle"), "Cannot read bundle the-bundle: it is larger than 512 MiB");
    // Neither file passes the limit alone: 256 MiB and one byte plus 256 MiB are one byte too
    // many, so the sizes must be added up over the folder.
    const std::filesystem::path hugeFolder = Folder("huge-folder.bundle", {{"Assets/a.bin", ""}, {"Assets/b.bin", ""}});
    std::filesystem::resize_file(hugeFolder / "Assets/a.bin", ContentBundle::kMaxBytes / 2 + 1);
    std::filesystem::resize_file(hugeFolder / "Assets/b.bin", ContentBundle::kMaxBytes / 2);
    EXPECT_EQ(Refusal(hugeFolder), "Cannot read bundle the-bundle: it is larger than 512 MiB");
    // A refused bundle must not stay behind in the list of loaded ones, whatever the reason was.
    EXPECT_TRUE(ContentBundle::LoadedBundles().empty());
}

TEST_F(Bundles, FoldersAreRefusedForLinksAndNamesEqualButForCase) {
    const std::filesystem::path linked = Folder("linked.bundle", {{"Assets/a.txt", "a"}});
    // The link's target need not exist: the entry is refused for being a link, not for what it
    // leads to.
    std::filesystem::create_symlink("/etc/hostname", linked / "Assets/b.txt");
    EXPECT_EQ(Refusal(linked), "Cannot read bundle the-bundle: \"Assets/b.txt\" is a link");
    // This needs a file system that tells case apart; elsewhere the second file would overwrite
    // the first and there would be no pair to refuse.
    const std::filesystem::path cased = Folder("cased.bundle", {{"Assets/A.png", "a"}, {"Assets/a.png", "b"}});
    EXPECT_EQ(Refusal(cased), "Cannot read bundle the-bundle: \"Assets/A.png\" and \"Assets/a.png\" differ only in case");
    // On POSIX systems a backslash is an ordinary character of a file name, so this writes one
    // file directly in Assets.
    const std::filesystem::path slashed = Folder("slashed.bundle", {{"Assets/a\\b.txt", "a"}});
    EXPECT_EQ(Refusal(slashed), "Cannot read bundle the-bundle: the name \"Assets/a\\b.txt\" holds a \"\\\"");
}

TEST_F(Bundles, ReferencesLookInTheSameBundleThenInTheOtherLoadedOnesThenInResources) {
    TextAsset& hello = TextAsset::Create("hello", std::string_view("hello"));
    Resources::Register("Texts/Hello", hello);
    ContentBundle& shared = ContentBundle::Open(Archive("shared.bundle", FileMap{{"Assets/Shared/Words.txt", "words"}}));
    ContentBundle& game = ContentBundle::Open(
        Archive("game.bundle", FileMap{{"Assets/Game/Level.asset", R"({"type": "Tests.Settings", "fields": {"notes": {"asset": "Assets/Shared/Words.txt"}}})"},
                                {"Assets/Game/Intro.asset", R"({"type": "Tests.Settings", "fields": {"notes": {"asset": "Texts/Hello"}}})"},
                                {"Assets/Game/Lost.asset", R"({"type": "Tests.Settings", "fields": {"notes": {"asset": "Assets/Gone.txt"}}})"}}));
    // The list keeps the order in which the bundles were opened.
    EXPECT_THAT(ContentBundle::LoadedBundles(), ElementsAre(&shared, &game));
    Settings* level = game.Load<Settings>("Assets/Game/Level.asset");
    ASSERT_NE(level, nullptr);
    // Nothing was loaded from the shared bundle before, so the reference itself made the text
    // there, and the direct load now returns that object.
    EXPECT_EQ(level->notes.Get(), shared.Load("Assets/Shared/Words.txt"));
    Settings* intro = game.Load<Settings>("Assets/Game/Intro.asset");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->notes.Get(), &hello);

    RecordingLogSink log;
    EXPECT_EQ(game.Load<Settings>("Assets/Game/Lost.asset"), nullptr);
    EXPECT_EQ(game.Load<Settings>("Assets/Game/Lost.asset"), nullptr);
    // Two loads give one error: the failure is remembered and not reported again. A reference that
    // is found nowhere makes the whole asset null instead of leaving its field empty.
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_THAT(log.entries()[0].message,
                ::testing::StartsWith("Content: game/Assets/Game/Lost.asset at /fields/notes/asset: no resource at \"Assets/Gone.txt\""));
}

TEST_F(Bundles, ABadEntryIsReportedOnceAndGivesNull) {
    // The three broken entries fail in different readers: the JSON parser, the image decoder and
    // the audio header check.
    ContentBundle& bundle = ContentBundle::Open(Archive("bad.bundle", FileMap{{"Assets/Broken.asset", "{not json"},
                                                                       {"Assets/Broken.png", Testing::CutPng},
                                                                       {"Assets/Broken.mp3", "no frames"},
                                                                       {"Assets/Fine.txt", "fine"}}));
    RecordingLogSink log;
    // With two passes, three errors in the log instead of six show that each entry was reported
    // once.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(bundle.Load("Assets/Broken.asset"), nullptr);
        EXPECT_EQ(bundle.Load("Assets/Broken.png"), nullptr);
        EXPECT_EQ(bundle.Load("Assets/Broken.mp3"), nullptr);
    }
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    // A broken document is reported in the content loader's form, the image and the sound in the
    // bundle's own.
    EXPECT_TRUE(log.Contains(LogType::Error, "Content: bad/Assets/Broken.asset"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Bundle bad: cannot load Assets/Broken.png: Cannot decode image"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Bundle bad: cannot load Assets/Broken.mp3: not a WAVE, Ogg or MPEG audio file"));
    EXPECT_NE(bundle.Load<TextAsset>("Assets/Fine.txt"), nullptr);
}

TEST_F(Bundles, UnloadingForgetsTheEntriesAndDestroysWhatWasLoadedWhenAsked) {
    ContentBundle& kept = ContentBundle::Open(Archive("kept.bundle", FileMap{{"Assets/A.txt", "a"}}));
    ContentBundle& gone = ContentBundle::Open(Folder("gone.bundle", LogoFiles()));
    // The objects are held by Ref, which tests false once its object is destroyed; a plain pointer
    // would dangle after the unload and could not be checked.
    const Ref<TextAsset> keptText = kept.Load<TextAsset>("Assets/A.txt");
    const Ref<Settings> main = gone.Load<Settings>("Assets/Bundle/Data/Main.asset");
    const Ref<Sprite> sprite = gone.Load<Sprite>("Assets/Bundle/Images/Logo.png");
    const Ref<SceneNode> root = gone.Load<SceneNode>("Assets/Bundle/Logo/LogoView3D.blueprint");
    ASSERT_TRUE(main && sprite && root && keptText);

    gone.Unload(true);
    EXPECT_FALSE(main);
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(root);
    // The calls from here on use a bundle that is unloaded but still exists, since no frame has
    // run. They must answer as if it were empty.
    EXPECT_FALSE(gone.isLoaded());
    EXPECT_FALSE(gone.Contains("Assets/Bundle/Data/Main.asset"));
    EXPECT_EQ(gone.Load("Assets/Bundle/Data/Main.asset"), nullptr);
    EXPECT_THAT(ContentBundle::LoadedBundles(), ElementsAre(&kept));

    const Ref<ContentBundle> keptBundle = kept;
    // With false, the objects already loaded stay alive, here even after the bundle itself is
    // gone.
    kept.Unload(false);
    EXPECT_TRUE(keptText);
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(keptBundle);  // the bundle object itself goes at the end of the frame
    EXPECT_TRUE(keptText);
}

TEST_F(Bundles, RequestsLoadFileAddressesInALaterFrame) {
    const std::filesystem::path file = Archive("logo.bundle", LogoFiles());
    const auto request = BundleRequest::Get("file://" + file.string());
    const auto jar = BundleRequest::Get("jar:file://" + file.string() + "!/assets/logo.bundle");
    const auto missing = BundleRequest::Get("file://" + (temp / "missing.bundle").string());
    const auto aborted = BundleRequest::Get("file://" + file.string());
    int completions = 0;
    // The handler is added before a frame runs, so it is there when the request completes.
    request->completed.Add([&](AsyncOperation&) { ++completions; });
    // Aborting finishes a request at once, while the untouched one stays pending until a frame
    // runs.
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_FALSE(request->isDone());

    Engine::RunFrame(0.1f);
    ASSERT_TRUE(request->succeeded());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(request->bundle(), nullptr);
    EXPECT_TRUE(request->bundle()->Contains("Assets/Bundle/Data/Main.asset"));
    EXPECT_EQ(jar->error(), "Cannot read bundle jar:file://" + file.string() + "!/assets/logo.bundle: only file:// addresses can be read");
    EXPECT_EQ(jar->bundle(), nullptr);
    EXPECT_EQ(missing->error(), "Cannot read bundle file://" + (temp / "missing.bundle").string() + ": there is no such file or folder");
    EXPECT_EQ(aborted->bundle(), nullptr);
    // Four requests leave one bundle: the aborted one named the same file yet opened nothing, and
    // the two failed ones added none.
    EXPECT_EQ(ContentBundle::LoadedBundles().size(), 1u);
}

}  // namespace
}  // namespace Platform
