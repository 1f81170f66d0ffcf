/*
 * Checks the language list on a config filled in code: the names come back in list order with
 * repeats, and a flag is found by its exact name. The engine is reset before and after each test,
 * so that the sprites and configs of one do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/localization/LocalizationConfig.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vector2.h"

namespace Brindlewick::Lib::Localization::Testing {
namespace {

class LocalizationConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // Each call makes a new sprite, so flags can be told apart by address.
    static Platform::Sprite& Flag() { return Platform::Sprite::Create(Platform::Rect(0, 0, 4, 4), Platform::Vector2(0.5f, 0.5f)); }
};

TEST_F(LocalizationConfigTest, FlagsAreFoundByTheLanguagesExactName) {
    auto& config = Platform::DataAsset::Create<LocalizationConfig>();
    Platform::Sprite& english = Flag();
    Platform::Sprite& russian = Flag();
    Platform::Sprite& second = Flag();
    // Two entries share a name but not a sprite, which shows which of them a search returns.
    config._flagsSprites = {{"English", english}, {"Russian", russian}, {"Russian", second}};

    const LocalizationConfigBase& base = config;
    EXPECT_EQ(base.GetLanguageName(), (std::vector<std::string>{"English", "Russian", "Russian"}));
    ASSERT_NE(config.FindFlags("Russian"), nullptr);
    EXPECT_EQ(config.FindFlags("Russian")->Sprite.Get(), &russian);  // the first entry wins
    EXPECT_EQ(config.FindFlags("Arabic"), nullptr);                   // a language the list lacks
    // Differs from a listed name only in the case of its first letter.
    EXPECT_EQ(config.FindFlags("english"), nullptr);
    EXPECT_EQ(LocalizedFlags().Language, "English");
}

}  // namespace
}  // namespace Brindlewick::Lib::Localization::Testing
