// The testers' helper ("Test"), the summary ("Info"), the language buttons ("Lang") and the two
// resets, on the started test app's debug menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/debug/DebugSummaryInfo.h"
#include "app/shell/debug/TestHelperService.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/VersionInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/login/LoginViews.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;

// The login window's template built by code: both views with every part they take.
void RegisterLoginTemplate() {
    using namespace Corvane::Playforge::Account;
    // A null parent leaves the node as a root, which is used for LoginView alone; the other parts
    // hang below it.
    const auto rect = [](const std::string& name, Platform::Transform* parent) -> Platform::RectTransform& {
        Platform::RectTransform& r = Platform::SceneNode::CreateTemplate(name).AddComponent<Platform::RectTransform>();
        if (parent != nullptr) r.SetParent(parent, false);
        r.SetSizeDelta({200, 60});
        return r;
    };
    // Returns the component rather than the node, so the result can go straight into the pointer
    // fields of the view parts.
    const auto button = [&rect](const std::string& name, Platform::Transform& parent) -> Platform::Button& {
        return rect(name, &parent).sceneNode().AddComponent<Platform::Button>();
    };
    const auto field = [&rect](const std::string& name, Platform::Transform& parent) -> Platform::InputField& {
        return rect(name, &parent).sceneNode().AddComponent<Platform::InputField>();
    };
    Platform::RectTransform& root = rect("LoginView", nullptr);
    // The informer on the root leads to everything else: each view's parts component is filled
    // with pointers to its children and then stored here.
    auto& informer = root.sceneNode().AddComponent<LoginAccountV3Informer>();
    informer.BackgroundButton = &button("Background", root);
    Platform::RectTransform& sign = rect("SignView", &root);
    auto& signParts = sign.sceneNode().AddComponent<SignViewHierarchy>();
    signParts.ProcessingPanel = &rect("Processing", &sign).sceneNode();
    signParts.CloseButton = &button("Close", sign);
    signParts.EmailInputField = &field("Email", sign);
    signParts.SignInButton = &button("SignIn", sign);
    signParts.SignUpButton = &button("SignUp", sign);
    signParts.PolicyButton = &button("Policy", sign);
    informer.SignViewHierarchy = &signParts;
    Platform::RectTransform& code = rect("CodeView", &root);
    auto& codeParts = code.sceneNode().AddComponent<SendAnswerViewHierarchy>();
    codeParts.ProcessingPanel = &rect("Processing", &code).sceneNode();
    codeParts.CloseButton = &button("Close", code);
    codeParts.AnswerInputField = &field("Code", code);
    codeParts.SendAnswerButton = &button("Send", code);
    codeParts.ReturnButton = &button("Return", code);
    Platform::Button& resend = button("Resend", code);
    // The resend button carries its own parts component on the same node, so its Button field
    // points back to that node. The two backgrounds and the counter are children of the button,
    // not of the code view.
    auto& resendParts = resend.sceneNode().AddComponent<RequestAnswerButtonHierarchy>();
    resendParts.Button = &resend;
    resendParts.BackgroundEnabled = &rect("Enabled", &resend.transform()).sceneNode();
    resendParts.BackgroundDisabled = &rect("Disabled", &resend.transform()).sceneNode();
    resendParts.Counter = &rect("Counter", &resend.transform()).sceneNode().AddComponent<Platform::RichTextLabel>();
    codeParts.RequestAnswerButtonHierarchy = &resendParts;
    informer.SendAnswerViewHierarchy = &codeParts;
    // One template serves both orientations, so the window can be made whichever path the
    // presenter asks for.
    Platform::Resources::Register(std::string(LoginViewPresenter::LandscapePath), root.sceneNode());
    Platform::Resources::Register(std::string(LoginViewPresenter::PortraitPath), root.sceneNode());
}

