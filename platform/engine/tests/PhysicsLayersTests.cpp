/*
 * Checks how layer names and the pairs that may touch are looked up, first with no settings, then
 * with a registered asset, then with faulty entries applied directly. The layer tables are shared
 * static state, so the tests rely on a reset to return to the defaults. Lookups by an unknown name
 * answer -1 or skip it, while a layer number outside 0..31 throws.
 */
#include "platform/engine/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using PhysicsLayersTest = Testing::EngineTest;

// Layers 9 and 10 ignore each other and layer 11 ignores itself; pairs that are not listed keep
// touching.
PhysicsLayerSettings& MarketSettings() {
    PhysicsLayerSettings& settings = DataAsset::Create<PhysicsLayerSettings>();
    settings.layers = {{8, "Avatar"}, {9, "MarketItems"}, {10, "MarketCollectItems"}, {11, "MarketBasket"}};
    settings.pairs = {{"MarketItems", "MarketCollectItems", false}, {"MarketBasket", "MarketBasket", false}};
    return settings;
}

TEST_F(PhysicsLayersTest, WithoutSettingsOnlyDefaultIsNamedAndEveryPairTouches) {
    EXPECT_EQ(PhysicsLayers::Find("Default"), 0);
    EXPECT_EQ(PhysicsLayers::Find("Avatar"), -1);
    EXPECT_EQ(PhysicsLayers::Find(""), -1);
    // Layer 31 is valid but unnamed, hence an empty name rather than the exception that 32 brings.
    EXPECT_EQ(PhysicsLayers::Name(31), "");
    EXPECT_TRUE(PhysicsLayers::Collide(31, 0));
    EXPECT_THROW((void)PhysicsLayers::Name(32), ArgumentOutOfRangeException);
    EXPECT_THROW((void)PhysicsLayers::Collide(-1, 0), ArgumentOutOfRangeException);
}

// The content's asset is read at the first use after a reset.
TEST_F(PhysicsLayersTest, TheContentsSettingsNameLayersAndPairs) {
    Resources::Register(std::string(PhysicsLayers::kSettingsPath), MarketSettings());
    EXPECT_EQ(PhysicsLayers::Find("MarketItems"), 9);
    EXPECT_EQ(PhysicsLayers::Name(8), "Avatar");
    EXPECT_EQ(PhysicsLayers::Name(0), "Default");
    EXPECT_EQ(PhysicsLayers::Mask({"Avatar", "MarketBasket"}), (1 << 8) | (1 << 11));
    const std::vector<std::string> names{"MarketItems"};
    EXPECT_EQ(PhysicsLayers::Mask(names), 1 << 9);
    // The settings list this pair as 9 then 10; asking in the other order shows that the relation
    // is symmetric.
    EXPECT_FALSE(PhysicsLayers::Collide(10, 9));
    EXPECT_FALSE(PhysicsLayers::Collide(11, 11));
    EXPECT_TRUE(PhysicsLayers::Collide(9, 11));

    const std::uint32_t before = PhysicsLayers::version();
    PhysicsLayers::SetCollide(9, 10, true);
    EXPECT_TRUE(PhysicsLayers::Collide(10, 9));
    // The version changes with the matrix, so code that keeps a copy of it can tell that the copy
    // is out of date.
    EXPECT_NE(PhysicsLayers::version(), before);

    Engine::Reset();
    // The reset drops the registered asset too; otherwise this lookup would read it again and find
    // 9.
    EXPECT_EQ(PhysicsLayers::Find("MarketItems"), -1);
    EXPECT_TRUE(PhysicsLayers::Collide(11, 11));
}

TEST_F(PhysicsLayersTest, BadSettingsAndUnknownNamesAreLoggedAndLeftOut) {
    PhysicsLayerSettings& settings = MarketSettings();
    settings.layers.push_back({32, "Outside"});
    settings.layers.push_back({12, "Avatar"});  // a second layer of a name
    settings.layers.push_back({8, "Again"});    // a layer named twice
    settings.layers.push_back({13, ""});
    settings.pairs.push_back({"Avatar", "Nowhere", false});
    RecordingLogSink log;
    PhysicsLayers::Apply(settings);
    // One entry for each of the four added layers and one for the pair, so the valid entries log
    // nothing.
    EXPECT_EQ(log.entries().size(), 5u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "layer 32 is outside 0..31"));
    // The first entry wins in both kinds of clash: the name stays with layer 8, and layer 8 keeps
    // its name.
    EXPECT_EQ(PhysicsLayers::Find("Avatar"), 8);
    EXPECT_EQ(PhysicsLayers::Name(12), "");
    EXPECT_EQ(PhysicsLayers::Find("Again"), -1);
    EXPECT_TRUE(PhysicsLayers::Collide(8, 0));

    EXPECT_EQ(PhysicsLayers::Mask({"Avatar", "Avtar"}), 1 << 8);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no layer is named \"Avtar\""));
}

}  // namespace
