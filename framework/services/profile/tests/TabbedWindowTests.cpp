/*
 * Checks a profile window in which a tab name passed to Show is broadcast to the menu items and
 * content blocks added to it. The fixture builds the scene by hand, registers a test account and
 * then creates the window, and its helpers add presenters made from small templates. Blocks write
 * each redraw and node creation to one journal, so a test can tell who redrew and in what order.
 * Menu items are judged by their visible parts instead. Presenters must be added before Show, as
 * the tests look at what that broadcast did.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/profile/ProfileMenuItem.h"
#include "framework/services/profile/TabbedWindow.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "framework/ui/windows/ControllerFactory.h"

namespace Corvane::Testing {
namespace {

using Playforge::Profile::ProfileMenuItemDescription;
using Playforge::Profile::ProfileMenuItemWidgetHierarchy;
using Playforge::Profile::ProfileMenuItemWidgetPresenter;
using Playforge::Profile::ProfileWindowController;
using Playforge::Profile::ProfileWindowInformer;
using Playforge::Profile::TabbedWindowContentWidgetBase;
using ::testing::ElementsAre;
using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Kestrel::Service::ServiceContainer;

// A content block that notes its redraws in a shared journal.
class RecordingBlock : public TabbedWindowContentWidgetBase {
public:
    // The journal is kept by reference and shared by the blocks of a test, so it must outlive
    // them.
    RecordingBlock(std::string name, std::string tab, Platform::SceneNode& blueprint, std::vector<std::string>& journal)
        : TabbedWindowContentWidgetBase(std::move(tab), blueprint), _name(std::move(name)), _journal(journal) {}

protected:
    void Redraw(bool selected) override {
        // Written before the base class redraws, because that call may create the node: a first
        // selection reads "account+", then "account created".
        _journal.push_back(_name + (selected ? "+" : "-"));
        TabbedWindowContentWidgetBase::Redraw(selected);
    }
    // An entry here proves that the node was really made, which the "+" of a redraw alone does
    // not.
    void OnSceneNodeCreated(Platform::SceneNode&) override { _journal.push_back(_name + " created"); }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class TabbedWindow : public UI::Testing::UiRootTest {
protected:
    // The {0} is filled with the user id, so id 12345 reads "User 12345".
    TabbedWindow() { texts["userId.caption"] = "User {0}"; }

    // The account is registered before the window is created and initialized, since the window
    // shows that account's user id.
    void SetUp() override {
        UiRootTest::SetUp();
        account = std::make_shared<TestAccount>();
        ServiceContainer::Add<Playforge::Account::AccountBase>("Permanent", account);
        InitializeLayer();

        Platform::RectTransform& root = Rect("ProfileWindow", {800, 600}, hud);
        informer = &root.sceneNode().AddComponent<ProfileWindowInformer>();
        informer->MenuPanel = &Rect("Menu", {200, 600}, &root);
        informer->ContentPanel = &Rect("Content", {600, 600}, &root);
        informer->UnscrollableContentPanel = &Rect("Fixed", {600, 100}, &root);
        informer->BackButton = &Rect("Back", {100, 40}, &root).sceneNode().AddComponent<Platform::Button>();
        Platform::RectTransform& userId = Rect("UserId", {200, 40}, &root);
        auto& hierarchy = userId.sceneNode().AddComponent<UI::UserIdViewHierarchy>();
        // The plain label shares a node with the localized one added next; tests read the finished
        // text from this one, not the key.
        userIdLabel = &userId.sceneNode().AddComponent<Platform::RichTextLabel>();
        hierarchy.UserIdText = &userId.sceneNode().AddComponent<LocalizedRichTextLabel>();
        hierarchy.UserIdText->SetKey("userId.caption");
        informer->UserIdViewHierarchy = &hierarchy;

        // One parentless template serves every block; a block's own node is a separate thing that
        // stays null until its tab is first shown.
        blockTemplate = &Rect("Block", {600, 200}, nullptr, true).sceneNode();
        window = Informers::ControllerFactory::Create<ProfileWindowController>(*informer);
        window->Initialize();
    }
    // The window goes before the base fixture takes down the scene. The null check covers a SetUp
    // that stopped early, and Dispose must bear a second call, as one test has already disposed
    // the window itself.
    void TearDown() override {
        if (window) window->Dispose();
        window.reset();
        UiRootTest::TearDown();
    }

    std::shared_ptr<RecordingBlock> AddBlock(const std::string& name, const std::string& tab, bool scrollable = true) {
        auto block = std::make_shared<RecordingBlock>(name, tab, *blockTemplate, journal);
        // The second argument is false for content and true for menu items. The third chooses the
        // panel: with false the block lands under UnscrollableContentPanel.
        window->AddPresenter(block, false, scrollable);
        return block;
    }

    // A menu item template with every part of its look.
    ProfileMenuItemDescription& MenuItem(const std::string& tab) {
        Platform::RectTransform& root = Rect("Item" + tab, {200, 60}, nullptr, true);
        auto& parts = root.sceneNode().AddComponent<ProfileMenuItemWidgetHierarchy>();
        parts.SelectedBackground = &Rect("Selected", {200, 60}, &root, true).sceneNode();
        parts.DeselectedBackground = &Rect("Deselected", {200, 60}, &root, true).sceneNode();
        parts.MiddleDivider = &Rect("Divider", {2, 60}, &root, true).sceneNode();
        Platform::RectTransform& title = Rect("Title", {100, 40}, &root, true);
        title.sceneNode().AddComponent<Platform::RichTextLabel>();
        parts.Title = &title.sceneNode();
        parts.TitleLocalizedText = &title.sceneNode().AddComponent<LocalizedRichTextLabel>();
        parts.IconImage = &Rect("Icon", {40, 40}, &root, true).sceneNode().AddComponent<Platform::Image>();
        // The two colours differ, red against blue, so that ExpectLook can tell a selected icon
        // from a deselected one.
        parts.ColorSelected = Platform::Color(1, 0, 0, 1);
        parts.ColorDeselected = Platform::Color(0, 0, 1, 1);
        parts.Button = &root.sceneNode().AddComponent<Platform::Button>();
        parts.HorizontalLayoutGroup = &root.sceneNode().AddComponent<Platform::HorizontalLayoutGroup>();
        auto& description = Platform::DataAsset::Create<ProfileMenuItemDescription>();
        description.TabName = tab;
        description.Blueprint = &root.sceneNode();
        // The key follows the tab name: "Account" gives "title.Account", which a test reads back
        // from the label.
        description.TitleTid = "title." + tab;
        return description;
    }
    std::shared_ptr<ProfileMenuItemWidgetPresenter> AddMenuItem(const std::string& tab) {
        auto item = std::make_shared<ProfileMenuItemWidgetPresenter>(MenuItem(tab));
        window->AddPresenter(item, true, false);
        return item;
    }

    // A null reference counts as not shown, so a part that is missing passes a check for being
    // hidden.
    static bool Shown(const Platform::Ref<Platform::SceneNode>& node) { return node && node->activeSelf(); }
    // A failed ASSERT_NE leaves only this helper; the calling test carries on with its next line.
    static void ExpectLook(const ProfileMenuItemWidgetPresenter& item, bool selected) {
        const ProfileMenuItemWidgetHierarchy* parts = item.Hierarchy();
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(Shown(parts->Title), selected);
        EXPECT_EQ(Shown(parts->MiddleDivider), selected);
        EXPECT_EQ(Shown(parts->SelectedBackground), selected);
        EXPECT_EQ(Shown(parts->DeselectedBackground), !selected);
        // Only the deselected look has a top padding, 13, so a change of that layout value must be
        // made here too.
        EXPECT_EQ(parts->HorizontalLayoutGroup->padding().top, selected ? 0 : 13);
        EXPECT_EQ(parts->IconImage->color(), selected ? parts->ColorSelected : parts->ColorDeselected);
    }

    std::shared_ptr<TestAccount> account;
    ProfileWindowInformer* informer = nullptr;
    Platform::RichTextLabel* userIdLabel = nullptr;
    Platform::SceneNode* blockTemplate = nullptr;
    std::shared_ptr<ProfileWindowController> window;
    std::vector<std::string> journal;
};

// Neither presenter has a selection before the first Show, so both redraw, even "promo", which
// ends up deselected. After that a redraw needs a change of state.
TEST_F(TabbedWindow, TheFirstBroadcastRedrawsEveryPresenterOnceAndLaterOnesOnlyTheChangedOnes) {
    auto account_ = AddBlock("account", "Account");
    auto promo = AddBlock("promo", "Promo", false);
    window->Show("Account");
    EXPECT_THAT(journal, ElementsAre("account+", "account created", "promo-"));
    EXPECT_EQ(account_->TabSelected(), true);
    EXPECT_EQ(promo->TabSelected(), false);
    EXPECT_EQ(promo->SceneNode(), nullptr) << "a tab never shown creates no block";

    journal.clear();
    window->Show("Account");
    EXPECT_THAT(journal, ::testing::IsEmpty());

    window->Show("Promo");
    // Entries follow the order in which the blocks were added, not selected first: "account" is
    // turned off before "promo" is turned on.
    EXPECT_THAT(journal, ElementsAre("account-", "promo+", "promo created"));
    EXPECT_FALSE(account_->SceneNode()->activeSelf());
    EXPECT_TRUE(promo->SceneNode()->activeSelf());
    EXPECT_EQ(&promo->SceneNode()->transform().parent()->sceneNode(), &informer->UnscrollableContentPanel->sceneNode());
}

// "account" and "Account" differ only in the case of one letter, and that is enough for no match.
TEST_F(TabbedWindow, TabNamesCompareOrdinally) {
    auto block = AddBlock("account", "Account");
    window->Show("account");
    EXPECT_EQ(block->TabSelected(), false);
    EXPECT_EQ(block->SceneNode(), nullptr);
}

TEST_F(TabbedWindow, AnUnknownTabHidesEveryBlockAndShowsEveryMenuItemUnselected) {
    auto accountItem = AddMenuItem("Account");
    auto promoItem = AddMenuItem("Promo");
    auto first = AddBlock("first", "Account");
    auto second = AddBlock("second", "Account");
    window->Show("Account");
    ExpectLook(*accountItem, true);
    ExpectLook(*promoItem, false);
    EXPECT_EQ(accountItem->Hierarchy()->TitleLocalizedText->Key(), "title.Account");
    EXPECT_TRUE(first->SceneNode()->activeSelf());
    EXPECT_TRUE(second->SceneNode()->activeSelf()) << "blocks of one tab show together";

    // No presenter carries this name, so the broadcast deselects them all; the menu items stay
    // usable with their deselected look.
    window->Show("Nothing");
    ExpectLook(*accountItem, false);
    ExpectLook(*promoItem, false);
    EXPECT_FALSE(first->SceneNode()->activeSelf());
    EXPECT_FALSE(second->SceneNode()->activeSelf()) << "and hide together";
}

TEST_F(TabbedWindow, AMenuItemClickSelectsItsTab) {
    auto accountItem = AddMenuItem("Account");
    auto promoItem = AddMenuItem("Promo");
    auto promo = AddBlock("promo", "Promo");
    window->Show("Account");
    // The click is the only trigger here: Show is not called for "Promo", so the item itself must
    // pass its tab name to the window.
    promoItem->Hierarchy()->Button->onClick.Invoke();
    ExpectLook(*accountItem, false);
    ExpectLook(*promoItem, true);
    EXPECT_TRUE(promo->SceneNode()->activeSelf());
}

TEST_F(TabbedWindow, TheProfileWindowShowsTheUserIdAndDisposalDestroysTheWidgets) {
    auto item = AddMenuItem("Account");
    auto block = AddBlock("account", "Account");
    // An id of 0 stands for no user to show, and the whole id view is hidden.
    account->userId = 0;
    window->Show("Account");
    EXPECT_FALSE(informer->UserIdViewHierarchy->sceneNode().activeSelf());
    account->userId = 12345;
    // The tab is the same as before, so no block changes, yet the id view must still pick up the
    // new account value.
    window->Show("Account");
    EXPECT_TRUE(informer->UserIdViewHierarchy->sceneNode().activeSelf());
    EXPECT_EQ(userIdLabel->textOrEmpty(), "User 12345");

    window->Dispose();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(item->SceneNode(), nullptr);
    EXPECT_EQ(block->SceneNode(), nullptr);
    EXPECT_TRUE(window->Context().MenuPresenter->Presenters().empty());
    journal.clear();
    // The block was last selected for "Account", so if it were still listening, this call would
    // write "account-".
    window->Show("Other");
    EXPECT_THAT(journal, ::testing::IsEmpty()) << "disposed presenters hear no broadcast";
}

TEST_F(TabbedWindow, TheBackButtonClosesTheWindow) {
    bool closed = false;
    window->AddClosed([&closed](Informers::IWindowController&) { closed = true; });
    // The flag is read right after the click, so closing and its callback must both happen within
    // Invoke.
    informer->BackButton->onClick.Invoke();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(window->IsClosed());
}

}  // namespace
}  // namespace Corvane::Testing
