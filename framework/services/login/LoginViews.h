#pragma once
// The login window: a parent types an address and chooses to create an account or to enter an
// existing one, the backend mails a code, they type it and the app is logged in. Two views (the
// e-mail view and the code view) under one window; the code view's resend button is locked for
// 60 s after each challenge. Errors show as the top notification. LoginViewPresenter opens one
// window at a time.
//
//   account.LoginViewPresenter().Show("AccountWindow", [] { /* closed */ });
//
// The views act on a command's result only while they are not disposed; closing the window
// disposes them and stops a running command. While a request runs the view's request buttons do
// nothing (a second code request would replace the first code).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/login/EditFieldPositionTracker.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class IDisposableToken;
class UiNotificationService;
}  // namespace Corvane::UI

namespace Corvane::Playforge::Account {

enum class SignMethodType { SignUp = 0, SignIn = 1 };
PLATFORM_ENUM(SignMethodType, "Corvane.Playforge.Account", SignUp, SignIn)

// Shared by the window and its views.
struct LoginAccountV3WindowContext {
    SignMethodType SignMethod = SignMethodType::SignUp;
    std::string EMail;
    AccountV3* Account = nullptr;
    UI::UiNotificationService* UiNotificationService = nullptr;
    // Where the window was opened from, passed to every analytics call.
    std::string Reference;

    std::string GetAnalyticActionType() const {
        return SignMethod == SignMethodType::SignUp ? "CreateNewAccount" : "EnterToExistingAccount";
    }
};

// ---- view parts ----------------------------------------------------------------------------

class LoginViewHierarchyBase : public Platform::ComponentT<LoginViewHierarchyBase> {
    PLATFORM_CLASS(LoginViewHierarchyBase, "Corvane.Playforge.Account", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(ErrorMessage), PLATFORM_FIELD(ProcessingPanel), PLATFORM_FIELD(CloseButton))

public:
    LoginViewHierarchyBase() = default;
    LoginViewHierarchyBase(const LoginViewHierarchyBase&) = default;

    // Not used: errors go to the top notification.
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> ErrorMessage;
    Platform::Ref<Platform::SceneNode> ProcessingPanel;
    Platform::Ref<Platform::Button> CloseButton;
};

class SignViewHierarchy : public Platform::ComponentT<SignViewHierarchy, LoginViewHierarchyBase> {
    PLATFORM_CLASS(SignViewHierarchy, "Corvane.Playforge.Account", PLATFORM_BASE(LoginViewHierarchyBase),
                   PLATFORM_FIELD(EmailInputField), PLATFORM_FIELD(SignInButton), PLATFORM_FIELD(SignUpButton),
                   PLATFORM_FIELD(PolicyButton))

public:
    SignViewHierarchy() = default;
    SignViewHierarchy(const SignViewHierarchy&) = default;

    Platform::Ref<Platform::InputField> EmailInputField;
    Platform::Ref<Platform::Button> SignInButton;
    Platform::Ref<Platform::Button> SignUpButton;
    Platform::Ref<Platform::Button> PolicyButton;
};

class RequestAnswerButtonHierarchy : public Platform::ComponentT<RequestAnswerButtonHierarchy> {
    PLATFORM_CLASS(RequestAnswerButtonHierarchy, "Corvane.Playforge.Account", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(Button), PLATFORM_FIELD(BackgroundEnabled), PLATFORM_FIELD(BackgroundDisabled),
                   PLATFORM_FIELD(Counter))

public:
    RequestAnswerButtonHierarchy() = default;
    RequestAnswerButtonHierarchy(const RequestAnswerButtonHierarchy&) = default;

    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::SceneNode> BackgroundEnabled;
    Platform::Ref<Platform::SceneNode> BackgroundDisabled;
    Platform::Ref<Platform::RichTextLabel> Counter;
};

class SendAnswerViewHierarchy : public Platform::ComponentT<SendAnswerViewHierarchy, LoginViewHierarchyBase> {
    PLATFORM_CLASS(SendAnswerViewHierarchy, "Corvane.Playforge.Account", PLATFORM_BASE(LoginViewHierarchyBase),
                   PLATFORM_FIELD(AnswerInputField), PLATFORM_FIELD(SendAnswerButton),
                   PLATFORM_FIELD(RequestAnswerButtonHierarchy), PLATFORM_FIELD(ReturnButton))

public:
    SendAnswerViewHierarchy() = default;
    SendAnswerViewHierarchy(const SendAnswerViewHierarchy&) = default;

