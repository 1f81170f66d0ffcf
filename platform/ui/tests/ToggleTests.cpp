/*
 * Checks toggles alone, in a group and after being copied. A helper builds each toggle with a
 * check image and a listener that writes to one shared list, so the order of events across several
 * toggles can be compared. Clicks call the toggle's pointer handler directly, which leaves
 * raycasts and the event system out of these tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/input/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Toggles with check images under one canvas; every change heard is noted as "<name> on|off".
class ToggleTest : public Testing::UiTest {
protected:
    // The listener copies the name, since the parameter is gone by the time an event arrives, and
    // reaches the list through the fixture.
    Toggle& Make(const std::string& name, ToggleGroup* group = nullptr) {
        RectTransform& rect = MakeRect(name, {40, 40}, &RectOf(canvas()));
        Toggle& toggle = rect.sceneNode().AddComponent<Toggle>();
        toggle.SetGraphic(&MakeRect("Check", {40, 40}, &rect).sceneNode().AddComponent<Image>());
        toggle.SetGroup(group);
        toggle.onValueChanged.AddListener([this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    // Built on first use, which falls after the base SetUp; a member initializer would run before
    // it.
    Canvas& canvas() {
        if (canvas_ == nullptr) canvas_ = &MakeCanvas();
        return *canvas_;
    }
    static void Click(Toggle& toggle) {
        PointerEventData data;
        toggle.OnPointerClick(data);
    }

    std::vector<std::string> heard;
    Canvas* canvas_ = nullptr;
};

TEST_F(ToggleTest, AClickFlipsItAndEachChangeIsRaisedOnce) {
    Toggle& toggle = Make("a");
    EXPECT_FALSE(toggle.isOn());
    // The check image shows the state: it is enabled exactly while the toggle is on, from the
    // start.
    EXPECT_FALSE(toggle.graphic()->enabled());
    Click(toggle);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic()->enabled());
    // Setting the present state raises nothing. The silent set that follows does change the state
    // without an event, and the last click is ignored because the toggle is not interactable.
    toggle.SetIsOn(true);
    Click(toggle);
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetInteractable(false);
    Click(toggle);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_THAT(heard, ElementsAre("a on", "a off"));
}

TEST_F(ToggleTest, TurningOneOnInAGroupTurnsTheOthersOffFirst) {
    ToggleGroup& group = MakeRect("Group", {10, 10}, &RectOf(canvas())).sceneNode().AddComponent<ToggleGroup>();
    Toggle& a = Make("a", &group);
    Toggle& b = Make("b", &group);
    Toggle& c = Make("c", &group);
    Click(a);
    Click(b);
    c.SetIsOn(true);
    // The toggle losing its place reports first, so listeners never hear of two being on. Clicks
    // and SetIsOn follow the same rule.
    EXPECT_THAT(heard, ElementsAre("a on", "a off", "b on", "b off", "c on"));
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&c));

    // Without switching off allowed, the one that is on stays on.
    heard.clear();
    Click(c);
    // Neither a click nor code may empty the group, and neither refused attempt leaves an event.
    c.SetIsOn(false);
    EXPECT_TRUE(c.isOn());
    group.SetAllowSwitchOff(true);
    Click(c);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(heard, ElementsAre("c off"));

    // A disabled toggle is no member.
    a.sceneNode().SetActive(false);
    b.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_TRUE(b.isOn());
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(b.isOn());
    EXPECT_TRUE(a.isOn());
}

TEST_F(ToggleTest, ACopiedGroupHoldsTheCopiedToggles) {
    RectTransform& root = MakeRect("List", {100, 100}, &RectOf(canvas()));
    ToggleGroup& group = root.sceneNode().AddComponent<ToggleGroup>();
    RectTransform& item = MakeRect("Item", {40, 40}, &root);
    Toggle& toggle = item.sceneNode().AddComponent<Toggle>();
    toggle.SetGroup(&group);
    toggle.SetIsOn(true);

    // The group and its toggle are both inside the copied tree, so the copy's reference must lead
    // to the copied group. Left pointing at the original, the copied toggle would turn up in the
    // wrong group and compete with the first one.
    SceneNode& copy = EngineObject::Instantiate(root.sceneNode(), &RectOf(canvas()));
    ToggleGroup* copiedGroup = copy.GetComponent<ToggleGroup>();
    Toggle* copiedToggle = copy.GetComponentInChildren<Toggle>();
    ASSERT_NE(copiedToggle, nullptr);
    EXPECT_EQ(copiedToggle->group(), copiedGroup);
    EXPECT_THAT(copiedGroup->ActiveToggles(), ElementsAre(copiedToggle));
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&toggle));
}

}  // namespace
