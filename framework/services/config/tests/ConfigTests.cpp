/*
 * Tests the configuration in two settings: one built in memory by ConfigTest, and the real content
 * folder loaded by the ShippedConfigTest cases. The in-memory cases change the release or
 * development asset, or the stored switch, and then look through Config to see the effect. The
 * shipped cases register the content folder first and afterwards check values and the log, so a
 * file that loads with a complaint fails as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/config/Config.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/content/Content.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {
namespace {

using Services::Config;
using Services::EnvSpecificConfig;
using Strings = std::vector<std::string>;

// Builds a Config with a release and a development environment and puts release in force. Only
// release gets a main endpoint list; the tests fill in whatever else they need.
class ConfigTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        release = &Platform::DataAsset::Create<EnvSpecificConfig>();
        release->remoteServiceEndPoints = {"https://main.example/api/"};
        development = &Platform::DataAsset::Create<EnvSpecificConfig>();
        config = &Platform::DataAsset::Create<Config>();
        config->envConfigSettings = {release, development};
        config->SetEnvConfig(false);
        // The static lookups take no object and go through Config::Instance, so the asset has to
        // be registered under the configuration's own path for them to see it.
        Platform::Resources::Register(std::string(Config::Filename), *config);
    }

    EnvSpecificConfig* release = nullptr;
    EnvSpecificConfig* development = nullptr;
    Config* config = nullptr;
};

TEST_F(ConfigTest, TheStoredSwitchChoosesTheTestListOnlyWhenThereIsOne) {
    struct Case {
        const char* name;
        // Without a value the key is left out of the preferences, which is not the same as a
        // stored 0.
        std::optional<int> stored;
        Strings testList;
        bool testServer;
        Strings used;
    };
    const Case cases[] = {
        {"absent", std::nullopt, {"https://test.example/api/"}, false, {"https://main.example/api/"}},
        {"1, empty test list", 1, {}, false, {"https://main.example/api/"}},
        {"1, test list", 1, {"https://test.example/api/"}, true, {"https://test.example/api/"}},
        {"0", 0, {"https://test.example/api/"}, false, {"https://main.example/api/"}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored; otherwise the cases would depend on their order.
        Platform::Preferences::DeleteKey(Config::RemoteEndPointIndex_PrefsKey);
        if (c.stored) Platform::Preferences::SetInt(Config::RemoteEndPointIndex_PrefsKey, *c.stored);
        // Set in every case because a new environment starts with two built-in test URLs, so an
        // empty test list has to be assigned explicitly.
        release->additionalRemotePointSettings.remoteServiceEndPoints = c.testList;
        EXPECT_EQ(Config::IsTestServer(), c.testServer) << c.name;
        EXPECT_EQ(Config::GetRemoteServiceEndPoint(), c.used) << c.name;
    }
}

TEST_F(ConfigTest, SwitchingTwiceStoresZeroAndTakesEffectAtTheNextLookup) {
    // Ties the preferences to the test's folder, so that opening the same folder again at the end
    // reads back what SwitchServer saved.
    Platform::Preferences::Open(folder.path());
    release->additionalRemotePointSettings.remoteServiceEndPoints = {"https://test.example/api/"};
    Config::SwitchServer();
    // The fallback of -1 tells a missing key from a stored 0, which matters after the second
    // switch.
    EXPECT_EQ(Platform::Preferences::GetInt(Config::RemoteEndPointIndex_PrefsKey, -1), 1);
    EXPECT_EQ(Config::GetRemoteServiceEndPoint(), Strings{"https://test.example/api/"});
    Config::SwitchServer();
    EXPECT_EQ(Platform::Preferences::GetInt(Config::RemoteEndPointIndex_PrefsKey, -1), 0);
    EXPECT_EQ(Config::GetRemoteServiceEndPoint(), Strings{"https://main.example/api/"});
    Platform::Preferences::Open(folder.path());
    EXPECT_EQ(Platform::Preferences::GetInt(Config::RemoteEndPointIndex_PrefsKey, -1), 0) << "saved at once";
}

TEST_F(ConfigTest, EnvironmentsAndTheirForwardedSettings) {
    EXPECT_TRUE(config->IsLiveConfig());
    // Changed while release is in force: the debug buttons must stay off until SetEnvConfig(true)
    // makes development current, which shows that the getters forward and keep no copy.
    development->enableDebugButtons = true;
    development->internetConnectionWaitTimout = 4;
    EXPECT_FALSE(config->EnableDebugButtons());
    config->SetEnvConfig(true);
    EXPECT_FALSE(config->IsLiveConfig());
    EXPECT_TRUE(config->EnableDebugButtons());
    EXPECT_EQ(config->InternetConnectionWaitTimout(), 4.0f);

    // Checks the defaults of an environment nobody has configured, including the two built-in test
    // URLs.
    const EnvSpecificConfig fresh;
    EXPECT_EQ(fresh.InternetConnectionWaitTimout(), 15.0f);
    EXPECT_EQ(fresh.AdditionalRemoteServiceEndPoint().ServiceEndPoints().size(), 2u);
    for (const std::string& url : fresh.AdditionalRemoteServiceEndPoint().ServiceEndPoints()) EXPECT_TRUE(url.ends_with("/api/")) << url;
    EXPECT_EQ(Config::BundleAssetsSourceInEditor(), Services::BundleAssetsSourceInEditor::RemoteBundles);
    EXPECT_FALSE(Config::EmulateBundleLoadingInEditor());
}

TEST_F(ConfigTest, EndpointsInTheClearAreReportedOncePerEntry) {
    // One entry for each outcome: plain http to a remote host is reported, while https and http to
    // a loopback address or name are not.
    release->remoteServiceEndPoints = {"http://plain.example/api/", "https://safe.example/api/", "http://127.0.0.1:8080/api/",
                                       "http://localhost/api/?key=secret"};
    // Three lookups but one expected line, since the reported texts are remembered between calls.
    for (int lookup = 0; lookup < 3; ++lookup) Config::GetRemoteServiceEndPoint();
    EXPECT_EQ(Lines("http://plain.example/api/"), 1);
    EXPECT_EQ(Lines("safe.example"), 0);
    EXPECT_EQ(Lines("127.0.0.1"), 0);
    EXPECT_EQ(Lines("localhost"), 0);
    // A scheme that is neither http nor https is reported too. The older entries stay silent at
    // this lookup, as their texts are already remembered.
    release->remoteServiceEndPoints.push_back("ftp://odd.example/?token=abc");
    Config::GetRemoteServiceEndPoint();
    EXPECT_EQ(Lines("ftp://odd.example/"), 1);
    EXPECT_EQ(Lines("token=abc"), 0) << "the query stays out of the log";
}

class ShippedConfigTest : public ServicesTest {
protected:
    // The registered type a data asset file names.
    static std::string AssetType(const std::filesystem::path& file) {
        // A file whose JSON is not an object, or has no string under "type", yields an empty name.
        // The loading test then does not skip it, so its load is still checked.
        const Platform::Json::Value asset = Platform::Json::Parse(Platform::Files::ReadText(file));
        return asset.is_object() && asset.contains("type") && asset["type"].is_string() ? asset["type"].get<std::string>() : std::string();
    }
};

TEST_F(ShippedConfigTest, TheReleaseEnvironmentShipsWithoutDebugButtonsAndWithSafeEndpoints) {
    Platform::Content::InstallContentLoader();
    // ASSERT rather than EXPECT, here and on the pointers below: the later lines dereference what
    // this step provides.
    ASSERT_GT(Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content"), 0);
    Config* shipped = Config::Instance();
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->EnvConfigs().Release.Get(), nullptr);
    ASSERT_NE(shipped->EnvConfigs().Develpment.Get(), nullptr);
    // Holds only if the shipped envConfig refers to the same asset as Release; an equal copy would
    // not do.
    EXPECT_TRUE(shipped->IsLiveConfig());
    EXPECT_FALSE(shipped->EnvConfigs().Release->EnableDebugButtons());
    EXPECT_FALSE(shipped->EnvConfigs().Release->OfflineMode());
    ASSERT_NE(shipped->GetApplicationConfig(), nullptr);
    EXPECT_FALSE(shipped->GetApplicationConfig()->ApplicationId.empty());
    EXPECT_FALSE(shipped->GetApplicationConfig()->ApplicationNewId.empty());
    EXPECT_FALSE(Config::GetRemoteServiceEndPoint().empty());
    // Stricter than the run-time check, which also accepts http to a loopback host: a shipped list
    // must be https throughout.
    for (const std::string& url : Config::GetRemoteServiceEndPoint()) EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_EQ(Lines("Content:"), 0);
}

TEST_F(ShippedConfigTest, TheFrameworksContentFilesLoadWithoutAComplaint) {
    Platform::Content::InstallContentLoader();
    const auto resources = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "Resources";
    // The parent, "content", is registered, while the files are listed below "Resources"; load
    // paths are therefore relative to "Resources".
    Platform::Resources::RegisterContentFolder(resources.parent_path());
    int loaded = 0;
    for (const char* folder : {"Configs", "Analytic"})
        for (const std::string& file : Platform::Files::ListFiles(resources / folder, true))
            for (const std::string_view ending : {Platform::Content::kAssetEnding, Platform::Content::kTemplateEnding})
                if (file.ends_with(ending)) {
                    // Turns a file name into a load path by cutting the ending: "Config" plus the
                    // asset ending, found in "Configs", becomes "Configs/Config".
                    const std::string path = std::string(folder) + "/" + file.substr(0, file.size() - ending.size());
                    // Assets of the app's own types, and the analytics hub listing its speech
                    // tracker, need the app's module; the app's content tests load them.
                    if (ending == Platform::Content::kAssetEnding &&
                        AssetType(resources / folder / file).starts_with("Parlorama."))
                        continue;
                    if (path == "Analytic/AnalyticService") continue;
                    // EXPECT lets the loop go on, so one run names every file that fails to load.
                    EXPECT_NE(Platform::Resources::Load(path), nullptr) << path;
                    ++loaded;
                }
    // Guards against a pass without any work, for instance when the folders are empty or every
    // file was skipped.
    EXPECT_GT(loaded, 0);
    // Any log entry fails the test, whatever its level, and its message becomes the failure text.
    for (const auto& entry : log->entries()) ADD_FAILURE() << entry.message;
}

}  // namespace
}  // namespace Corvane::Testing
