// The settings window, its language list and loading overlay, and the other apps' item, on the
// started test app with window templates built by code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/settings/LanguageSelect.h"
#include "app/shell/settings/SettingsMenuHooks.h"
#include "app/shell/settings/SettingsWindow.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "platform/animation/SkeletonData.h"
#include "platform/device/Clipboard.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/RateAppDialog.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Kestrel::Engine::Localization::Localizator;
using Kestrel::Service::ServiceContainer;

// Builds one template node with a RectTransform. A null parent makes it a root, which is how the
// three view templates begin. The parent is set with false, so the child takes its place relative
// to the parent instead of keeping a world position.
Platform::RectTransform& TRect(const std::string& name, Platform::Transform* parent, Platform::Vector2 size = {100, 40}) {
    Platform::RectTransform& rect = Platform::SceneNode::CreateTemplate(name).AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    rect.SetSizeDelta(size);
    return rect;
}

// Hangs a new default-sized rect under the parent and puts the wanted component on it. The
// returned reference is the component itself, so its address can go straight into an informer's
// parts.
template <class T>
T& TChild(const std::string& name, Platform::Transform& parent) {
    return TRect(name, &parent).sceneNode().AddComponent<T>();
}

// Puts two components on one node: the plain rich text label first, then the localized label that
// works alongside it. Tests read the localized one through Key() and never need the translated
// text.
LocalizedRichTextLabel& TLocalized(const std::string& name, Platform::Transform& parent) {
    Platform::RectTransform& rect = TRect(name, &parent);
    rect.sceneNode().AddComponent<Platform::RichTextLabel>();
    return rect.sceneNode().AddComponent<LocalizedRichTextLabel>();
}

// The five child parts are built inside the call to Set, so the item is complete when it returns.
// Both the settings view and the stand-alone cover test build their item here.
SettingsWindowAppItem& AppItemTemplate(Platform::Transform& parent) {
    SettingsWindowAppItem& item = TChild<SettingsWindowAppItem>("AppItem", parent);
    item.Set(&TChild<Platform::Image>("Cover", item.transform()), &TLocalized("Title", item.transform()),
             &TLocalized("Description", item.transform()), &TLocalized("Button", item.transform()),
             &TRect("Progress", &item.transform()).sceneNode());
    return item;
}

// Node names matter here: the tests find parts by these names through Part, so renaming a node
// breaks the lookups. The finished root is registered under the informer's own TemplatePath, which
// lets opening the window find it without an asset.
void RegisterSettingsView() {
    Platform::RectTransform& root = TRect("SettingsView", nullptr, {800, 600});
    SettingsWindowInformer& informer = root.sceneNode().AddComponent<SettingsWindowInformer>();
    SettingsWindowInformer::Parts parts;
    parts.soundOn = &TRect("SoundOn", &root).sceneNode();
    parts.soundOff = &TRect("SoundOff", &root).sceneNode();
    parts.languageText = &TChild<Platform::RichTextLabel>("LanguageText", root);
    parts.languageImage = &TChild<Platform::Image>("LanguageImage", root);
    parts.settingsTab = &TChild<Platform::Toggle>("SettingsTab", root);
    parts.libraryTab = &TChild<Platform::Toggle>("LibraryTab", root);
    parts.appsTab = &TChild<Platform::Toggle>("AppsTab", root);
    parts.normalSettings = &TRect("Normal", &root).sceneNode();
    parts.surveySettings = &TRect("Survey", &root).sceneNode();
    // Three slots are filled but only two are listed in pandaDisableSlots below. The mouth is the
    // control that shows unlisted slots are left alone.
    auto& data = Platform::DataAsset::Create<Platform::SkeletonData>();
    data.slots = {{"eye", "eye_open"}, {"hat", "hat_red"}, {"mouth", "smile"}};
    // Parts are kept as scene nodes, so the node's RectTransform is fetched back to serve as
    // parent. The mascot is therefore reached as "Survey/Panda", not from the root.
    parts.panda = &TChild<Platform::SkeletalGraphic>("Panda", *parts.surveySettings->GetComponent<Platform::RectTransform>());
    parts.panda->SetSkeletonData(&data);
    parts.pandaDisableSlots = {"eye", "hat"};
    parts.emailPanel = &TRect("EmailPanel", &root).sceneNode();
    parts.emailText = &TChild<Platform::InputField>("EmailText", *parts.emailPanel->GetComponent<Platform::RectTransform>());
    Platform::RectTransform& apps = TRect("AppsList", &root);
    // The blueprint lives inside the apps list itself, so a search of the list that includes
    // inactive nodes returns it along with the items made from it.
    parts.appsItemBlueprint = &AppItemTemplate(apps);
    parts.settingsFooter = &TRect("SettingsFooter", &root).sceneNode();
    parts.otherFooter = &TRect("OtherFooter", &root).sceneNode();
    parts.idLabel = &TChild<Platform::RichTextLabel>("IdLabel", root);
    parts.appVersionLabel = &TChild<Platform::RichTextLabel>("VersionLabel", root);
    informer.SetParts(parts);
    Platform::Resources::Register(std::string(SettingsWindowInformer::TemplatePath), root.sceneNode());
}

