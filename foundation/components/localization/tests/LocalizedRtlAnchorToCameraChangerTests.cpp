/*
 * Runs the changer on engine frames with a scripted provider that has one left-to-right language
 * and two right-to-left ones. The changer acts in its Update, so Switch sets the language and then
 * runs a frame; an expectation placed between the two would still see the old anchor.
 */
#include <gtest/gtest.h>

#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/components/localization/LocalizedRtlAnchorToCameraChanger.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

using Corvane::Lib::Cameras::Anchor2Camera;
using Platform::Vector3;

class AnchorChangerTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        auto& scripted = Platform::DataAsset::Create<ScriptedProvider>();
        scripted.names = {"English", "Arabic", "Farsi"};
        scripted.rightToLeft = {"Arabic", "Farsi"};
        UseProviders({&scripted});
        Localizator::Initialize("English");
    }
    static void Switch(const char* language) {
        Localizator::SetCurrentLanguage(language);
        Platform::Engine::RunFrame(0.1f);
    }
};

TEST_F(AnchorChangerTest, TheOffsetAndSideFlipFromTheSavedValues) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Corner");
    auto& anchor = node.AddComponent<Anchor2Camera>();
    anchor.SetOffset({2, 3, 0});
    anchor.SetLeft(true);
    auto& changer = node.AddComponent<LocalizedRtlAnchorToCameraChanger>();
    changer._flipHorizontalAnchors = true;
    // This first frame saves (2, 3, 0) and the left side while the language is English, so the
    // anchor stays as set.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(anchor.Offset(), Vector3(2, 3, 0));

    Switch("Arabic");
    EXPECT_EQ(anchor.Offset(), Vector3(-2, 3, 0));
    EXPECT_FALSE(anchor.Left());
    Switch("Farsi");  // the same direction: nothing more
    // Negating at each language switch, instead of at each change of direction, would have brought
    // x back to +2 here.
    EXPECT_EQ(anchor.Offset(), Vector3(-2, 3, 0));
    Switch("English");
    EXPECT_EQ(anchor.Offset(), Vector3(2, 3, 0));
    EXPECT_TRUE(anchor.Left());
}

TEST_F(AnchorChangerTest, WithTheSwitchOffOrWithoutAnchorNothingMoves) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Corner");
    auto& anchor = node.AddComponent<Anchor2Camera>();
    anchor.SetOffset({2, 3, 0});
    node.AddComponent<LocalizedRtlAnchorToCameraChanger>();
    // This node has the switch on but no anchor, so its Update has to return early on each frame.
    Platform::SceneNode::Create("Bare").AddComponent<LocalizedRtlAnchorToCameraChanger>()._flipHorizontalAnchors = true;
    Switch("Arabic");
    EXPECT_EQ(anchor.Offset(), Vector3(2, 3, 0));
    // SetLeft was not called here, so false is the anchor's initial side, and a flip would have
    // made it true.
    EXPECT_FALSE(anchor.Left());
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
