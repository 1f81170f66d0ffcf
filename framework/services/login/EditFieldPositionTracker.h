#pragma once
// Keeps a form with a text field above the phone's screen keyboard: while the keyboard is open
// the form is lifted just enough for a chosen element (its lowest button) to stay visible, and put
// back when the keyboard closes. The tracking routine runs on a small runner component on the
// form's node, so it also ends with the form; a cancelled run ends at its next end-of-frame turn.
//
//   EditFieldPositionTracker tracker(formRect, sendButtonRect);
//   tracker.StartTrack();   // when the form is shown
//   tracker.StopTrack();    // when it is hidden

#include <memory>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Playforge::Account {

// Hosts the trackers' routines on the form's node.
class EditFieldPositionTrackerRunner : public Platform::ComponentT<EditFieldPositionTrackerRunner> {
    PLATFORM_CLASS(EditFieldPositionTrackerRunner, "Corvane.Playforge.Account", PLATFORM_BASE(Platform::Behaviour))

public:
    EditFieldPositionTrackerRunner() = default;
    EditFieldPositionTrackerRunner(const EditFieldPositionTrackerRunner&) = default;
};

class EditFieldPositionTracker : public virtual Platform::IDisposable {
public:
    // The keyboard state to assume where the platform has no touch keyboard; false after
    // Engine::Reset.
    static bool TouchKeyboardVisible;
    // What is left of the lift below the element's lowest edge, in world units.
    static constexpr float Margin = 0.02f;

    struct CancellationToken {
        bool Canceled = false;
        Platform::RoutineHandle Task;
    };

    EditFieldPositionTracker(Platform::RectTransform& formRectTransform, Platform::RectTransform& editRectTransform);
    ~EditFieldPositionTracker() override;
    EditFieldPositionTracker(const EditFieldPositionTracker&) = delete;
    EditFieldPositionTracker& operator=(const EditFieldPositionTracker&) = delete;

    // Cancels a running tracking and starts a new one (nothing when the form is gone or inactive).
    void StartTrack();
    void StopTrack();
    void Dispose() override { StopTrack(); }

    bool IsTracking() const noexcept { return _token != nullptr; }

    // The platform's touch keyboard where there is one, else TouchKeyboardVisible.
    static bool IsKeyboardVisible();
    // Screen pixels, y from the top: the platform's area, else the lower half of the screen while
    // TouchKeyboardVisible, else empty.
    static Platform::Rect KeyboardArea();

private:
    static Platform::Routine Track(EditFieldPositionTracker* self, std::shared_ptr<CancellationToken> token);
    void Begin();
    void Step();
    void MovePosition(bool force);
    void Cancel();

    Platform::Ref<Platform::RectTransform> _form;
    Platform::Ref<Platform::RectTransform> _edit;
    std::shared_ptr<CancellationToken> _token;
    Platform::Vector3 _startPosition;
    bool _keyboardOpened = false;
    Platform::Bounds _editBounds;
    Platform::Bounds _uiBounds;
    Platform::Rect _lastKeyboardArea;
};

}  // namespace Corvane::Playforge::Account
