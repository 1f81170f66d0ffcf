/*
 * Runs the e-mail login window: one view takes the address and starts a sign-in or sign-up, a
 * second takes the code sent back, and the window switches between them on their events. Both
 * views share one context, which carries the address and the chosen method from the first to the
 * second, where a resend uses them again. Their base class runs one request at a time and owns the
 * error notification and the keyboard tracking. The presenter creates the window, keeps it while
 * it is open and forgets it on closing.
 */
#include "framework/services/login/LoginViews.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/util/TextUtil.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Corvane::Playforge::Account {

namespace {

using Analytics::StandardAnalyticTracker;
using Kestrel::Service::ServiceContainer;

// Adds handler to button's clicks; the token to remove it with.
Platform::EventToken Listen(const Platform::Ref<Platform::Button>& button, std::function<void()> handler) {
    // A missing button gives an empty token, so the constructors can wire optional buttons without
    // checks of their own.
    Platform::Button* b = button.Get();
    return b == nullptr ? Platform::EventToken{} : b->onClick.AddListener(std::move(handler));
}

void Unlisten(const Platform::Ref<Platform::Button>& button, Platform::EventToken token) {
    // The button may have been destroyed before its controller; then there is nothing left to
    // remove.
    if (Platform::Button* b = button.Get()) b->onClick.RemoveListener(token);
}

void SetActive(const Platform::Ref<Platform::SceneNode>& node, bool active) {
    if (Platform::SceneNode* n = node.Get()) n->SetActive(active);
}

void SetInteractable(const Platform::Ref<Platform::InputField>& field, bool interactable) {
    if (Platform::InputField* f = field.Get()) f->SetInteractable(interactable);
}

std::string FieldText(const Platform::Ref<Platform::InputField>& field) {
    // A missing field reads as empty text, which the code view treats like a code that was not
    // typed.
    const Platform::InputField* f = field.Get();
    return f == nullptr ? std::string() : f->text();
}

Platform::RectTransform* RectOf(const Platform::Ref<Platform::Button>& button) {
    // Null for a missing button makes the base view do without a keyboard tracker.
    Platform::Button* b = button.Get();
    return b == nullptr ? nullptr : Platform::AsRectTransform(b->transform());
}

}  // namespace

// ---- resend button -------------------------------------------------------------------------

RequestAnswerButtonController::RequestAnswerButtonController(RequestAnswerButtonHierarchy& hierarchy) : _hierarchy(&hierarchy) {
    _buttonToken = Listen(hierarchy.Button, [this] { OnButtonClicked(); });
}

RequestAnswerButtonController::~RequestAnswerButtonController() {
    // Dispose ends only the per-frame redraw; the click listener captures this and has to be
    // removed separately, here.
    Dispose();
    if (RequestAnswerButtonHierarchy* hierarchy = _hierarchy.Get()) Unlisten(hierarchy->Button, _buttonToken);
}

bool RequestAnswerButtonController::TimeoutExpired() {
    auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>();
    // Without the service the wait is counted from application start, since realtimeSinceStartup
    // begins there.
    const float started = auth == nullptr ? 0.0f : auth->LastEmailChallengeRequestTime;
    return Platform::Time::realtimeSinceStartup() - started > MaxTimeout;
}

void RequestAnswerButtonController::Show() {
    // The flag keeps a repeated Show from adding a second per-frame handler. Without the proxy it
    // stays false, so the state is drawn once here and a later Show tries to subscribe again.
    if (!_subscribed) {
        if (auto* proxy = ServiceContainer::PermanentServices().TryGetService<Services::EngineEventProxy>()) {
            _updatedToken = proxy->Updated.Add([this] { Draw(); });
            _subscribed = true;
        }
    }
    Draw();
}

void RequestAnswerButtonController::Hide() {
    if (!_subscribed) return;
    // Cleared even when the proxy is already gone, so that the next Show subscribes anew.
    _subscribed = false;
    if (auto* proxy = ServiceContainer::PermanentServices().TryGetService<Services::EngineEventProxy>())
        proxy->Updated.Remove(_updatedToken);
}

void RequestAnswerButtonController::Dispose() { Hide(); }

