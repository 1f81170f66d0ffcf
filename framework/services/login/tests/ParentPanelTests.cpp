/*
 * Drives the parent panel, the sign-up button, the logout confirmation and the root's user id
 * label through hand-built scene nodes. The fixture assembles a panel hierarchy under the hud, a
 * test wraps it in a controller, changes the account or auth state it shares with that controller,
 * and checks nodes, labels, events and the clipboard. Time moves only when a test runs frames, so
 * delays are stepped over explicitly. The gate and the confirmation are looked up afresh in the
 * scene whenever they are needed, because they come and go during a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/login/ParentPanel.h"
#include "framework/services/login/SignUpButtonController.h"
#include "framework/services/login/tests/LoginTestSupport.h"
#include "platform/device/Clipboard.h"

namespace Corvane::Testing {
namespace {

using Playforge::Account::LogoutHelper;
using Playforge::Account::ParentPanelViewController;
using Playforge::Account::ParentPanelViewHierarchy;
using Playforge::Account::SignUpButtonController;
using Playforge::Account::SignUpButtonHierarchy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ParentPanel : public LoginTest {
protected:
    // The caption is a template whose {0} takes the user id, so id 12345 reads "User 12345". It is
    // set in the constructor so that it exists before a test builds a label with this key.
    ParentPanel() { texts["userId.caption"] = "User {0}"; }

    // Builds the view parts a controller needs, all below one root under the hud. With withUserId
    // false the user id part is left unset and userIdLabel stays null, so such a test must not
    // read the label.
    ParentPanelViewHierarchy& Panel(bool withUserId = true) {
        Platform::RectTransform& root = Rect("ParentPanel", {400, 100}, hud);
        auto& panel = root.sceneNode().AddComponent<ParentPanelViewHierarchy>();
        panel.AccountButton = &AdvancedButton("Account", root);
        panel.SettingsButton = &AdvancedButton("Settings", root);
        if (withUserId) {
            Platform::RectTransform& userId = Rect("UserId", {200, 40}, &root);
            auto& parts = userId.sceneNode().AddComponent<UI::UserIdViewHierarchy>();
            // The plain label and the localized one share a node; the text resolved from the key
            // is read back through the plain label, which is why the fixture keeps a pointer to
            // it.
            userIdLabel = &userId.sceneNode().AddComponent<Platform::RichTextLabel>();
            parts.UserIdText = &userId.sceneNode().AddComponent<LocalizedRichTextLabel>();
            parts.UserIdText->SetKey("userId.caption");
            parts.Button = &AdvancedButton("Copy", userId);
            panel.UserIdViewHierarchy = &parts;
        }
        return panel;
    }
    static Kestrel::Components::AdvancedButton& AdvancedButton(const std::string& name, Platform::Transform& parent) {
        Platform::RectTransform& rect = Rect(name, {100, 40}, &parent);
        rect.sceneNode().AddComponent<Platform::Image>();
        return rect.sceneNode().AddComponent<Kestrel::Components::AdvancedButton>();
    }
    // Needs a gate on screen. The fatal assertion leaves just this helper, not the calling test,
    // so a missing gate also shows up in the caller's later expectations.
    void SolveGate() {
        auto* gate = Gate();
        ASSERT_NE(gate, nullptr);
        const auto& controller = gate->Controller();
        // The position of the right answer is not fixed, so it is found by comparing each variant
        // with the controller's answer, and the button with the same index is clicked.
        for (std::size_t i = 0; i < controller->Variants().size(); ++i)
            if (controller->Variants()[i] == controller->Answer()) Click(gate->VariantButton(static_cast<int>(i)));
        // Twenty frames of 0.05 s give the gate one second to close and report its result.
        Platform::Engine::RunFrames(20, 0.05f);
    }
    // Null when no confirmation is open below the foreground layer; the logout test uses that to
    // see that the window has gone.
    UI::ConfirmWindowInformer* Confirm() const { return foreground->GetComponentInChildren<UI::ConfirmWindowInformer>(); }

    Platform::RichTextLabel* userIdLabel = nullptr;
};

// Three clicks probe the copy interval. The one at the start is dropped, the one at 2 s copies,
// and the one at 3 s comes just 1 s after that copy, less than 1.5 s, and is dropped too. The
// clipboard, the toast and the log line must therefore show a single copy.
TEST_F(ParentPanel, TheUserIdViewShowsOnlyAKnownIdAndCopiesItAtMostOncePerOneAndAHalfSeconds) {
    ParentPanelViewHierarchy& hierarchy = Panel();
    ParentPanelViewController panel(hierarchy, false);
    // Zero stands for an id that is not known yet, and the view stays hidden. Show is called again
    // after the id changes because that call is what brings the view up to date.
    account->userId = 0;
    panel.Show();
    EXPECT_FALSE(hierarchy.UserIdViewHierarchy->sceneNode().activeSelf());
    account->userId = 12345;
    panel.Show();
    EXPECT_TRUE(hierarchy.UserIdViewHierarchy->sceneNode().activeSelf());
    EXPECT_EQ(userIdLabel->textOrEmpty(), "User 12345");

    // The hierarchy holds the button under a more general type. The downcast is valid because
    // Panel put an AdvancedButton there.
    Kestrel::Components::AdvancedButton& copy = static_cast<Kestrel::Components::AdvancedButton&>(hierarchy.UserIdViewHierarchy->Button.Value());
    copy.onClick.Invoke();  // within the first 1.5 s after start
    EXPECT_THAT(Platform::Clipboard::History(), IsEmpty());
    RunUntil(2.0f);
    copy.onClick.Invoke();
    RunUntil(3.0f);
    copy.onClick.Invoke();
    EXPECT_THAT(Platform::Clipboard::History(), ElementsAre("12345"));
    ASSERT_NE(notices->CurrentToast(), nullptr);
    EXPECT_EQ(notices->CurrentToast()->Data().Text, "User id copied");
    EXPECT_EQ(LogLines("UserId copied"), 1);
    RunUntil(6.0f);
    EXPECT_EQ(notices->CurrentToast(), nullptr) << "one toast only";
}

// The user id part is optional: without it the controller has no user id view and Show must still
// work. The constructor's second argument comes back through ShowPromoCodes.
TEST_F(ParentPanel, APanelWithoutAUserIdViewWorks) {
    ParentPanelViewController panel(Panel(false), true);
    panel.Show();
    EXPECT_EQ(panel.UserIdView(), nullptr);
    EXPECT_TRUE(panel.ShowPromoCodes());
}

TEST_F(ParentPanel, TheSettingsOpenOnlyBehindTheParentalGate) {
    ParentPanelViewHierarchy& hierarchy = Panel();
    ParentPanelViewController panel(hierarchy, false);
    int opened = 0;
    panel.OpenSettingsInvoked.Add([&opened] { ++opened; });
    // The click merely starts the gate; the event is held back until the right answer is given, so
    // the counter is still 0 here.
    hierarchy.SettingsButton->onClick.Invoke();
    EXPECT_THAT(gates->calls, ElementsAre("start Settings"));
    EXPECT_EQ(opened, 0);
    // Picks a variant that is wrong for sure: index 1 when variant 0 is the answer, otherwise
    // index 0. This needs at least two different variants.
    Click(Gate()->VariantButton((Gate()->Controller()->Variants()[0] == Gate()->Controller()->Answer()) ? 1 : 0));
    Platform::Engine::RunFrames(25, 0.05f);
    EXPECT_EQ(opened, 0) << "a wrong answer opens nothing";
    // A gate must be up after the wrong answer and its 1.25 s of frames, since SolveGate looks it
    // up anew.
    SolveGate();
    EXPECT_EQ(opened, 1);
}

TEST_F(ParentPanel, ThePanelNotesLoginsAndLogouts) {
    ParentPanelViewController panel(Panel(), false);
    EXPECT_FALSE(panel.IsAccountChanged());
    auth->SetAccountEmail("parent@mail.test");
    EXPECT_TRUE(panel.IsAccountChanged());
    // The flag stays set until it is cleared. Clearing it before Dispose means that a true value
    // at the end could come only from a change heard after Dispose.
    panel.ClearAccountChanged();
    panel.Dispose();
    auth->SetAccountEmail(std::nullopt);
    EXPECT_FALSE(panel.IsAccountChanged()) << "not after Dispose";
}

// Runs the dialog twice on the same account: Cancel must leave the address and both kinds of token
// untouched, then Ok must remove them.
TEST_F(ParentPanel, LogoutAsksFirstAndOkClearsTheAccountButKeepsTheInstall) {
    auth->SetRefreshToken("refresh+token");
    auth->SetAccountEmail("parent@mail.test");
    auth->AccessTokens = Services::AccessTokensCollection{"access/token", "id=token", 60};
    // Taken as a copy before the logout, so the last check compares against the old value.
    const std::string installId = auth->InstallId();

    LogoutHelper::Logout();
    ASSERT_NE(Confirm(), nullptr);
    const auto& controller = Confirm()->Controller();
    EXPECT_EQ(controller->ConfirmMessageTid, "Account_Logout_Confirm_Message");
    EXPECT_EQ(controller->ConfirmCaptionTid, std::nullopt);
    EXPECT_TRUE(Confirm()->GetButton(UI::ConfirmWindowButton::Ok)->sceneNode().activeSelf());
    EXPECT_TRUE(Confirm()->GetButton(UI::ConfirmWindowButton::Cancel)->sceneNode().activeSelf());
    EXPECT_FALSE(Confirm()->GetButton(UI::ConfirmWindowButton::Confirm)->sceneNode().activeSelf());
    Click(Confirm()->GetButton(UI::ConfirmWindowButton::Cancel));
    // The window leaves the scene within a frame of the click, so the lookup has to wait for one.
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(auth->AccountEmail(), "parent@mail.test");
    EXPECT_EQ(auth->RefreshToken(), "refresh+token");
    EXPECT_TRUE(auth->AccessTokens.has_value());

    LogoutHelper::Logout();
    Click(Confirm()->GetButton(UI::ConfirmWindowButton::Ok));
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_FALSE(auth->LoggedIn());
    EXPECT_EQ(auth->RefreshToken(), std::nullopt);
    EXPECT_FALSE(auth->AccessTokens.has_value());
    EXPECT_EQ(auth->InstallId(), installId);
}

// The hint and the name panel exclude each other: without an address the hint shows and the button
// can be pressed, with one the name shows and the button is locked.
TEST_F(ParentPanel, TheAccountButtonFollowsTheAddressAndOpensTheLoginWindow) {
    Platform::RectTransform& root = Rect("SignUpButton", {400, 100}, hud);
    auto& parts = root.sceneNode().AddComponent<SignUpButtonHierarchy>();
    parts.HintSceneNode = &Rect("Hint", {100, 40}, &root).sceneNode();
    Platform::RectTransform& name = Rect("Name", {100, 40}, &root);
    parts.AccountNamePanel = &name.sceneNode();
    parts.AccountNameTitle = &Rect("Title", {100, 40}, &name).sceneNode().AddComponent<Platform::RichTextLabel>();
    parts.AccountButton = &AdvancedButton("Button", root);
    SignUpButtonController button(parts, "MainMenu");
    button.Show();
    EXPECT_TRUE(parts.HintSceneNode->activeSelf());
    EXPECT_FALSE(parts.AccountNamePanel->activeSelf());
    EXPECT_TRUE(parts.AccountButton->interactable());

    parts.AccountButton->onClick.Invoke();
    ASSERT_NE(Window(), nullptr);
    // The name given to the controller's constructor arrives as the event's Reference, telling
    // where the login window was opened from.
    EXPECT_THAT(Events("LoginViewShown"), ElementsAre("event LoginViewShown {Reference=text:MainMenu}"));

    auth->SetAccountEmail("parent@mail.test");  // a login elsewhere
    EXPECT_TRUE(parts.AccountNamePanel->activeSelf());
    EXPECT_FALSE(parts.HintSceneNode->activeSelf());
    EXPECT_FALSE(parts.AccountButton->interactable());
    EXPECT_EQ(parts.AccountNameTitle->textOrEmpty(), "parent@mail.test");
    // Logs out directly on the account, without the confirmation window, and the button must
    // follow this as well.
    accountV3->Logout();
    EXPECT_TRUE(parts.HintSceneNode->activeSelf());
    button.Dispose();
    // The hint is showing at this point, and an address heard by the controller would hide it. Its
    // staying visible proves that Dispose ended the subscription.
    auth->SetAccountEmail("other@mail.test");
    EXPECT_TRUE(parts.HintSceneNode->activeSelf()) << "no longer listening";
}

}  // namespace
}  // namespace Corvane::Testing

namespace Corvane::Testing {
namespace {

TEST_F(ParentPanel, TheUiRootSwitchesItsUserIdLabelOnlyWhenItHasOne) {
    account->userId = 777;
    // Called before a label is attached, to show that the switch tolerates its absence.
    ui->SetUserIdVisible(true);  // no label: nothing

    Platform::RectTransform& label = Rect("RootUserId", {200, 40}, front);
    auto& parts = label.sceneNode().AddComponent<UI::UserIdViewHierarchy>();
    label.sceneNode().AddComponent<Platform::RichTextLabel>();
    parts.UserIdText = &label.sceneNode().AddComponent<LocalizedRichTextLabel>();
    parts.UserIdText->SetKey("userId.caption");
    // The last argument hands the label to the root; the others are the fixture's layers. From
    // here on the same switch has something to act on, and turning it on also fills in the current
    // id, 777.
    view->Set(0.5f, *hud, *foreground, *front, *cover, *scaler, nullptr, &parts);
    ui->SetUserIdVisible(true);
    EXPECT_TRUE(label.sceneNode().activeSelf());
    EXPECT_EQ(label.sceneNode().GetComponent<Platform::RichTextLabel>()->textOrEmpty(), "User 777");
    ui->SetUserIdVisible(false);
    EXPECT_FALSE(label.sceneNode().activeSelf());
}

}  // namespace
}  // namespace Corvane::Testing