// The item blueprint sits beside the "Items" panel and not inside it, so the panel starts out
// empty. The view receives both and can fill the panel with copies.
void RegisterLanguageView() {
    Platform::RectTransform& root = TRect("LanguageSelectView", nullptr, {800, 600});
    auto& view = root.sceneNode().AddComponent<LanguageSelectViewInformer>();
    Platform::RectTransform& panel = TRect("Items", &root, {600, 100});
    Platform::RectTransform& item = TRect("Item", &root, {40, 40});
    auto& itemInformer = item.sceneNode().AddComponent<LanguageSelectItemInformer>();
    itemInformer.Set(&TChild<Platform::Button>("Button", item), &TChild<Platform::Image>("Flag", item), &TLocalized("Name", item),
                     &TChild<Platform::Image>("Border", item));
    view.Set(&TChild<Platform::Button>("Back", root), &item.sceneNode(), &panel, &TLocalized("Title", root));
    Platform::Resources::Register(std::string(LanguageSelectViewInformer::TemplatePath), root.sceneNode());
}

void RegisterLoadingView() {
    Platform::RectTransform& root = TRect("LoadingView", nullptr, {800, 600});
    auto& view = root.sceneNode().AddComponent<LoadingViewInformer>();
    // Only the progress label is supplied, as the overlay tests read nothing else. The other two
    // parts stay null.
    view.Set(nullptr, &TChild<Platform::RichTextLabel>("Progress", root), nullptr);
    Platform::Resources::Register(std::string(LoadingViewInformer::TemplatePath), root.sceneNode());
}

// Tests normally call Start, change settings through Global or Area, then call Open. Start is kept
// out of SetUp so that a derived fixture can prepare the device first. The window and view members
// are empty until Open has run.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSettingsView();
        RegisterLanguageView();
        RegisterLoadingView();
        // The two lists differ on purpose. Gizmotalk is a language without a flag and French is a
        // flag without a language, so only English and Russian appear in both, and those are the
        // two the language list is expected to offer.
        app.SetLanguages({"English", "Russian", "Gizmotalk"});
        app.SetFlags({"English", "Russian", "French"});
    }

    // The account pointer is valid only after this call, so every test that touches the account
    // must start the app first.
    void Start() {
        app.Start();
        account = &AppContext::Account();
        // The id 42 and country GB set here come back in the expected id label, the help address
        // and the survey address.
        auto user = std::make_shared<UserData>();
        user->UserLongId = 42;
        user->Country = "GB";
        account->UserServerData()->SetValue(user);
        // Gizmotalk gets no label text, so a test that needs its visible name would have to add
        // one.
        for (const char* name : {"English", "Russian"})
            Localizator::FindLanguage(name)->AddString(std::string("LanguageSelect_") + name, std::string(name) + " label");
    }

    // Creates the platform settings on first use. Merely calling this makes platform non-null, and
    // that is what tells Open to store settings in the account.
    GlobalPlatformSettings& Global() {
        if (!platform) {
            platform = std::make_shared<PlatformSettings>();
            platform->GlobalPlatformSettings.emplace();
        }
        return *platform->GlobalPlatformSettings;
    }
    // Goes through Global, so asking for the parental area also creates the settings around it.
    // Tests that must run without a parental area have to avoid this call.
    ParentalAreaSettings& Area() {
        if (!Global().ParentalAreaSettings) Global().ParentalAreaSettings.emplace();
        return *Global().ParentalAreaSettings;
    }
    // The account receives a new object built from the fixture's settings. Later edits through
    // Global or Area do not reach the account until this runs again, which matters when a test
    // changes settings while the window is open.
    void StorePlatform() { account->PlatformSettings()->SetValue(std::make_shared<PlatformSettings>(*platform)); }

    // Stores the settings first, so the window sees them while it opens. The window is used right
    // after the call, so the callback has to run before SettingsWindowController::Open returns.
    // Calling this again after CommandClose replaces both window and view.
    SettingsWindowController& Open() {
        if (platform) StorePlatform();
        SettingsWindowController::Open([this](const std::shared_ptr<SettingsWindowController>& opened) { window = opened; });
        // An EXPECT is used because the ASSERT macros return without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_TRUE(window);
        view = window->Informer();
        return *window;
    }

    // The path starts below the view's root, with a slash between levels, as in "Survey/Panda".
    // The failed path is printed, so a renamed template node is easy to spot.
    Platform::SceneNode& Part(const std::string& path) const {
        Platform::Transform* found = view->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->sceneNode();
    }
    // Looks at the node's own active flag only. A node that is on under a hidden parent still
    // counts as shown.
    bool Shown(const std::string& path) const { return Part(path).activeSelf(); }
    std::string LabelText(const std::string& path) const {
        return Part(path).GetComponent<Platform::RichTextLabel>()->text().value_or(std::string());
    }
    // Returns null when no list is in the scene, which lets tests check that closing really
    // removed the view and did not just release the controller.
    static LanguageSelectViewInformer* LanguageView() {
        const auto views = Platform::EngineObject::FindObjectsByType<LanguageSelectViewInformer>();
        return views.empty() ? nullptr : views.front();
    }
    static LoadingViewInformer* LoadingView() {
        const auto views = Platform::EngineObject::FindObjectsByType<LoadingViewInformer>();
        return views.empty() ? nullptr : views.front();
    }

    // Declared first and so destroyed last: the window and settings held by the members below are
    // released while the test app still exists.
    TestApp app;
    ParloramaAccount* account = nullptr;
    std::shared_ptr<PlatformSettings> platform;
    std::shared_ptr<SettingsWindowController> window;
    SettingsWindowInformer* view = nullptr;
};

