#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "framework/ui/onboarding/OnBoardingPages.h"
#include "framework/ui/onboarding/tests/OnBoardingWindowFixture.h"
#include "framework/ui/tests/HeldParentalGate.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/LayoutGroup.h"

namespace Corvane::Testing {
namespace {

using Strings = std::vector<std::string>;
using LocalizedLabel = Kestrel::Engine::Localization::LocalizedRichTextLabel;

// Only the message windows matter here: their titles are noted.
class NotingUi : public StandIn<UI::IUIController> {
public:
    Strings modals;
    void BeginCreateForm(const Platform::Type&, const FormCreated&, UI::FormShowParams, std::optional<std::string_view>) override {}
    void BeginShowModal(std::optional<std::string> titleTid, std::optional<std::string>, const std::vector<UI::ConfirmWindowButton>&,
                        const ConfirmCreated&, std::optional<std::string_view>, UI::WindowIconType,
                        std::optional<UI::MessageParams>) override {
        // A call without a title still adds an entry, so an empty list proves that no message
        // window was requested at all.
        modals.push_back(titleTid.value_or(""));
    }
    void ChangeShowMode(Platform::SceneNode&, UI::FormShowMode) override {}
    // The fades finish at once, so whatever waits for the callback carries on within the same call
    // and the tests need no frames for it.
    void FadeInAll(std::function<void()> callback, bool) override { callback(); }
    void FadeOutAll(std::function<void()> callback, bool) override { callback(); }
    Platform::Bounds GetWorldBounds() const override { return {}; }
    // The return type is a reference and there is no canvas to refer to, so a page that asks for
    // the scaler fails loudly.
    Platform::CanvasScaler& CanvasScaler() const override { throw Platform::NotSupportedException("no canvas here"); }
};

// The current language is the third of four, so a page that simply started on its first item would
// be caught. Setting a language only stores it, and the tests read it back from current.
class Languages : public StandIn<UI::ILocalizationService> {
public:
    Strings supported{"English", "Russian", "German", "French"};
    std::string current = "German";
    std::vector<Platform::Sprite*> icons;
    Strings SupportedLanguages() const override { return supported; }
    std::string CurrentLanguage() const override { return current; }
    void SetCurrentLanguage(const std::string& language) override { current = language; }
    Platform::Sprite* GetIconByLanguage(const std::string&) const override { return nullptr; }
};

// The backend client's mail call answered at once.
class MailNotingRemoteService : public Services::Tests::TestRemoteService {
    PLATFORM_CLASS(MailNotingRemoteService, "Corvane.Testing", PLATFORM_BASE(Services::Tests::TestRemoteService))

public:
    Strings sent;
    void SendSubscribeEmail(const std::string& mail, std::function<void(bool)> onEnd) override {
        // Noted before the callback runs, so code that the callback sets off, such as showing the
        // next page, already sees this address in the list.
        sent.push_back(mail);
        if (onEnd) onEnd(true);
    }
};

class OnBoardingPages : public OnBoardingWindowTest {
protected:
    void SetUp() override {
        OnBoardingWindowTest::SetUp();
        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        ui = std::make_shared<NotingUi>();
        layer.Add<UI::IUIController>(ui);
        languages = std::make_shared<Languages>();
        layer.Add<UI::ILocalizationService>(languages);
        gate = std::make_shared<HeldGate>();
        layer.Add<Services::CallParentsService>(gate);
        layer.Add<Services::AuthInfoProvider>(std::make_shared<Services::AuthInfoProvider>());
        remote = std::make_shared<MailNotingRemoteService>();
        layer.Add<Services::RemoteService>(remote);
        Start();
        view = &Rect("OnBoardingView", nullptr);
        hierarchy = &view->sceneNode().AddComponent<UI::OnBoardingViewHierarchy>();
        Platform::RectTransform& button = Rect("Continue", view);
        hierarchy->ContinueButton = &button.sceneNode().AddComponent<Platform::Button>();
        hierarchy->ContinueButtonText = &Rect("Label", &button).sceneNode().AddComponent<Platform::RichTextLabel>();
        hierarchy->ContinueButtonTextNormalColor = Platform::Color::white;
        hierarchy->ContinueButtonTextDisabledColor = Platform::Color::gray;
        hierarchy->ItemSound = itemSound;
        // From here on the window finds this node when it loads ViewPath. Pages added later are
        // still part of it, because the tests open the window only after building them.
        loader->assets[ViewPath] = &view->sceneNode();
    }

