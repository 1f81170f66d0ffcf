#pragma once
// Toggle: an on/off control. A click while active and interactable flips it; every change of
// isOn raises onValueChanged with the new state and shows the check graphic exactly while on.
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off first (each
// raising its own change), then raises the new one's; unless allowSwitchOff is set, a click on
// the toggle that is on keeps it on. A toggle belongs to its group while it is active and enabled.

#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/input/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class Toggle;

class ToggleGroup final : public ComponentT<ToggleGroup, UiBehaviour> {
    PLATFORM_CLASS(ToggleGroup, "Platform", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_FIELD(m_AllowSwitchOff, PLATFORM_NAME("allowSwitchOff"), PLATFORM_PRIVATE))

public:
    bool allowSwitchOff() const noexcept { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) noexcept { m_AllowSwitchOff = value; }

    // Turns every other member off, each with its change raised.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void RemapReferences(ReferenceRemap& remap) override;

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles_;  // the members, found at run time
};

class Toggle final : public ComponentT<Toggle, Selectable>, public virtual IPointerClickHandler {
    PLATFORM_CLASS(Toggle, "Platform", PLATFORM_BASE(Selectable), PLATFORM_INTERFACES(IPointerClickHandler),
                   PLATFORM_FIELD(m_IsOn, PLATFORM_NAME("isOn"), PLATFORM_PRIVATE),
                   PLATFORM_FIELD(graphic_, PLATFORM_NAME("graphic"), PLATFORM_PRIVATE),
                   PLATFORM_FIELD(group_, PLATFORM_NAME("group"), PLATFORM_PRIVATE))

public:
    bool isOn() const noexcept { return m_IsOn; }
    // A change raises onValueChanged; turning on in a group turns the others off first.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const noexcept { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const noexcept { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    EngineEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    // The change itself, without the group's rules.
    void Assign(bool value, bool sendCallback);
    void ShowState() const;

    bool m_IsOn = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace Platform