TEST_F(SettingsWindowTest, TheSettingsTabShowsTheAccountTheLanguageAndTheEmailPanelWhileNoEmailIsKnown) {
    Start();
    Platform::Sprite& flag = Platform::Sprite::Create({0, 0, 4, 4}, {0.5f, 0.5f});
    // The first flag entry belongs to English, the first name given to SetFlags. The sprite is set
    // before the window opens, so the image can pick it up on opening.
    app.Config().Localization().Localization->_flagsSprites[0].Sprite = &flag;
    Open();
    EXPECT_TRUE(Shown("EmailPanel"));
    EXPECT_EQ(LabelText("IdLabel"), "UserId: 42");
    EXPECT_EQ(LabelText("VersionLabel"), "v1.2.3");
    EXPECT_EQ(LabelText("LanguageText"), "English label");
    EXPECT_EQ(Part("LanguageImage").GetComponent<Platform::Image>()->sprite(), &flag);
    EXPECT_TRUE(Part("SettingsTab").GetComponent<Platform::Toggle>()->isOn());
    EXPECT_TRUE(Shown("SettingsFooter"));
    EXPECT_FALSE(Shown("OtherFooter"));
    EXPECT_TRUE(Shown("Normal"));
    EXPECT_FALSE(Shown("Survey"));
    EXPECT_TRUE(Shown("AppsTab")) << "without tab settings the tabs stay as built";
    // The panel is checked on a second window, because the email is stored only after the first
    // one has been closed.
    window->CommandClose();

    account->StoreUserProperty("Email", "parent@mail.test");
    Open();
    EXPECT_FALSE(Shown("EmailPanel"));
}

TEST_F(SettingsWindowTest, TheTabSettingsHideTabsAndTheFootersFollowTheTabs) {
    Start();
    // With the values false and true the apps tab disappears and the library tab stays, so the
    // first value governs the apps and the second the library.
    Area().TabsSettings = TabsSettings{false, true};
    Open();
    EXPECT_FALSE(Shown("AppsTab"));
    EXPECT_TRUE(Shown("LibraryTab"));
    Part("LibraryTab").GetComponent<Platform::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Shown("OtherFooter"));
    EXPECT_FALSE(Shown("SettingsFooter"));
    // The template puts the toggles in no group, so turning the library tab on need not turn this
    // one off. Going off and then on guarantees a real change for the listeners to hear.
    Part("SettingsTab").GetComponent<Platform::Toggle>()->SetIsOn(false);
    Part("SettingsTab").GetComponent<Platform::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Shown("SettingsFooter"));
}

TEST_F(SettingsWindowTest, TheSoundButtonSwitchesTheStoredSoundAndTheMusicAtOnce) {
    Start();
    Open();
    ASSERT_TRUE(Shown("SoundOn"));
    // No frame is run between the click and the checks, so the stored value, the two icons and the
    // mixer must all change within the call.
    view->OnToggleSoundClicked();
    EXPECT_FALSE(account->IsSoundEnabled()->Value());
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));
    float music = 0.0f;
    ASSERT_TRUE(Kestrel::Sound::SoundPlayer::Instance().AudioMixer()->GetFloat("musicVolume", music));
    // The mixer works in decibels: -80 is the muted level and 0 is full volume, which the second
    // click restores.
    EXPECT_FLOAT_EQ(music, -80.0f);
    view->OnToggleSoundClicked();
    EXPECT_TRUE(account->IsSoundEnabled()->Value());
    ASSERT_TRUE(Kestrel::Sound::SoundPlayer::Instance().AudioMixer()->GetFloat("musicVolume", music));
    EXPECT_FLOAT_EQ(music, 0.0f);
}

