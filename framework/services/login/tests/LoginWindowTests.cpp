/*
 * Plays the user's way through the login window against the fake backend: open, enter an address,
 * answer with a code, close. After each step the tests compare the visible view, the top
 * notification, the requests that reached the backend and the analytics events. Queued faults
 * supply server errors, failed connections and late answers. Several tests depend on whether
 * frames run between two actions, because a request makes progress only while they do.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/login/tests/LoginTestSupport.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Corvane::Testing {
namespace {

using Platform::HttpMethod;
using Platform::Testing::FakeFault;
using Services::Testing::FakeBackend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LoginWindow : public LoginTest {};

TEST_F(LoginWindow, AWrongCodeIsReportedAndTheRightOneLogsInWithoutASecretInLogsOrAnalytics) {
    OpenWindow();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(SignView().sceneNode().activeSelf());
    EXPECT_FALSE(CodeView().sceneNode().activeSelf());

    ASSERT_TRUE(EnterEmail("parent@mail.test"));
    EXPECT_FALSE(SignView().sceneNode().activeSelf());
    EXPECT_TRUE(CodeView().sceneNode().activeSelf());
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath).size(), 1u);

    // A refused code keeps the code view open, and the code of the same challenge is still
    // accepted below without asking for a new one.
    ASSERT_TRUE(SendCode("000000"));
    EXPECT_EQ(TopMessage(), "Account_Login_WrongCodeError");
    EXPECT_TRUE(CodeView().sceneNode().activeSelf());
    EXPECT_FALSE(auth->LoggedIn());

    ASSERT_TRUE(SendCode(backend.LastChallengeCode()));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(auth->AccountEmail(), "parent@mail.test");
    // Compared with the token the backend issued last, so a token left from the earlier guest
    // sign-up would fail here.
    EXPECT_EQ(auth->RefreshToken(), backend.LastRefreshToken());
    EXPECT_TRUE(auth->AccessTokens.has_value());
    EXPECT_EQ(TopMessage(), "") << "the wrong-code notification goes with the success";
    // Both attempts report a click, but only the first adds an error. The login is reported before
    // the close, whose reason is LoggedIn and not a button.
    EXPECT_THAT(LoginEvents(), ElementsAre("LoginViewShown", "LoginViewLoginClicked", "LoginViewSendCodeClicked",
                                           "LoginViewSendCodeErrorOccurred:WrongConfirmationCodeError", "LoginViewSendCodeClicked",
                                           "TrackLoginViewLoggedIn", "LoginViewClosed:LoggedIn"));
    EXPECT_THAT(Events("LoginViewLoginClicked"),
                ElementsAre("event LoginViewLoginClicked {Reference=text:AccountWindow, ActionType=text:EnterToExistingAccount}"));
    // Scans the log and the analytics separately, since a secret could leak through either one
    // alone.
    EXPECT_THAT(backend.Scanner().ScanLog(log), IsEmpty());
    EXPECT_THAT(backend.Scanner().ScanAll(AnalyticsValues(), "analytics"), IsEmpty());
}

TEST_F(LoginWindow, InvalidAddressesAndAnEmptyCodeAreRefusedWithoutARequest) {
    OpenWindow();
    // One address with a space, an empty one and one without an at sign. No frame runs between tap
    // and check, so the refusal has to happen within the tap itself.
    for (const char* address : {"a b@c.de", "", "no-at-sign"}) {
        SignView().EmailInputField->SetText(address);
        Click(SignView().SignUpButton.Get());
        EXPECT_EQ(TopMessage(), "Account_Login_WrongClientParamError") << address;
        EXPECT_TRUE(SignView().EmailInputField->interactable()) << address;
    }
    // Two seconds of game time, so that a request queued by mistake would have gone out before the
    // check for none.
    Platform::Engine::RunFrames(20, 0.1f);
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignUpPath), IsEmpty());
    // A refused address doesn't count as a login click.
    EXPECT_THAT(LoginEvents(), ElementsAre("LoginViewShown"));

    ASSERT_TRUE(EnterEmail("parent@mail.test", false));
    // An empty code is answered like a wrong one, with the same text and reason, but without a
    // LoginViewSendCodeClicked event and without a request.
    ASSERT_TRUE(SendCode(""));
    EXPECT_EQ(TopMessage(), "Account_Login_WrongCodeError");
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, FakeBackend::AnswerPath), IsEmpty());
    EXPECT_THAT(LoginEvents(), ElementsAre("LoginViewShown", "LoginViewLoginClicked",
                                           "LoginViewSendCodeErrorOccurred:WrongConfirmationCodeError"));
}

// One fault with the text id expected on the e-mail view (signTid) and on the code view (codeTid).
struct ErrorCase {
    const char* name;
    FakeFault fault;
    const char* signTid;
    const char* codeTid;
    int attempts = 1;  // a server message ends the command at once; a failed connection is tried three times
};

TEST_F(LoginWindow, ServerErrorsChooseTheirTextsOnBothViews) {
    // Builds a status 400 answer whose body is, for example, {"message":"EmailNotFoundError"}.
    const auto message = [](const char* text) { return FakeFault::Status(400, std::string(R"({"message":")") + text + "\"}"); };
    // Each view knows only the messages that belong to its step: a wrong code is an unknown error
    // on the e-mail view, and a missing e-mail is one on the code view. The message with markup
    // shows that text from the server is never displayed, only replaced by the general error.
    const std::vector<ErrorCase> cases = {
        {"WrongClientParamError", message("WrongClientParamError"), "Account_Login_WrongClientParamError", "Account_Login_UnknownError"},
        {"EmailAlreadyExistsParamError", message("EmailAlreadyExistsParamError"), "Account_Login_EmailAlreadyExistsParamError",
         "Account_Login_UnknownError"},
        {"EmailNotFoundError", message("EmailNotFoundError"), "Account_Login_EmailNotFoundError", "Account_Login_UnknownError"},
        {"WrongConfirmationCodeError", message("WrongConfirmationCodeError"), "Account_Login_UnknownError", "Account_Login_WrongCodeError"},
        {"ExpireConfirmationCodeError", message("ExpireConfirmationCodeError"), "Account_Login_UnknownError",
         "Account_Login_ExpireCodeError"},
        {"a message of its own", message("<b>Injected</b>"), "Account_Login_UnknownError", "Account_Login_UnknownError"},
        {"network failure", FakeFault::ConnectionFailed(), "Account_Login_UnknownError", "Account_Login_UnknownError", 3},
    };
    OpenWindow();
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued once per expected attempt. With fewer faults than attempts a repeat would succeed
        // and leave the e-mail view; with more, a leftover would hit the next case.
        backend.QueueFault(HttpMethod::Post, FakeBackend::EmailSignUpPath, c.fault, c.attempts);
        ASSERT_TRUE(EnterEmail("parent@mail.test", false));
        EXPECT_EQ(TopMessage(), c.signTid);
        EXPECT_TRUE(SignView().sceneNode().activeSelf());
        EXPECT_TRUE(SignView().EmailInputField->interactable());
    }
    // No fault is queued for this request, so it succeeds and brings up the code view for the
    // second loop.
    ASSERT_TRUE(EnterEmail("parent@mail.test", false));
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.QueueFault(HttpMethod::Post, FakeBackend::AnswerPath, c.fault, c.attempts);
        // The code's value is irrelevant, as each answer meets a queued fault.
        ASSERT_TRUE(SendCode("123456"));
        EXPECT_EQ(TopMessage(), c.codeTid);
    }
    // One event for each case of the first loop, 7 in all: the three connection attempts count as
    // one error, and errors on the code view are reported under another name.
    EXPECT_EQ(Events("LoginViewRequestAnswerErrorOccurred").size(), cases.size());
}

TEST_F(LoginWindow, TheResendButtonStaysLockedForSixtySecondsAfterAChallenge) {
    OpenWindow();
    ASSERT_TRUE(EnterEmail("parent@mail.test"));
    // The lock is measured from this time, so the later steps are computed from it and not from
    // the moment of the tap.
    const float started = auth->LastEmailChallengeRequestTime;
    ASSERT_GT(started, 0.0f);
    auto& resend = CodeView().RequestAnswerButtonHierarchy.Value();
    Platform::Engine::RunFrame(0.01f);
    // The remaining time is rounded up to whole seconds and never turned into minutes: just under
    // 60 s reads 00:60, and the 0.5 s left at 59.5 reads 00:01.
    EXPECT_EQ(resend.Counter->textOrEmpty(), "00:60");
    EXPECT_TRUE(resend.BackgroundDisabled->activeSelf());
    EXPECT_FALSE(resend.BackgroundEnabled->activeSelf());

    RunUntil(started + 59.5f);
    EXPECT_EQ(resend.Counter->textOrEmpty(), "00:01");
    Click(resend.Button.Get());
    RunUntil(started + 59.9f);
    Click(resend.Button.Get());
    // Five frames of 0.01 s would let a wrongly accepted tap send its request, yet end before the
    // lock does, at about 59.95.
    Platform::Engine::RunFrames(5, 0.01f);
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath).size(), 1u) << "taps while locked do nothing";

    RunUntil(started + 60.2f);
    EXPECT_TRUE(resend.BackgroundEnabled->activeSelf());
    // Typed only so that the emptied field after the new challenge can be noticed.
    CodeView().AnswerInputField->SetText("typed");
    Click(resend.Button.Get());
    // The field is blocked within the tap, before any frame runs.
    EXPECT_FALSE(CodeView().AnswerInputField->interactable());
    Click(resend.Button.Get());  // a second tap while the first request runs
    ASSERT_TRUE(Settle());
    // The first sign-in plus one resend; the second tap added nothing.
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath).size(), 2u);
    EXPECT_TRUE(CodeView().AnswerInputField->interactable());
    EXPECT_EQ(CodeView().AnswerInputField->text(), "");
    EXPECT_TRUE(resend.BackgroundDisabled->activeSelf()) << "locked again by the new challenge";
}

// The taps follow each other without a frame in between, so the first must mark the view as busy
// at once. That blocks the other button too, not just the one that was tapped.
TEST_F(LoginWindow, ASecondTapWhileARequestRunsSendsNothingMore) {
    OpenWindow();
    SignView().EmailInputField->SetText("parent@mail.test");
    Click(SignView().SignInButton.Get());
    EXPECT_TRUE(SignView().ProcessingPanel->activeSelf());
    Click(SignView().SignInButton.Get());
    Click(SignView().SignUpButton.Get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath).size(), 1u);
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignUpPath), IsEmpty());

    // The code view has to give the same protection; whether this code is right doesn't matter,
    // only that it is sent once.
    CodeView().AnswerInputField->SetText("111111");
    Click(CodeView().SendAnswerButton.Get());
    Click(CodeView().SendAnswerButton.Get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.RequestsTo(HttpMethod::Post, FakeBackend::AnswerPath).size(), 1u);
}

TEST_F(LoginWindow, ClosingWhileASignInWaitsForTokensSendsNothingLater) {
    OpenWindow();
    SignView().EmailInputField->SetText("parent@mail.test");
    Click(SignView().SignInButton.Get());  // queued: no tokens yet
    ASSERT_FALSE(auth->AccessTokens.has_value());
    // Closes while the sign-in still waits in the queue; it must be dropped there, or it would go
    // out as soon as the tokens arrive.
    Click(SignView().CloseButton.Get());
    EXPECT_EQ(closedCalls, 1);
    // Ten seconds of game time, long enough for the guest sign-up to deliver tokens, which the
    // next check confirms. Without them the missing sign-in request would prove nothing.
    Platform::Engine::RunFrames(100, 0.1f);
    EXPECT_TRUE(auth->AccessTokens.has_value()) << "the guest sign-up went on";
    EXPECT_THAT(backend.RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath), IsEmpty());
    EXPECT_THAT(LoginEvents(), ElementsAre("LoginViewShown", "LoginViewLoginClicked", "LoginViewClosed:CloseButton"));
}

TEST_F(LoginWindow, ARunningSignUpStoppedByClosingChangesNothingWhenItsAnswerComes) {
    OpenWindow();
    // Unlike in the test before, the tokens are awaited first, so the sign-up is sent right away
    // instead of being queued.
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([this] { return auth->AccessTokens.has_value(); }, 300, 0.1f));
    // Holds the answer back so that the window can close while the request is under way.
    backend.QueueFault(HttpMethod::Post, FakeBackend::EmailSignUpPath, FakeFault::Delay(std::chrono::milliseconds(300)));
    SignView().EmailInputField->SetText("parent@mail.test");
    Click(SignView().SignUpButton.Get());
    // One short frame lets the request start before the window closes.
    Platform::Engine::RunFrame(0.02f);
    Click(Window()->BackgroundButton.Get());
    // Leaves time for the late answer, which must neither show a message nor call the close
    // callback a second time.
    Platform::Engine::RunFrames(30, 0.1f);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(TopMessage(), "");
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(LoginWindow, TheReturnButtonGoesBackAndTheCloseButtonTracksItsReason) {
    OpenWindow("DebugMenu");
    ASSERT_TRUE(EnterEmail("parent@mail.test", false));
    Click(CodeView().ReturnButton.Get());
    EXPECT_TRUE(SignView().sceneNode().activeSelf());
    EXPECT_FALSE(CodeView().sceneNode().activeSelf());
    EXPECT_TRUE(SignView().EmailInputField->interactable());
    Click(SignView().CloseButton.Get());
    EXPECT_EQ(Window(), nullptr);
    // The reference passed to OpenWindow comes back in the closing event next to the reason.
    EXPECT_THAT(Events("LoginViewClosed"), ElementsAre("event LoginViewClosed {Reference=text:DebugMenu, Reason=text:CloseButton}"));
    EXPECT_THAT(LoginEvents(), ElementsAre("LoginViewShown", "LoginViewLoginClicked", "LoginViewClosed:CloseButton"))
        << "returning shows the e-mail view without a second LoginViewShown";
}

TEST_F(LoginWindow, TheScreenShapeChoosesTheTemplateAndASecondShowWhileOpenDoesNothing) {
    int otherClosed = 0;
    OpenWindow();
    ASSERT_NE(Window(), nullptr);
    // Searching backwards from position 0 matches only at the start, so a suffix on the loaded
    // copy's name is allowed. No resolution is set here, so the test relies on the default screen
    // being wide.
    EXPECT_EQ(Window()->sceneNode().name().rfind("LandscapeLoginView", 0), 0u);
    // The second call is dropped together with its callback: closing the window later calls only
    // the first one.
    accountV3->LoginViewPresenter().Show("Other", [&otherClosed] { ++otherClosed; });
    EXPECT_EQ(foreground->GetComponentsInChildren<Playforge::Account::LoginAccountV3Informer>().size(), 1u);
    Click(SignView().CloseButton.Get());
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(otherClosed, 0);
    EXPECT_EQ(accountV3->LoginViewPresenter().Window(), nullptr);
}

TEST_F(LoginWindow, NarrowScreensLoadThePortraitTemplate) {
    // Set before the window opens, as the template is chosen at that moment.
    Platform::Screen::SetResolution(600, 800);
    OpenWindow();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->sceneNode().name().rfind("PortraitLoginView", 0), 0u);
}

TEST_F(LoginWindow, ThePrivacyPolicyOpensOnlyAfterTheParentalGate) {
    account->privacyPolicyUrl = "https://maker.test/privacy";
    OpenWindow();
    Click(SignView().PolicyButton.Get());
    // The tap starts the gate, named after the view that asked, and opens no address yet.
    EXPECT_THAT(gates->calls, ElementsAre("start SignView"));
    EXPECT_THAT(Platform::UrlOpener::Opened(), IsEmpty());
    auto* gate = Gate();
    ASSERT_NE(gate, nullptr);
    const auto& controller = gate->Controller();
    // The variants' order is not assumed: the index of the one equal to the answer picks the
    // button to tap.
    for (std::size_t i = 0; i < controller->Variants().size(); ++i)
        if (controller->Variants()[i] == controller->Answer()) Click(gate->VariantButton(static_cast<int>(i)));
    // One second of game time for the gate to finish and hand over to the opener.
    Platform::Engine::RunFrames(20, 0.05f);
    EXPECT_THAT(Platform::UrlOpener::Opened(), ElementsAre("https://maker.test/privacy"));
}

}  // namespace
}  // namespace Corvane::Testing
