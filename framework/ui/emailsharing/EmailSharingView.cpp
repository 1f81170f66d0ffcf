/*
 * Runs the window that asks for an e-mail address, and decides when it may appear. A caller first
 * requests the window with SetTryToShowEmailSharingView, which raises a static flag if the session
 * rule allows it. Constructing the controller clears that flag, picks a picture and sets the next
 * allowed session. Button clicks travel from the informer to the controller's commands, which pass
 * the parental gate before sending the address or opening the privacy policy. The flag and source
 * are static because they are set before a window exists.
 */
#include "framework/ui/emailsharing/EmailSharingView.h"

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/util/TextUtil.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Random.h"

namespace Corvane::UI {

namespace {

using Kestrel::Service::ServiceContainer;

// The static local is initialised once, so the reset hook is added a single time however often
// this is called. The comma expression only gives the call a value to store.
void ForgetStaticsOnReset() {
    static const bool hooked = (Platform::FrameHooks::AddReset(&EmailSharingViewController::ResetStatics), true);
    static_cast<void>(hooked);
}

Playforge::Account::AccountBase& Account() {
    return ServiceContainer::PermanentServices().GetService<Playforge::Account::AccountBase>();
}

std::int32_t SessionCounter() {
    return ServiceContainer::PermanentServices().GetService<Analytics::AnalyticService>().SessionCounter()->Value();
}

// Absent settings mean no wait between requests.
std::int32_t SessionsCountToShow() {
    const auto settings = Account().EmailSharingSettings();
    return settings ? settings->SessionsCountToShow : 0;
}

// Both commands pass their action through here, so neither a subscription nor the policy page
// starts on the click itself.
void OpenGate(std::function<void()> onSolved) {
    ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(std::move(onSolved), nullptr, nullptr, std::nullopt, Services::CallParentsReference::EmailSharing);
}

// The callback is tied to the confirming button only; closing the message does not run it. It may
// be empty, as it is for the wrong-address message.
void ShowMessage(IUIController& ui, std::string title, std::string message, std::function<void()> onConfirmed) {
    ui.BeginShowModal(std::move(title), std::move(message), {ConfirmWindowButton::Close, ConfirmWindowButton::Ok},
                      [onConfirmed = std::move(onConfirmed)](const std::shared_ptr<ConfirmWindowController>& window) {
                          window->Confirmed.Add([onConfirmed](ConfirmWindowController& w) {
                              // Runs before the message closes, so anything the callback does
                              // happens while the message is still open.
                              if (onConfirmed) onConfirmed();
                              w.Close();
                          });
                      });
}

}  // namespace

// ---- informer ------------------------------------------------------------------------------

void EmailSharingViewInformer::SetParts(const Parts& parts) {
    _inputText = parts.input;
    // Clearing first means that a second call replaces the pictures instead of appending to them.
    _images.clear();
    for (Platform::SceneNode* image : parts.images) _images.emplace_back(image);
    _signUpButton = parts.signUp;
    _privacyPolicyButton = parts.privacyPolicy;
    _closeButton = parts.close;
}

void EmailSharingViewInformer::Awake() {
    // The listener holds a Ref and checks it on each click rather than keeping a bare this, so a
    // click after the informer is gone does nothing. Buttons that were not set are skipped.
    const auto bind = [this](const Platform::Ref<Platform::Button>& button, void (EmailSharingViewInformer::*handler)()) {
        if (Platform::Button* b = button.Get())
            b->onClick.AddListener([self = Platform::Ref<EmailSharingViewInformer>(this), handler] {
                if (EmailSharingViewInformer* informer = self.Get()) (informer->*handler)();
            });
    };
    bind(_signUpButton, &EmailSharingViewInformer::OnSignUpClicked);
    bind(_privacyPolicyButton, &EmailSharingViewInformer::OnPrivacyPolicyClicked);
    bind(_closeButton, &EmailSharingViewInformer::OnCloseButtonClicked);
}

// A missing field reads as empty text, which then goes through the same address check as typed
// text.
std::string EmailSharingViewInformer::InputText() const {
    const Platform::InputField* field = _inputText.Get();
    return field == nullptr ? std::string() : field->text();
}

// Shows the picture at this index and hides the others. An index outside the list hides them all,
// and an empty slot is skipped without shifting the numbering.
void EmailSharingViewInformer::SetImage(int index) {
    for (std::size_t i = 0; i < _images.size(); ++i)
        if (Platform::SceneNode* image = _images[i].Get()) image->SetActive(static_cast<int>(i) == index);
}

void EmailSharingViewInformer::OnSignUpClicked() {
    // Clicks are ignored while no controller is attached.
    if (const auto& controller = Controller()) controller->CommandSubscribeMail();
}

void EmailSharingViewInformer::OnPrivacyPolicyClicked() {
    if (const auto& controller = Controller()) controller->CommandPrivacyPolicy();
}

// ---- controller ----------------------------------------------------------------------------

bool EmailSharingViewController::TryToShowEmailSharingView = false;
EmailSharingSource EmailSharingViewController::SharingEmailSource = EmailSharingSource::Unknown;

// Puts both statics back to their starting values, so a request from before an engine reset does
// not carry over.
void EmailSharingViewController::ResetStatics() {
    TryToShowEmailSharingView = false;
    SharingEmailSource = EmailSharingSource::Unknown;
}

EmailSharingViewController::EmailSharingViewController(EmailSharingViewInformer& informer) : WindowController(informer) {
    ForgetStaticsOnReset();
    // The request is used up once the window is built, so a new one can be accepted later.
    TryToShowEmailSharingView = false;
    _image = static_cast<EmailSharingImage>(Platform::Random::Range(0, 2));
    informer.SetImage(static_cast<int>(_image));
    // The wait counts from showing the window, whether or not an address is sent. In session 7
    // with a count of 3 the next allowed session is 10: a request in session 9 is refused, one in
    // session 10 is accepted.
    Account().EmailSharingNextSession()->SetValue(SessionCounter() + SessionsCountToShow());
    // Comes last because the tracked event includes the picture chosen above.
    OnShowView();
}

// Static, so it works without a window. A malformed address ends in a message and nothing is sent.
// Otherwise the rest happens in the reply callback, possibly after the caller is gone, so the
// callback owns copies of what it needs.
void EmailSharingViewController::ShareEmail(const std::string& email, std::function<void()> onComplete, bool showSuccessView) {
    ForgetStaticsOnReset();
    IUIController& ui = ServiceContainer::PermanentServices().GetService<IUIController>();
    static_cast<void>(Account());
    Services::RemoteService& remote = ServiceContainer::GetService<Services::RemoteService>("Permanent");
    if (!Kestrel::TextUtil::IsValidEmail(email)) {
        ShowMessage(ui, "Settings_WrongEMailTitle", "Settings_WrongEMailMessage", nullptr);
        return;
    }
    remote.SendSubscribeEmail(email, [email, onComplete = std::move(onComplete), showSuccessView](bool done) {
        // A failed request ends silently here: the address is not saved and onComplete does not
        // run.
        if (!done) return;
        Account().SetEmail(email);
        // Without the success message, onComplete runs at once; with it, only when the user
        // confirms the message.
        if (!showSuccessView) {
            if (onComplete) onComplete();
            return;
        }
        IUIController* root = ServiceContainer::PermanentServices().TryGetService<IUIController>();
        // If there is no UI controller by now, the address stays saved, but neither the message
        // nor onComplete follows.
        if (root != nullptr) ShowMessage(*root, "Settings_SubscriptionSuccessTitle", "Settings_SubscriptionSuccessMessage", onComplete);
    });
}

void EmailSharingViewController::SetTryToShowEmailSharingView(EmailSharingSource source) {
    ForgetStaticsOnReset();
    // While a request is pending the first source is kept, so a later caller cannot change what
    // gets tracked.
    if (TryToShowEmailSharingView) return;
    if (Account().EmailShader()) return;
    const std::int32_t next = Account().EmailSharingNextSession()->Value();
    // 0 means that no session has been set yet, so the first request is not held back.
    if (next != 0 && SessionCounter() < next) return;
    TryToShowEmailSharingView = true;
    SharingEmailSource = source;
}

void EmailSharingViewController::OnShowView() {
    Analytics::StandardAnalyticTracker::TrackEmailSharingView(UI::ToString(SharingEmailSource), UI::ToString(_image));
}

// Uses the same source and picture as the view event, so the two can be matched.
void EmailSharingViewController::OnEmailShare() {
    Analytics::StandardAnalyticTracker::TrackEmailSharingSubmited(UI::ToString(SharingEmailSource), UI::ToString(_image));
}

void EmailSharingViewController::CommandSubscribeMail() {
    // Read at the click, before the gate opens, so edits made later do not change what is sent.
    const std::string email = InformerRef().InputText();
    // A weak pointer keeps the pending gate and request from holding the window alive. The address
    // is still sent if the window goes away, since ShareEmail does not need it.
    std::weak_ptr<EmailSharingViewController> self = SharedAs<EmailSharingViewController>();
    OpenGate([self, email] {
        ShareEmail(
            email,
            [self] {
                // The window may have closed while the address was on its way.
                const std::shared_ptr<EmailSharingViewController> window = self.lock();
                if (window == nullptr || window->IsClosed()) return;
                // Reached only after the server accepted the address and the user confirmed the
                // success message. Tracking comes before closing.
                window->OnEmailShare();
                window->CommandClose();
            },
            true);
    });
}

void EmailSharingViewController::CommandPrivacyPolicy() {
    // The address is looked up when the gate is solved, not when the button is clicked.
    OpenGate([] { Platform::UrlOpener::Open(Account().PrivacyPolicyUrl()); });
}

}  // namespace Corvane::UI
