/*
 * Drives the account window from its opening gate to its closing, against templates built in
 * memory and registered under the helper's resource paths. A test lays down menu items, tab
 * settings and options first, then Open starts the helper and solves the gate, and the checks read
 * the window found under foreground, the logs and the recorded calls. The promo code fixtures
 * build on the same base and add records, textures and a fake bundle service, whose cached flag
 * and call log let a test step through loading. Flags that steer the setup are set in
 * constructors, which run before SetUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/login/ParentPanel.h"
#include "framework/services/login/tests/LoginTestSupport.h"
#include "framework/services/profile/AccountWindow.h"
#include "framework/services/profile/PromoCodesWidget.h"
#include "framework/ui/bundles/AssetsHelpService.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Texture2D.h"

namespace Corvane::Testing {
namespace {

using Playforge::Account::AccountTabShowItemSettings;
using Playforge::Account::AccountViewSettings;
using Playforge::Account::PromoCodeItemSettings;
using Playforge::Profile::AccountSignOutWidgetHierarchy;
using Playforge::Profile::AccountSignUpWidgetHierarchy;
using Playforge::Profile::AccountWindowPresentHelper;
using Playforge::Profile::ProfileMenuItemDescription;
using Playforge::Profile::ProfileMenuItemSetDescription;
using Playforge::Profile::ProfileMenuItemWidgetHierarchy;
using Playforge::Profile::ProfileWindowInformer;
using Playforge::Profile::PromoCodeItem;
using Playforge::Profile::PromoCodeItemLayoutHierarchy;
using Playforge::Profile::PromoCodesWidgetHierarchy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The on-demand bundle "promo-codes" as a test sets it: cached or not, with its holder.
class HeldAssets : public UI::AssetsHelpService {
    PLATFORM_CLASS(HeldAssets, "Corvane.Testing", PLATFORM_BASE(UI::AssetsHelpService))

public:
    // DownloadBundle and LoadBundle only log, so the bundle stays uncached until a test flips this
    // by hand.
    bool cached = false;
    Lib::Util::BundleReference* holder = nullptr;
    std::vector<std::string> calls;

    UI::AssetCacheState GetBundleState(const std::string&) override {
        ++stateReads;
        return cached ? UI::AssetCacheState::Cached : UI::AssetCacheState::Unknown;
    }
    void DownloadBundle(const std::string& name) override { calls.push_back("download " + name); }
    void LoadBundle(const std::string& name) override { calls.push_back("load " + name); }
    void UnloadBundle(const std::string& name) override { calls.push_back("unload " + name); }
    // Counted apart from calls, so exact checks of that log aren't disturbed by repeated reads of
    // the state.
    int stateReads = 0;

protected:
    // Hands out the same holder whatever bundle, path or type is asked for, and null while a test
    // has set none.
    Platform::EngineObject* LoadAsset(const std::string& bundle, std::string_view path, bool isFull, const Platform::Type&) override {
        calls.push_back("asset " + bundle + " " + std::string(path) + (isFull ? " full" : ""));
        return holder;
    }
};

class AccountWindowTest : public LoginTest {
protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        LoginTest::AddServices(layer);
        // The derived constructors have set the flag by now. Without it assets is left as it was,
        // which PromoCodesWithoutBundlesTest relies on.
        if (withAssets) {
            assets = std::make_shared<HeldAssets>();
            layer.Add<UI::AssetsHelpService>(assets);
        }
    }
    void SetUp() override {
        LoginTest::SetUp();
        account->accountViewSettings = std::make_shared<AccountViewSettings>();
        WindowTemplate();
        signIn = &BlockTemplate(std::string(AccountWindowPresentHelper::SignInPath));
        signIn->AddComponent<AccountSignUpWidgetHierarchy>().Button = &TemplateButton("SignIn", signIn->transform(), false);
        signOut = &BlockTemplate(std::string(AccountWindowPresentHelper::SignOutPath));
        auto& out = signOut->AddComponent<AccountSignOutWidgetHierarchy>();
        out.Text = &Label("Email", signOut->transform());
        out.Button = &TemplateButton("SignOut", signOut->transform(), false);
        BlockTemplate(std::string(AccountWindowPresentHelper::BenefitsPath));
        PromoTemplate();
    }

    void WindowTemplate() {
        Platform::RectTransform& root = Rect("AccountView", {800, 600}, nullptr, true);
        auto& informer = root.sceneNode().AddComponent<ProfileWindowInformer>();
        informer.MenuPanel = &Rect("Menu", {200, 600}, &root, true);
        informer.ContentPanel = &Rect("Content", {600, 600}, &root, true);
        informer.UnscrollableContentPanel = &Rect("Fixed", {600, 600}, &root, true);
        informer.BackButton = &TemplateButton("Back", root, false);
        Platform::Resources::Register(std::string(AccountWindowPresentHelper::WindowPath), root.sceneNode());
    }
    static Platform::SceneNode& BlockTemplate(const std::string& path) {
        Platform::SceneNode& node = Rect(path, {600, 200}, nullptr, true).sceneNode();
        Platform::Resources::Register(path, node);
        return node;
    }
    // The tab: a carousel with its strip and a card of two layouts, "Wide" (a code label and two
    // texts) and "Narrow".
    void PromoTemplate() {
        Platform::SceneNode& root = BlockTemplate(std::string(AccountWindowPresentHelper::PromoCodesPath));
        auto& parts = root.AddComponent<PromoCodesWidgetHierarchy>();
        Platform::RectTransform& carouselRect = Rect("Carousel", {600, 300}, &root.transform(), true);
        parts.Carousel = &carouselRect.sceneNode().AddComponent<UI::UICarousel>();
        parts.Carousel->SetContent(&Rect("Strip", {600, 300}, &carouselRect, true));
        Platform::RectTransform& card = Rect("Card", {300, 300}, &root.transform(), true);
        auto& item = card.sceneNode().AddComponent<PromoCodeItem>();
        auto* background = &Rect("Background", {300, 300}, &card, true).sceneNode().AddComponent<Platform::Image>();
        Platform::RectTransform& button = Rect("Button", {100, 40}, &card, true);
        button.sceneNode().AddComponent<Platform::RichTextLabel>();
        item.SetParts(&Rect("Loading", {10, 10}, &card, true).sceneNode(), &Rect("Loaded", {10, 10}, &card, true).sceneNode(),
                      background, &button.sceneNode().AddComponent<LocalizedRichTextLabel>());
        for (const char* name : {"Wide", "Narrow"}) {
            Platform::RectTransform& layoutRect = Rect(name, {300, 300}, &card, true);
            auto& layout = layoutRect.sceneNode().AddComponent<PromoCodeItemLayoutHierarchy>();
            layout.PromoCodeText = &Label("Code", layoutRect);
            // Two texts, to match the two TextsTids of a promo code record; the test that sets
            // three ids counts on this number for the mismatch it expects in the log.
            for (int i = 0; i < 2; ++i) {
                Platform::RectTransform& text = Rect("Text" + std::to_string(i), {300, 40}, &layoutRect, true);
                text.sceneNode().AddComponent<Platform::RichTextLabel>();
                layout.Texts.emplace_back(&text.sceneNode().AddComponent<LocalizedRichTextLabel>());
            }
            item.Layouts.emplace_back(&layout);
        }
        parts.ItemBlueprint = &item;
    }

    // A menu item of that tab; the set lists them in the order made.
    ProfileMenuItemDescription& MenuItem(const std::string& tab, bool fromSettings = false) {
        Platform::RectTransform& root = Rect("Item" + tab, {200, 60}, nullptr, true);
        auto& parts = root.sceneNode().AddComponent<ProfileMenuItemWidgetHierarchy>();
        parts.Button = &root.sceneNode().AddComponent<Platform::Button>();
        auto& description = Platform::DataAsset::Create<ProfileMenuItemDescription>();
        description.TabName = tab;
        description.Blueprint = &root.sceneNode();
        description.EnabledFromSettings = fromSettings;
        // The set is registered along with the first item, so a test that makes no item opens the
        // window with that resource missing.
        if (!set) {
            set = &Platform::DataAsset::Create<ProfileMenuItemSetDescription>();
            Platform::Resources::Register(std::string(AccountWindowPresentHelper::MenuItemSetPath), *set);
        }
        set->Items.emplace_back(&description);
        return description;
    }
    void ShowTab(const std::string& tab, bool enabled, const std::string& abTest = {}) {
        account->accountViewSettings->TabsShowSettings.Set(tab, AccountTabShowItemSettings{enabled, abTest});
    }

    // Opens the helper's gate and solves it.
    std::shared_ptr<AccountWindowPresentHelper> Open(bool promoCodes = false) {
        auto helper = std::make_shared<AccountWindowPresentHelper>();
        helper->AccountWindowClosed.Add([this] { ++closed; });
        helper->StartShow(promoCodes);
        SolveGate();
        // Keeps the helper alive when the caller drops the result, and lets MenuTabs reach its
        // window. The next Open replaces it.
        current = helper;
        return helper;
    }
    ProfileWindowInformer* Window() const { return foreground->GetComponentInChildren<ProfileWindowInformer>(); }
    // The tabs of the menu items on screen.
    std::vector<std::string> MenuTabs() const {
        std::vector<std::string> tabs;
        // TabName is not part of the group's interface, and a virtual base can't be cast down
        // statically, hence the dynamic_cast. On a reference it throws std::bad_cast for a
        // presenter of another kind.
        for (const auto& presenter : current->Window()->Context().MenuPresenter->Presenters())
            tabs.push_back(dynamic_cast<Playforge::Profile::TabbedWindowWidgetPresenterBase&>(*presenter).TabName());
        return tabs;
    }
    template <class T>
    T* Block() const {
        return Window() != nullptr ? Window()->GetComponentInChildren<T>(true) : nullptr;
    }
    static bool Active(const Platform::Component* component) { return component != nullptr && component->sceneNode().activeSelf(); }

    std::shared_ptr<AccountWindowPresentHelper> current;
    bool withAssets = false;
    std::shared_ptr<HeldAssets> assets;
    ProfileMenuItemSetDescription* set = nullptr;
    Platform::SceneNode* signIn = nullptr;
    Platform::SceneNode* signOut = nullptr;
    int closed = 0;
};

TEST_F(AccountWindowTest, AGateClosedUnsolvedEndsTheOpeningWithoutAWindow) {
    MenuItem("Account");
    auto helper = std::make_shared<AccountWindowPresentHelper>();
    helper->AccountWindowClosed.Add([this] { ++closed; });
    helper->StartShow(false);
    EXPECT_THAT(gates->calls, ElementsAre("start AccountWindow"));
    // The gate is closed and not solved, so the test can't use Open, which solves it. The end is
    // still reported once through AccountWindowClosed although no window was made.
    Gate()->Controller()->CommandClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Window(), nullptr);
}

// Three of the six items drop out: "NoEntry" depends on the settings but has no entry, "Disabled"
// is switched off there, and "LowerCase" has the option "show", which isn't "Show" to the letter.
// "NoTest" names no test, so being enabled is enough.
TEST_F(AccountWindowTest, TheMenuKeepsPlainItemsAndThoseTheSettingsAndAnExactShowOptionEnable) {
    MenuItem("Account");
    MenuItem("NoEntry", true);
    MenuItem("Disabled", true);
    MenuItem("LowerCase", true);
    MenuItem("Shown", true);
    MenuItem("NoTest", true);
    ShowTab("Disabled", false);
    ShowTab("LowerCase", true, "TestLower");
    ShowTab("Shown", true, "TestUpper");
    ShowTab("NoTest", true);
    account->SetAbTestSelectedOptionBySetName("TestLower", std::string("show"));
    account->SetAbTestSelectedOptionBySetName("TestUpper", std::string("Show"));
    account->country = "FR";
    Playforge::Account::ABTest keep;
    keep.CountryCodes = {"Default"};
    // Both spellings are listed as options of the test, so "show" is a known option and only its
    // case keeps the tab out. The "Default" country code covers the account's "FR".
    keep.TestOptions = {"show", "Show"};
    account->testSets = {{"TestLower", {keep}}, {"TestUpper", {keep}}};
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_THAT(MenuTabs(), ElementsAre("Account", "Shown", "NoTest"));
}

TEST_F(AccountWindowTest, AChangedOptionOfATabsTestSchedulesAUserUpdate) {
    service->ProcessUploadToServerUserDataAsync();
    MenuItem("Account");
    MenuItem("Gifts", true);
    ShowTab("Gifts", true, "GiftsTest");
    account->country = "FR";
    Playforge::Account::ABTest forced;
    forced.CountryCodes = {"Default"};
    // No option is stored for the test beforehand. The override makes it "Show", which both lets
    // the tab into the menu and counts as the change that calls for an update.
    forced.OverrideTestOption = "Show";
    account->testSets = {{"GiftsTest", {forced}}};
    Open();
    EXPECT_THAT(MenuTabs(), ElementsAre("Account", "Gifts"));
    // 600 frames of 0.1 s allow up to 60 s of engine time; the run ends at the first update, and
    // the count is then compared with 1.
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([this] { return service->userUpdates > 0; }, 600, 0.1f));
    EXPECT_EQ(service->userUpdates, 1);
}

// No MenuItem call is made, so the set isn't registered. The menu stays empty, yet the sign-up
// block is drawn: showing a tab doesn't depend on a menu item for it.
TEST_F(AccountWindowTest, WithoutAMenuSetTheErrorIsLoggedOnceAndTheAccountTabShows) {
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_THAT(MenuTabs(), IsEmpty());
    EXPECT_EQ(LogLines("Descriptions/AccountMenuItemSet is missing or empty"), 1);
    EXPECT_TRUE(Active(Block<AccountSignUpWidgetHierarchy>()));
}

TEST_F(AccountWindowTest, SigningInSwapsTheBlocksAndClosingReportsThenDisposes) {
    MenuItem("Account");
    Open();
    EXPECT_TRUE(Active(Block<AccountSignUpWidgetHierarchy>()));
    EXPECT_EQ(Block<AccountSignOutWidgetHierarchy>(), nullptr) << "a block never shown is never made";
    EXPECT_EQ(Block<PromoCodesWidgetHierarchy>(), nullptr);
    // The e-mail changes while the window is open: the sign-up block is no longer active, and the
    // sign-out block, absent until now, is made with the address in its text.
    auth->SetAccountEmail("parent@mail.test");
    EXPECT_FALSE(Active(Block<AccountSignUpWidgetHierarchy>()));
    auto* out = Block<AccountSignOutWidgetHierarchy>();
    ASSERT_TRUE(Active(out));
    EXPECT_EQ(out->Text->textOrEmpty(), "parent@mail.test");

    // Taken before the click so that its groups can still be read after the window closes. The
    // empty list shows that the group was disposed, as that is what clears its presenters.
    auto controller = current->Window();
    ASSERT_TRUE(controller);
    Click(Window()->BackButton.Get());
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(controller->Context().ListPresenter->Presenters(), IsEmpty());
}

TEST_F(AccountWindowTest, TheParentPanelReportsWhetherTheAccountChangedWhileTheWindowWasOpen) {
    MenuItem("Account");
    Platform::RectTransform& root = Rect("ParentPanel", {400, 100}, hud);
    auto& hierarchy = root.sceneNode().AddComponent<Playforge::Account::ParentPanelViewHierarchy>();
    Platform::RectTransform& button = Rect("Account", {100, 40}, &root);
    button.sceneNode().AddComponent<Platform::Image>();
    hierarchy.AccountButton = &button.sceneNode().AddComponent<Kestrel::Components::AdvancedButton>();
    Playforge::Account::ParentPanelViewController panel(hierarchy, false);
    std::vector<bool> reports;
    int clicks = 0;
    panel.AccountWindowClosed.Add([&reports](bool changed) { reports.push_back(changed); });
    panel.AccountButtonClicked.Add([&clicks] { ++clicks; });

    auth->SetAccountEmail("before@mail.test");  // outside the window: forgotten at the press
    // The first pass closes the window untouched and reports false; the second sets an e-mail
    // between opening and closing and reports true.
    for (bool login : {false, true}) {
        hierarchy.AccountButton->onClick.Invoke();
        SolveGate();
        if (login) auth->SetAccountEmail("parent@mail.test");
        Click(Window()->BackButton.Get());
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(reports, ElementsAre(false, true));
}

class PromoCodesTest : public AccountWindowTest {
protected:
    PromoCodesTest() { withAssets = true; }

    void SetUp() override {
        AccountWindowTest::SetUp();
        MenuItem("PromoCodes");
        account->country = "FR";
        for (const char* id : {"x", "z"}) {
            PromoCodeItemSettings record;
            record.Id = id;
            record.Layout = "Wide";
            record.Image = std::string("bg_") + id;
            record.TextsTids = {std::string("t1_") + id, std::string("t2_") + id};
            record.ButtonTid = "take";
            // The account's country is "FR", which the first entry doesn't list, so the "Default"
            // entry applies: record "x" yields "CODE-x".
            record.CountrySettings = {{{"DE"}, "DE-CODE", "https://de.test"}, {{"Default"}, std::string("CODE-") + id, "https://any.test/" + std::string(id)}};
            account->accountViewSettings->PromoCodes.push_back(record);
        }
        holder = &Platform::DataAsset::Create<Lib::Util::BundleReference>();
        // The texture names equal the records' Image values, "bg_x" and "bg_z"; an Image that
        // matches neither is logged as not found.
        for (const char* name : {"bg_x", "bg_z"}) {
            auto& texture = Platform::Texture2D::Create(8, 4, name);
            holder->LinkedObjects.emplace_back(&texture);
        }
        assets->holder = holder;
    }
    // An absent tab and a tab without cards both give an empty list; the two aren't told apart
    // here.
    std::vector<std::string> CardIds() const {
        std::vector<std::string> ids;
        auto* tab = Block<PromoCodesWidgetHierarchy>();
        if (tab == nullptr) return ids;
        for (const auto& item : tab->Carousel->Items()) ids.push_back(dynamic_cast<PromoCodeItem&>(*item).Data().Id);
        return ids;
    }
    PromoCodeItem& Card(std::size_t index) const {
        return dynamic_cast<PromoCodeItem&>(*Block<PromoCodesWidgetHierarchy>()->Carousel->Items().at(index));
    }
    void Option(const std::string& option) { account->SetAbTestSelectedOptionBySetName("PromoCodesTests", option); }

    Lib::Util::BundleReference* holder = nullptr;
};

TEST_F(PromoCodesTest, TheOptionNamesTheVariantAndTheCardsInItsOrder) {
    struct Case {
        std::optional<std::string> option;
        std::vector<std::string> cards;
    };
    // The part before "_{" is the variant, and the braces list the cards, split at ";".
    // "V_{x;y;z}" gives x and z, as y has no record; "V_{z;;x}" skips the empty part and puts z
    // first, against the records' order. "B{x}" lacks the underscore and gives no cards, as do
    // "Hide", an empty option and none at all.
    const std::vector<Case> cases = {
        {"Hide", {}}, {"B{x}", {}}, {"V_{x;y;z}", {"x", "z"}}, {"V_{z;;x}", {"z", "x"}}, {"", {}}, {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.value_or("none"));
        // The account is shared by all cases, so the case without an option has to remove the one
        // left by the case before it.
        if (c.option) Option(*c.option);
        else account->RemoveAbTest("PromoCodesTests");
        auto helper = Open(true);
        EXPECT_EQ(CardIds(), c.cards);
        Click(Window()->BackButton.Get());
    }
}

TEST_F(PromoCodesTest, ACardTakesTheDefaultEntryItsLayoutAndTheBackgroundOnceTheBundleIsCached) {
    Option("V_{x;z}");
    auto helper = Open(true);
    ASSERT_THAT(CardIds(), ElementsAre("x", "z"));
    EXPECT_THAT(assets->calls, ElementsAre("download promo-codes"));
    EXPECT_TRUE(Card(0).LoadingNode()->activeSelf());
    const int reads = assets->stateReads;
    Platform::Engine::RunFrames(5, 0.1f);
    // Five frames of 0.1 s hold about five polls; asking for three leaves room for rounding of the
    // step.
    EXPECT_GE(assets->stateReads, reads + 3) << "polled every 0.1 s";
    // From here the next poll finds the bundle cached, and the three frames below are enough for
    // the card to swap its loading node for the loaded one.
    assets->cached = true;
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_FALSE(Card(0).LoadingNode()->activeSelf());
    EXPECT_TRUE(Card(0).LoadedNode()->activeSelf());
    ASSERT_NE(Card(0).Background()->sprite(), nullptr);
    EXPECT_EQ(Card(0).CountryData()->Promocode, "CODE-x");
    const PromoCodeItemLayoutHierarchy& wide = *Card(0).Layouts[0];
    EXPECT_TRUE(wide.sceneNode().activeSelf());
    EXPECT_FALSE(Card(0).Layouts[1]->sceneNode().activeSelf());
    EXPECT_EQ(wide.PromoCodeText->textOrEmpty(), "CODE-x");
    EXPECT_EQ(wide.Texts[1]->Key(), "t2_x");

    // Card 1 is "z". Its click opens the address of the "Default" entry and reports the variant
    // "V", the part of the option before "_{".
    Card(1).OnItemButtonClicked();
    EXPECT_THAT(Platform::UrlOpener::Opened(), ElementsAre("https://any.test/z"));
    EXPECT_THAT(analytics->calls, ::testing::Contains("event PromoCodeClicked {PromoCodeId=text:z, ABTestVariant=text:V}"));

    const int before = assets->stateReads;
    Click(Window()->BackButton.Get());
    EXPECT_EQ(assets->calls.back(), "unload promo-codes");
    Platform::Engine::RunFrames(5, 0.1f);
    EXPECT_EQ(assets->stateReads, before) << "the poll stopped";
}

TEST_F(PromoCodesTest, AMissingPictureOrAnUnequalTextCountIsLoggedAndACountryWithoutEntryHasNoCode) {
    // Card 0 gets a picture name that no texture has. Card 1 gets three text ids for a layout with
    // two texts, and only a "DE" entry while the account's country is "FR".
    account->accountViewSettings->PromoCodes[0].Image = "none";
    account->accountViewSettings->PromoCodes[1].TextsTids = {"a", "b", "c"};
    account->accountViewSettings->PromoCodes[1].CountrySettings = {{{"DE"}, "DE-CODE", "https://de.test"}};
    // Cached from the start, so the background is looked up while the window opens and the test
    // runs no frames of its own before it checks the log.
    assets->cached = true;
    Option("V_{x;z}");
    auto helper = Open(true);
    EXPECT_EQ(LogLines("Background not found: none"), 1);
    EXPECT_EQ(LogLines("Text's count on the layout: 2 not equal texts count from Data 3"), 1);
    EXPECT_FALSE(Card(1).CountryData().has_value());
    Card(1).OnItemButtonClicked();
    EXPECT_THAT(Platform::UrlOpener::Opened(), IsEmpty());
}

class PromoCodesWithoutBundlesTest : public PromoCodesTest {
protected:
    // The base constructor has set the flag to true by now; clearing it after that and before
    // SetUp keeps the service from being registered.
    PromoCodesWithoutBundlesTest() { withAssets = false; }
    void SetUp() override {
        // Made before the base setup, because PromoCodesTest::SetUp stores the holder through this
        // pointer and AddServices leaves it null when withAssets is false.
        assets = std::make_shared<HeldAssets>();  // not registered
        PromoCodesTest::SetUp();
    }
};

TEST_F(PromoCodesWithoutBundlesTest, TheTabOpensWithCardsWithoutBackgroundsAndOneWarning) {
    Option("V_{x;z}");
    auto helper = Open(true);
    ASSERT_NE(Window(), nullptr);
    EXPECT_THAT(CardIds(), ElementsAre("x", "z"));
    EXPECT_EQ(Card(0).Background()->sprite(), nullptr);
    // One warning is expected for two cards, and the window must still close and report it.
    EXPECT_EQ(LogLines("No bundle service"), 1);
    Click(Window()->BackButton.Get());
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Corvane::Testing
