#pragma once
// Collecting a parent's e-mail address for the mailing list. ShareEmail checks the address,
// sends it to the mail service through the backend client, stores it in the account and shows
// the outcome in the confirm window; the e-mail sharing window (field, picture, sign-up, privacy
// policy, close) uses it. A send that completes after its window closed still stores the address
// but touches no window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace Corvane::UI {

enum class EmailSharingSource { Unknown = 0, MainMenu = 1, SettingsWindow = 2, OnBoarding = 3 };
PLATFORM_ENUM(EmailSharingSource, "Corvane.UI", Unknown, MainMenu, SettingsWindow, OnBoarding)

enum class EmailSharingImage { Dog = 0, Girl = 1 };
PLATFORM_ENUM(EmailSharingImage, "Corvane.UI", Dog, Girl)

class EmailSharingViewController;

class EmailSharingViewInformer
    : public Platform::ComponentT<EmailSharingViewInformer, Informers::WindowInformer<EmailSharingViewController>> {
    PLATFORM_CLASS(EmailSharingViewInformer, "Corvane.UI", PLATFORM_FIELD(_inputText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_images, PLATFORM_PRIVATE), PLATFORM_FIELD(_signUpButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_privacyPolicyButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_closeButton, PLATFORM_PRIVATE))

public:
    EmailSharingViewInformer() = default;
    EmailSharingViewInformer(const EmailSharingViewInformer&) = default;

    struct Parts {
        Platform::InputField* input = nullptr;
        std::vector<Platform::SceneNode*> images;
        Platform::Button* signUp = nullptr;
        Platform::Button* privacyPolicy = nullptr;
        Platform::Button* close = nullptr;
    };
    void SetParts(const Parts& parts);

    // "" without a field.
    std::string InputText() const;
    // Only the picture at index shown (nothing without pictures).
    void SetImage(int index);

    void OnSignUpClicked();
    void OnPrivacyPolicyClicked();
    void Awake() override;

private:
    Platform::Ref<Platform::InputField> _inputText;
    std::vector<Platform::Ref<Platform::SceneNode>> _images;
    Platform::Ref<Platform::Button> _signUpButton;
    Platform::Ref<Platform::Button> _privacyPolicyButton;
    Platform::Ref<Platform::Button> _closeButton;
};

class EmailSharingViewController : public Informers::WindowController<EmailSharingViewInformer, EmailSharingViewController> {
    PLATFORM_CLASS(EmailSharingViewController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<EmailSharingViewInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(EmailSharingViewInformer)))

public:
    // A request for the window is pending (read by the main menu's start queue).
    static bool TryToShowEmailSharingView;
    static EmailSharingSource SharingEmailSource;

    static void ShareEmail(const std::string& email, std::function<void()> onComplete, bool showSuccessView);
    // Refused while one is pending, when the account knows an address, or before the stored
    // next session.
    static void SetTryToShowEmailSharingView(EmailSharingSource source);

    EmailSharingImage Image() const noexcept { return _image; }

    virtual void OnShowView();
    virtual void OnEmailShare();
    void CommandSubscribeMail();
    void CommandPrivacyPolicy();

    static void ResetStatics();

protected:
    explicit EmailSharingViewController(EmailSharingViewInformer& informer);

private:
    EmailSharingImage _image = EmailSharingImage::Dog;
};

}  // namespace Corvane::UI
