#pragma once
// A reusable account button: shows the logged-in address, or a hint and an active button that
// opens the login window. Follows the address as it changes (a login elsewhere, a logout).

#include <string>

#include "foundation/components/ui/AdvancedButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::Playforge::Account {

class SignUpButtonHierarchy : public Platform::ComponentT<SignUpButtonHierarchy> {
    PLATFORM_CLASS(SignUpButtonHierarchy, "Corvane.Playforge.Account", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(HintSceneNode), PLATFORM_FIELD(AccountNamePanel), PLATFORM_FIELD(AccountNameTitle),
                   PLATFORM_FIELD(AccountButton))

public:
    SignUpButtonHierarchy() = default;
    SignUpButtonHierarchy(const SignUpButtonHierarchy&) = default;

    Platform::Ref<Platform::SceneNode> HintSceneNode;
    Platform::Ref<Platform::SceneNode> AccountNamePanel;
    Platform::Ref<Platform::RichTextLabel> AccountNameTitle;
    Platform::Ref<Kestrel::Components::AdvancedButton> AccountButton;
};

class SignUpButtonController : public virtual Platform::IDisposable {
public:
    // reference names where the login is opened from, for analytics.
    SignUpButtonController(SignUpButtonHierarchy& hierarchy, std::string reference);
    ~SignUpButtonController() override;
    SignUpButtonController(const SignUpButtonController&) = delete;
    SignUpButtonController& operator=(const SignUpButtonController&) = delete;

    // Draws and follows the address and the button.
    void Show();
    void Dispose() override;

private:
    void Draw();
    void OnClicked();

    Platform::Ref<SignUpButtonHierarchy> _hierarchy;
    std::string _reference;
    Platform::EventToken _buttonToken{};
    Platform::EventToken _emailToken{};
    bool _listening = false;
};

}  // namespace Corvane::Playforge::Account