// The app is not started here. Each test calls Start() itself, because some must first set the
// version asset, the locale, the environment name or the languages.
class ShellDebugServices : public ::testing::Test {
protected:
    // Looked up at each call instead of being kept, since the fixture exists before its app is
    // started.
    DebugMenuController& Menu() const { return ServiceContainer::PermanentServices().GetService<DebugMenuController>(); }
    // Titles are returned as they stand, colour tags included, which is how the language test sees
    // the highlight. A group that does not exist gives an empty list.
    std::vector<std::string> Titles(const std::string& group) const {
        std::vector<std::string> titles;
        if (const DebugButtonGroup* found = Menu().FindGroup(group))
            for (const DebugButtonPtr& button : found->Buttons) titles.push_back(button->Title());
        return titles;
    }
    // A missing group and a missing title both give null, so a test can also assert that a button
    // is absent.
    DebugButtonController* Button(const std::string& group, const std::string& title) const {
        if (const DebugButtonGroup* found = Menu().FindGroup(group))
            for (const DebugButtonPtr& button : found->Buttons)
                if (button->Title() == title) return button.get();
        return nullptr;
    }
    // A fatal assertion leaves only this helper, not the calling test: with no such button the
    // failure is recorded, the click is skipped and the test goes on.
    void Press(const std::string& group, const std::string& title) const {
        DebugButtonController* button = Button(group, title);
        ASSERT_NE(button, nullptr) << group << "/" << title;
        button->HandleButtonClick();
    }
    // Takes the first confirm window found in the scene; null means that none is open. The pointer
    // does not keep the window alive, so tests ask again after each press or close.
    static Corvane::UI::ConfirmWindowController* Dialog() {
        const auto windows = Platform::EngineObject::FindObjectsByType<Corvane::UI::ConfirmWindowInformer>();
        return windows.empty() ? nullptr : windows.front()->Controller().get();
    }

    TestApp app;
};

TEST_F(ShellDebugServices, TheTestGroupListsTheDialogsThenTheUploadAndTheLoginAndGoesWithTheService) {
    app.Start();
    auto helper = std::make_shared<TestHelperService>();
    // The helper gets a layer of its own, so the test can end it by disposing "Tools" while the
    // app's permanent services stay.
    ServiceContainer::Add<TestHelperService>("Tools", helper);
    ServiceContainer::InitializeLayer("Tools");
    EXPECT_EQ(Titles("Test"), (std::vector<std::string>{"Android Storage Request", "Android Storage NoPermission", "Microphone Request",
                                                        "Microphone NoPermission", "iOS Media Request", "iOS Media NoPermission",
                                                        "UserUpdate", "Login"}));
    ASSERT_NE(Button("MainGroup", "Test"), nullptr) << "the group's opener";

    auto& remote = ServiceContainer::PermanentServices().GetService<ParloramaRemoteService>();
    // Asserted before the press, so the scheduled upload seen afterwards can only come from the
    // button.
    ASSERT_FALSE(remote.IsUserPropertiesUpdateScheduled());
    Press("Test", "UserUpdate");
    EXPECT_TRUE(remote.IsUserPropertiesUpdateScheduled());

    // Registered before the press, because the login window is made from the template found in the
    // resources.
    RegisterLoginTemplate();
    Press("Test", "Login");
    const auto& login = ServiceContainer::PermanentServices().GetService<Corvane::Playforge::Account::AccountV3>().LoginViewPresenter();
    EXPECT_TRUE(login.Window());
    const auto events = app.AnalyticsEvents();
    // The event names the debug menu as the place the login was opened from, and exactly one is
    // sent for one press.
    EXPECT_EQ(std::count(events.begin(), events.end(), "event LoginViewShown {Reference=text:DebugMenu}"), 1);

    ServiceContainer::Dispose("Tools");
    // Disposing the layer takes away both the group and the button in MainGroup that opens it.
    EXPECT_EQ(Menu().FindGroup("Test"), nullptr);
    EXPECT_EQ(Button("MainGroup", "Test"), nullptr);
}