// Starts each test with a survey that is already due. The device description is set before Start,
// and its model and system contain spaces so that the encoding in the survey address can be
// checked.
class SurveyTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        Platform::DeviceDescription device;
        device.model = "Phone X1";
        device.operatingSystem = "OS 13.0";
        Platform::DeviceInfo::Set(device);
        Start();
        // Stored in capitals but expected as "lang=eng", so the address must carry the code in
        // lower case.
        Localizator::CurrentLanguage()->AddString("AbbreviationCode3", "ENG");
        // The 7 is the number of days to wait after a rejection and the 30 the number after an
        // acceptance. The first address serves the first acceptance and the second one the later
        // ones.
        Global().SurveySettings = Corvane::Playforge::Account::SurveySettings{true, 7, 30, "https://survey.test/form", "https://survey.test/again"};
        // A time one day in the past makes the survey due as soon as the window opens.
        account->NextTimeToShowSurvey()->SetValue(Platform::Clock::UtcNow() - std::chrono::days(1));
    }
};

TEST_F(SurveyTest, ADueSurveyReplacesTheSettingsAndHidesTheListedMascotSlots) {
    Open();
    EXPECT_TRUE(Shown("Survey"));
    EXPECT_FALSE(Shown("Normal"));
    auto* panda = Part("Survey/Panda").GetComponent<Platform::SkeletalGraphic>();
    EXPECT_EQ(panda->FindSlot("eye")->attachment(), "");
    EXPECT_EQ(panda->FindSlot("hat")->attachment(), "");
    EXPECT_EQ(panda->FindSlot("mouth")->attachment(), "smile");

    view->OnSurveyRejectClicked();
    // The exact comparison holds because no frame runs between the click and this line, so both
    // clock readings give the same time. Rejecting moves the survey seven days ahead and brings
    // the usual settings back in the open window.
    EXPECT_EQ(account->NextTimeToShowSurvey()->Value(), Platform::Clock::UtcNow() + std::chrono::days(7));
    EXPECT_TRUE(Shown("Normal"));
    EXPECT_FALSE(Shown("Survey"));
}

TEST_F(SurveyTest, ASurveyNotYetDueOrNeverAgainShowsTheUsualSettings) {
    account->NextTimeToShowSurvey()->SetValue(Platform::Clock::UtcNow() + std::chrono::hours(1));
    Open();
    EXPECT_TRUE(Shown("Normal"));
    window->CommandClose();
    // A negative interval means the survey is not to return. The rejection then stores the largest
    // possible time point instead of now minus one day, which would be due at once. Open stores
    // the changed settings before the new window reads them.
    Global().SurveySettings->IntervalDaysIfRejected = -1;
    account->NextTimeToShowSurvey()->SetValue(Platform::Clock::UtcNow() - std::chrono::days(1));
    Open();
    view->OnSurveyRejectClicked();
    EXPECT_EQ(account->NextTimeToShowSurvey()->Value(), std::chrono::system_clock::time_point::max());
    EXPECT_TRUE(Shown("Normal"));
}

TEST_F(SurveyTest, AcceptingOpensTheSurveyWithEncodedValuesThenTheFollowUpAddress) {
    account->ApplicationVersion()->SetValue("1.2.3");
    Open();
    view->OnSurveyAcceptClicked();
    // The base address has no query, so the first value is joined with a question mark. Spaces
    // become %20, as in "Phone%20X1".
    const std::string first = "https://survey.test/form?userId=42&Country=GB&Device=Phone%20X1&OS=OS%2013.0&appVersion=1.2.3&lang=eng";
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{first});
    EXPECT_EQ(app.Lines(first), 1) << "the address is logged";
    EXPECT_TRUE(account->SurveyWasAccepted()->Value());
    EXPECT_EQ(account->NextTimeToShowSurvey()->Value(), Platform::Clock::UtcNow() + std::chrono::days(30));

    // This edits the record the account already holds. The space and the ampersand test the
    // encoding: a raw ampersand would split the country into two query values, so it must arrive
    // as %26.
    account->UserServerData()->Value()->Country = "G B&x";
    // The survey was accepted above, so the follow-up address is now used. It already has a query,
    // so the user's values must be joined with an ampersand and not a second question mark.
    Global().SurveySettings->LinkFollowOnSurvey = "https://survey.test/again?src=app";
    // The window stays open here, so the edited link has to be stored by hand; Open would
    // otherwise have done it.
    StorePlatform();
    view->OnSurveyAcceptClicked();
    ASSERT_EQ(Platform::UrlOpener::Opened().size(), 2u);
    EXPECT_EQ(Platform::UrlOpener::Opened()[1],
              "https://survey.test/again?src=app&userId=42&Country=G%20B%26x&Device=Phone%20X1&OS=OS%2013.0&appVersion=1.2.3&lang=eng");

    // With no user record the Country key stays in the address with nothing after it, so the other
    // values keep their places.
    account->UserServerData()->SetValue(nullptr);
    view->OnSurveyAcceptClicked();
    ASSERT_EQ(Platform::UrlOpener::Opened().size(), 3u);
    EXPECT_NE(Platform::UrlOpener::Opened()[2].find("&Country=&Device=Phone%20X1&"), std::string::npos)
        << "without a server record the country is empty: " << Platform::UrlOpener::Opened()[2];

    // An address whose scheme is not accepted is logged and not opened, so the count stays at the
    // three addresses opened before.
    Global().SurveySettings->LinkFollowOnSurvey = "javascript:x";
    StorePlatform();
    view->OnSurveyAcceptClicked();
    EXPECT_EQ(Platform::UrlOpener::Opened().size(), 3u) << "a survey address the app would not open";
    EXPECT_EQ(app.Lines("[Settings] Address refused: javascript:x"), 1);
}

