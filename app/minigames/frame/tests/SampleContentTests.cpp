// The shipped general content: every header and word loads, with its picture, sound and clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/WordDescription.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Sprite.h"
#include "platform/testing/Frames.h"

namespace Parlorama {
namespace {

using Testing::MiniGameTestbed;

// The bundles go through the testbed's own start-up and are then opened by hand, so the lookups
// below read what a bundle delivers and not the source folder. ASSERT is used where a later line
// would dereference or index the value. EXPECT lets the loops go on, so one run reports every bad
// word or header.
TEST(SampleContent, EveryHeaderAndWordOfTheGeneralContentLoadsWithItsClips) {
    MiniGameTestbed bed;
    const std::filesystem::path shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets";
    // Start ships these two folders itself when a test has not. Naming them here ties the test to
    // the shipped content even if that default changes.
    bed.ShipFolder("general", shipped / "general.bundle");
    bed.ShipFolder("loc-general", shipped / "loc-general.bundle");
    bed.Start();
    auto& assets = Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
    for (const char* name : {"general", "loc-general"}) {
        auto handler = assets.GetAssetBundleHandler(name);
        // Loading needs frames to pass. The limit of 300 turns a bundle that never becomes ready
        // into a failure with its name, not an endless wait.
        handler->Start(nullptr);
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300)) << name;
    }

    const auto* general = assets.LoadAsset<GeneralDescription>(GeneralDescription::AssetPath);
    ASSERT_NE(general, nullptr);
    // The language appears twice in the path, as folder and as suffix: tid "Hello" in "English"
    // gives "Assets/Bundle/Localizations/English/Hello_English.mp3".
    const auto clip = [&](const std::string& tid, const std::string& language) {
        return assets.LoadAsset<Platform::AudioClip>("Assets/Bundle/Localizations/" + language + "/" + tid + "_" + language + ".mp3");
    };
    for (const std::string& tid : {general->TidBadResult, general->TidGoodResult, general->TidBestResult}) {
        ASSERT_FALSE(tid.empty());
        for (const char* language : {"English", "Russian"}) EXPECT_NE(clip(tid, language), nullptr) << tid << " " << language;
    }

    EXPECT_GE(general->Words.size(), 16u);
    std::set<std::string> names;
    for (const auto& word : general->Words) {
        ASSERT_TRUE(word);
        const std::string tid = word->FirstNameTid();
        // insert returns false in second for a tid already in the set, so two words sharing a
        // first name fail here.
        EXPECT_TRUE(names.insert(tid).second) << tid;
        EXPECT_GE(word->AvatarLevel, 1) << tid;
        EXPECT_LE(word->AvatarLevel, 3) << tid;
        EXPECT_NE(assets.LoadAsset<Platform::Sprite>(word->Sprite.Path()), nullptr) << tid;
        EXPECT_NE(assets.LoadAsset<Platform::AudioClip>(word->Sound.Path()), nullptr) << tid;
        // The word's name needs its clip in Gizmotalk, while its colour needs one in both English
        // and Russian.
        EXPECT_NE(clip(tid, "Gizmotalk"), nullptr) << tid;
        for (const char* language : {"English", "Russian"}) EXPECT_NE(clip(word->ColorTid, language), nullptr) << tid;
    }

    std::set<MiniGameType> types;
    for (const auto& header : general->MiniGames) {
        ASSERT_TRUE(header);
        EXPECT_FALSE(header->MiniGameName.empty());
        EXPECT_TRUE(header->HasBundles()) << header->MiniGameName;
        // Each game type may have one header at most; a repeated type fails with the name of the
        // second header.
        EXPECT_TRUE(types.insert(header->MiniGameType()).second) << header->MiniGameName;
    }
    // The menu's games, in menu order first.
    ASSERT_GE(general->MiniGames.size(), 3u);
    EXPECT_EQ(general->MiniGames[0]->MiniGameType(), MiniGameType::Bathroom);
    EXPECT_EQ(general->MiniGames[1]->MiniGameType(), MiniGameType::Market);
    EXPECT_EQ(general->MiniGames[2]->MiniGameType(), MiniGameType::Labyrinth);
    EXPECT_TRUE(general->MiniGames[2]->ComingSoon);
    ASSERT_NE(general->WelcomeDescription, nullptr);
    EXPECT_FALSE(general->WelcomeDescription->FirstStartConversations.empty());
    // Catches problems that were logged as errors although every lookup above still returned an
    // object.
    EXPECT_EQ(bed.Log().Count(Platform::LogType::Error), 0u);
}

}  // namespace
}  // namespace Parlorama
