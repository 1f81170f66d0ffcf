/*
 * Looks on each Update whether the writing direction has changed and, if so, sets the anchor from
 * its saved values, not its current ones, so repeated flips do not add up.
 */
#include "foundation/components/localization/LocalizedRtlAnchorToCameraChanger.h"

#include "foundation/engine/localization/LocalizedRtlChangers.h"

namespace Kestrel::Engine::Localization {

void LocalizedRtlAnchorToCameraChanger::Update() {
    using Corvane::Lib::Cameras::Anchor2Camera;
    if (!_initialized) {
        if (!_anchor2Camera) _anchor2Camera = Platform::Ref<Anchor2Camera>(GetComponent<Anchor2Camera>());
        const Anchor2Camera* anchor = _anchor2Camera.Get();
        // The flag stays down without an anchor, so the search is repeated on the next run.
        if (anchor == nullptr) return;
        _initialized = true;
        _savedOffset = anchor->Offset();
        _savedHorizontalAlign = anchor->Left();
    }
    Anchor2Camera* anchor = _anchor2Camera.Get();
    // The change is taken before the switch is read: turning the switch on later has no effect
    // until the direction changes again.
    if (anchor == nullptr || !TakeDirectionChange(_isRightToLeft) || !_flipHorizontalAnchors) return;
    anchor->SetOffset(Platform::Vector3(_isRightToLeft ? -_savedOffset.x : _savedOffset.x, _savedOffset.y, 0.0f));
    anchor->SetLeft(_isRightToLeft ? !_savedHorizontalAlign : _savedHorizontalAlign);
}

}  // namespace Kestrel::Engine::Localization