TEST_F(ShellDebugServices, ADialogButtonShowsTheDialogAsConfiguredAndAnAnswerOnlyClosesIt) {
    app.Start();
    ServiceContainer::Add<TestHelperService>("Tools", std::make_shared<TestHelperService>());
    ServiceContainer::InitializeLayer("Tools");

    Press("Test", "Microphone Request");
    Corvane::UI::ConfirmWindowController* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The request dialog has a message but no caption; the no-permission dialog further down does
    // have one.
    EXPECT_EQ(dialog->ConfirmCaptionTid, std::nullopt);
    EXPECT_EQ(dialog->ConfirmMessageTid, std::optional<std::string>("General_MicrophoneNeed"));
    EXPECT_EQ(dialog->Icon, Corvane::UI::WindowIconType::Microphone);
    // Captures the pointer itself by reference, so after the reassignment below the same lambda
    // looks at the second dialog. A button that the window lacks counts as not shown.
    const auto shown = [&dialog](Corvane::UI::ConfirmWindowButton kind) {
        const Platform::Button* button = dialog->Informer()->GetButton(kind);
        return button != nullptr && button->sceneNode().activeSelf();
    };
    EXPECT_TRUE(shown(Corvane::UI::ConfirmWindowButton::Ok));
    EXPECT_TRUE(shown(Corvane::UI::ConfirmWindowButton::Cancel));
    EXPECT_FALSE(shown(Corvane::UI::ConfirmWindowButton::Confirm));
    dialog->CommandCancel();
    // The window is looked for one frame after the answer, which gives the close time to take
    // effect.
    app.RunFrames(1);
    EXPECT_EQ(Dialog(), nullptr);

    Press("Test", "Android Storage NoPermission");
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ConfirmCaptionTid, std::optional<std::string>("AndroidNoPermission_Title"));
    EXPECT_EQ(dialog->Icon, Corvane::UI::WindowIconType::SaveFile);
    // This dialog swaps Ok for Confirm, whose text is the one about going to the settings.
    EXPECT_TRUE(shown(Corvane::UI::ConfirmWindowButton::Confirm));
    EXPECT_FALSE(shown(Corvane::UI::ConfirmWindowButton::Ok));
    ASSERT_NE(dialog->Informer()->ConfirmButtonLocalizedText(), nullptr);
    EXPECT_EQ(dialog->Informer()->ConfirmButtonLocalizedText()->Key(), "CheckPermissions_GoToSettings");
    dialog->CommandConfirm();
    app.RunFrames(1);
    EXPECT_EQ(Dialog(), nullptr);
    // Though one dialog asks for a permission and the other offers the settings, neither answer
    // reached the device: no request was made and the settings were not opened.
    EXPECT_TRUE(Platform::RuntimePermissions::Requests().empty());
    EXPECT_EQ(Platform::RuntimePermissions::SettingsOpenCount(), 0u);
}