TEST_F(SettingsWindowTest, TheLinksOpenOnlySafeAddressesAndTheHelpPageCarriesTheUser) {
    Start();
    Area().TermsOfUseUrl = "javascript:x";
    Area().PrivacyPolicyUrl = "https://legal.test/privacy";
    // This address already has a query, so the user id is expected as "&user=42" after x=1.
    Area().HelpUrl = "https://h.test/help?x=1";
    Area().FacebookUrl = "";
    Area().ShareAppLinks = UpdateStoreSettings{"", "https://store.test/share", ""};
    Open();
    view->OnTermsOfUseClicked(true);
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    EXPECT_EQ(app.Lines("[Settings] Address refused: javascript:x"), 1);
    view->OnPrivacyPolicyClicked(true);
    view->OnMailSupportClicked();
    EXPECT_EQ(Platform::UrlOpener::Opened(), (std::vector<std::string>{"https://legal.test/privacy", "https://h.test/help?x=1&user=42"}));
    view->OnFollowFacebookClicked();
    EXPECT_EQ(Platform::UrlOpener::Opened().size(), 2u);
    // The shorter text matches both refusals so far, the terms of use and the Facebook link, hence
    // two lines.
    EXPECT_EQ(app.Lines("[Settings] Address refused: "), 2);

    view->OnShareAppBtnClicked();
    // Sharing puts the address on the clipboard and logs it, so it is checked there and not among
    // the opened addresses.
    EXPECT_EQ(Platform::Clipboard::Text(), "https://store.test/share");
    EXPECT_EQ(app.Lines("Url have copied https://store.test/share"), 1);

    view->OnRateUsClicked();
    EXPECT_EQ(Platform::RateAppDialog::ShowCount(), 0);
}

// Neither Global nor Area is called, so platform stays null and Open stores no settings. Each link
// handler has to cope with that without opening or copying anything.
TEST_F(SettingsWindowTest, WithoutParentalAreaSettingsTheLinksOpenNothing) {
    Start();
    Open();
    view->OnTermsOfUseClicked(true);
    view->OnMailSupportClicked();
    view->OnFollowSiteClicked();
    view->OnShareAppBtnClicked();
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    EXPECT_TRUE(Platform::Clipboard::History().empty());
}

TEST_F(SettingsWindowTest, TheAppsTabIsFilledAndTrackedOnceAndItsAppsOpenTheirStorePages) {
    Start();
    // The entry lists the ids a1 and a2, which match the AppId of the two records below.
    Global().CrossPromoSettings = std::vector<Corvane::Playforge::Account::CrossPromoSettings>{{{"default"}, {"a1", "a2"}}};
    std::vector<Corvane::Playforge::Account::CrossPromoApp> apps(2);
    apps[0].AppId = "a1";
    apps[0].AppURLInPlayMarket = "market://details?id=a1";
    apps[0].Name = "App1_Name";
    apps[1].AppId = "a2";
    // The second app has a plain http address while the first uses the market scheme. Only the
    // first is expected to open.
    apps[1].AppURLInPlayMarket = "http://store.test/a2";
    account->CrossPromoApps()->SetValue(std::make_shared<std::vector<Corvane::Playforge::Account::CrossPromoApp>>(apps));
    Open();
    auto& tab = *Part("AppsTab").GetComponent<Platform::Toggle>();
    tab.SetIsOn(true);
    EXPECT_TRUE(Shown("OtherFooter"));
    // Off and on again shows the tab a second time. The view event must still be counted once, and
    // the list must not gain a second set of items.
    tab.SetIsOn(false);
    tab.SetIsOn(true);
    const auto events = app.AnalyticsEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.find("CrossPromoView") != std::string::npos; }), 1);
    const auto items = Part("AppsList").GetComponentsInChildren<SettingsWindowAppItem>(true);
    // Two apps give three items, because true includes inactive nodes and the blueprint is a child
    // of the list. It was built first, so it is item 0 and the apps follow in order.
    ASSERT_EQ(items.size(), 3u) << "the hidden template and one item per app";
    EXPECT_FALSE(items[0]->sceneNode().activeSelf());
    EXPECT_EQ(items[1]->AppRecord().AppId, "a1");
    items[1]->OnButtonPressed();
    items[2]->OnButtonPressed();
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{"market://details?id=a1"});
    const auto after = app.AnalyticsEvents();
    // Both clicks are tracked, although the http address of the second app was not opened.
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& e) { return e.find("CrossPromoAppClicked") != std::string::npos; }), 2);
}

