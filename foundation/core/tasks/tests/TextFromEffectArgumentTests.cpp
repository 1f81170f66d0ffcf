/*
 * Checks how an effect's argument becomes text, first as pure composition and then inside a node
 * tree. Compose turns a value into a string and puts it in place of the token in a template. In
 * the tree, the component reads the argument from a running effect above it when it is enabled, so
 * the test switches nodes off and on to trigger new readings.
 */
#include "foundation/core/tasks/TextFromEffectArgument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/TextMesh.h"

namespace Vask::Testing {

using Platform::Any;
using Platform::Engine;
using Platform::SceneNode;
using Platform::TextMesh;

class ArgumentEffect : public Platform::ComponentT<ArgumentEffect, Kestrel::Engine::Effects::VisualEffect> {
    PLATFORM_CLASS(ArgumentEffect, "Vask.Testing")

public:
    // Shows nothing: the tests need the effect just as a running task that carries an argument.
    void Emit(Platform::Vector3, std::optional<Platform::Quaternion>, const Any&,
              const Kestrel::Engine::Effects::EffectTaskCallback&) override {}
};

TEST(TextFromEffectArgumentCompose, RoundsFloatsAndFillsTheTemplate) {
    struct Case {
        Any value;
        std::string templateText;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Any(2.5f), "+{value}", "+2"},          // halves to even
        {Any(3.5f), "+{value}", "+4"},
        {Any(-7.6f), "+{value}", "+-8"},
        {Any(std::string("abc")), "+{value}", "+abc"},
        {Any(2.5f), "", "2"},
        {Any(12), "{value} of {value}", "12 of 12"},
        {Any(1.25), "x{value}", "x1.25"},       // only floats are rounded
        {Any(std::string("v")), "no token", "no token"},
    };
    // An empty template yields the bare value, a repeated token is filled in each place, and a
    // template without the token comes back unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TextFromEffectArgument::Compose(c.templateText, c.value), c.expected);
    }
}

class TextFromEffectArgumentTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(TextFromEffectArgumentTest, ShowsTheRunningEffectsValueEachTimeItIsEnabled) {
    SceneNode& effectNode = SceneNode::Create("effect");
    // Keeps the tree inactive while it is built, so the component is first enabled after its text
    // and template are set.
    effectNode.SetActive(false);
    ArgumentEffect& effect = effectNode.AddComponent<ArgumentEffect>();
    // The text sits on a child: the effect is found among its parents.
    SceneNode& label = SceneNode::Create("label");
    label.transform().SetParent(&effectNode.transform());
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("kept");
    auto& shown = label.AddComponent<TextFromEffectArgument>();
    shown.SetText(&text);
    shown.SetTemplate("+{value}");

    TaskHelper::Execute(effect, nullptr, Any(2.5f));
    EXPECT_EQ(text.text(), "+2");

    effect.Stop(false);
    // Executing the effect switches its node on. Turning it off here makes the second run enable
    // the component again, which is what picks up "abc".
    effectNode.SetActive(false);
    TaskHelper::Execute(effect, nullptr, Any(std::string("abc")));
    EXPECT_EQ(text.text(), "+abc");

    // Enabled while the effect is not running: the text stays.
    effect.Stop(false);
    // Toggles just the label, so the component is enabled again without the effect being started.
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(text.text(), "+abc");
}

}  // namespace Vask::Testing