TEST_F(ShellDebugServices, TheSummaryIsTheBuildConfigurationAndAccountAndASecondPressClearsIt) {
    // The version asset has to be registered before Start(), since the revision's age is fixed at
    // start-up. The account's data follows after Start(), once the account can be reached.
    auto& version = Platform::DataAsset::Create<Kestrel::Engine::VersionInfo>();
    version.VersionNumber = "1.2";
    // Number and build are joined by a dot in the summary, so 1.2 and 34 read "Ver:1.2.34".
    version.BuildNumber = 34;
    // 2 days, 3 h, 4 min and 5 s before the start; built a day later.
    version.RevisionVersion = {"abc123", "main", 1'799'816'155, true, 1'799'900'000};
    // The age in numbers: 2 days, 3 h, 4 min and 5 s are 183'845 s, which puts the start at
    // 1'800'000'000. The summary writes the span as 02.03:04:05.
    Platform::Resources::Register(std::string(Kestrel::Engine::VersionInfo::AssetFileName), version);
    Platform::LocaleInfo locale;
    // Three hours ahead of UTC: the revision of 04:55 is shown as 07:55 local time, and the build
    // of 04:13 as 07:13.
    locale.utcOffset = std::chrono::minutes(180);
    locale.languageId = 7;
    Platform::DeviceLocale::Set(locale);
    app.Environment().SetName("EnvTest");
    app.Start();

    ParloramaAccount& account = AppContext::Account();
    auto user = std::make_shared<UserData>();
    user->UserLongId = 42;
    account.UserServerData()->SetValue(user);
    auto versionSettings = std::make_shared<Brindlewick::Core::VersionSettings>();
    versionSettings->UpdateSettings.emplace();
    versionSettings->UpdateSettings->UpdateURL = "https://bundles.test/";
    account.VersionSettings()->SetValue(versionSettings);
    // Only the part before the underscore reaches the summary: "7_B" is shown as
    // "RecognitionAB:7".
    account.SetAbTestSelectedOptionBySetName("Recognition", "7_B");
    // The summary looks this id up in the current language, so a text is added for it to find.
    Kestrel::Engine::Localization::Localizator::CurrentLanguage()->AddString("AbbreviationCode3", "ENG");
    const std::string deviceId = ServiceContainer::PermanentServices().GetService<Corvane::Services::AuthInfoProvider>().DeviceId();

    Press("MainGroup", "Info");
    // The further lines of the revision block start with this break and indent.
    const std::string blanks = "\r\n         ";
    const std::string expected =
        "Ver:1.2.34\r\n\r\nBranch: main Revision: abc123" + blanks + "(HasUncomittedChanges: True) RevisionTimeUtc: 13/01/2027 04:55" +
        blanks + "(RevisionTimeLocal: 13/01/2027 07:55,  passedDaysSince: 02.03:04:05)" + blanks +
        "BuildTimeUtc: 14/01/2027 04:13 (BuildTimeLocal: 14/01/2027 07:13)"
        "\r\n\r\nConfigClient: EnvTest\r\nConfigPath: https://backend.test/api/\r\nBundlesPath: https://bundles.test/\r\n"
        "\r\nLanguage: English[] DeviceLanguage Code:en Id:7\r\nAbbreviationCode3 ENGUserId: 42\r\nAccount.GameLanguage: English"
        "\r\nRecognitionAB:7\r\nDeviceId: " +
        deviceId + "\r\n";
    const DebugSummaryInfo& summary = ServiceContainer::PermanentServices().GetService<DebugSummaryInfo>();
    EXPECT_EQ(summary.CreateInfoText(), expected);
    ASSERT_NE(Menu().Hierarchy(), nullptr);
    // The menu's text panel must hold the very text that CreateInfoText() returns, so the press
    // adds nothing of its own.
    EXPECT_EQ(Menu().Hierarchy()->TextPanelText->text(), std::optional<std::string>(expected));
    EXPECT_TRUE(Menu().Hierarchy()->TextPanel->activeSelf());

    Press("MainGroup", "Info");
    EXPECT_FALSE(summary.Shown());
    EXPECT_FALSE(Menu().Hierarchy()->TextPanel->activeSelf());

    // The revision's age is the one at start-up; a day later the summary still shows it.
    app.Clock().Advance(std::chrono::hours(24));
    // An age measured anew would now read 03.03:04:05.
    EXPECT_EQ(summary.CreateInfoText(), expected);
}

