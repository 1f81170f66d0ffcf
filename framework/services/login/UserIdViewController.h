#pragma once
// The user-id label: shows the backend's numeric user id (nothing while it is 0) and, when the
// label has a button, copies the id to the clipboard on a tap, at most once per 1.5 s of game time.

#include <cstdint>

#include "framework/ui/windows/UIController.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Corvane::Playforge::Account {

class UserIdViewController {
public:
    static constexpr float CopyInterval = 1.5f;

    // Takes the account and the toast service from the "Permanent" layer.
    explicit UserIdViewController(UI::UserIdViewHierarchy& hierarchy);
    ~UserIdViewController();
    UserIdViewController(const UserIdViewController&) = delete;
    UserIdViewController& operator=(const UserIdViewController&) = delete;

    // Shows the id when the account has one, else hides the view.
    void Show();
    void Hide();
    void SwitchVisible(bool visible);

    // The button's handler.
    void CopyUserId();

private:
    std::int64_t UserId() const;

    Platform::Ref<UI::UserIdViewHierarchy> _hierarchy;
    Platform::EventToken _buttonToken{};
    float _lastCopyTime = 0.0f;
};

}  // namespace Corvane::Playforge::Account
