/*
 * Looks the account up at every call instead of keeping it, and sends its id as decimal text to
 * the label or to the clipboard. Show turns into Hide when the id is 0, which covers both a
 * missing account and an account that reports 0. The view is resolved again before each use, so
 * showing and hiding do nothing once it is gone.
 */
#include "framework/services/login/UserIdViewController.h"

#include <string>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/account/AccountBase.h"
#include "framework/ui/notices/UiNotifications.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Corvane::Playforge::Account {

using Kestrel::Service::ServiceContainer;

UserIdViewController::UserIdViewController(UI::UserIdViewHierarchy& hierarchy) : _hierarchy(&hierarchy) {
    // The listener captures this, so the token has to be kept for the destructor to remove it; a
    // tap would otherwise reach a destroyed controller.
    if (Platform::Button* button = hierarchy.Button.Get()) _buttonToken = button->onClick.AddListener([this] { CopyUserId(); });
}

UserIdViewController::~UserIdViewController() {
    if (UI::UserIdViewHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::Button* button = hierarchy->Button.Get()) button->onClick.RemoveListener(_buttonToken);
}

std::int64_t UserIdViewController::UserId() const {
    const auto* account = ServiceContainer::PermanentServices().TryGetService<AccountBase>();
    return account == nullptr ? 0 : account->UserId();
}

void UserIdViewController::Show() {
    UI::UserIdViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const std::int64_t userId = UserId();
    if (userId == 0) {
        Hide();
        return;
    }
    hierarchy->sceneNode().SetActive(true);
    if (auto* label = hierarchy->UserIdText.Get()) label->SetParameters(std::vector<std::string>{std::to_string(userId)});
}

void UserIdViewController::Hide() {
    if (UI::UserIdViewHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(false);
}

void UserIdViewController::SwitchVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void UserIdViewController::CopyUserId() {
    const float now = Platform::Time::time();
    if (now - _lastCopyTime < CopyInterval) return;
    // Stamped for accepted taps only, so ignored ones don't prolong the wait: after a copy at
    // 10.0, a tap at 11.0 is dropped and one at 11.5 copies again.
    _lastCopyTime = now;
    Platform::Clipboard::SetText(std::to_string(UserId()));
    // The toast is optional; without the service the id has still been copied.
    if (auto* notices = ServiceContainer::PermanentServices().TryGetService<UI::UiNotificationService>())
        notices->ScheduleToastNotification(Kestrel::Engine::Localization::Localizator::GetString("Account_UserId_Copied"),
                                           CopyInterval);
    Platform::Debug::Log("UserId copied");
}

}  // namespace Corvane::Playforge::Account
