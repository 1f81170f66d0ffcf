/*
 * Keeps the list of enabled raycasters, which OnEnable appends to and OnDisable erases from, so
 * its order is the order of enabling.
 */
#include "platform/input/Raycaster.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"

namespace Platform {

namespace {
std::vector<Ref<Raycaster>>& Enabled() {
    static std::vector<Ref<Raycaster>> enabled;
    return enabled;
}
}  // namespace

void Detail::ResetRaycasters() noexcept { Enabled().clear(); }

std::vector<Raycaster*> Raycaster::enabledRaycasters() {
    // A separate list, so the caller's loop is not upset when a raycaster is enabled or disabled
    // meanwhile.
    std::vector<Raycaster*> all;
    all.reserve(Enabled().size());
    for (const Ref<Raycaster>& r : Enabled())
        if (Raycaster* raycaster = r.Get()) all.push_back(raycaster);
    return all;
}

void Raycaster::OnEnable() {
    InstallInput();
    Enabled().emplace_back(*this);
}

void Raycaster::OnDisable() {
    // References that have become empty are swept out as well.
    std::erase_if(Enabled(), [this](const Ref<Raycaster>& r) { return r.Get() == this || !r; });
}

}  // namespace Platform