    Platform::Ref<Platform::InputField> AnswerInputField;
    Platform::Ref<Platform::Button> SendAnswerButton;
    Platform::Ref<Account::RequestAnswerButtonHierarchy> RequestAnswerButtonHierarchy;
    Platform::Ref<Platform::Button> ReturnButton;
};

// ---- view controllers ----------------------------------------------------------------------

// The resend button: locked for MaxTimeout seconds after each challenge start, counting down.
class RequestAnswerButtonController : public virtual Platform::IDisposable {
public:
    static constexpr float MaxTimeout = 60.0f;

    explicit RequestAnswerButtonController(RequestAnswerButtonHierarchy& hierarchy);
    ~RequestAnswerButtonController() override;
    RequestAnswerButtonController(const RequestAnswerButtonController&) = delete;
    RequestAnswerButtonController& operator=(const RequestAnswerButtonController&) = delete;

    // Raised by a tap once the lock has expired.
    Platform::Event<> Clicked;

    // Draws now and at every frame of the "Permanent" engine-event proxy until Hide.
    void Show();
    void Hide();
    void Dispose() override;

    // More than MaxTimeout seconds of real time since the challenge started.
    static bool TimeoutExpired();

private:
    void Draw();
    void OnButtonClicked();

    Platform::Ref<RequestAnswerButtonHierarchy> _hierarchy;
    Platform::EventToken _buttonToken{};
    Platform::EventToken _updatedToken{};
    bool _subscribed = false;
};

class LoginViewBaseController : public virtual Platform::IDisposable,
                                public std::enable_shared_from_this<LoginViewBaseController> {
public:
    ~LoginViewBaseController() override;
    LoginViewBaseController(const LoginViewBaseController&) = delete;
    LoginViewBaseController& operator=(const LoginViewBaseController&) = delete;

    Platform::Event<> SignCompleted;
    Platform::Event<> ClosedButtonClicked;

    // Stops the tracker, the error notification and a running command; only the first call.
    void Dispose() override;
    bool Disposed() const noexcept { return _disposed; }
    // A command runs (sign-up, sign-in or answer).
    bool IsRequesting() const noexcept { return _requesting; }
    const AccountV3::CommandPtr& LastRequest() const noexcept { return _lastRequest; }

    // The server's error texts as the e-mail view's text ids.
    static std::string GetErrorTidByMessage(std::string_view error);

protected:
    LoginViewBaseController(std::shared_ptr<LoginAccountV3WindowContext> context, LoginViewHierarchyBase& hierarchy,
                            Platform::RectTransform* trackedElement);

    virtual void OnDispose() {}
    virtual void OnSignCompletedWithError(const std::string& error) = 0;

    // Sign-up or sign-in with the context's method and address.
    void StartSign();
    // Runs request (which starts a command reporting to the callback it is given) and keeps the
    // command; the completion reaches onCompleted only while this view is not disposed.
    void RunRequest(const std::function<AccountV3::CommandPtr(AccountV3::Completed)>& request,
                    std::function<void(const std::string& error)> onCompleted);
    void ShowError(const std::string& messageTid);
    void HideError();
    void SetProcessing(bool processing);
    void StartTracking();
    void StopTracking();

    std::shared_ptr<LoginAccountV3WindowContext> Context;
    Platform::Ref<LoginViewHierarchyBase> _hierarchyBase;

private:
    void OnSignCompleted(const std::string& error);

    std::unique_ptr<EditFieldPositionTracker> _tracker;
    std::shared_ptr<UI::IDisposableToken> _errorMessageToken;
    AccountV3::CommandPtr _lastRequest;
    Platform::EventToken _closeToken{};
    bool _requesting = false;
    bool _disposed = false;
};

// The e-mail view.
class SignViewController : public LoginViewBaseController {
public:
    SignViewController(std::shared_ptr<LoginAccountV3WindowContext> context, SignViewHierarchy& hierarchy);
    ~SignViewController() override;

    void Show();
    void Hide();

    // The buttons' handlers.
    void OnSignButtonClicked(SignMethodType method);
    void OnPolicyButtonClicked();

protected:
    void OnSignCompletedWithError(const std::string& error) override;

private:
    void SetFieldLocked(bool locked);