    // A page of kind T and type on a node with its canvas group, inactive in the view template.
    template <class T>
    T& AddPage(const std::string& type, UI::OnboardingPageInformerBase::Mode mode = UI::OnboardingPageInformerBase::Mode::Button) {
        Platform::RectTransform& rect = Rect(type, view);
        auto& group = rect.sceneNode().AddComponent<Platform::CanvasGroup>();
        T& page = rect.sceneNode().AddComponent<T>();
        page.Configure(mode, type, type);
        page.SetPageCanvasGroup(&group);
        rect.sceneNode().SetActive(false);
        hierarchy->OnBoardingPages.emplace_back(&page);
        return page;
    }
    // Toggles in one group under the page.
    std::vector<Platform::Ref<Platform::Toggle>> Toggles(Platform::Component& page, int count) {
        Platform::RectTransform& row = Rect("Choices", AsRect(page));
        auto& group = row.sceneNode().AddComponent<Platform::ToggleGroup>();
        // Lets the chosen toggle go off while no other is on, which the age and school year tests
        // do to see what the page keeps.
        group.SetAllowSwitchOff(true);
        std::vector<Platform::Ref<Platform::Toggle>> toggles;
        for (int i = 0; i < count; ++i) {
            auto& toggle = Rect("Choice" + std::to_string(i), &row).sceneNode().AddComponent<Platform::Toggle>();
            toggle.SetGroup(&group);
            toggles.emplace_back(&toggle);
        }
        return toggles;
    }
    static Platform::RectTransform* AsRect(Platform::Component& component) { return Platform::AsRectTransform(component.transform()); }
    Platform::InputField& Input(Platform::Component& page) {
        return Rect("Name", AsRect(page)).sceneNode().AddComponent<Platform::InputField>();
    }
    // A list item template under a strip in a view panel of the page.
    UI::OnboardingListItemInformer& ItemTemplate(Platform::Component& page, Platform::RectTransform*& strip, Platform::RectTransform*& panel) {
        panel = &Rect("View", AsRect(page));
        panel->SetSizeDelta({400, 100});
        strip = &Rect("Items", panel);
        // The group sits on the strip and the item's toggle belongs to it, which is what makes a
        // choice in the list exclusive.
        auto& group = strip->sceneNode().AddComponent<Platform::ToggleGroup>();
        Platform::RectTransform& itemRect = Rect("Item", strip);
        itemRect.SetSizeDelta({100, 100});
        auto& toggle = itemRect.sceneNode().AddComponent<Platform::Toggle>();
        toggle.SetGroup(&group);
        auto& item = itemRect.sceneNode().AddComponent<UI::OnboardingListItemInformer>();
        std::vector<Platform::Ref<LocalizedLabel>> texts;
        // The order matters, since tests reach the texts by position: 0 is the title and 2 the
        // description.
        for (const char* name : {"Title", "Subtitle", "Description"}) {
            Platform::RectTransform& label = Rect(name, &itemRect);
            label.sceneNode().AddComponent<Platform::RichTextLabel>();
            texts.emplace_back(&label.sceneNode().AddComponent<LocalizedLabel>());
        }
        item.SetParts(&Rect("Icon", &itemRect).sceneNode().AddComponent<Platform::Image>(), texts, &toggle);
        return item;
    }
    template <class T>
    T& Shown(int index) const {
        // The index counts the window's selected pages, not the template's, and must lie within
        // them. Casting to a reference throws std::bad_cast when the page is of another kind, so a
        // wrong index does not go unnoticed.
        return dynamic_cast<T&>(*window->SelectedPages()[static_cast<std::size_t>(index)]);
    }
    // Reads the button of the window's own hierarchy, not the one set up in the template.
    bool ContinueEnabled() const { return window->Hierarchy()->ContinueButton->interactable(); }
    template <class T>
    T Collected(const std::string& key) const {
        // A missing key throws std::out_of_range, and a value stored as another type throws
        // std::bad_any_cast. The type must match exactly: an age stored as long could not be read
        // as int.
        return std::any_cast<T>(window->CollectedData.at(key));
    }