void RequestAnswerButtonController::Draw() {
    RequestAnswerButtonHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const bool expired = TimeoutExpired();
    SetActive(hierarchy->BackgroundEnabled, expired);
    SetActive(hierarchy->BackgroundDisabled, !expired);
    if (expired) return;
    auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>();
    const float started = auth == nullptr ? 0.0f : auth->LastEmailChallengeRequestTime;
    const float left = MaxTimeout - (Platform::Time::realtimeSinceStartup() - started);
    // Rounds up, so 12.3 seconds left shows as 00:13 and the last part of a second still reads
    // 00:01. Zero appears only when exactly MaxTimeout has passed, because TimeoutExpired compares
    // with a strict greater-than. The upper limit covers a start time later than the current
    // reading.
    const int seconds = std::clamp(static_cast<int>(std::ceil(left)), 0, static_cast<int>(MaxTimeout));
    if (Platform::RichTextLabel* counter = hierarchy->Counter.Get())
        counter->SetTextValue(Platform::Format(Platform::Culture::Invariant(), "00:{0:D2}", seconds));
}

void RequestAnswerButtonController::OnButtonClicked() {
    // The listener stays attached during the countdown and the backgrounds change only in Draw, so
    // the time is checked again at the click itself.
    if (TimeoutExpired()) Clicked.Invoke();
}

// ---- base view -----------------------------------------------------------------------------

LoginViewBaseController::LoginViewBaseController(std::shared_ptr<LoginAccountV3WindowContext> context,
                                                 LoginViewHierarchyBase& hierarchy, Platform::RectTransform* trackedElement)
    : Context(std::move(context)), _hierarchyBase(&hierarchy) {
    // Checks the member, because the parameter has already been moved from.
    Platform::ThrowIfNull(Context, "context");
    // Both rectangles are needed for tracking; without either there is no tracker, and
    // StartTracking and StopTracking do nothing.
    if (Platform::RectTransform* form = Platform::AsRectTransform(hierarchy.transform()); form != nullptr && trackedElement != nullptr)
        _tracker = std::make_unique<EditFieldPositionTracker>(*form, *trackedElement);
    _closeToken = Listen(hierarchy.CloseButton, [this] { ClosedButtonClicked.Invoke(); });
}

LoginViewBaseController::~LoginViewBaseController() {
    Dispose();
    if (LoginViewHierarchyBase* hierarchy = _hierarchyBase.Get()) Unlisten(hierarchy->CloseButton, _closeToken);
}

void LoginViewBaseController::Dispose() {
    if (_disposed) return;
    // Set before anything is torn down: a nested Dispose returns at once, and a completion that
    // arrives from now on is dropped in RunRequest.
    _disposed = true;
    OnDispose();
    StopTracking();
    HideError();
    _requesting = false;
    // Moved into a local before the call, so a completion raised from inside Stop finds the view
    // already disposed and the member given up.
    if (AccountV3::CommandPtr request = std::move(_lastRequest)) request->Stop();
}

// Turns the account's error names into text ids for the notification; a name not listed gets the
// general message.
std::string LoginViewBaseController::GetErrorTidByMessage(std::string_view error) {
    if (error == "WrongClientParamError") return "Account_Login_WrongClientParamError";
    if (error == "EmailAlreadyExistsParamError") return "Account_Login_EmailAlreadyExistsParamError";
    if (error == "EmailNotFoundError") return "Account_Login_EmailNotFoundError";
    return "Account_Login_UnknownError";
}

void LoginViewBaseController::RunRequest(const std::function<AccountV3::CommandPtr(AccountV3::Completed)>& request,
                                         std::function<void(const std::string& error)> onCompleted) {
    // Raised before the request starts, because the command may complete inside that call. The
    // completion then lowers it again, and the check after the call sees that there is nothing
    // left to keep.
    _requesting = true;
    SetProcessing(true);
    // The completion may outlive the view, so it holds a weak pointer. This requires the view to
    // be owned by a shared_ptr; otherwise the lock fails and every completion is dropped.
    std::weak_ptr<LoginViewBaseController> self = weak_from_this();
    AccountV3::CommandPtr command = request([self, onCompleted = std::move(onCompleted)](const std::string& error) {
        // The lock also keeps the view alive while onCompleted runs, which matters because the
        // callers' handlers capture a bare this.
        const std::shared_ptr<LoginViewBaseController> view = self.lock();
        if (!view || view->_disposed) return;
        // The view is made idle before the handler runs, so the handler sees no request in
        // progress and may hide the view or dispose of it.
        view->_requesting = false;
        view->_lastRequest.reset();
        view->SetProcessing(false);
        onCompleted(error);
    });
    // A command may end inside its start.
    if (_requesting) _lastRequest = std::move(command);
}

