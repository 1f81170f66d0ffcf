/*
 * Checks the two promotion bars of the menu, from choosing an app by A/B option to the click that
 * opens its address. The helpers build each bar from bare scene nodes, and the tests select an
 * option on the account before the bar is initialised. A click first goes to the held gate, and
 * tracking and opening follow only after Solve. Hidden bars are checked as well, including that
 * their neighbours keep their original positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/crosspromo/CrossPromoBars.h"
#include "framework/ui/crosspromo/tests/CrossPromoFixture.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Testing {
namespace {

using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Playforge::Account::CrossPromoBottomBarItemSettings;
using Playforge::Account::CrossPromoBottomBarSettings;

class CrossPromoBars : public CrossPromoTest {
protected:
    // The base has to be set up first, since it creates the account that stores these two apps.
    void SetUp() override {
        CrossPromoTest::SetUp();
        account->StoreApps({"a", "b"});
    }

    // Builds a bar with known positions and offsets, so the tests can check the layout by numbers.
    // Each call makes a separate bar, which lets one test compare a bar before and after a click
    // with a new one.
    UI::CrossPromoTopBarHierarchy& TopBar() {
        auto& bar = Platform::SceneNode::Create("TopBar").AddComponent<UI::CrossPromoTopBarHierarchy>();
        bar.CrossPromoContainer = &Platform::SceneNode::Create("Container");
        bar.CrossPromoText = &Platform::SceneNode::Create("Text").AddComponent<LocalizedRichTextLabel>();
        bar.CrossPromoButtonText = &Platform::SceneNode::Create("ButtonText").AddComponent<LocalizedRichTextLabel>();
        bar.CrossPromoButton = &Platform::SceneNode::Create("Button").AddComponent<Platform::Button>();
        bar.HomeBtn = &Platform::RequireRectTransform(Platform::SceneNode::Create("Home"));
        bar.HomeBtn->SetAnchoredPosition({10, 20});
        bar.HomeBtnDeltaY = 35;
        bar.PromoApps = &Platform::RequireRectTransform(Platform::SceneNode::Create("Apps"));
        bar.PromoApps->SetAnchoredPosition({0, -5});
        bar.PromoAppsBtnDeltaY = 15;
        return bar;
    }

    // Keeps the button and both labels in the fixture's fields, because the tests check them
    // directly rather than through the view.
    UI::MainMenuAdsView& BottomBar() {
        auto& view = Platform::SceneNode::Create("Menu").AddComponent<UI::MainMenuAdsView>();
        button = &Platform::SceneNode::Create("Promo").AddComponent<Lib::Util::SimpleDraggableBehaviour>();
        top = &Platform::SceneNode::Create("Top").AddComponent<LocalizedRichTextLabel>();
        bottom = &Platform::SceneNode::Create("Bottom").AddComponent<LocalizedRichTextLabel>();
        view.SetParts(button, top, bottom);
        return view;
    }

    Lib::Util::SimpleDraggableBehaviour* button = nullptr;
    LocalizedRichTextLabel* top = nullptr;
    LocalizedRichTextLabel* bottom = nullptr;
};

// The option "B_{a;b}" splits into the variant "B" and a list of apps, of which only the first is
// promoted.
TEST_F(CrossPromoBars, TopBarPromotesTheFirstAppAndHidesForTheRunAfterAClick) {
    account->SetAbTestSelectedOptionBySetName("CrossPromoTopBarTests", "B_{a;b}");
    auto& bar = TopBar();
    UI::CrossPromoTopBarController controller;
    controller.InitCrossPromo(bar);
    ASSERT_TRUE(controller.App());
    EXPECT_EQ(controller.App()->AppId, "a");
    EXPECT_EQ(controller.AbTestVariant(), "B");
    EXPECT_TRUE(bar.CrossPromoContainer->activeSelf());
    EXPECT_EQ(bar.CrossPromoText->Key(), "top_a");
    // While the promotion is visible its neighbours are shifted by their own offsets: 20 + 35 = 55
    // for the home button and -5 + 15 = 10 for the apps button.
    EXPECT_EQ(bar.HomeBtn->anchoredPosition(), Platform::Vector2(10, 55));
    EXPECT_EQ(bar.PromoApps->anchoredPosition(), Platform::Vector2(0, 10));

    bar.CrossPromoButton->onClick.Invoke();
    // The click alone changes nothing; the bar stays visible until the gate is solved.
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    EXPECT_TRUE(bar.CrossPromoContainer->activeSelf());
    gate->Solve();
    EXPECT_EQ(gate->references, (std::vector<std::string>{"CrossPromoTopBar"}));
    EXPECT_FALSE(bar.CrossPromoContainer->activeSelf());
    // Hiding has to undo the shift exactly, back to 20 here and -5 below.
    EXPECT_EQ(bar.HomeBtn->anchoredPosition(), Platform::Vector2(10, 20));
    EXPECT_EQ(bar.PromoApps->anchoredPosition(), Platform::Vector2(0, -5));
    EXPECT_EQ(Events("CrossPromoAppClicked"),
              (std::vector<std::string>{"event CrossPromoAppClicked {Where=text:TopBar, App=text:a, Variant=text:B}"}));
    EXPECT_EQ(Platform::UrlOpener::Opened(), (std::vector<std::string>{"store/a"}));

    // A new controller with a new bar and the same option still hides, so the click is remembered
    // outside the controller. The new bar's home button must not be shifted either.
    UI::CrossPromoTopBarController later;
    auto& again = TopBar();
    later.InitCrossPromo(again);
    EXPECT_FALSE(again.CrossPromoContainer->activeSelf());
    EXPECT_EQ(again.HomeBtn->anchoredPosition(), Platform::Vector2(10, 20));
}

// Covers an empty option, a variant without ids and an id without a stored record.
TEST_F(CrossPromoBars, TopBarHidesWhenTheOptionNamesNoApp) {
    for (const char* option : {"", "B", "B_{zz}"}) {
        account->SetAbTestSelectedOptionBySetName("CrossPromoTopBarTests", std::string(option));
        auto& bar = TopBar();
        UI::CrossPromoTopBarController controller;
        controller.InitCrossPromo(bar);
        EXPECT_FALSE(bar.CrossPromoContainer->activeSelf()) << option;
        EXPECT_EQ(bar.HomeBtn->anchoredPosition(), Platform::Vector2(10, 20)) << option;
        // Clicking the hidden bar's button must not bring up the gate, which the empty list of
        // references confirms after the loop.
        bar.CrossPromoButton->onClick.Invoke();
    }
    EXPECT_TRUE(gate->references.empty());
}

// The wanted entry "x" is second in the list, so simply taking the first entry would fail. Both
// ways of writing the option, with and without braces, have to give the id "x" and the variant
// "B".
TEST_F(CrossPromoBars, BottomBarChoosesTheEntryOfTheOption) {
    account->bottomBar = std::make_shared<CrossPromoBottomBarSettings>(CrossPromoBottomBarSettings{
        true, {CrossPromoBottomBarItemSettings{"y", "open/y", "ty", "by", ""}, CrossPromoBottomBarItemSettings{"x", "open/x", "tx", "bx", ""}}});
    for (const char* option : {"B_{x}", "B_x"}) {
        account->SetAbTestSelectedOptionBySetName("CrossPromoBottomBarTests", std::string(option));
        const auto entry = UI::MainMenuAdsView::GetCrossPromoItem();
        ASSERT_TRUE(entry) << option;
        EXPECT_EQ(entry->Id, "x");
        EXPECT_EQ(entry->Variant, "B");
    }
    auto& view = BottomBar();
    // The option left over from the loop's last pass, "B_x", is the one the view uses here.
    view.Init(true);
    EXPECT_TRUE(button->sceneNode().activeSelf());
    EXPECT_EQ(top->Key(), "tx");
    EXPECT_EQ(bottom->Key(), "bx");
    Platform::PointerEventData click;
    button->PointerClick.Invoke(click);
    EXPECT_TRUE(Events("CrossPromoAppClicked").empty());
    gate->Solve();
    EXPECT_EQ(gate->references, (std::vector<std::string>{"CrossPromoBottomBar"}));
    EXPECT_EQ(Events("CrossPromoAppClicked"),
              (std::vector<std::string>{"event CrossPromoAppClicked {Where=text:BottomBar, App=text:x, Variant=text:B}"}));
    // The address comes from the entry of the bar settings, not from a stored app record, so an
    // entry needs no matching app: "x" is not among those stored.
    EXPECT_EQ(Platform::UrlOpener::Opened(), (std::vector<std::string>{"open/x"}));
}

// Starts from an entry that would match, then breaks one condition at a time, so each hidden
// result has a single cause. The same view is initialised repeatedly and has to read the current
// settings each time.
TEST_F(CrossPromoBars, BottomBarHidesWithoutAnEnabledMatchingEntry) {
    account->SetAbTestSelectedOptionBySetName("CrossPromoBottomBarTests", std::string("B_{x}"));
    account->bottomBar = std::make_shared<CrossPromoBottomBarSettings>(
        CrossPromoBottomBarSettings{true, {CrossPromoBottomBarItemSettings{"x", "open/x", "tx", "bx", ""}}});
    auto& view = BottomBar();
    view.Init(false);
    EXPECT_FALSE(button->sceneNode().activeSelf());
    account->bottomBar->Enabled = false;
    view.Init(true);
    EXPECT_FALSE(button->sceneNode().activeSelf());
    // Switched on again so that the options in the loop are the only reason left for hiding.
    account->bottomBar->Enabled = true;
    for (const char* option : {"B", "B_{z}", ""}) {
        account->SetAbTestSelectedOptionBySetName("CrossPromoBottomBarTests", std::string(option));
        view.Init(true);
        EXPECT_FALSE(button->sceneNode().activeSelf()) << option;
    }
    account->bottomBar.reset();
    // Without settings the lookup gives an empty result instead of failing.
    EXPECT_FALSE(UI::MainMenuAdsView::GetCrossPromoItem());
}

}  // namespace
}  // namespace Corvane::Testing
