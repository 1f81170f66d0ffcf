/*
 * Drives the e-mail sharing code through the real backend client against an in-process fake
 * backend, and checks what is posted, stored in the account, tracked and shown. SetUp installs the
 * transport, the config and the window template; a test then calls Start, which launches and logs
 * in, or plain Launch when it sends no mail. After a send, MailsAnswered runs frames until the
 * answer has been handled. The held gate lets nothing through until the test calls Solve, so a
 * test can look at the state before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/backend/UserCommands.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "framework/services/config/Config.h"
#include "framework/services/push/tests/PushTestSupport.h"
#include "framework/services/testing/FakeBackend.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "framework/ui/tests/HeldParentalGate.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/Http.h"
#include "platform/storage/Json.h"
#include "platform/testing/Frames.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Corvane::Testing {
namespace {

using UI::EmailSharingSource;
using UI::EmailSharingViewController;
using UI::EmailSharingViewInformer;
using Platform::HttpMethod;
using Services::Testing::FakeBackend;

constexpr const char* PassPhrase = "abcdef0123456789";

// The window on the real backend client, which talks to the fake backend in-process.
class EmailSharingTest : public PushTest {
protected:
    // The base comes first, then the transport and config, all before Launch: the tests launch
    // only once everything the client needs is in place.
    void SetUp() override {
        PushTest::SetUp();
        // Client and fake backend get the same pass phrase, since the login in Start has to
        // succeed between them.
        Services::FrameworkSecrets::Set({PassPhrase});
        backend.SetLoginPassPhrase(PassPhrase);
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(backend));
        auto& env = Platform::DataAsset::Create<Services::EnvSpecificConfig>();
        env.remoteServiceEndPoints = {"https://backend.test/api/"};
        auto& application = Platform::DataAsset::Create<Services::ApplicationConfig>();
        application.ApplicationId = "app1";
        auto& config = Platform::DataAsset::Create<Services::Config>();
        config.envConfig = &env;
        config.applicationConfig = &application;
        Platform::Resources::Register(std::string(Services::Config::Filename), config);

        EmailSharingTemplate();
    }
    // The test keeps pointers to the gate and the remote service it registers, so it drives the
    // same objects the window and the client use.
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        gate = std::make_shared<HeldGate>();
        layer.Add<Services::CallParentsService>(gate);
        layer.Add<Services::AuthInfoProvider>(std::make_shared<Services::AuthInfoProvider>());
        remote = std::make_shared<Services::Tests::TestRemoteService>();
        layer.Add<Services::RemoteService>(remote);
    }

    // The layer launched; the client signs in as a guest and logs the user in (the mail needs
    // both).
    void Start(int session = 1) {
        Launch(session);
        remote->ProcessAccessTokenAsync();
        remote->ProcessCommandQueueV3Async();
        remote->ProcessDelayedCommandsAsync();
        auto login = remote->CreateAndStartRemoteCommand<Services::RemoteCommandUserLogin<TestUserData>>({}, {});
        // Ended can also mean failed, hence the separate IsDone check after it. A failing ASSERT
        // here leaves only Start, not the test that called it.
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return Services::IsEnded(login->Status()); }, 200, 0.1f));
        ASSERT_TRUE(login->IsDone());
    }

    // Counts every mail post since the fixture was built, including those answered with an error.
    std::size_t MailRequests() const { return backend.RequestsTo(HttpMethod::Post, FakeBackend::MailPath).size(); }
    // Frames until `count` mail requests were sent and answered, and the answers handled.
    void MailsAnswered(std::size_t count) {
        // The count is a total for the whole test, not the number of new requests: a second send
        // in the same test waits for 2. Waiting for the request alone would be too early, as its
        // answer may still be in flight.
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return MailRequests() >= count && Platform::Http::InFlight() == 0; }, 200, 0.1f));
        Frames(3);
    }

    // Builds the blueprint that OpenWindow creates its windows from; the path registered at the
    // end must match the one used there.
    static void EmailSharingTemplate() {
        Platform::RectTransform& root = Rect("EmailSharingView", {600, 400}, nullptr, true);
        EmailSharingViewInformer& informer = root.sceneNode().AddComponent<EmailSharingViewInformer>();
        EmailSharingViewInformer::Parts parts;
        parts.input = &Rect("Input", {300, 40}, &root, true).sceneNode().AddComponent<Platform::InputField>();
        // The order follows EmailSharingImage, Dog at 0 and Girl at 1, because SetImage picks the
        // picture by index.
        parts.images = {&Rect("Dog", {100, 100}, &root, true).sceneNode(), &Rect("Girl", {100, 100}, &root, true).sceneNode()};
        parts.signUp = &TemplateButton("SignUp", root, false);
        parts.privacyPolicy = &TemplateButton("Privacy", root, false);
        parts.close = &TemplateButton("Close", root, false);
        informer.SetParts(parts);
        Platform::Resources::Register("Blueprints/UI/EmailSharingView", root.sceneNode());
    }

    // Opens the window and returns its controller. The lambda fills a local by reference, so this
    // relies on the form being created before BeginCreateForm returns; otherwise the result would
    // be null.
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
    // The confirm window now open, or null when there is none; the tests use it to tell whether an
    // outcome was shown.
    static UI::ConfirmWindowController* Message() { return Window(); }

    FakeBackend backend;
    std::shared_ptr<HeldGate> gate;
    std::shared_ptr<Services::Tests::TestRemoteService> remote;
};

TEST_F(EmailSharingTest, AValidAddressIsPostedToTheMailServiceStoredAndConfirmed) {
    Start();
    int completed = 0;
    EmailSharingViewController::ShareEmail("a@b.c", [&completed] { ++completed; }, true);
    // While the request is in flight there is neither a message nor a stored address; both come
    // with the answer.
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(account->email, "") << "stored once the service took it";
    MailsAnswered(1);
    const auto requests = backend.RequestsTo(HttpMethod::Post, FakeBackend::MailPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Platform::Json::Parse(requests[0].body), Platform::Json::Parse(R"({"emails":["a@b.c"]})"));
    EXPECT_EQ(backend.Mails(), std::vector<std::string>{"a@b.c"});
    EXPECT_EQ(account->email, "a@b.c");
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->ConfirmCaptionTid, "Settings_SubscriptionSuccessTitle");
    // With the success view asked for, the completion waits for the parent's confirmation: it is
    // still 0 when the message appears and 1 after the confirm.
    EXPECT_EQ(completed, 0);
    Message()->CommandConfirm();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Message(), nullptr);
}

// Covers both quiet paths: a success without a message, and a failed send that shows nothing,
// stores nothing and does not run the completion.
TEST_F(EmailSharingTest, WithoutTheSuccessViewTheCompletionRunsAtOnceAndFailuresEndSilently) {
    Start();
    int completed = 0;
    EmailSharingViewController::ShareEmail("a@b.c", [&completed] { ++completed; }, false);
    MailsAnswered(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Message(), nullptr);

    // The first send stored its address. Clearing it lets the empty value below prove that the
    // failed send stored nothing.
    account->email.clear();
    backend.QueueFault(HttpMethod::Post, FakeBackend::MailPath, Platform::Testing::FakeFault::Status(500));
    EmailSharingViewController::ShareEmail("x@y.z", [&completed] { ++completed; }, true);
    // The failed post counts as well, so the total to wait for is 2, while completed stays at 1
    // from the first send.
    MailsAnswered(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(account->email, "");
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(EmailSharingTest, AnInvalidAddressShowsTheWrongAddressMessageAndSendsNothing) {
    Start();
    // The first address is valid but for its trailing blank, which shows that the input is not
    // trimmed before the check.
    for (const char* address : {"a@b.c ", "", "not-an-address"}) {
        int completed = 0;
        EmailSharingViewController::ShareEmail(address, [&completed] { ++completed; }, true);
        ASSERT_NE(Message(), nullptr) << address;
        EXPECT_EQ(Message()->ConfirmCaptionTid, "Settings_WrongEMailTitle");
        // Closing the message in each round makes sure the next round sees its own message and not
        // a leftover. Confirming it must not run the completion.
        Message()->CommandConfirm();
        EXPECT_EQ(Message(), nullptr);
        EXPECT_EQ(completed, 0);
    }
    // Gives a wrongly started send some frames to reach the backend before the requests are
    // counted.
    Frames(10);
    EXPECT_EQ(MailRequests(), 0u);
}

TEST_F(EmailSharingTest, TheWindowDefersTheNextRequestBySessionsCountToShow) {
    Launch(7);
    // With 3 sessions to wait, opening the window in session 7 stores 7 + 3 = 10 as the next
    // session.
    account->emailSharingSettings = std::make_shared<Playforge::Account::EmailSharingSettings>(Playforge::Account::EmailSharingSettings{3});
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    ASSERT_TRUE(EmailSharingViewController::TryToShowEmailSharingView);
    const auto window = OpenWindow();
    // Opening the window uses up the pending request; without that the requests below would be
    // refused for being pending and not for their session.
    EXPECT_FALSE(EmailSharingViewController::TryToShowEmailSharingView);
    EXPECT_EQ(account->EmailSharingNextSession()->Value(), 10);
    // The window picks its picture itself, so the expected event is built from what it reports.
    EXPECT_EQ(Sent("event AskEmailView {Source=text:MainMenu, Image=text:" + UI::ToString(window->Image()) + "}"), 1);
    window->CommandClose();

    // Sessions 7 and 9 both lie before the stored 10 and are refused; 10 itself is accepted, so
    // the limit is inclusive.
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
    // Without settings nothing is added: the next session is the current one, 4, and a new request
    // in the same session is accepted.
    EXPECT_EQ(account->EmailSharingNextSession()->Value(), 4);
    window->CommandClose();
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    EXPECT_TRUE(EmailSharingViewController::TryToShowEmailSharingView);

    // The request accepted above is still pending. It is cleared by hand so that the false below
    // can only come from the known address.
    EmailSharingViewController::TryToShowEmailSharingView = false;
    account->email = "known@b.c";
    EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource::MainMenu);
    EXPECT_FALSE(EmailSharingViewController::TryToShowEmailSharingView);
}

TEST_F(EmailSharingTest, TheWindowSignsUpBehindTheGateAndALateAnswerTouchesNoWindow) {
    Start();
    auto window = OpenWindow();
    window->Informer()->GetComponentInChildren<Platform::InputField>()->SetText("a@b.c");
    // The click on the informer has to reach the controller, which asks the gate under the name
    // EmailSharing before it sends anything.
    window->Informer()->OnSignUpClicked();
    EXPECT_EQ(gate->references, std::vector<std::string>{"EmailSharing"});
    Frames(10);
    EXPECT_EQ(MailRequests(), 0u) << "nothing is sent before the gate is solved";
    gate->Solve();
    MailsAnswered(1);
    ASSERT_NE(Message(), nullptr);
    Message()->CommandConfirm();
    // Confirming the success message closes the sign-up window and tracks the submission once.
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Sent("event AskEmailSubmitted"), 1);

    window = OpenWindow();
    window->Informer()->GetComponentInChildren<Platform::InputField>()->SetText("late@b.c");
    window->CommandSubscribeMail();
    gate->Solve();
    // The window closes after the gate is solved but before the answer arrives. The address still
    // replaces the earlier one and the message still appears, yet the submitted event stays at 1
    // because it belongs to an open window.
    window->CommandClose();
    MailsAnswered(2);
    EXPECT_EQ(account->email, "late@b.c");
    Message()->CommandConfirm();
    EXPECT_EQ(Sent("event AskEmailSubmitted"), 1);

    window = OpenWindow();
    window->CommandPrivacyPolicy();
    // The privacy policy also lies behind the gate: no page opens until it is solved.
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    gate->Solve();
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{"https://privacy.test/"});
}

}  // namespace
}  // namespace Corvane::Testing
