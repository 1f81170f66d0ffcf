/*
 * Keeps an account button in step with the login state. Show subscribes to the click and to
 * address changes, then draws; a later address change draws again from AuthInfoProvider's current
 * state. A click opens the login window, and its outcome comes back only through the address
 * event. Dispose ends both subscriptions, after which Show can start them again.
 */
#include "framework/services/login/SignUpButtonController.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/login/LoginViews.h"

namespace Corvane::Playforge::Account {

using Kestrel::Service::ServiceContainer;

SignUpButtonController::SignUpButtonController(SignUpButtonHierarchy& hierarchy, std::string reference)
    : _hierarchy(&hierarchy), _reference(std::move(reference)) {}

SignUpButtonController::~SignUpButtonController() { Dispose(); }

void SignUpButtonController::Show() {
    // A repeated Show only redraws. Subscribing twice would overwrite the tokens, and Dispose
    // could no longer remove the first listeners.
    if (!_listening) {
        _listening = true;
        if (SignUpButtonHierarchy* hierarchy = _hierarchy.Get())
            if (auto* button = hierarchy->AccountButton.Get()) _buttonToken = button->onClick.AddListener([this] { OnClicked(); });
        if (auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>())
            _emailToken = auth->AccountEmailChanged.Add([this](const Services::AuthInfoProvider::Text&) { Draw(); });
    }
    Draw();
}

void SignUpButtonController::Dispose() {
    if (!_listening) return;
    _listening = false;
    if (SignUpButtonHierarchy* hierarchy = _hierarchy.Get())
        if (auto* button = hierarchy->AccountButton.Get()) button->onClick.RemoveListener(_buttonToken);
    if (auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>())
        auth->AccountEmailChanged.Remove(_emailToken);
}

void SignUpButtonController::Draw() {
    SignUpButtonHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>();
    // A missing provider counts as logged out: the hint shows and the button is active. It also
    // means auth is not null wherever loggedIn is true, which the title line relies on.
    const bool loggedIn = auth != nullptr && auth->LoggedIn();
    if (Platform::SceneNode* panel = hierarchy->AccountNamePanel.Get()) panel->SetActive(loggedIn);
    if (Platform::SceneNode* hint = hierarchy->HintSceneNode.Get()) hint->SetActive(!loggedIn);
    if (auto* button = hierarchy->AccountButton.Get()) button->SetInteractable(!loggedIn);
    if (loggedIn)
        if (Platform::RichTextLabel* title = hierarchy->AccountNameTitle.Get()) title->SetTextValue(auth->AccountEmail().value_or(""));
}

void SignUpButtonController::OnClicked() {
    auto* account = ServiceContainer::PermanentServices().TryGetService<AccountV3>();
    // No closed callback is needed, since a login redraws the button through AccountEmailChanged.
    if (account != nullptr) account->LoginViewPresenter().Show(_reference, nullptr);
}

}  // namespace Corvane::Playforge::Account
