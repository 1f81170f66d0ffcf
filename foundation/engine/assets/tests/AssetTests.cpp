/*
 * Tests the asset helpers: configuration singletons, project paths, asset references, child and
 * event lists, enabling and folder collectors. The small asset classes at the top supply the types
 * that the lists and loaders work on. Each test runs between two engine resets, so loaded
 * instances, registered resources and the kept project folder do not pass from one to the next.
 * The log goes to a recording sink, which lets a test check that a failure warns or that it stays
 * silent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "foundation/engine/assets/ProjectUtil.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Engine::Testing {
namespace {

using EngineEditorOnly::ProjectUtil;
using Platform::DataAsset;
using Platform::Resources;

// Declares AssetFileName and so takes the loading branch of Instance. The list tests also use it
// as the asset of a wrong type, since it is no Step.
class Settings : public Platform::DataAssetT<Settings, ConfigAssetSingleton<Settings>> {
public:
    static constexpr std::string_view AssetFileName = "Configs/Settings";
    int volume = 0;
};

// Has no AssetFileName, so its Instance is compiled to the branch that returns null without asking
// Resources.
class Unnamed : public Platform::DataAssetT<Unnamed, ConfigAssetSingleton<Unnamed>> {};

class Step : public Platform::DataAssetT<Step> {};

// Derives from both the data asset and the callback interface, so an event list can store it as an
// asset and find the interface by dynamic_cast. "fail" throws before anything is recorded.
class Callback : public Platform::DataAssetT<Callback>, public virtual IEventCallback<std::string> {
public:
    void Invoke(std::string text) override {
        if (text == "fail") throw Platform::InvalidOperationException("callback failed");
        calls->push_back(name() + ":" + text);
    }
    // Shared by several callbacks to show the order of calls across them. It must be set before
    // Invoke gets any text but "fail", as it is used without a null check.
    std::vector<std::string>* calls = nullptr;
};

// Counts the calls that arrive through the base's OnEnable.
class Located : public Platform::DataAssetT<Located, ConfigAssetLocationAware> {
public:
    void OnEnabled() override { ++enabled; }
    int enabled = 0;
};

class StepFolder : public Platform::DataAssetT<StepFolder, AssetsFolderCollector<Step>> {
public:
    // Opens the protected list to the tests. It takes references to any engine object, so an
    // element that is no Step can be put in.
    void Fill(std::vector<Platform::Ref<Platform::EngineObject>> assets) { _assets = std::move(assets); }
};

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // Engine::Reset put the default sink back
    }
    // Runs while log still exists, so the engine lets go of the sink before the fixture destroys
    // it.
    void TearDown() override { Platform::Engine::Reset(); }

    Platform::RecordingLogSink log;
};

TEST_F(AssetTest, AConfigurationAssetIsLoadedOnceItIsThereAndKept) {
    EXPECT_EQ(Unnamed::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance(), nullptr);
    // The second read shows that a miss is not remembered; otherwise the asset registered below
    // would never be found.
    EXPECT_EQ(Settings::Instance(), nullptr);

    auto& first = DataAsset::Create<Settings>();
    Resources::Register("Configs/Settings", first);
    EXPECT_EQ(Settings::Instance(), &first);
    // Kept: a later registration does not replace it.
    Resources::Register("Configs/Settings", DataAsset::Create<Settings>());
    // Instance returns its live reference before it looks at Resources.
    EXPECT_EQ(Settings::Instance(), &first);

    // A destroyed asset loads again.
    auto& second = DataAsset::Create<Settings>();
    Resources::Register("Configs/Settings", second);
    Platform::EngineObject::DestroyImmediate(first);
    // The reference to the destroyed asset now gives null, so Instance loads again and gets what
    // is registered at that moment.
    EXPECT_EQ(Settings::Instance(), &second);

    // Unnamed classes never load, even with an asset of their type around.
    Resources::Register("Unnamed", DataAsset::Create<Unnamed>());
    EXPECT_EQ(Unnamed::Instance(), nullptr);
    EXPECT_TRUE(log.entries().empty());

    Platform::Engine::Reset();
    // Null here needs both effects of the reset: the kept reference is dropped, and the registered
    // resource is gone too, or second would simply load again.
    EXPECT_EQ(Settings::Instance(), nullptr);
}

TEST_F(AssetTest, ProjectPathsGiveResourcePaths) {
    struct Case {
        std::string_view path;
        std::string_view resource;
    };
    // The cut ends at the first "." even inside a folder name, so "1.2/Texts.csv" gives "1". Only
    // the first "Resources/" counts, so a second one stays in the result, and a name without an
    // extension is kept whole.
    const Case cases[] = {
        {"Assets/Game/Resources/Configs/Main.asset", "Configs/Main"},
        {"Assets/Resources/Sounds/click.wav", "Sounds/click"},
        {"Assets/Resources/1.2/Texts.csv", "1"},
        {"Assets/A/Resources/B/Resources/c.txt", "B/Resources/c"},
        {"Assets/Resources/Plain", "Plain"},
        {"Assets/Game/Configs/Main.asset", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectUtil::LocalPathToResourcePath(c.path), c.resource) << c.path;
}

TEST_F(AssetTest, ProjectUtilCutsPathsOfTheProjectFolder) {
    Platform::Testing::TempFolder folder;
    // Must come before the first ProjectPath call, which keeps the folder it finds.
    Platform::AppPaths::SetDataPath(folder / "Game/Assets");
    const std::string project = (folder / "Game/").string();
    EXPECT_EQ(ProjectUtil::ProjectPath(), project);
    EXPECT_EQ(ProjectUtil::ResourcesPath(), project + "Assets/Resources/");
    EXPECT_EQ(ProjectUtil::ProjectParentDirectory(), folder.path().string());
    EXPECT_EQ(ProjectUtil::GlobalPathToLocal(project + "Assets/x.asset"), "Assets/x.asset");
    // Shorter than the project path, so the cut falls past the end and gives "".
    EXPECT_EQ(ProjectUtil::GlobalPathToLocal("short"), "");
    EXPECT_EQ(ProjectUtil::LocalAssetsPathToGlobal("Assets/x.asset"), project + "Assets/x.asset");
    EXPECT_EQ(ProjectUtil::LocalAssetsPathToGlobal("x.asset"), project + "Assets/x.asset");
    EXPECT_EQ(ProjectUtil::GlobalPathToAssets("/p/Assets/x/y"), "Assets/x/y");
    EXPECT_EQ(ProjectUtil::GlobalPathToAssets("/p/x"), "/p/x");
    EXPECT_EQ(ProjectUtil::GlobalPathToAssetsExcluded("/p/Assets/x/y"), "x/y");
    EXPECT_EQ(ProjectUtil::GlobalPathToAssetsExcluded("/p/x"), "");
    // Six characters go first, leaving "//Game/x", then both slashes. "Asse" has only four, so
    // nothing is left.
    EXPECT_EQ(ProjectUtil::LocalAssetsPathStripAssets("Assets//Game/x"), "Game/x");
    EXPECT_EQ(ProjectUtil::LocalAssetsPathStripAssets("Asse"), "");

    EXPECT_FALSE(ProjectUtil::ProjectDirectoryExists("Assets/Made"));
    // Creates the folder only; the file named at the end of the path is not written.
    ProjectUtil::BuildDirectoryToFile("Assets/Made/file.asset");
    EXPECT_TRUE(ProjectUtil::ProjectDirectoryExists("Assets/Made"));

    // The project folder is taken once, and forgotten by a reset.
    Platform::AppPaths::SetDataPath(folder / "Other/Assets");
    EXPECT_EQ(ProjectUtil::ProjectPath(), project);
    Platform::Engine::Reset();
    // Set again after the reset, so the check does not depend on whether the reset keeps the data
    // path.
    Platform::AppPaths::SetDataPath(folder / "Other/Assets");
    EXPECT_EQ(ProjectUtil::ProjectPath(), (folder / "Other/").string());
}

TEST_F(AssetTest, AReferenceLoadsByItsResourcePathEveryTime) {
    TextAssetReference texts("Local", "guid-1", "Assets/Game/Resources/Localization/Local.csv");
    EXPECT_FALSE(texts.IsNull());
    EXPECT_EQ(texts.GetResourceRelativePath(), "Localization/Local");
    // Nothing is registered at the path yet, which gives null and no warning, unlike the empty
    // reference in the next test.
    EXPECT_EQ(texts.LoadFromResources(), nullptr);

    auto& first = Platform::TextAsset::Create("Local", "a");
    Resources::Register("Localization/Local", first);
    EXPECT_EQ(texts.LoadFromResources(), &first);
    auto& second = Platform::TextAsset::Create("Local", "b");
    Resources::Register("Localization/Local", second);
    EXPECT_EQ(texts.LoadFromResources(), &second);  // not cached

    // An object of another type at the path is no text asset.
    Resources::Register("Localization/Local", DataAsset::Create<Step>());
    EXPECT_EQ(texts.LoadFromResources(), nullptr);

    // A live cached object wins; one of another type is a cast error.
    texts.SetCachedObject(first);
    EXPECT_EQ(texts.LoadFromResources(), &first);
    texts.SetCachedObject(DataAsset::Create<Step>());
    EXPECT_THROW(texts.LoadFromResources(), Platform::InvalidCastException);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AssetTest, AnEmptyReferenceWarnsOnEveryLoad) {
    const TextAssetReference empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.LoadFromResources(), nullptr);
    // The repeat matters: two loads must give two warnings, so the message is not held back after
    // its first use.
    EXPECT_EQ(empty.LoadFromResources(), nullptr);
    ASSERT_EQ(log.entries().size(), 2u);
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.type, Platform::LogType::Warning);
        EXPECT_EQ(e.message, "No assetReference linked to this AssetReference");
    }
}

// Each unequal case changes just one part, the guid or the path, while the equal case changes only
// the name.
TEST_F(AssetTest, ReferencesAreEqualByPathAndGuid) {
    const SpriteReference a("Flag", "g1", "Assets/Resources/Flags/en.png");
    EXPECT_TRUE(a.Equals(SpriteReference("Other name", "g1", "Assets/Resources/Flags/en.png")));
    EXPECT_FALSE(a.Equals(SpriteReference("Flag", "g2", "Assets/Resources/Flags/en.png")));
    EXPECT_FALSE(a.Equals(SpriteReference("Flag", "g1", "Assets/Resources/Flags/ru.png")));
}

TEST_F(AssetTest, ChildListsKeepAbsentChildrenAndRefuseStrangers) {
    ChildAssetPropertyT<Step> list;
    // An empty stored list gives no list at all, not a list of length zero.
    EXPECT_FALSE(list.Items().has_value());

    auto& one = DataAsset::Create<Step>();
    auto& gone = DataAsset::Create<Step>();
    list.SetItems(ChildAssetProperty::ItemList{one, nullptr, gone});
    // Destroyed after it was stored: the reference stays in the list and reads as null, so the
    // typed list still has three places.
    Platform::EngineObject::DestroyImmediate(gone);
    EXPECT_EQ(list.Items(), (std::vector<Step*>{&one, nullptr, nullptr}));
    // The typed Items hides the base's, so the stored list is reached by naming the base class.
    EXPECT_EQ(list.ChildAssetProperty::Items().size(), 3u);

    list.SetItems(ChildAssetProperty::ItemList{one, DataAsset::Create<Settings>()});
    // One stranger fails the whole call, and the valid first child is not handed out either.
    EXPECT_THROW((void)list.Items(), Platform::InvalidCastException);
}

TEST_F(AssetTest, EventListsCallEveryPresentChildInOrder) {
    std::vector<std::string> calls;
    auto& first = DataAsset::Create<Callback>();
    auto& second = DataAsset::Create<Callback>();
    first.SetName("first");
    second.SetName("second");
    first.calls = second.calls = &calls;

    EventChildAssetProperty<std::string> list;
    // The list is still empty, so Invoke returns without calling anything.
    list.Invoke("nothing yet");
    list.SetItems(ChildAssetProperty::ItemList{first, nullptr, second});
    list.Invoke("hi");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:hi", "second:hi"}));

    // A failing callback ends the loop and reaches the caller.
    calls.clear();
    BaseChildAssetEvent<std::string> other(ChildAssetProperty::ItemList{first, second});
    EXPECT_THROW(other.Invoke("fail"), Platform::InvalidOperationException);
    // first throws before it records its text, so nothing has been written.
    EXPECT_TRUE(calls.empty());
}

TEST_F(AssetTest, LocationAwareAssetsHearOfTheirEnabling) {
    // Create already enables the asset, so the count is 1 with no further step.
    EXPECT_EQ(DataAsset::Create<Located>().enabled, 1);
}

TEST_F(AssetTest, AFolderCollectorCastsAsItEnumerates) {
    auto& folder = DataAsset::Create<StepFolder>();
    auto& step = DataAsset::Create<Step>();
    // The stranger stands last, so that two elements can be reached before the cast fails.
    folder.Fill({step, nullptr, DataAsset::Create<Settings>()});
    std::vector<Step*> seen;
    EXPECT_THROW(
        {
            for (Step* s : folder.Assets()) seen.push_back(s);
        },
        Platform::InvalidCastException);
    // The step and the null were handed out before the third element threw. A typed child list
    // would have thrown before giving any.
    EXPECT_EQ(seen, (std::vector<Step*>{&step, nullptr}));
}

}  // namespace
}  // namespace Kestrel::Engine::Testing
