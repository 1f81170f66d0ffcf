/*
 * Passes joining and leaving components straight to one static listener slot. While the slot is
 * empty, reports are dropped rather than queued, so a listener installed later hears nothing of
 * earlier joins.
 */
#include "platform/engine/Physics2DListener.h"

namespace Platform {

namespace {

Physics2DListener*& Current() noexcept {
    static Physics2DListener* listener = nullptr;
    return listener;
}

}  // namespace

void Physics2DListener::Install(Physics2DListener* listener) noexcept { Current() = listener; }
Physics2DListener* Physics2DListener::Installed() noexcept { return Current(); }

void Detail::NotifyPhysics2DJoined(Component& component) {
    if (Physics2DListener* listener = Current()) listener->Joined(component);
}

void Detail::NotifyPhysics2DLeft(Component& component) {
    if (Physics2DListener* listener = Current()) listener->Left(component);
}

}  // namespace Platform