void LoginViewBaseController::StartSign() {
    AccountV3* account = Context->Account;
    if (account == nullptr) throw Platform::InvalidOperationException("The login window has no AccountV3");
    // The address and method come from the context, not from the input field, so the code view can
    // call this for a resend.
    const std::string email = Context->EMail;
    const bool signIn = Context->SignMethod == SignMethodType::SignIn;
    RunRequest(
        [account, email, signIn](AccountV3::Completed completed) {
            return signIn ? account->StartSignIn(email, std::move(completed)) : account->StartSignUp(email, std::move(completed));
        },
        [this](const std::string& error) { OnSignCompleted(error); });
}

void LoginViewBaseController::OnSignCompleted(const std::string& error) {
    // An empty error means success. A failure is shown first and then passed to the view's own
    // hook; a success removes any old message before the listeners run, as one of them may switch
    // views.
    if (!error.empty()) {
        ShowError(GetErrorTidByMessage(error));
        OnSignCompletedWithError(error);
        return;
    }
    HideError();
    SignCompleted.Invoke();
}

void LoginViewBaseController::ShowError(const std::string& messageTid) {
    // At most one message is kept: the old one goes before the new one is created, even if there
    // turns out to be no service to show it.
    HideError();
    UI::UiNotificationService* notices = Context->UiNotificationService;
    if (notices == nullptr) {
        Platform::Debug::LogError("The login window has no notification service for " + messageTid);
        return;
    }
    std::shared_ptr<UI::IDisposableToken> token = notices->CreateTopNotification(messageTid);
    _errorMessageToken = token;
    // Forgotten once the notification goes (closed by the user or replaced).
    std::weak_ptr<LoginViewBaseController> self = weak_from_this();
    token->Disposed.Add([self](UI::IDisposableToken& gone) {
        const auto view = self.lock();
        // The comparison guards a newer message: when an earlier notification reports its end
        // late, the member may already hold its successor, which must stay.
        if (view && view->_errorMessageToken.get() == &gone) view->_errorMessageToken.reset();
    });
}

void LoginViewBaseController::HideError() {
    // Moving the token out empties the member first, so the Disposed handler added in ShowError
    // finds no match and changes nothing.
    if (std::shared_ptr<UI::IDisposableToken> token = std::move(_errorMessageToken)) token->Dispose();
}

void LoginViewBaseController::SetProcessing(bool processing) {
    if (LoginViewHierarchyBase* hierarchy = _hierarchyBase.Get()) SetActive(hierarchy->ProcessingPanel, processing);
}

void LoginViewBaseController::StartTracking() {
    if (_tracker) _tracker->StartTrack();
}

void LoginViewBaseController::StopTracking() {
    if (_tracker) _tracker->StopTrack();
}

// ---- e-mail view ---------------------------------------------------------------------------

SignViewController::SignViewController(std::shared_ptr<LoginAccountV3WindowContext> context, SignViewHierarchy& hierarchy)
    : LoginViewBaseController(std::move(context), hierarchy, RectOf(hierarchy.SignInButton)), _hierarchy(&hierarchy) {
    // Both buttons lead to one handler and differ only in the method passed; the handlers capture
    // this, so the destructor removes them.
    _signInToken = Listen(hierarchy.SignInButton, [this] { OnSignButtonClicked(SignMethodType::SignIn); });
    _signUpToken = Listen(hierarchy.SignUpButton, [this] { OnSignButtonClicked(SignMethodType::SignUp); });
    _policyToken = Listen(hierarchy.PolicyButton, [this] { OnPolicyButtonClicked(); });
}

SignViewController::~SignViewController() {
    // Removes only the listeners added by this class; the close button and the disposal are left
    // to the base destructor.
    if (SignViewHierarchy* hierarchy = _hierarchy.Get()) {
        Unlisten(hierarchy->SignInButton, _signInToken);
        Unlisten(hierarchy->SignUpButton, _signUpToken);
        Unlisten(hierarchy->PolicyButton, _policyToken);
    }
}

void SignViewController::Show() {
    SignViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    // The node must be active before StartTracking below, since a routine started on an inactive
    // form does not run and tracking would stay off.
    hierarchy->sceneNode().SetActive(true);
    SetProcessing(false);
    // A successful request leaves the field locked while the view is hidden, so coming back from
    // the code view has to unlock it here. The typed address is kept.
    SetFieldLocked(false);
    HideError();
    StartTracking();
}

