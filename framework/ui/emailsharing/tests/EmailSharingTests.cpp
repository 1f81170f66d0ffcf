#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/push/tests/PushTestSupport.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "platform/device/UrlOpener.h"

namespace Corvane::Testing {
namespace {

using UI::EmailSharingSource;
using UI::EmailSharingViewController;
using UI::EmailSharingViewInformer;

class EmailSharingTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        EmailSharingViewController::SendSubscribeEmail = [this](const std::string& mail, std::function<void(bool)> onEnd) {
            sent.push_back(mail);
            pending = std::move(onEnd);
        };
        EmailSharingViewController::ParentalGate = [this](const std::string& reference, std::function<void()> onSolved) {
            gates.push_back(reference);
            onSolved();
        };
        EmailSharingTemplate();
    }

    static void EmailSharingTemplate() {
        Platform::RectTransform& root = Rect("EmailSharingView", {600, 400}, nullptr, true);
        EmailSharingViewInformer& informer = root.sceneNode().AddComponent<EmailSharingViewInformer>();
        EmailSharingViewInformer::Parts parts;
        parts.input = &Rect("Input", {300, 40}, &root, true).sceneNode().AddComponent<Platform::InputField>();
        parts.images = {&Rect("Dog", {100, 100}, &root, true).sceneNode(), &Rect("Girl", {100, 100}, &root, true).sceneNode()};
        parts.signUp = &TemplateButton("SignUp", root, false);
        parts.privacyPolicy = &TemplateButton("Privacy", root, false);
        parts.close = &TemplateButton("Close", root, false);
        informer.SetParts(parts);
        Platform::Resources::Register("Blueprints/UI/EmailSharingView", root.sceneNode());
    }

    std::shared_ptr<EmailSharingViewController> OpenWindow() {
        std::shared_ptr<EmailSharingViewController> made;
        ui->BeginCreateForm<EmailSharingViewInformer>(
            [&made](EmailSharingViewInformer& informer) {
                made = Informers::ControllerFactory::Create<EmailSharingViewController>(informer);
                made->Initialize();
            },
            {}, "Blueprints/UI/EmailSharingView");
        return made;
    }
    static UI::ConfirmWindowController* Message() { return Window(); }

    std::vector<std::string> sent;
    std::function<void(bool)> pending;
    std::vector<std::string> gates;
};

TEST_F(EmailSharingTest, AValidAddressIsSentStoredAndConfirmed) {
    Launch();
    int completed = 0;
    EmailSharingViewController::ShareEmail("a@b.c", [&completed] { ++completed; }, true);
    EXPECT_EQ(sent, std::vector<std::string>{"a@b.c"});
    EXPECT_EQ(Message(), nullptr);
    pending(true);
    EXPECT_EQ(account->email, "a@b.c");
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->ConfirmCaptionTid, "Settings_SubscriptionSuccessTitle");
    EXPECT_EQ(completed, 0);
    Message()->CommandConfirm();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(EmailSharingTest, WithoutTheSuccessViewTheCompletionRunsAtOnceAndFailuresEndSilently) {
    Launch();
    int completed = 0;
    EmailSharingViewController::ShareEmail("a@b.c", [&completed] { ++completed; }, false);
    pending(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Message(), nullptr);

    account->email.clear();
    EmailSharingViewController::ShareEmail("x@y.z", [&completed] { ++completed; }, true);
    pending(false);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(account->email, "");
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(EmailSharingTest, AnInvalidAddressShowsTheWrongAddressMessageAndSendsNothing) {
    Launch();
    for (const char* address : {"a@b.c ", "", "not-an-address"}) {
        int completed = 0;
        EmailSharingViewController::ShareEmail(address, [&completed] { ++completed; }, true);
        ASSERT_NE(Message(), nullptr) << address;
        EXPECT_EQ(Message()->ConfirmCaptionTid, "Settings_WrongEMailTitle");
        Message()->CommandConfirm();
        EXPECT_EQ(Message(), nullptr);
        EXPECT_EQ(completed, 0);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(EmailSharingTest, TheWindowDefersTheNextRequestBySessionsCountToShow) {
    Launch(7);
    account->emailSharingSettings = std::make_shared<Playforge::Account::EmailSharingSettings>(Playforge::Account::EmailSharingSettings{3});
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    ASSERT_TRUE(EmailSharingViewController::TryToShowEmailSharingView);
    const auto window = OpenWindow();
    EXPECT_FALSE(EmailSharingViewController::TryToShowEmailSharingView);
    EXPECT_EQ(account->EmailSharingNextSession()->Value(), 10);
    EXPECT_EQ(Sent("event AskEmailView {Source=text:MainMenu, Image=text:" + UI::ToString(window->Image()) + "}"), 1);
    window->CommandClose();

    for (int session : {7, 9}) {
        hub->SessionCounter()->SetValue(session);
        EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
        EXPECT_FALSE(EmailSharingViewController::TryToShowEmailSharingView) << session;
    }
    hub->SessionCounter()->SetValue(10);
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::OnBoarding);
    EXPECT_TRUE(EmailSharingViewController::TryToShowEmailSharingView);
    EXPECT_EQ(EmailSharingViewController::SharingEmailSource, EmailSharingSource::OnBoarding);
}

TEST_F(EmailSharingTest, WithoutSettingsOrWithAKnownAddressTheRequestRules) {
    Launch(4);
    const auto window = OpenWindow();
    EXPECT_EQ(account->EmailSharingNextSession()->Value(), 4);
    window->CommandClose();
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    EXPECT_TRUE(EmailSharingViewController::TryToShowEmailSharingView);

    EmailSharingViewController::TryToShowEmailSharingView = false;
    account->email = "known@b.c";
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    EXPECT_FALSE(EmailSharingViewController::TryToShowEmailSharingView);
}

TEST_F(EmailSharingTest, TheWindowSignsUpBehindTheGateAndALateAnswerTouchesNoWindow) {
    Launch();
    auto window = OpenWindow();
    window->Informer()->GetComponentInChildren<Platform::InputField>()->SetText("a@b.c");
    window->Informer()->OnSignUpClicked();
    EXPECT_EQ(gates, std::vector<std::string>{"EmailSharing"});
    pending(true);
    Message()->CommandConfirm();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Sent("event AskEmailSubmitted"), 1);

    window = OpenWindow();
    window->Informer()->GetComponentInChildren<Platform::InputField>()->SetText("late@b.c");
    window->CommandSubscribeMail();
    window->CommandClose();
    pending(true);
    EXPECT_EQ(account->email, "late@b.c");
    Message()->CommandConfirm();
    EXPECT_EQ(Sent("event AskEmailSubmitted"), 1);

    window = OpenWindow();
    window->CommandPrivacyPolicy();
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{"https://privacy.test/"});
}

}  // namespace
}  // namespace Corvane::Testing