    Platform::RectTransform* view = nullptr;
    UI::OnBoardingViewHierarchy* hierarchy = nullptr;
    std::shared_ptr<NotingUi> ui;
    std::shared_ptr<Languages> languages;
    std::shared_ptr<HeldGate> gate;
    std::shared_ptr<MailNotingRemoteService> remote;
};

// Turning a toggle off, through its handler or the toggle itself, must neither clear the age nor
// disable the button. Toggle 1 picks entry 1 of {2, 3, 4, 5}, which is 3, and that stays until
// On5PlusSelected(true) replaces it with 5.
TEST_F(OnBoardingPages, AgeStaysDisabledUntilAToggleIsOnAndOffKeepsTheAge) {
    auto& ages = AddPage<UI::OnboardingPageInformerAges>("Age");
    ages.SetParts({2, 3, 4, 5}, &Input(ages), Toggles(ages, 4));
    AddPage<TestPage>("Ending");
    Open(Args());
    window->Show();
    auto& page = Shown<UI::OnboardingPageInformerAges>(0);
    EXPECT_FALSE(ContinueEnabled());
    page.GetComponentsInChildren<Platform::Toggle>(true)[1]->SetIsOn(true);
    EXPECT_EQ(page.ChildAge(), 3);
    EXPECT_TRUE(ContinueEnabled());
    EXPECT_EQ(played, Strings{"Item"});
    page.On3PlusSelected(false);
    page.GetComponentsInChildren<Platform::Toggle>(true)[1]->SetIsOn(false);
    EXPECT_EQ(page.ChildAge(), 3);
    EXPECT_TRUE(ContinueEnabled());
    page.On5PlusSelected(true);
    page.GetComponentsInChildren<Platform::InputField>(true)[0]->SetText("Zo\xC3\xA9");
    window->HandleContinue();
    EXPECT_EQ(Collected<int>("ChildAge"), 5);
    EXPECT_EQ(Collected<std::string>("ChildName"), "Zo\xC3\xA9");
}

TEST_F(OnBoardingPages, AnAgeTableShorterThanItsTogglesIsRefused) {
    auto& ages = AddPage<UI::OnboardingPageInformerAges>("Age");
    ages.SetParts({2, 3}, nullptr, {});
    Open(Args());
    window->Show();
    // The handler for 5 needs the fourth entry and the table has two. It is called directly
    // because this page was given no toggles, and the failure shows up at the choice, not when the
    // page is set up.
    EXPECT_THROW(Shown<UI::OnboardingPageInformerAges>(0).On5PlusSelected(true), Platform::ArgumentOutOfRangeException);
}

TEST_F(OnBoardingPages, LevelsAndSchoolYearFallBackWhenTurnedOff) {
    auto& levels = AddPage<UI::OnboardingPageInformerLevels>("Level");
    levels.SetParts({10, 20, 30, 40}, Toggles(levels, 4));
    auto& year = AddPage<UI::OnboardingPageInformerQuillmeadCurriculum>("Year");
    year.SetParts(&Rect("Name", AsRect(year)).sceneNode().AddComponent<Platform::RichTextLabel>(), Toggles(year, 3));
    AddPage<TestPage>("Ending");
    Open(Args());
    window->Show();
    auto& level = Shown<UI::OnboardingPageInformerLevels>(0);
    EXPECT_FALSE(ContinueEnabled());
    level.On4Selected(true);
    EXPECT_TRUE(ContinueEnabled());
    window->HandleContinue();
    // The fourth handler takes the fourth entry of {10, 20, 30, 40}, so the collected value comes
    // from the table and is not the button's position.
    EXPECT_EQ(Collected<int>("ChildLevel"), 40);

    auto& school = Shown<UI::OnboardingPageInformerQuillmeadCurriculum>(1);
    EXPECT_FALSE(ContinueEnabled());
    auto toggles = school.GetComponentsInChildren<Platform::Toggle>(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(school.SelectedCurriculum(), UI::Curriculum::Reception);
    EXPECT_TRUE(ContinueEnabled());
    // Unlike the age page, this one forgets its choice when the toggle goes off: the value returns
    // to None and continuing is blocked again.
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(school.SelectedCurriculum(), UI::Curriculum::None);
    EXPECT_FALSE(ContinueEnabled());
    school.FirstGradeSelectedHandler(true);
    window->HandleContinue();
    // The choice is collected as the name of the enum value in a string, so readers of this key
    // must not expect the enum type.
    EXPECT_EQ(Collected<std::string>("Curriculum"), "FirstGrade");
}

// A later page writing the same key, or a page shown twice, keeps the later value.
TEST_F(OnBoardingPages, NamesOfZeroWidthSpacesAreEmptyAndTheLaterNameWins) {
    auto& ages = AddPage<UI::OnboardingPageInformerAges>("Age");
    auto& nameField = Input(ages);
    ages.SetParts({2, 3, 4, 5}, &nameField, {});
    auto& message = AddPage<TestPage>("Message");
    Platform::RectTransform& text = Rect("Text", AsRect(message));
    text.sceneNode().AddComponent<Platform::RichTextLabel>();
    auto& label = text.sceneNode().AddComponent<LocalizedLabel>();
    message.SetMessage(&label, "Named_Tid", "Unnamed_Tid");
    auto& year = AddPage<UI::OnboardingPageInformerQuillmeadCurriculum>("Year");
    auto& yearName = Rect("Name", AsRect(year)).sceneNode().AddComponent<Platform::RichTextLabel>();
    year.SetParts(&yearName, {});
    // Listing a type more than once shows its page again. Indices below follow this list: Age is
    // at 0 and 4, Message at 1, 3 and 5, Year at 2.
    Open(Args({"Age", "Message", "Year", "Message", "Age", "Message"}));
    window->Show();

    // The bytes are two U+200B characters in UTF-8. They are invisible, so a field holding only
    // them counts as having no name, and the message page picks its unnamed text.
    Shown<UI::OnboardingPageInformerAges>(0).GetComponentsInChildren<Platform::InputField>(true)[0]->SetText("\xE2\x80\x8B\xE2\x80\x8B");
    Shown<UI::OnboardingPageInformerAges>(0).On2PlusSelected(true);
    window->HandleContinue();
    EXPECT_EQ(Collected<std::string>("ChildName"), "");
    auto* shownLabel = window->SelectedPages()[1]->GetComponentInChildren<LocalizedLabel>(true);
    EXPECT_EQ(shownLabel->Key(), "Unnamed_Tid");

    window->HandleContinue();
    // The escape ends at \x8B because "o" is not a hex digit, so the text is "B", a zero-width
    // space and "ob". Dropping the space gives "Bob".
    Shown<UI::OnboardingPageInformerQuillmeadCurriculum>(2).GetComponentInChildren<Platform::RichTextLabel>(true)->SetTextValue("B\xE2\x80\x8Bob");
    Shown<UI::OnboardingPageInformerQuillmeadCurriculum>(2).ReceptionSelectedHandler(true);
    window->HandleContinue();
    EXPECT_EQ(Collected<std::string>("ChildName"), "Bob");
    // The label was taken from the page at index 1, yet it changes when index 3 is shown: both
    // entries are the same page, which chooses its text anew on each showing.
    EXPECT_EQ(shownLabel->Key(), "Named_Tid");

    window->HandleContinue();
    Shown<UI::OnboardingPageInformerAges>(4).GetComponentsInChildren<Platform::InputField>(true)[0]->SetText("Ann");
    Shown<UI::OnboardingPageInformerAges>(4).On3PlusSelected(true);
    window->HandleContinue();
    EXPECT_EQ(Collected<std::string>("ChildName"), "Ann");
    // The second visit to the age page replaces the 2 stored by the first, just as "Ann" replaces
    // "Bob".
    EXPECT_EQ(Collected<int>("ChildAge"), 3);
}

TEST_F(OnBoardingPages, AValidAddressIsSentBeforeTheNextPageAndAnInvalidOneNotAtAll) {
    auto& email = AddPage<UI::OnboardingPageInformerEmail>("Email");
    email.SetInput(&Input(email));
    auto& rich = AddPage<UI::OnboardingPageInformerEmailRichText>("EmailRich");
    rich.SetInput(&Rect("Address", AsRect(rich)).sceneNode().AddComponent<Platform::RichTextLabel>());
    AddPage<TestPage>("Ending");
    Open(Args());
    std::vector<std::size_t> sentWhenShown;
    // Added before Show so that the first page is counted too. Each entry is the number of mails
    // sent at the moment a page appeared.
    window->PageShown.Add([this, &sentWhenShown](bool) { sentWhenShown.push_back(remote->sent.size()); });
    window->Show();
    EXPECT_TRUE(ContinueEnabled());

    auto& field = *Shown<UI::OnboardingPageInformerEmail>(0).GetComponentsInChildren<Platform::InputField>(true)[0];
    // The last address is the valid one with a trailing space, which is enough to make it invalid.
    // An address is optional, so each of these still lets the page complete, with no mail and no
    // message window.
    for (const char* invalid : {"", "not-an-address", "a@b.c "}) {
        field.SetText(invalid);
        EXPECT_TRUE(Shown<UI::OnboardingPageInformerEmail>(0).CanCompletePage()) << invalid;
    }
    EXPECT_TRUE(remote->sent.empty());
    EXPECT_TRUE(ui->modals.empty());
    field.SetText("a@b.c");
    window->HandleContinue();
    EXPECT_EQ(remote->sent, Strings{"a@b.c"});
    // 0 for the first page and 1 for the second: the mail had gone out before the next page
    // appeared.
    EXPECT_EQ(sentWhenShown, (std::vector<std::size_t>{0, 1}));

    Shown<UI::OnboardingPageInformerEmailRichText>(1).GetComponentInChildren<Platform::RichTextLabel>(true)->SetTextValue("p@q.rs");
    window->HandleContinue();
    EXPECT_EQ(remote->sent, (Strings{"a@b.c", "p@q.rs"}));
    EXPECT_TRUE(ui->modals.empty());
}

TEST_F(OnBoardingPages, PolicyLinksOpenOnlyOnceTheGateIsSolved) {
    auto& email = AddPage<UI::OnboardingPageInformerEmail>("Email");
    Open(Args());
    window->Show();
    auto& page = Shown<UI::OnboardingPageInformerEmail>(0);
    page.CommandOpenPolicy();
    page.CommandOpenTermsOfUse();
    EXPECT_EQ(gate->references, (Strings{"Onboarding", "Onboarding"}));
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    // Two requests are waiting, and only the second, for the terms of use, is solved. The policy
    // link must stay closed, so exactly one address is opened.
    gate->pending[1].onSolved();
    EXPECT_EQ(Platform::UrlOpener::Opened(), Strings{std::string(UI::OnboardingPageInformerWithPolicy::DefaultTermsOfUseUrl)});
    static_cast<void>(email);
}

TEST_F(OnBoardingPages, EndingTicksItsItemsInTurnAndAllowsContinuingAfterTheLast) {
    auto& ending = AddPage<UI::OnboardingPageInformerEnding>("Ending", UI::OnboardingPageInformerBase::Mode::Progress);
    std::vector<UI::OnboardingPageInformerEnding::ListItem> items;
    for (float seconds : {1.0f, 2.0f}) {
        auto& check = Rect("Check", AsRect(ending)).sceneNode().AddComponent<Platform::CanvasGroup>();
        // The checks start visible, so the zeros expected after Show prove that the page hides
        // them itself.
        check.SetAlpha(1.0f);
        items.push_back({&check, seconds});
    }
    ending.SetParts(items, true);
    Open(Args());
    window->Show();
    // The page announces the sum of its items' times, 1 + 2 = 3 seconds.
    EXPECT_EQ(lastShown, std::vector<float>{3.0f});
    auto& page = Shown<UI::OnboardingPageInformerEnding>(0);
    const auto checks = page.GetComponentsInChildren<Platform::CanvasGroup>(true);
    ASSERT_EQ(checks.size(), 3u);  // the page's own group first
    const auto alphas = [&checks] { return std::vector<float>{checks[1]->alpha(), checks[2]->alpha()}; };
    EXPECT_EQ(alphas(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(page.CanContinue());
    // 75 frames of 0.02 s pass the first item's second but not the end of the second item at 3 s.
    // The checks at 2.9 s and 3.1 s then enclose that end with some room for rounding.
    Platform::Engine::RunFrames(75, 0.02f);  // 1.5 s
    EXPECT_FLOAT_EQ(alphas()[0], 1.0f);
    EXPECT_FLOAT_EQ(alphas()[1], 0.0f);
    EXPECT_FALSE(page.CanContinue());
    Platform::Engine::RunFrames(70, 0.02f);  // 2.9 s
    EXPECT_FLOAT_EQ(alphas()[1], 0.0f);
    EXPECT_FALSE(page.CanContinue());
    Platform::Engine::RunFrames(10, 0.02f);  // 3.1 s
    EXPECT_TRUE(page.CanContinue());
    EXPECT_TRUE(window->IsCompleted());
    // Continuing is allowed as soon as the last item's time is up; its check gets another 0.4 s
    // before full alpha is expected.
    Platform::Engine::RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(alphas()[1], 1.0f);
}

TEST_F(OnBoardingPages, AnEmptyEndingAllowsContinuingAtOnce) {
    AddPage<UI::OnboardingPageInformerEnding>("Ending");
    Open(Args());
    window->Show();
    EXPECT_TRUE(window->IsCompleted());
    // With no items the total time is 0, so there is nothing to wait for and the window counts as
    // completed without a single frame being run.
    EXPECT_EQ(lastShown, std::vector<float>{0.0f});
}

TEST_F(OnBoardingPages, AppsBuildTheirItemsOnceAShowingAndCollectTheChosenOnes) {
    auto& apps = AddPage<UI::OnboardingPageInformerApps>("Apps");
    Platform::RectTransform* strip = nullptr;
    Platform::RectTransform* panel = nullptr;
    apps.SetList(&ItemTemplate(apps, strip, panel), 1.0f, 0.5f, 0.25f);
    apps.SetApps({{"drawing", nullptr, "Title_Drawing", "Desc_Drawing", false}, {"market", nullptr, "Title_Market", "Desc_Market", false},
                  {"songs", nullptr, "Title_Songs", "Desc_Songs", false}},
                 "ChosenApps");
    strip->sceneNode().AddComponent<Platform::HorizontalLayoutGroup>();
    AddPage<TestPage>("Ending");
    Open(Args({"Apps", "Ending", "Apps"}));
    window->Show();
    auto& page = Shown<UI::OnboardingPageInformerApps>(0);
    ASSERT_EQ(page.Items().size(), 3u);
    EXPECT_EQ(page.Items()[1]->Texts()[0]->Key(), "Title_Market");
    EXPECT_EQ(page.Items()[1]->Texts()[2]->Key(), "Desc_Market");
    // Choosing an app is optional, so the button is enabled before any toggle is on.
    EXPECT_TRUE(ContinueEnabled());
    page.Items()[2]->ItemToggle()->SetIsOn(true);
    page.Items()[0]->ItemToggle()->SetIsOn(true);
    EXPECT_EQ(Lines("songs - True"), 1);
    EXPECT_EQ(Lines("songs - False"), 1);  // the group turned it off first
    // Three changes give three sounds: songs on, songs off through the group, drawing on.
    EXPECT_EQ(played, (Strings{"Item", "Item", "Item"}));

    // Blinking runs item after item while the page shows.
    EXPECT_EQ(page.BlinkItemIndex(), -1);
    // 55 frames of 0.02 s reach 1.1 s, when the first item blinks. 15 more reach 1.4 s, when the
    // second has taken over.
    Platform::Engine::RunFrames(55, 0.02f);
    EXPECT_EQ(page.BlinkItemIndex(), 0);
    Platform::Engine::RunFrames(15, 0.02f);
    EXPECT_EQ(page.BlinkItemIndex(), 1);
    EXPECT_GT(page.Items()[1]->BlinkPosition(), 0.0f);

    window->HandleContinue();
    EXPECT_EQ(Collected<Strings>("ChosenApps"), Strings{"drawing"});
    const int index = page.BlinkItemIndex();
    Platform::Engine::RunFrames(100, 0.02f);
    // Two more seconds pass with another page on show, and the index must not move: blinking stops
    // once the page is left.
    EXPECT_EQ(page.BlinkItemIndex(), index);

    window->HandleContinue();
    window->HandleContinue();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(page.Items().size(), 3u);
    Platform::Transform& liveStrip = *page.Items()[0]->transform().parent();
    // The Apps page is listed twice, so it was shown a second time. Keeping the first set would
    // give 1 + 3 + 3 = 7 here instead of 4.
    EXPECT_EQ(liveStrip.sceneNode().GetComponentsInChildren<UI::OnboardingListItemInformer>(true).size(), 4u);  // the template and one set
}

TEST_F(OnBoardingPages, AppsWithoutAKeyCollectNothing) {
    auto& apps = AddPage<UI::OnboardingPageInformerApps>("Apps");
    Platform::RectTransform* strip = nullptr;
    Platform::RectTransform* panel = nullptr;
    apps.SetList(&ItemTemplate(apps, strip, panel), 1.0f, 0.5f, 0.25f);
    apps.SetApps({{"drawing", nullptr, "T", "D", true}}, "");
    AddPage<TestPage>("Ending");
    Open(Args());
    window->Show();
    window->HandleContinue();
    EXPECT_EQ(window->CollectedData.count(""), 0u);
    // The total is checked as well, so a value stored under some other key would also fail the
    // test.
    EXPECT_EQ(window->CollectedData.size(), 0u);
}

TEST_F(OnBoardingPages, LanguageStartsOnTheCurrentOneAndSwitchesToTheChosenOnLeaving) {
    auto& language = AddPage<UI::OnboardingPageInformerLanguage>("Language");
    Platform::RectTransform* strip = nullptr;
    Platform::RectTransform* panel = nullptr;
    language.SetList(&ItemTemplate(language, strip, panel), 1.0f, 0.5f, 0.25f);
    language.SetPanels(strip, panel);
    // The panel shows one item of 100 while the strip holds four. German, the third, spans 200 to
    // 300 and is out of view until the strip moves. Leaving child widths alone keeps the items at
    // their own 100.
    panel->SetSizeDelta({100, 100});
    strip->SetSizeDelta({400, 100});
    strip->sceneNode().AddComponent<Platform::HorizontalLayoutGroup>().SetChildControlWidth(false);
    AddPage<TestPage>("Ending");
    Open(Args());
    window->Show();
    auto& page = Shown<UI::OnboardingPageInformerLanguage>(0);
    ASSERT_EQ(page.Items().size(), 4u);
    // The text key is the prefix "LanguageSelect_" followed by the language's name, so each
    // supported language needs a text under such a key.
    EXPECT_EQ(page.Items()[3]->Texts()[0]->Key(), "LanguageSelect_French");
    EXPECT_EQ(page.SelectedLanguage(), "German");
    EXPECT_TRUE(page.Items()[2]->ItemToggle()->isOn());
    EXPECT_TRUE(ContinueEnabled());
    // The chosen item's right edge and its margin lie beyond the panel's: the strip moved left.
    Platform::Transform& liveStrip = *page.Items()[0]->transform().parent();
    EXPECT_LT(liveStrip.position().x, liveStrip.parent()->position().x);

    page.Items()[1]->ItemToggle()->SetIsOn(true);
    EXPECT_EQ(page.SelectedLanguage(), "Russian");
    window->HandleContinue();
    EXPECT_EQ(Collected<std::string>("Language"), "Russian");
    // Leaving the page both collects the choice and hands it to the localization service,
    // replacing the German it started with.
    EXPECT_EQ(languages->current, "Russian");
}

}  // namespace
}  // namespace Corvane::Testing