void SignViewController::Hide() {
    StopTracking();
    if (SignViewHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(false);
}

void SignViewController::SetFieldLocked(bool locked) {
    if (SignViewHierarchy* hierarchy = _hierarchy.Get()) SetInteractable(hierarchy->EmailInputField, !locked);
}

void SignViewController::OnSignButtonClicked(SignMethodType method) {
    // One check covers both buttons: while a sign-in is running, a click on sign-up is ignored
    // too.
    if (Disposed() || IsRequesting()) return;
    SignViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const std::string email = FieldText(hierarchy->EmailInputField);
    if (!Kestrel::TextUtil::IsValidEmail(email)) {
        // A malformed address is answered on the spot, with the same text id as the account's
        // WrongClientParamError, and no request is sent.
        ShowError("Account_Login_WrongClientParamError");
        return;
    }
    // The method and the address must be in the context before StartSign, which reads both from
    // there.
    Context->SignMethod = method;
    // Stays locked until OnSignCompletedWithError or the next Show, so the visible address matches
    // the one being sent.
    SetFieldLocked(true);
    Context->EMail = email;
    StandardAnalyticTracker::TrackLoginViewLoginClicked(Context->Reference, Context->GetAnalyticActionType());
    StartSign();
}

void SignViewController::OnSignCompletedWithError(const std::string& error) {
    // Lets the user correct the address and try again.
    SetFieldLocked(false);
    StandardAnalyticTracker::TrackLoginViewRequestAnswerErrorOccurred(Context->Reference, Context->GetAnalyticActionType(), error);
}

void SignViewController::OnPolicyButtonClicked() {
    auto* gate = ServiceContainer::PermanentServices().TryGetService<Services::CallParentsService>();
    // Without the gate the policy is not opened at all, rather than opened unguarded.
    if (gate == nullptr) {
        Platform::Debug::LogWarning("No parental gate, the privacy policy is not opened");
        return;
    }
    gate->ShowParentalGate(
        [] {
            // Looked up when the callback runs and not captured, so the lambda holds no pointer to
            // the view, which may be closed by then.
            auto* account = ServiceContainer::PermanentServices().TryGetService<AccountBase>();
            const std::string url = account == nullptr ? std::string() : account->PrivacyPolicyUrl();
            if (url.empty()) {
                Platform::Debug::LogError("The account has no privacy policy address");
                return;
            }
            Platform::UrlOpener::Open(url);
        },
        nullptr, nullptr, std::nullopt, Services::CallParentsReference::SignView);
}

// ---- code view -----------------------------------------------------------------------------

SendAnswerViewController::SendAnswerViewController(std::shared_ptr<LoginAccountV3WindowContext> context,
                                                   SendAnswerViewHierarchy& hierarchy)
    : LoginViewBaseController(std::move(context), hierarchy, RectOf(hierarchy.SendAnswerButton)), _hierarchy(&hierarchy) {
    // The resend button is optional in the layout, hence the null checks on _requestAnswerButton
    // elsewhere.
    if (RequestAnswerButtonHierarchy* resend = hierarchy.RequestAnswerButtonHierarchy.Get()) {
        _requestAnswerButton = std::make_unique<RequestAnswerButtonController>(*resend);
        _requestAnswerButton->Clicked.Add([this] { OnResendClicked(); });
    }
    _sendToken = Listen(hierarchy.SendAnswerButton, [this] { OnSendAnswerClicked(); });
    _returnToken = Listen(hierarchy.ReturnButton, [this] { ReturnButtonClicked.Invoke(); });
    // A renewed challenge: the new code goes into an empty field.
    SignCompleted.Add([this] {
        // The window follows SignCompleted on the e-mail view only, so after a resend this view
        // stays open and just resets its field.
        SetFieldLocked(false);
        if (SendAnswerViewHierarchy* h = _hierarchy.Get())
            if (Platform::InputField* field = h->AnswerInputField.Get()) field->SetText({});
    });
}

SendAnswerViewController::~SendAnswerViewController() {
    // Must happen here, while the resend controller still exists: during the base destructor a
    // virtual call no longer reaches this class, and OnDispose would be skipped.
    Dispose();
    if (SendAnswerViewHierarchy* hierarchy = _hierarchy.Get()) {
        Unlisten(hierarchy->SendAnswerButton, _sendToken);
        Unlisten(hierarchy->ReturnButton, _returnToken);
    }
}

std::string SendAnswerViewController::GetErrorTidByMessage(std::string_view error) {
    // Covers the errors of a submitted code; other names fall through to the general message.
    if (error == "WrongConfirmationCodeError") return "Account_Login_WrongCodeError";
    if (error == "ExpireConfirmationCodeError") return "Account_Login_ExpireCodeError";
    return "Account_Login_UnknownError";
}

void SendAnswerViewController::Show() {
    SendAnswerViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    hierarchy->sceneNode().SetActive(true);
    SetProcessing(false);
    // Drops a code typed during an earlier visit, as the view object is reused each time the user
    // returns to it.
    if (Platform::InputField* field = hierarchy->AnswerInputField.Get()) field->SetText({});
    StartTracking();
    // The countdown runs from the stored time of the last challenge, so hiding and showing the
    // view does not restart it.
    if (_requestAnswerButton) _requestAnswerButton->Show();
}

void SendAnswerViewController::Hide() {
    StopTracking();
    // Ends the per-frame redraw, which hangs on the engine's update event and would otherwise go
    // on while the node is inactive.
    if (_requestAnswerButton) _requestAnswerButton->Hide();
    if (SendAnswerViewHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(false);
}

void SendAnswerViewController::SetFieldLocked(bool locked) {
    if (SendAnswerViewHierarchy* hierarchy = _hierarchy.Get()) SetInteractable(hierarchy->AnswerInputField, !locked);
}

void SendAnswerViewController::OnSendAnswerClicked() {
    // The input field stays editable during a submission, so this check is what stops a second
    // one.
    if (Disposed() || IsRequesting()) return;
    SendAnswerViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const std::string code = FieldText(hierarchy->AnswerInputField);
    const std::string actionType = Context->GetAnalyticActionType();
    // An empty code is reported to both analytics and user as a wrong code, without a request.
    if (code.empty()) {
        StandardAnalyticTracker::TrackLoginViewSendCodeErrorOccurred(Context->Reference, actionType, "WrongConfirmationCodeError");
        ShowError("Account_Login_WrongCodeError");
        return;
    }
    AccountV3* account = Context->Account;
    if (account == nullptr) throw Platform::InvalidOperationException("The login window has no AccountV3");
    StandardAnalyticTracker::TrackLoginViewSendCodeClicked(Context->Reference, actionType);
    // The code is copied into the request, so later edits of the field do not affect it.
    RunRequest([account, code](AccountV3::Completed completed) { return account->SendAnswer(code, std::move(completed)); },
               [this](const std::string& error) { OnAnswerCompleted(error); });
}

void SendAnswerViewController::OnAnswerCompleted(const std::string& error) {
    if (!error.empty()) {
        StandardAnalyticTracker::TrackLoginViewSendCodeErrorOccurred(Context->Reference, Context->GetAnalyticActionType(), error);
        ShowError(GetErrorTidByMessage(error));
        return;
    }
    HideError();
    AnswerCompleted.Invoke();
}

void SendAnswerViewController::OnResendClicked() {
    // Shares the request slot with code submission: neither can start while the other is running.
    if (Disposed() || IsRequesting()) return;
    // Unlocked on both outcomes: by the SignCompleted handler from the constructor, or by
    // OnSignCompletedWithError.
    SetFieldLocked(true);
    StartSign();
}

void SendAnswerViewController::OnSignCompletedWithError(const std::string&) { SetFieldLocked(false); }

void SendAnswerViewController::OnDispose() {
    // Reached through the base Dispose, whose flag lets it run once.
    if (_requestAnswerButton) _requestAnswerButton->Dispose();
}

// ---- window --------------------------------------------------------------------------------

LoginAccountV3WindowController::LoginAccountV3WindowController(LoginAccountV3Informer& informer)
    : WindowController(informer), _context(std::make_shared<LoginAccountV3WindowContext>()) {
    auto& layer = ServiceContainer::PermanentServices();
    // May be null; the window still opens, and StartSign or OnSendAnswerClicked throws when the
    // account is needed.
    _context->Account = layer.TryGetService<AccountV3>();
    _context->UiNotificationService = layer.TryGetService<UI::UiNotificationService>();
    // The views are made with make_shared because their request and notification callbacks rely on
    // weak_from_this. Both receive the same context object.
    _signView = std::make_shared<SignViewController>(_context, informer.SignViewHierarchy.Value());
    _sendAnswerView = std::make_shared<SendAnswerViewController>(_context, informer.SendAnswerViewHierarchy.Value());
    _signView->ClosedButtonClicked.Add([this] { OnClosedByUser(); });
    _sendAnswerView->ClosedButtonClicked.Add([this] { OnClosedByUser(); });
    _backgroundToken = Listen(informer.BackgroundButton, [this] { OnClosedByUser(); });
    _signView->SignCompleted.Add([this] { OnSignCompleted(); });
    _sendAnswerView->ReturnButtonClicked.Add([this] { OnReturn(); });
    _sendAnswerView->AnswerCompleted.Add([this] { OnAnswerCompleted(); });
}

LoginAccountV3WindowController::~LoginAccountV3WindowController() {
    // The views are disposed of first, which stops a running request before the window's own parts
    // go.
    DisposeViews();
    if (LoginAccountV3Informer* informer = Informer()) Unlisten(informer->BackgroundButton, _backgroundToken);
}

void LoginAccountV3WindowController::Show() {
    // Puts the window in its first state whatever the layout had active: code view off, e-mail
    // view on.
    _sendAnswerView->Hide();
    _signView->Show();
    StandardAnalyticTracker::TrackLoginViewShown(_context->Reference);
}

void LoginAccountV3WindowController::OnSignCompleted() {
    // The order hides one view before showing the other, so the two keyboard trackers do not run
    // together.
    _signView->Hide();
    _sendAnswerView->Show();
}

void LoginAccountV3WindowController::OnReturn() {
    _sendAnswerView->Hide();
    _signView->Show();
}

void LoginAccountV3WindowController::OnAnswerCompleted() {
    StandardAnalyticTracker::TrackLoginViewLoggedIn(_context->Reference, _context->GetAnalyticActionType());
    // The closing is reported here with its own reason; CommandClose does not pass through
    // OnClosedByUser, which would report "CloseButton".
    StandardAnalyticTracker::TrackLoginViewClosed(_context->Reference, "LoggedIn");
    DisposeViews();
    CommandClose();
}

void LoginAccountV3WindowController::OnClosedByUser() {
    // Two close buttons and the background all lead here, and the check keeps a click after
    // closing from being reported again.
    if (IsClosed()) return;
    StandardAnalyticTracker::TrackLoginViewClosed(_context->Reference, "CloseButton");
    DisposeViews();
    CommandClose();
}

void LoginAccountV3WindowController::Close() {
    // Covers a close that comes from outside, such as the presenter's Dispose. After a close by
    // the user the views are already disposed of, and the second call does nothing.
    DisposeViews();
    WindowController::Close();
}

void LoginAccountV3WindowController::DisposeViews() {
    if (_signView) _signView->Dispose();
    if (_sendAnswerView) _sendAnswerView->Dispose();
}

// ---- presenter -----------------------------------------------------------------------------

LoginViewPresenter::~LoginViewPresenter() { Dispose(); }

void LoginViewPresenter::Show(const std::string& reference, std::function<void()> closed) {
    // While a window is open the call is ignored, and its closed callback is dropped without being
    // called.
    if (_window) return;
    auto& ui = ServiceContainer::PermanentServices().GetService<UI::IUIController>();
    // A square screen counts as landscape.
    const std::string_view path = Platform::Screen::width() < Platform::Screen::height() ? PortraitPath : LandscapePath;
    ui.BeginCreateForm<LoginAccountV3Informer>(
        [this, &reference, &closed](LoginAccountV3Informer& informer) {
            std::shared_ptr<LoginAccountV3WindowController> window =
                Informers::ControllerFactory::Create<LoginAccountV3WindowController>(informer);
            window->SetReference(reference);
            window->Initialize();
            // Stored before the closed handler is added and the window shown, so a window that
            // closes during Show is still found and released.
            _window = window;
            window->AddClosed([this, closed = std::move(closed)](Informers::IWindowController& gone) {
                // After Dispose the member is already empty and nothing is reset, but the caller's
                // callback still runs.
                if (_window.get() == &gone) _window.reset();
                if (closed) closed();
            });
            window->Show();
        },
        UI::FormShowParams{UI::FormShowMode::Foreground}, path);
}

void LoginViewPresenter::Dispose() {
    // The local keeps the window alive until Close returns, while the member is already empty for
    // any closed handler that runs meanwhile.
    if (std::shared_ptr<LoginAccountV3WindowController> window = std::move(_window)) window->Close();
}

}  // namespace Corvane::Playforge::Account