TEST(SettingsAppItem, ACoverWithoutTextureOrTooSmallKeepsTheProgressAndAGoodOneLosesItsEdgeRows) {
    TestApp app;
    Platform::RectTransform& list = TRect("List", nullptr);
    // Works on an instance, as the window does, and leaves the template itself unused.
    SettingsWindowAppItem& item = Platform::EngineObject::Instantiate(AppItemTemplate(list));
    Corvane::Playforge::Account::CrossPromoApp record;
    record.AppId = "a1";
    // The address ends in a slash, so there is no file name to download under. The two frames give
    // a download the chance to begin if one were wrongly started.
    record.CoverImage = "https://cdn.test/covers/";
    item.Init(record);
    app.RunFrames(2);
    EXPECT_TRUE(item.Progress()->activeSelf()) << "a cover address without a file name downloads nothing";
    EXPECT_FALSE(item.AppIcon()->sceneNode().activeSelf());

    item.SetIcon(nullptr);
    // A cover loses its top and bottom rows. A height of 2 would leave 2 - 2 = 0 rows, so this
    // texture is turned down just like the null one, and each leaves one line in the log.
    item.SetIcon(&Platform::Texture2D::Create(8, 2));
    EXPECT_TRUE(item.Progress()->activeSelf());
    EXPECT_EQ(app.Lines("[SettingsWindowAppItem] Cover of a1"), 2);

    item.SetIcon(&Platform::Texture2D::Create(10, 10));
    EXPECT_FALSE(item.Progress()->activeSelf());
    ASSERT_NE(item.AppIcon()->sprite(), nullptr);
    // From 10 by 10, dropping one row at each end leaves a rect that starts at y 1 and is 8 high.
    // The pivot is its middle in pixels: 10 / 2 = 5 and 8 / 2 = 4.
    EXPECT_EQ(item.AppIcon()->sprite()->rect(), Platform::Rect(0, 1, 10, 8));
    EXPECT_EQ(item.AppIcon()->sprite()->pivot(), Platform::Vector2(5, 4));
}

// Opens the window in SetUp and records the overlay's two signals in order, so tests can check
// both that they came and how often.
class LanguageFlow : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        Start();
        Open();
        window->OnLoadingScreenShown.Add([this] { events.push_back("shown"); });
        window->OnLoadingScreenHided.Add([this] { events.push_back("hided"); });
    }
    // Copies the keys in the order the list holds them, so comparisons also check the order of the
    // languages.
    std::vector<std::string> Items() const {
        std::vector<std::string> names;
        for (const std::string& name : window->LanguageSelect()->Items().Keys()) names.push_back(name);
        return names;
    }
    std::vector<std::string> events;
};

TEST_F(LanguageFlow, TheListOffersLanguagesWithFlagsAndFramesTheCurrentOne) {
    // The language is changed before the list is shown, because the frame and the focus depend on
    // the language current at that moment.
    AppContext::Account().SetGameLanguage("Russian");
    window->ShowLanguageSelection();
    ASSERT_TRUE(window->LanguageSelect());
    EXPECT_EQ(Items(), (std::vector<std::string>{"English", "Russian"}));
    LanguageSelectItemInformer* russian = window->LanguageSelect()->Items().TryGet("Russian")->Get();
    LanguageSelectItemInformer* english = window->LanguageSelect()->Items().TryGet("English")->Get();
    EXPECT_EQ(russian->BorderImage()->color(), Platform::Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f));
    EXPECT_EQ(english->BorderImage()->color(), Platform::Color::white);
    EXPECT_EQ(window->LanguageSelect()->FocusedItem(), russian);
    EXPECT_EQ(russian->Text()->Key(), "LanguageSelect_Russian");
    EXPECT_EQ(LanguageView()->TitleMessageText()->Key(), "LanguageSelect_Title");

    // Asking again while the list is open must not build a second view over the first.
    window->ShowLanguageSelection();
    EXPECT_EQ(Platform::EngineObject::FindObjectsByType<LanguageSelectViewInformer>().size(), 1u) << "one list at a time";
}