    Platform::Ref<SignViewHierarchy> _hierarchy;
    Platform::EventToken _signInToken{};
    Platform::EventToken _signUpToken{};
    Platform::EventToken _policyToken{};
};

// The code view.
class SendAnswerViewController : public LoginViewBaseController {
public:
    SendAnswerViewController(std::shared_ptr<LoginAccountV3WindowContext> context, SendAnswerViewHierarchy& hierarchy);
    ~SendAnswerViewController() override;

    Platform::Event<> ReturnButtonClicked;
    Platform::Event<> AnswerCompleted;

    void Show();
    void Hide();

    // The buttons' handlers.
    void OnSendAnswerClicked();
    void OnResendClicked();

    // The server's error texts as the code view's text ids.
    static std::string GetErrorTidByMessage(std::string_view error);

protected:
    void OnDispose() override;
    void OnSignCompletedWithError(const std::string& error) override;

private:
    void OnAnswerCompleted(const std::string& error);
    void SetFieldLocked(bool locked);

    Platform::Ref<SendAnswerViewHierarchy> _hierarchy;
    std::unique_ptr<RequestAnswerButtonController> _requestAnswerButton;
    Platform::EventToken _sendToken{};
    Platform::EventToken _returnToken{};
};

// ---- the window ----------------------------------------------------------------------------

class LoginAccountV3WindowController;

class LoginAccountV3Informer
    : public Platform::ComponentT<LoginAccountV3Informer, Informers::WindowInformer<LoginAccountV3WindowController>> {
    PLATFORM_CLASS(LoginAccountV3Informer, "Corvane.Playforge.Account", PLATFORM_FIELD(SignViewHierarchy),
                   PLATFORM_FIELD(SendAnswerViewHierarchy), PLATFORM_FIELD(BackgroundButton))

public:
    LoginAccountV3Informer() = default;
    LoginAccountV3Informer(const LoginAccountV3Informer&) = default;

    Platform::Ref<Account::SignViewHierarchy> SignViewHierarchy;
    Platform::Ref<Account::SendAnswerViewHierarchy> SendAnswerViewHierarchy;
    Platform::Ref<Platform::Button> BackgroundButton;
};

class LoginAccountV3WindowController final
    : public Informers::WindowController<LoginAccountV3Informer, LoginAccountV3WindowController> {
    PLATFORM_CLASS(LoginAccountV3WindowController, "Corvane.Playforge.Account",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<LoginAccountV3Informer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(LoginAccountV3Informer)))

public:
    ~LoginAccountV3WindowController() override;

    void SetReference(std::string reference) { _context->Reference = std::move(reference); }
    // The e-mail view, and the analytics of the opening.
    void Show();
    // Disposes both views (stopping a running command) before the window closes.
    void Close() override;

    const LoginAccountV3WindowContext& Context() const noexcept { return *_context; }
    SignViewController& SignView() const noexcept { return *_signView; }
    SendAnswerViewController& SendAnswerView() const noexcept { return *_sendAnswerView; }

private:
    explicit LoginAccountV3WindowController(LoginAccountV3Informer& informer);

    void OnClosedByUser();
    void OnSignCompleted();
    void OnReturn();
    void OnAnswerCompleted();
    void DisposeViews();

    std::shared_ptr<LoginAccountV3WindowContext> _context;
    std::shared_ptr<SignViewController> _signView;
    std::shared_ptr<SendAnswerViewController> _sendAnswerView;
    Platform::EventToken _backgroundToken{};
};

// Opens at most one login window.
class LoginViewPresenter : public virtual Platform::IDisposable {
public:
    static constexpr std::string_view PortraitPath = "Blueprints/UI/Account/AccountLoginViewPortrait";
    static constexpr std::string_view LandscapePath = "Blueprints/UI/Account/AccountLoginViewLandscape";

    LoginViewPresenter() = default;
    ~LoginViewPresenter() override;
    LoginViewPresenter(const LoginViewPresenter&) = delete;
    LoginViewPresenter& operator=(const LoginViewPresenter&) = delete;

    // Nothing while a window is open (closed is not called then); closed runs when the window
    // opened here closes.
    void Show(const std::string& reference, std::function<void()> closed);
    // Closes the open window.
    void Dispose() override;

    const std::shared_ptr<LoginAccountV3WindowController>& Window() const noexcept { return _window; }

private:
    std::shared_ptr<LoginAccountV3WindowController> _window;
};

}  // namespace Corvane::Playforge::Account
