/*
 * Lifts a form clear of the on-screen keyboard and puts it back when the keyboard closes.
 * StartTrack launches a routine on the form's node; it waits for one frame end, records the
 * resting position and UI bounds, then compares the keyboard state at each later frame end. A
 * token shared by tracker and routine carries the stop signal, so a cancelled routine quits on its
 * next turn without touching the tracker. Every move is computed from the resting position, so
 * repeated moves do not add up.
 */
#include "framework/services/login/EditFieldPositionTracker.h"

#include <algorithm>

#include "foundation/components/extensions/Extensions.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/TouchKeyboard.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Screen.h"

namespace Corvane::Playforge::Account {

namespace {

void ForgetStaticsOnReset() {
    // The static local registers the reset callback once per process, however many trackers are
    // built; the comma expression only supplies its value.
    static const bool hooked =
        (Platform::FrameHooks::AddReset([] { EditFieldPositionTracker::TouchKeyboardVisible = false; }), true);
    static_cast<void>(hooked);
}

}  // namespace

bool EditFieldPositionTracker::TouchKeyboardVisible = false;

EditFieldPositionTracker::EditFieldPositionTracker(Platform::RectTransform& formRectTransform,
                                                   Platform::RectTransform& editRectTransform)
    : _form(&formRectTransform), _edit(&editRectTransform) {
    ForgetStaticsOnReset();
}

EditFieldPositionTracker::~EditFieldPositionTracker() { Cancel(); }

bool EditFieldPositionTracker::IsKeyboardVisible() {
    return Platform::TouchKeyboard::IsSupported() ? Platform::TouchKeyboard::IsVisible() : TouchKeyboardVisible;
}

Platform::Rect EditFieldPositionTracker::KeyboardArea() {
    if (Platform::TouchKeyboard::IsSupported()) return Platform::TouchKeyboard::Area();
    if (!TouchKeyboardVisible) return {};
    const auto width = static_cast<float>(Platform::Screen::width());
    const auto height = static_cast<float>(Platform::Screen::height());
    return {0.0f, height * 0.5f, width, height * 0.5f};
}

void EditFieldPositionTracker::Cancel() {
    // Only raises the flag. The routine holds its own share of the token, so it can still read it
    // after the tracker is destroyed.
    if (_token) _token->Canceled = true;
    _token.reset();
}

void EditFieldPositionTracker::StopTrack() { Cancel(); }

void EditFieldPositionTracker::StartTrack() {
    Cancel();
    Platform::RectTransform* form = _form.Get();
    if (form == nullptr) return;
    Platform::SceneNode& node = form->sceneNode();
    auto* runner = node.GetComponent<EditFieldPositionTrackerRunner>();
    if (runner == nullptr) runner = &node.AddComponent<EditFieldPositionTrackerRunner>();
    auto token = std::make_shared<CancellationToken>();
    _token = token;
    token->Task = runner->StartRoutine(Track(this, token));
    if (!token->Task) _token.reset();  // an inactive form runs nothing
}

// The tracker is reached only while the token is live: Cancel (and so the destructor) sets it
// before the tracker goes.
Platform::Routine EditFieldPositionTracker::Track(EditFieldPositionTracker* self, std::shared_ptr<CancellationToken> token) {
    const Platform::WaitEndOfFrame endOfFrame;
    co_yield endOfFrame;
    if (token->Canceled) co_return;
    self->Begin();
    while (true) {
        co_yield endOfFrame;
        if (token->Canceled) co_return;
        self->Step();
    }
}

void EditFieldPositionTracker::Begin() {
    _startPosition = _form.Value().position();
    _keyboardOpened = false;
    auto* ui = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<UI::IUIController>();
    _uiBounds = ui != nullptr ? ui->GetWorldBounds() : Platform::Bounds{};
}

void EditFieldPositionTracker::Step() {
    Platform::RectTransform* form = _form.Get();
    if (form == nullptr) return;
    const bool visible = IsKeyboardVisible();
    if (visible != _keyboardOpened) {
        _keyboardOpened = visible;
        if (!visible) {
            form->SetPosition(_startPosition);
        } else {
            // Measured before the form is lifted, so the lift is worked out from where the element
            // rests.
            if (Platform::RectTransform* edit = _edit.Get()) _editBounds = Lib::Extensions::Extensions::GetBounds(*edit);
            MovePosition(true);
        }
    } else if (visible) {
        MovePosition(false);
    }
}

void EditFieldPositionTracker::MovePosition(bool force) {
    Platform::Rect area = KeyboardArea();
    if (area == _lastKeyboardArea && !force) return;
    // Holds the area as reported, before the fallback for a zero height, so the next comparison is
    // like with like.
    _lastKeyboardArea = area;
    Platform::Debug::Log("Keyboard area " + area.ToString());
    const auto screenWidth = static_cast<float>(Platform::Screen::width());
    const auto screenHeight = static_cast<float>(Platform::Screen::height());
    if (screenHeight <= 0.0f) return;
    // Some keyboards report no height: take the lower two thirds of the screen.
    if (area.height == 0.0f) area = {0.0f, screenHeight / 3.0f, screenWidth, screenHeight * 2.0f / 3.0f};
    // Pixel y runs down and world y runs up, hence screenHeight - area.y. With a 1000-pixel
    // screen, area.y 500 and UI bounds from -5 to 5, the keyboard top is -5 + 10 * 0.5 = 0; an
    // element bottom at -3 then needs a lift of 0 + 3 - 0.02 = 2.98. An element well above the
    // keyboard gives a negative value, cut to 0.
    const float keyboardTop = _uiBounds.min().y + _uiBounds.size().y * (screenHeight - area.y) / screenHeight;
    const float lift = std::max(0.0f, keyboardTop - _editBounds.min().y - Margin);
    _form.Value().SetPosition(_startPosition + Platform::Vector3(0.0f, lift, 0.0f));
}

}  // namespace Corvane::Playforge::Account
