/*
 * Keeps toggles on or off and a group's members exclusive. A request enters through Set, which
 * applies the group's rules; Assign then stores the state, updates the graphic and raises the
 * callback. The group calls Assign on its members directly, so those rules are not applied a
 * second time. Its list is built at run time: OnEnable joins, OnDisable leaves, and SetGroup moves
 * an active toggle from one group to another.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform {

// ---- ToggleGroup.

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const bool listed = std::any_of(toggles_.begin(), toggles_.end(), [&toggle](const Ref<Toggle>& t) { return t.Get() == &toggle; });
    if (!listed) toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle no longer exists go too, so the list tidies itself as members leave.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A member's change may change the list: walk a copy.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other != nullptr && other != &toggle) other->Assign(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        // Assign skips the check in Set, so even the last toggle goes off while allowSwitchOff is
        // false.
        if (Toggle* t = member.Get()) t->Assign(false, sendCallback);
    }
}

void ToggleGroup::RemapReferences(ReferenceRemap& remap) {
    UiBehaviour::RemapReferences(remap);
    // A copy's members join it as they are enabled.
    toggles_.clear();
}

// ---- Toggle.

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    ToggleGroup* g = group_.Get();
    const bool member = g != nullptr && isActiveAndEnabled();
    // The last one on stays on unless the group allows switching off.
    if (!value && member && !g->allowSwitchOff() && g->ActiveToggles() == std::vector<Toggle*>{this}) return;
    // With A on, turning B on raises A's false before B's true; during A's callback B still reads
    // as off.
    if (value && member) g->NotifyToggleOn(*this, sendCallback);
    Assign(value, sendCallback);
}

void Toggle::Assign(bool value, bool sendCallback) {
    if (m_IsOn == value) return;
    // Stored before the callback, so a handler that reads isOn sees the new state.
    m_IsOn = value;
    ShowState();
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old != nullptr && old != group) old->UnregisterToggle(*this);
    group_ = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_IsOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() const {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // A toggle enabled while on wins: the member that was on until now goes off.
        if (m_IsOn) g->NotifyToggleOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    // m_IsOn is left alone, so the toggle returns in the state it had.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