TEST_F(ShellDebugServices, TheLanguageButtonsHighlightTheStoredLanguageWhereverItChanges) {
    // Both lists are set before Start(), which builds the buttons. They agree on English and
    // Russian, but the third language has a flag only as PortugueseBrazilian, and this sets up the
    // correction below.
    app.SetLanguages({"English", "Russian", "Portuguese"});
    app.SetFlags({"English", "Russian", "PortugueseBrazilian"});
    app.Start();
    EXPECT_EQ(Titles("Lang"), (std::vector<std::string>{"TIDS", "<color=yellow>English</color>", "Russian", "Portuguese"}));

    // The language is changed through the account, not by a button, and the highlight still moves:
    // it follows the stored value.
    AppContext::Account().SetGameLanguage("Russian");
    EXPECT_EQ(Titles("Lang"), (std::vector<std::string>{"TIDS", "English", "<color=yellow>Russian</color>", "Portuguese"}));

    // Cleared so that the counts below cover only the presses that follow.
    app.Log().Clear();
    Press("Lang", "Portuguese");
    // The corrected name is what gets stored, not the one on the button.
    EXPECT_EQ(AppContext::Account().GameLanguage()->Value(), std::optional<std::string>("PortugueseBrazilian"));
    EXPECT_EQ(app.Lines("Switch language Portuguese"), 1);
    EXPECT_EQ(app.Lines("Language corrected PortugueseBrazilian"), 1);
    EXPECT_EQ(Titles("Lang"), (std::vector<std::string>{"TIDS", "English", "Russian", "Portuguese"}))
        << "the stored language has no button";

    Press("Lang", "English");
    // English needs no correction, so the count stays at the one line left by the Portuguese
    // press.
    EXPECT_EQ(app.Lines("Language corrected"), 1);
    EXPECT_EQ(Titles("Lang")[1], "<color=yellow>English</color>");
}

TEST_F(ShellDebugServices, TidsSwitchesTheActiveLabelsOnScreenToTheirIds) {
    app.Start();
    Kestrel::Engine::Localization::Localizator::CurrentLanguage()->AddString("Hello_Tid", "Hello");
    // The localized component sits on the same node as the text label and writes the text for its
    // key into it. The label is returned because its text is what the test reads.
    const auto makeLabel = [](const std::string& name) -> Platform::RichTextLabel& {
        Platform::SceneNode& node = Platform::SceneNode::Create(name);
        node.AddComponent<Platform::RectTransform>();
        Platform::RichTextLabel& text = node.AddComponent<Platform::RichTextLabel>();
        node.AddComponent<Kestrel::Engine::Localization::LocalizedRichTextLabel>().SetKey("Hello_Tid");
        return text;
    };
    Platform::RichTextLabel& shown = makeLabel("Shown");
    Platform::RichTextLabel& hidden = makeLabel("Hidden");
    // Switched off before the press, so that it is not among the active labels when the ids are
    // turned on.
    hidden.sceneNode().SetActive(false);
    app.RunFrames(1);
    // The rest means nothing unless the label first shows its translation, so a failure here ends
    // the test.
    ASSERT_EQ(shown.text(), std::optional<std::string>("Hello"));

    Press("Lang", "TIDS");
    EXPECT_EQ(shown.text(), std::optional<std::string>("Hello_Tid"));
    // Coming back on screen does not make the label catch up: the press changed the labels active
    // at that moment and set no mode for later ones.
    hidden.sceneNode().SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(hidden.text(), std::optional<std::string>("Hello")) << "a label off screen was not switched";
    Press("Lang", "TIDS");
    EXPECT_EQ(shown.text(), std::optional<std::string>("Hello"));
}

TEST_F(ShellDebugServices, TheResetsClearTheEmailAndTheOnboarding) {
    app.Start();
    ParloramaAccount& account = AppContext::Account();
    // An address is stored first, so that the reset has something to clear.
    account.StoreUserProperty("Email", "parent@mail.test");
    auto& remote = ServiceContainer::PermanentServices().GetService<ParloramaRemoteService>();
    Press("Reset", "Reset E-Mail");
    EXPECT_EQ(account.UserProperties()->Value()->GetString("Email"), "");
    EXPECT_TRUE(remote.IsUserPropertiesUpdateScheduled());
    EXPECT_EQ(app.Lines("Reset e-mail"), 1);

    auto& onBoarding = ServiceContainer::PermanentServices().GetService<Corvane::UI::OnBoardingService>();
    // Moved to another state first, so that Installation afterwards can only come from the reset.
    onBoarding.SetOnBoardingType(Corvane::UI::OnBoardingType::OnBoardingShown);
    Press("Reset", "Reset OnBoarding");
    EXPECT_EQ(onBoarding.OnboardingType()->Value(), Corvane::UI::OnBoardingType::Installation);
}

}  // namespace
}  // namespace Parlorama::Testing
