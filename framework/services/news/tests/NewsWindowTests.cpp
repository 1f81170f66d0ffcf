/*
 * Runs the news window, its items and the menu bell against UI objects built in code, with time
 * moved on by hand, frame by frame. SetUp fills the "Permanent" layer and registers a window
 * template; each test that needs news then calls Provide, which fills the "Data" layer, and after
 * that Bell or OpenWindow. Clicks are made by invoking a button's onClick. Results are read from
 * the controllers, the labels, the recorded animator and analytics calls, and the provider's read
 * marks. The last test skips the window and checks the update message on a label of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/storage/StorageService.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/news/INewsSettingsProvider.h"
#include "framework/services/news/NewsWindow.h"
#include "framework/services/news/tests/NewsTestSupport.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/crosspromo/tests/CrossPromoFixture.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/animation/Animator.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

// The app's account offering the news and update settings.
class NewsAccount : public TestAccount, public virtual Services::INewsSettingsProvider {
    PLATFORM_CLASS(NewsAccount, "Corvane.Testing", PLATFORM_BASE(TestAccount), PLATFORM_INTERFACES(Services::INewsSettingsProvider))

public:
    // These fields are what the getters below return, so a test sets them before it opens the
    // window.
    bool updateAvailable = false;
    std::string updateUrl = "https://store.test/kids";
    // Two days, which lies below the seven of maxDays.
    std::chrono::system_clock::duration timeToNextUpdate = std::chrono::hours(48);
    std::int32_t maxDays = 7;

    Platform::Event<>& NewsSettingsChanged() override { return newsSettingsChanged; }
    bool IsUpdateAvailable() const override { return updateAvailable; }
    std::string NewsServerUrl() const override { return newsServerUrl; }
    std::string UpdateUrl() const override { return updateUrl; }
    std::chrono::system_clock::duration TimeToNextUpdate() const override { return timeToNextUpdate; }
    std::int32_t MaxDayTillUpdateShown() const override { return maxDays; }
};

}  // namespace Corvane::Testing

namespace Corvane::Services::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Kestrel::Service::ServiceContainer;
using Platform::Color;
using Platform::RectTransform;

// The members shared by the tests are filled in stages: account, gate and analytics in SetUp,
// embedded in WindowTemplate, provider in Provide, bellParts and opened from Bell onwards. Reading
// one before its stage gives null or an empty list.
class NewsWindowTest : public UI::Testing::UiRootTest {
protected:
    // The texts are set in the constructor because GoogleTest runs it before SetUp. Each
    // coming-update text is its own key followed by the number, so one comparison checks both the
    // key chosen and the count, as in "NewsUpdateComingRight1Hour 21".
    NewsWindowTest() {
        for (const char* key : {"NewsUpdateComingRight1Hour", "NewsUpdateComingRight3Hours", "NewsUpdateComingRight5Hours",
                                "NewsUpdateComingRight1Day", "NewsUpdateComingRight3Days", "NewsUpdateComingRight5Days"})
            texts[key] = std::string(key) + " {0}";
        texts["News_NewVersionAvailable"] = "News_NewVersionAvailable";
        texts["News_YouHaveLastVersion"] = "News_YouHaveLastVersion";
    }

    // The order matters: the paths point at the test's folder before the preferences and the
    // storage service use them, the services are added before InitializeLayer starts them, and the
    // template is registered before a test can open the window.
    void SetUp() override {
        UiRootTest::SetUp();
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::AppPaths::SetPreferencesPath(folder.path());
        Platform::Preferences::Open(folder.path());
        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
        layer.Add<EngineEventProxy>(std::make_shared<EngineEventProxy>());
        // Registered as AccountBase but kept under its own type, so that a test can still change
        // the update settings.
        account = std::make_shared<Corvane::Testing::NewsAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        // Stands in the place of the real parental gate: it notes the reference of each request
        // and holds the solved callbacks until Solve is called.
        gate = std::make_shared<Corvane::Testing::HeldGate>();
        layer.Add<Services::CallParentsService>(gate);
        analytics = &Platform::DataAsset::Create<Corvane::Testing::RecordingLogger>();
        auto* hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        hub->SetLoggers({analytics});
        hub->SetTrackers({&Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>()});
        // The hub gets its loggers, trackers and user before it is added to the layer, so it is
        // complete when the layer is initialized.
        hub->UserInfo = account;
        layer.Add<Analytics::AnalyticService>(hub->AsService());
        InitializeLayer();
        WindowTemplate();
        Platform::Engine::RunFrame(0.02f);
    }

    // Both components sit on one node, the plain label first. TitleColor depends on this, since it
    // goes from the localized label to the colour of the plain one beside it.
    static LocalizedRichTextLabel& Localized(const std::string& name, Platform::Transform& parent) {
        RectTransform& rect = Rect(name, {200, 40}, &parent, true);
        rect.sceneNode().AddComponent<Platform::RichTextLabel>();
        return rect.sceneNode().AddComponent<LocalizedRichTextLabel>();
    }
    static Platform::Image& Picture(const std::string& name, Platform::Transform& parent) {
        return Rect(name, {50, 50}, &parent, true).sceneNode().AddComponent<Platform::Image>();
    }
    static Platform::SceneNode& Node(const std::string& name, Platform::Transform& parent) {
        return Rect(name, {20, 20}, &parent, true).sceneNode();
    }

    // The window: a 400 high view port in its middle; the item template lies inside it, above
    // its lower edge, so the end of the list is always in view.
    void WindowTemplate() {
        // The root has no parent because it is only a template. It is registered as a resource at
        // the end, once all its parts are linked.
        RectTransform& root = Rect("NewsView", {800, 600}, nullptr, true);
        auto& informer = root.sceneNode().AddComponent<NewsWindowInformer>();
        informer.TitleStatus = &Localized("Status", root);
        informer.TitleVersion = &Localized("Version", root);
        informer.UpdateButton = &TemplateButton("Update", root, false);
        RectTransform& port = Rect("ViewPort", {800, 400}, &root, true);
        informer.ScrollViewPort = &port;
        informer.ScrollViewEventTrigger = &port.sceneNode().AddComponent<Platform::EventTrigger>();
        RectTransform& panel = Rect("Items", {800, 400}, &port, true);
        informer.ItemsPanelRectTransform = &panel;
        informer.ScrollDownSceneNode = &Node("ScrollDown", root);
        informer.CloseBtnImage = &Picture("Close", root);
        informer.AppImage = &Picture("App", root);

        RectTransform& item = Rect("Item", {700, 50}, &panel, true);
        item.SetAnchoredPosition({0, 100});
        // Every part the item tests read is linked here. A test reaches it later through
        // Hierarchy() of an item controller, not through this template.
        auto& parts = item.sceneNode().AddComponent<NewsItemHierarchy>();
        parts.Animator = &item.sceneNode().AddComponent<Platform::Animator>();
        parts.Date = &Rect("Date", {100, 20}, &item, true).sceneNode().AddComponent<Platform::RichTextLabel>();
        parts.TitleText = &Localized("Title", item);
        parts.TitleBackground = &Rect("TitleBack", {700, 50}, &item, true).sceneNode().AddComponent<Kestrel::Components::SliceableImage>();
        parts.TitleTriangle = &Picture("Triangle", item);
        parts.ItemButton = &TemplateButton("ItemButton", item, false);
        parts.ExpandedDescription = &Localized("Description", item);
        parts.ExpandedIcon = &Picture("Icon", item);
        parts.ExpandedIconBack = &Picture("IconBack", item);
        parts.ExpandedLoader = &Node("Loader", item);
        parts.BigImageDescription = &Localized("BigDescription", item);
        parts.BigImageIcon = &Picture("BigIcon", item);
        parts.BigImageActionButton = &TemplateButton("Action", item, false);
        // The picture belongs to the action button's own node, so it is looked up there instead of
        // being made apart.
        parts.BigImageActionButtonImage = parts.BigImageActionButton->sceneNode().GetComponent<Platform::Image>();
        parts.BigImageLoader = &Node("BigLoader", item);
        parts.BigImageCustomButton = &TemplateButton("Custom", item, false);
        parts.BigImageCustomButtonTitle = &Localized("CustomTitle", parts.BigImageCustomButton->transform());
        // Each state has one pure colour, red for unread, blue for read and green for pinned, so a
        // test can tell the state by an exact comparison and a running fade by a mixture.
        parts.UnreadColors = {Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(1, 0, 0, 1)};
        parts.ReadColors = {Color(0, 0, 1, 1), Color(0, 0, 1, 1), Color(0, 0, 1, 1)};
        parts.PinnedColors = {Color(0, 1, 0, 1), Color(0, 1, 0, 1), Color(0, 1, 0, 1)};
        embedded = &Platform::Sprite::Create(Platform::Texture2D::Create(4, 4), Platform::Rect(0, 0, 4, 4), {0.5f, 0.5f});
        parts.EmbeddedImages = {{"logo", embedded}};
        // The item inside the panel is itself the blueprint for the items of the list.
        informer.NewsItemBlueprint = &item.sceneNode();
        Platform::Resources::Register(std::string(NewsWindowController::TemplatePath), root.sceneNode());
    }

    // Call it before Bell or OpenWindow, which need the provider in the "Data" layer. With an
    // empty list MakeNewsProvider leaves the model without a value.
    void Provide(const std::vector<NewsData>& news) { provider = MakeNewsProvider(news); }

    // A bell under a menu node, made through the lookup the menu uses.
    std::shared_ptr<NewsButtonController> Bell() {
        RectTransform& menu = Rect("Menu", {800, 600}, hud);
        RectTransform& bell = Rect("Bell", {60, 60}, &menu);
        // Each call makes a new bell and points bellParts at it, so checks made through bellParts
        // concern the newest one.
        bellParts = &bell.sceneNode().AddComponent<NewsButtonHierarchy>();
        bellParts->Button = &bell.sceneNode().AddComponent<Platform::Button>();
        bellParts->Animator = &bell.sceneNode().AddComponent<Platform::Animator>();
        bellParts->Badge = &Rect("Badge", {20, 20}, &bell).sceneNode();
        bellParts->BadgeLabel = &Rect("Count", {20, 20}, &bell).sceneNode().AddComponent<Platform::RichTextLabel>();
        // The lookup is given the menu node, not the bell, and has to find the bell below it. The
        // callback records true when the window opens and false when it closes.
        return NewsButtonController::CreateAndInitNewsController(menu.sceneNode(), [this](bool open) { opened.push_back(open); });
    }
    // The window opened by a click on a new bell.
    std::shared_ptr<NewsWindowController> OpenWindow() {
        // The bell is kept in the member because the window is reached through it, and tests read
        // bell->Window() again after closing.
        bell = Bell();
        bellParts->Button->onClick.Invoke();
        return bell->Window();
    }
    // Counts the entries that contain the text anywhere in their message, so a prefix added to the
    // message does not matter.
    int LogLines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.message.find(text) != std::string::npos) ++count;
        return count;
    }
    static void RunUnscaled(float seconds) {
        // The end is set on the real-time clock and the loop stops a millisecond early, so that
        // rounding in the added steps does not cause one frame too many. A call with 0.9 needs 18
        // frames of 0.05.
        const float end = Platform::Time::realtimeSinceStartup() + seconds;
        while (Platform::Time::realtimeSinceStartup() < end - 0.001f) Platform::Engine::RunFrame(0.05f);
    }
    static Color TitleColor(const NewsItemController& item) {
        return item.Hierarchy()->TitleText->sceneNode().GetComponent<Platform::RichTextLabel>()->color();
    }
    // Every such item has the same date, so a list of them gives the dates no reason to change its
    // order.
    static NewsData BigImage(const std::string& id, const std::string& action, const std::string& buttonTid) {
        NewsData data = MakeNews(id, "2024-03-05");
        data.Type = "BigImage";
        data.ActionUrl = action;
        data.ButtonTid = buttonTid;
        return data;
    }

    std::shared_ptr<Corvane::Testing::NewsAccount> account;
    std::shared_ptr<Corvane::Testing::HeldGate> gate;
    // Not owned here: the data asset is created in SetUp and is also handed to the hub.
    Corvane::Testing::RecordingLogger* analytics = nullptr;
    std::shared_ptr<NewsProvider> provider;
    std::shared_ptr<NewsButtonController> bell;
    NewsButtonHierarchy* bellParts = nullptr;
    // The sprite behind the name "logo", kept so that a test can compare by identity.
    Platform::Sprite* embedded = nullptr;
    std::vector<bool> opened;
};

// Two rounds with four items each: none unread hides the badge, leaves its label empty and stops
// the animation; three unread do the opposite.
TEST_F(NewsWindowTest, TheBellShowsTheUnreadCountOnItsBadgeAndAnimatesOnlyWithUnreadNews) {
    struct Case {
        int unread;
        bool badge;
        const char* animated;
        const char* label;
    };
    for (const Case& c : {Case{0, false, "SetBool BellAnimated False", ""}, Case{3, true, "SetBool BellAnimated True", "3"}}) {
        SCOPED_TRACE(c.unread);
        std::vector<NewsData> news;
        for (int i = 0; i < 4; ++i) news.push_back(MakeNews("n" + std::to_string(i), "2024-01-0" + std::to_string(i + 1)));
        // The layer is emptied first because the second round adds a provider to it again.
        ServiceContainer::Dispose(ServiceContainer::DataLayerId);
        Provide(news);
        // Marks the items from c.unread on as read: for 3 that is only n3, which leaves three
        // unread, and for 0 it is all four.
        for (int i = c.unread; i < 4; ++i) provider->MarkRead("n" + std::to_string(i));
        // Recording starts before the bell is made, so the animator call made on its creation is
        // caught. Only the last line counts.
        Platform::AnimatorRecording recording;
        auto controller = Bell();
        EXPECT_EQ(bellParts->Badge->activeSelf(), c.badge);
        EXPECT_EQ(recording.Lines().back(), c.animated);
        EXPECT_EQ(bellParts->BadgeLabel->textOrEmpty(), c.label);
        // Disposed here so that the first round's bell does not live on into the second, where the
        // provider is replaced.
        controller->Dispose();
    }
}

// The end of the list is always in view in this template, so only the time limit holds the next
// page back.
TEST_F(NewsWindowTest, ItemsComeInPagesOfTenNotFasterThanOnePagePerSecond) {
    std::vector<NewsData> news;
    // 25 items make pages of 10, 10 and 5.
    for (int i = 0; i < 25; ++i) news.push_back(MakeNews("n" + std::to_string(i), "2024-01-01"));
    Provide(news);
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_THAT(opened, ElementsAre(true));
    EXPECT_THAT(analytics->calls, ::testing::Contains("event NewsWindowOpened"));
    // The first page is there at once, without a frame being run.
    EXPECT_EQ(window->Items().size(), 10u);
    // The checks fall at about 0.9, 1.1, 1.9 and 2.2 seconds after opening. The second page
    // arrives between the first two, so at 1.9 less than a second has passed since it and the
    // third must still wait; at 2.2 it is there.
    RunUnscaled(0.9f);
    EXPECT_EQ(window->Items().size(), 10u);
    RunUnscaled(0.2f);
    EXPECT_EQ(window->Items().size(), 20u);
    RunUnscaled(0.8f);
    EXPECT_EQ(window->Items().size(), 20u);
    RunUnscaled(0.3f);
    EXPECT_EQ(window->Items().size(), 25u);
    // The first item opens at creation, and only that one of the unpinned.
    EXPECT_TRUE(window->Items()[0]->IsExpanded());
    EXPECT_FALSE(window->Items()[1]->IsExpanded());

    // Closing reports false to the menu's callback and makes the bell let go of its window.
    window->CommandClose();
    EXPECT_THAT(opened, ElementsAre(true, false));
    EXPECT_FALSE(bell->Window());
}

// Reading and recolouring are separate: the provider and the badge change with the click, the
// colours only later as frames pass.
TEST_F(NewsWindowTest, AnOpenedItemIsReadAtOnceAndTakesTheReadColoursAfterOneAndAHalfSecondsOverHalfASecond) {
    Provide({MakeNews("first", "2024-01-02"), MakeNews("second", "2024-01-01")});
    auto window = OpenWindow();
    // The second item is used because the first is opened, and so read, when it is created.
    NewsItemController& second = *window->Items()[1];
    EXPECT_EQ(TitleColor(second), Color(1, 0, 0, 1));
    Platform::AnimatorRecording recording;
    second.Hierarchy()->ItemButton->onClick.Invoke();
    EXPECT_FALSE(provider->IsNotRead("second"));
    const Platform::Animator* animator = second.Hierarchy()->Animator.Get();
    EXPECT_THAT(recording.Lines(animator), ElementsAre("SetInt State 1"));
    // Zero, since the first item was already read on creation and the click has now read the
    // other.
    EXPECT_EQ(provider->NotReadNewsCount(), 0);
    EXPECT_EQ(bellParts->BadgeLabel->textOrEmpty(), "");
    Platform::Engine::RunFrame(0.0f);
    // Brings the item to about 1.45 seconds, where the title is still red. The next 0.3 land near
    // 1.75, in the middle of the fade, and the last 0.3 go past its end at 2.0.
    for (float t = 0; t < 1.45f; t += 0.05f) Platform::Engine::RunFrame(0.05f);
    EXPECT_EQ(TitleColor(second), Color(1, 0, 0, 1));
    Platform::Engine::RunFrame(0.3f);
    // Neither red nor blue: the two checks together show that the colour changes gradually and
    // does not jump.
    EXPECT_NE(TitleColor(second), Color(1, 0, 0, 1));
    EXPECT_NE(TitleColor(second), Color(0, 0, 1, 1));
    Platform::Engine::RunFrame(0.3f);
    EXPECT_EQ(TitleColor(second), Color(0, 0, 1, 1));
    EXPECT_EQ(second.Hierarchy()->TitleBackground->color(), Color(0, 0, 1, 1));
    // A second click closes it; its pictures stay.
    second.Hierarchy()->ItemButton->onClick.Invoke();
    // Closing changes only the expanded state and sends the animator back to state 0.
    EXPECT_FALSE(second.IsExpanded());
    EXPECT_EQ(recording.Lines(animator).back(), "SetInt State 0");
}

// The address decides whether there is a button, the title which one: no address gives none, even
// with a title; an address alone gives the picture button; both give the titled button.
TEST_F(NewsWindowTest, ABigImageItemShowsTheActionButtonItsDataAsks) {
    struct Case {
        const char* action;
        const char* buttonTid;
        bool picture;
        bool titled;
    };
    const std::vector<Case> cases = {{"", "", false, false}, {"", "Buy", false, false}, {"https://x.test", "", true, false},
                                     {"https://x.test", "Buy", false, true}};
    std::vector<NewsData> news;
    for (std::size_t i = 0; i < cases.size(); ++i) news.push_back(BigImage("b" + std::to_string(i), cases[i].action, cases[i].buttonTid));
    Provide(news);
    auto window = OpenWindow();
    // Four items fit into the first page, so no frames are needed, and Items()[i] belongs to
    // cases[i].
    ASSERT_EQ(window->Items().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const NewsItemHierarchy& parts = *window->Items()[i]->Hierarchy();
        EXPECT_EQ(parts.BigImageActionButton->sceneNode().activeSelf(), cases[i].picture);
        EXPECT_EQ(parts.BigImageCustomButton->sceneNode().activeSelf(), cases[i].titled);
        if (cases[i].titled) {
            EXPECT_EQ(parts.BigImageCustomButtonTitle->Key(), "Buy");
        }
    }
}

// Both clicks ask for the gate under the reference News and open nothing until it is solved.
TEST_F(NewsWindowTest, TheActionAndTheUpdateOpenTheirAddressesOnlyOnceTheGateIsSolved) {
    // Set before the window opens, so that it starts with an update on offer.
    account->updateAvailable = true;
    Provide({BigImage("offer", "https://partner.test/offer", "Buy")});
    auto window = OpenWindow();
    window->Items()[0]->Hierarchy()->BigImageCustomButton->onClick.Invoke();
    window->Informer()->UpdateButton->onClick.Invoke();
    EXPECT_THAT(Platform::UrlOpener::Opened(), IsEmpty());
    EXPECT_THAT(gate->references, ElementsAre("News", "News"));
    // Solve releases both held requests, and the addresses open in the order of the clicks.
    gate->Solve();
    EXPECT_THAT(Platform::UrlOpener::Opened(), ElementsAre("https://partner.test/offer", "https://store.test/kids"));
    EXPECT_EQ(window->Informer()->TitleStatus->Key(), "News_NewVersionAvailable");
}

// The unknown item is pinned and older, yet it comes first in the window: pinned items stand above
// the others whatever their date.
TEST_F(NewsWindowTest, EmbeddedPicturesComeFromTheWindowAndAnUnknownNameSwitchesThePictureOff) {
    NewsData known = MakeNews("known", "2024-01-02");
    known.IconUrl = "embedded://logo";
    NewsData unknown = MakeNews("unknown", "2024-01-01", true);
    unknown.IconUrl = "embedded://missing";
    Provide({known, unknown});
    auto window = OpenWindow();
    // Index 0 is the item with the missing picture, index 1 the one with "logo".
    const NewsItemHierarchy& pinned = *window->Items()[0]->Hierarchy();
    const NewsItemHierarchy& first = *window->Items()[1]->Hierarchy();
    EXPECT_EQ(first.ExpandedIcon->sprite(), embedded);
    EXPECT_FALSE(first.ExpandedLoader->activeSelf());
    // A missing picture disables the image and also hides the loader, so the item does not seem to
    // be loading for ever. The miss is logged once.
    EXPECT_FALSE(pinned.ExpandedIcon->enabled());
    EXPECT_FALSE(pinned.ExpandedLoader->activeSelf());
    EXPECT_EQ(LogLines("No embedded image missing"), 1);
    // Pinned items take the pinned colours, read or not.
    EXPECT_EQ(TitleColor(*window->Items()[0]), Color(0, 1, 0, 1));
}

// The second date has month 13 and day 40; its item still appears, only with an empty date label.
TEST_F(NewsWindowTest, DatesUseTheCurrentCulturesShortFormAndAnInvalidOneShowsNothing) {
    // In force until the test ends, and set before the window opens, since the dates are written
    // when the items are made.
    Platform::CultureScope culture(Platform::Culture("ru-RU", ",", " ", "-", "NaN", "Infinity", "-Infinity", "dd.MM.yyyy"));
    Provide({MakeNews("dated", "2024-03-05"), MakeNews("bad", "2024-13-40")});
    auto window = OpenWindow();
    EXPECT_EQ(window->Items()[0]->Hierarchy()->Date->textOrEmpty(), "05.03.2024");
    EXPECT_EQ(window->Items()[1]->Hierarchy()->Date->textOrEmpty(), "");
}

// Calls the drawer directly, with a limit of seven days, so each row needs only a time left and
// the update flag.
TEST_F(NewsWindowTest, TheUpdateMessageNamesTheVersionOrTheTimeToTheNextUpdate) {
    using namespace std::chrono;
    struct Case {
        system_clock::duration left;
        bool available;
        const char* text;
    };
    // The number chooses the plural form, not its size alone: 21 uses the key of 1, 12 the key of
    // 5, and 3 its own. Half an hour is rounded up to 1 hour, and from 24 hours on the count is in
    // days. At seven days or more the message says the version is the latest. An available update
    // wins over any time left.
    const std::vector<Case> cases = {
        {hours(21), true, "News_NewVersionAvailable"},
        {hours(21), false, "NewsUpdateComingRight1Hour 21"},
        {hours(12), false, "NewsUpdateComingRight5Hours 12"},
        {hours(3), false, "NewsUpdateComingRight3Hours 3"},
        {minutes(30), false, "NewsUpdateComingRight1Hour 1"},
        {hours(24), false, "NewsUpdateComingRight1Day 1"},
        {hours(72), false, "NewsUpdateComingRight3Days 3"},
        {hours(24 * 5), false, "NewsUpdateComingRight5Days 5"},
        {hours(24 * 7), false, "News_YouHaveLastVersion"},
        {hours(24 * 9), false, "News_YouHaveLastVersion"},
    };
    RectTransform& rect = Rect("Status", {200, 40}, hud);
    rect.sceneNode().AddComponent<Platform::RichTextLabel>();
    LocalizedRichTextLabel& label = rect.sceneNode().AddComponent<LocalizedRichTextLabel>();
    Platform::Engine::RunFrame(0.02f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All rows write to one label, so each also shows that the previous message is replaced.
        NewsUpdateAvailableMessageDrawer::UpdateAvailableMessage(label, c.left, c.available, 7);
        EXPECT_EQ(label.CurrentText(), c.text);
    }
}

}  // namespace
}  // namespace Corvane::Services::Tests