TEST_F(LanguageFlow, ChoosingALanguageStoresItClosesTheListAndShowsTheTwoFrameOverlay) {
    window->ShowLanguageSelection();
    LanguageSelectItemInformer* russian = window->LanguageSelect()->Items().TryGet("Russian")->Get();
    // The whole choice runs inside this click: the language is stored and switched and the list
    // controller released before any frame passes. The view itself needs one more frame to leave
    // the scene.
    russian->Button()->onClick.Invoke();

    EXPECT_EQ(account->GameLanguage()->Value(), std::optional<std::string>("Russian"));
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "Russian");
    EXPECT_FALSE(window->LanguageSelect());
    app.RunFrames(1);
    EXPECT_EQ(LanguageView(), nullptr);
    EXPECT_EQ(LabelText("LanguageText"), "Russian label");

    // The overlay came up at once at 0 and the frame above moved it to 1.
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    ASSERT_NE(LoadingView(), nullptr);
    EXPECT_EQ(LoadingView()->ProgressText()->text(), std::optional<std::string>(" 100%"));
    // The second frame finishes the overlay and raises its hidden signal. The view is gone from
    // the scene only after one more frame, so its removal is checked separately.
    app.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hided"}));
    app.RunFrames(1);
    EXPECT_EQ(LoadingView(), nullptr);
}

TEST_F(LanguageFlow, EachChoiceSendsTheUserRecordOnceEvenTheLanguageAlreadyInUse) {
    // The backend client's loops, as the loading state's start runs them, with a guest's tokens.
    ParloramaRemoteService& remote = AppContext::RemoteService();
    remote.ProcessAccessTokenAsync();
    remote.ProcessCommandQueueV3Async();
    remote.ProcessDelayedCommandsAsync();
    remote.ProcessUploadToServerUserDataAsync();
    const auto& auth = ServiceContainer::PermanentServices().GetService<Corvane::Services::AuthInfoProvider>();
    // Waits for the sign-in to deliver tokens, for at most 600 frames, so a failed sign-in ends in
    // the assertion below and not in an endless loop.
    for (int i = 0; i < 600 && !auth.AccessTokens; ++i) app.RunFrames(1);
    ASSERT_TRUE(auth.AccessTokens);
    // One more second lets start-up traffic settle. The count must be zero here, or the later
    // totals would include posts that no choice caused.
    app.RunSeconds(1.0f);
    const auto userPosts = [this] { return app.Backend().RequestsTo(Platform::HttpMethod::Post, app.Backend().UserPath()).size(); };
    ASSERT_EQ(userPosts(), 0u);

    // The totals add up: one post after the first choice and two after the second, when Russian is
    // already in use. The second round shows that an unchanged language is not skipped.
    for (const std::size_t sent : {1u, 2u}) {
        window->ShowLanguageSelection();
        window->LanguageSelect()->Items().TryGet("Russian")->Get()->Button()->onClick.Invoke();
        app.RunSeconds(1.0f);
        EXPECT_EQ(userPosts(), sent);
    }
}

TEST_F(LanguageFlow, TheOverlayStartsAtZero) {
    window->ShowLanguageSelection();
    // Going back also brings up the overlay here, since the current language is not Gizmotalk. No
    // frame has run yet, so the progress is still 0%.
    window->LanguageSelect()->BackButtonClicked.Invoke();
    ASSERT_NE(window->LoadingView(), nullptr);
    EXPECT_EQ(window->LoadingView()->ProgressText()->text(), std::optional<std::string>(" 0%"));
}

TEST_F(LanguageFlow, BackOnGizmotalkClosesTheListWithoutOverlayAndTheTabListenersStayOne) {
    AppContext::Account().SetGameLanguage("Gizmotalk");
    // Two rounds are needed: listeners added again each time the settings return would show up as
    // a count above one in the last check.
    for (int i = 0; i < 2; ++i) {
        window->ShowLanguageSelection();
        LanguageView()->BackButton()->onClick.Invoke();
    }
    EXPECT_FALSE(window->LanguageSelect());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(window->LoadingView(), nullptr);

    EXPECT_EQ(Part("AppsTab").GetComponent<Platform::Toggle>()->onValueChanged.listenerCount(), 1);
}

TEST(LanguageListFocus, TheItemsPanelMovesOnlyWhenTheItemPassesTheViewsRightEdge) {
    TestApp app;
    Platform::RectTransform& viewRect = Platform::SceneNode::Create("View").AddComponent<Platform::RectTransform>();
    viewRect.SetPivot({0, 0});
    viewRect.SetSizeDelta({120, 50});
    auto& view = viewRect.sceneNode().AddComponent<LanguageSelectViewInformer>();
    Platform::RectTransform& panel = Platform::SceneNode::Create("Panel").AddComponent<Platform::RectTransform>();
    panel.SetParent(&viewRect, false);
    // Zero anchors and pivots make every position count from the parent's lower left corner, so
    // the edges below can be worked out by plain addition.
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({0, 0});
    panel.SetPivot({0, 0});
    Platform::RectTransform& itemRect = Platform::SceneNode::Create("Item").AddComponent<Platform::RectTransform>();
    itemRect.SetParent(&panel, false);
    itemRect.SetAnchorMin({0, 0});
    itemRect.SetAnchorMax({0, 0});
    itemRect.SetPivot({0, 0});
    itemRect.SetSizeDelta({40, 40});
    // The item is 40 wide and starts at 60, so its right edge lies at 100.
    itemRect.SetAnchoredPosition({60, 0});
    auto& item = itemRect.sceneNode().AddComponent<LanguageSelectItemInformer>();
    view.Set(nullptr, nullptr, &panel, nullptr);
    const auto list = LanguageSelectController::Create(view);
    const float x = panel.position().x;
    ASSERT_FLOAT_EQ(itemRect.WorldCorners()[0].x, x + 60.0f);

    list->FocusOn(item);
    EXPECT_FLOAT_EQ(panel.position().x, x) << "right edge 100 + 6 lies inside 120";
    // Shrinking the view to 100 puts the extended edge 106 outside it, so the panel moves left by
    // 106 - 100 = 6.
    viewRect.SetSizeDelta({100, 50});
    list->FocusOn(item);
    EXPECT_FLOAT_EQ(panel.position().x, x - 6.0f) << "the extended edge 106 meets the view's 100";
}

// The main menu reaches the window and its other-app icons only through its hooks.
class SettingsMenuHooksTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        // The hooks are shared by the whole process, so they are cleared before installing and
        // again in TearDown. Otherwise one test's hooks would still be there for the next.
        MainMenuHooks::Reset();
        InstallSettingsMenuHooks();
    }
    void TearDown() override { MainMenuHooks::Reset(); }
};

TEST_F(SettingsMenuHooksTest, TheMenuOpensTheWindowAndHearsItsOverlayAndItsClosing) {
    Start();
    ASSERT_TRUE(MainMenuHooks::Current().OpenSettingsWindow);
    std::vector<std::string> calls;
    // The callbacks go in as closed, shown, hidden, which is not the order in which they fire.
    MainMenuHooks::Current().OpenSettingsWindow({[&] { calls.emplace_back("closed"); }, [&] { calls.emplace_back("shown"); },
                                                 [&] { calls.emplace_back("hided"); }});
    // The hook does not hand the window back, so the test finds its view in the scene and gets the
    // controller from there.
    const auto views = Platform::EngineObject::FindObjectsByType<SettingsWindowInformer>();
    ASSERT_EQ(views.size(), 1u);
    const std::shared_ptr<SettingsWindowController> opened = views.front()->Controller();
    ASSERT_TRUE(opened);
    opened->ShowBundleLocalizationLoading();
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    app.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hided"})) << "the overlay goes by itself";
    opened->CommandClose();
    // The closing is reported to the menu through the first callback, which is checked only after
    // a second of frames has run.
    app.RunSeconds(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hided", "closed"}));
}

TEST_F(SettingsMenuHooksTest, AMenuIconLeadsToItsAppWithOrWithoutTheIconComponent) {
    Start();
    const auto& hook = MainMenuHooks::Current().CrossPromoIcon;
    ASSERT_TRUE(hook);
    Corvane::Playforge::Account::CrossPromoApp other;
    other.AppId = "other";
    // Both ways of wiring must count exactly one click. With the icon component the click goes
    // through it and a blink function is returned; without it the click is bound to the button and
    // the returned function is empty.
    for (const bool withComponent : {true, false}) {
        Platform::SceneNode& icon = Platform::SceneNode::Create("Icon");
        Platform::SceneNode& child = Platform::SceneNode::Create("Button");
        child.transform().SetParent(&icon.transform(), false);
        Platform::Button& button = child.AddComponent<Platform::Button>();
        if (withComponent) icon.AddComponent<CrossPromoAppIcon>();
        int clicks = 0;
        const std::function<void()> blink = hook(icon, other, [&clicks] { ++clicks; }, button);
        EXPECT_EQ(static_cast<bool>(blink), withComponent) << "only the icon component blinks";
        if (blink) blink();
        button.onClick.Invoke();
        EXPECT_EQ(clicks, 1) << (withComponent ? "through the icon" : "bound to the button");
        if (withComponent) {
            EXPECT_EQ(icon.GetComponent<CrossPromoAppIcon>()->AppRecord().AppId, "other");
        }
    }
}

}  // namespace
}  // namespace Parlorama::Testing
