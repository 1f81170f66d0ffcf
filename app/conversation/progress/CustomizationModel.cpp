/*
 * Keeps two maps: which part is worn in each slot, and how far each won part has come. Award
 * enters parts as the player's level allows, MarkAwardParts turns them into new ones, and wearing
 * one through SetCustomization makes it plainly opened. Both maps are device settings and are also
 * mirrored into the account's user properties; TakeServerCopy brings the two sides together.
 * Initialize has to run first, since it fetches the player, the descriptions and the account that
 * the rest relies on.
 */
#include "app/conversation/progress/CustomizationModel.h"

#include <algorithm>

#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/UserPropertyMirror.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace Props = UserPropertyMirror;

// Both settings start from an empty map and not from null, because the methods below dereference
// Value() without a check.
CustomizationModel::CustomizationModel()
    : _assignedParts(std::make_shared<AssignedSetting>(std::string(AssignedPartsPropertyName), std::make_shared<AssignedMap>())),
      _openedParts(std::make_shared<StateSetting>(std::string(OpenedPartsPropertyName), std::make_shared<StateMap>())) {}

void CustomizationModel::Initialize() {
    _player = &DataServices().GetService<PlayerModel>();
    const Platform::EventToken changed = _player->ModelChanged.Add([this] { Award(); });
    // The handler captures this object, so it has to be removed when the model is disposed.
    AddDisposable([this, changed] { _player->ModelChanged.Remove(changed); });
    _generalDescription = &DataServices().GetService<GeneralDescriptionAccessor>();
    auto& menu = PermanentServices().GetService<DebugMenuController>();
    const std::string group(DebugMenuController::DebugResetGroup);
    for (DebugButtonPtr button : {menu.AddButton(group, "All Reset", [this](DebugButtonController&) { ResetAll(); }),
                                  menu.AddButton(group, "Customization Reset", [this](DebugButtonController&) { Reset(); })})
        AddDisposable([&menu, button] { menu.RemoveButton(*button); });
    _account = &PermanentServices().GetService<ParloramaAccount>();
    const Platform::EventToken loaded = _account->UserPropertiesLoaded().Add([this] {
        // Listeners must hear of the loaded values, but the mirror handler below must not send
        // them straight back. The flag holds off only that handler; TakeServerCopy still calls
        // Mirror itself when the device knows more than the server.
        _takingServerCopy = true;
        TakeServerCopy();
        ModelChanged.Invoke();
        _takingServerCopy = false;
    });
    AddDisposable([this, loaded] { _account->UserPropertiesLoaded().Remove(loaded); });
    TakeServerCopy();
    ModelChanged.Add([this] {
        if (!_takingServerCopy) Mirror();
    });
}

// Null before Initialize, while there is no general description, or when it names no avatar;
// callers check for it.
const AvatarDescription* CustomizationModel::Avatar() const {
    const GeneralDescription* general = _generalDescription != nullptr ? _generalDescription->GetGeneralDescription() : nullptr;
    return general != nullptr ? general->AvatarDescription.Get() : nullptr;
}

// ---- Server copy and mirror.

void CustomizationModel::TakeServerCopy() {
    // The worn parts are not merged: a valid server copy replaces the device's map as a whole, and
    // without one the device's map stays.
    if (const auto text = Props::ServerCopy(*_account, AssignedPartsPropertyName)) {
        const auto value = Props::ReadServerCopy("CustomizationModel", AssignedPartsPropertyName, *text,
                                                 [](const Platform::Json::Value& j, std::string& reason) {
                                                     if (!j.is_object()) reason = "not an object";
                                                     else if (!std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_string(); }))
                                                         reason = "a value is not a text";
                                                     return reason.empty();
                                                 });
        if (value) {
            // Filled from an empty map, so a slot that the server does not list ends up bare.
            auto assigned = std::make_shared<AssignedMap>();
            Platform::Json::PopulateFromValue(*value, *assigned);
            _assignedParts->SetValue(std::move(assigned));
        }
    }
    const auto text = Props::ServerCopy(*_account, OpenedPartsPropertyName);
    const auto value = text ? Props::ReadServerCopy("CustomizationModel", OpenedPartsPropertyName, *text,
                                                    [](const Platform::Json::Value& j, std::string& reason) {
                                                        if (!Props::IsObjectOfInt32(j, reason)) return false;
                                                        for (const auto& v : j) {
                                                            const auto state = v.get<std::int64_t>();
                                                            // Checked before the numbers become PartState
                                                            // values. One value outside 0 to 3 rejects the whole
                                                            // copy, not just its own entry.
                                                            if (state < 0 || state > 3) {
                                                                reason = "a value is no part state";
                                                                return false;
                                                            }
                                                        }
                                                        return true;
                                                    })
                            : std::nullopt;
    if (!value) {
        // No usable server copy: the device's states go up.
        if (!_openedParts->Value()->Empty()) Mirror();
        return;
    }
    StateMap server;
    Platform::Json::PopulateFromValue(*value, server);
    // Each part keeps the further of its two states, so that nothing won is lost.
    auto merged = std::make_shared<StateMap>(server);
    // Set only when the device adds something. With server {Cap: 1} and device {Cap: 3, Boots: 1}
    // the result is {Cap: 3, Boots: 1} and goes up; with server {Cap: 3} and device {Cap: 1} the 3
    // stays and nothing is sent.
    bool differs = false;
    for (const auto& [name, state] : *_openedParts->Value()) {
        // The pointer leads into the merged map, so writing through it below changes the entry in
        // place.
        PartState* held = merged->TryGet(name);
        if (held == nullptr) {
            merged->Add(name, state);
            differs = true;
        } else if (state > *held) {
            *held = state;
            differs = true;
        }
    }
    // Comes after the loop, which still reads the old map, and before Mirror, which sends whatever
    // the setting holds.
    _openedParts->SetValue(std::move(merged));
    if (differs) Mirror();
}

void CustomizationModel::Mirror() {
    if (_account == nullptr) return;
    // Both results are stored first so that both properties are always set; calling Set inside the
    // || would skip the second whenever the first returns true.
    const bool assigned = Props::Set(*_account, AssignedPartsPropertyName, Props::Indented(*_assignedParts->Value()));
    const bool opened = Props::Set(*_account, OpenedPartsPropertyName, Props::Indented(*_openedParts->Value()));
    if (assigned || opened) Props::ScheduleUpload();
}

// ---- Parts.

void CustomizationModel::SetCustomization(const std::string& partName, const std::optional<std::string>& customizeName) {
    AssignedMap& assigned = *_assignedParts->Value();
    // No name means taking off whatever the slot holds, which needs no state check.
    if (!customizeName) {
        assigned.Remove(partName);
    } else {
        const PartState state = GetPartState(*customizeName);
        // A part still in the Award state is refused too: it has to pass through MarkAwardParts
        // before it can be worn.
        if (state != PartState::OpenedNew && state != PartState::Opened) {
            Platform::Debug::LogError("Try to assign not opened customization " + *customizeName + " with state " + Parlorama::ToString(state));
            return;
        }
        // Wearing a part for the first time ends its time as new, so HasNewElements no longer
        // counts it.
        if (state == PartState::OpenedNew) {
            _openedParts->Value()->Set(*customizeName, PartState::Opened);
            _openedParts->Save();
        }
        assigned.Set(partName, *customizeName);
    }
    _assignedParts->Save();
    ModelChanged.Invoke();
}

// The map holds no entry for a part that was never won, so a missing name reads as Blocked.
PartState CustomizationModel::GetPartState(const std::string& customizeName) {
    const PartState* state = _openedParts->Value()->TryGet(customizeName);
    return state != nullptr ? *state : PartState::Blocked;
}

bool CustomizationModel::IsPartAssignable(const std::string& customizeName) {
    const PartState state = GetPartState(customizeName);
    return state == PartState::OpenedNew || state == PartState::Opened;
}

// Matches each awarded name to its description through PartName, the first match winning. A name
// without a description is left out with a warning and keeps its Award state.
std::vector<AvatarPartDescription*> CustomizationModel::GetAwardParts() {
    std::vector<AvatarPartDescription*> parts;
    const AvatarDescription* avatar = Avatar();
    const AvatarPartCategory* category = avatar != nullptr ? avatar->PartsCustomizations.Get() : nullptr;
    for (const auto& [name, state] : *_openedParts->Value()) {
        if (state != PartState::Award) continue;
        AvatarPartDescription* found = nullptr;
        if (category != nullptr) {
            for (AvatarPartDescription* part : category->Assets()) {
                if (part != nullptr && part->PartName() == name) {
                    found = part;
                    break;
                }
            }
        }
        if (found != nullptr) parts.push_back(found);
        else Platform::Debug::LogWarning("[CustomizationModel] No part description named " + name + " for its award");
    }
    return parts;
}

void CustomizationModel::MarkAwardParts() {
    StateMap& states = *_openedParts->Value();
    // The names are collected first so that the map is not changed while it is being walked.
    std::vector<std::string> awarded;
    for (const auto& [name, state] : states)
        if (state == PartState::Award) awarded.push_back(name);
    for (const std::string& name : awarded) states.Set(name, PartState::OpenedNew);
    _openedParts->Save();
    ModelChanged.Invoke();
}

// Parts in the Award state do not count until MarkAwardParts has turned them into new ones.
bool CustomizationModel::HasNewElements() {
    for (const auto& [name, state] : *_openedParts->Value())
        if (state == PartState::OpenedNew) return true;
    return false;
}

// One entry is enough, whatever its state.
bool CustomizationModel::HasNotClosedElements() { return !_openedParts->Value()->Empty(); }

// Runs on each change of the player model, so it must be harmless to repeat: only parts without an
// entry are added.
void CustomizationModel::Award() {
    const AvatarDescription* avatar = Avatar();
    if (avatar == nullptr || _player == nullptr) return;
    const std::int32_t level = _player->AvatarLevel();
    StateMap& states = *_openedParts->Value();
    bool added = false;
    for (const AvatarLevel& entry : avatar->AvatarLevels) {
        // Skips instead of stopping, so the rows need not be sorted. Lower levels are included as
        // well: a jump from level 2 to 4 brings the awards of 3 and 4.
        if (entry.Level > level) continue;
        for (const auto& award : entry.Awards) {
            const AvatarPartDescription* part = award.Get();
            if (part == nullptr) continue;
            const std::string name = part->PartName();
            // A part already known keeps its state, so a worn part does not turn back into an
            // award, and a part listed in two rows is added once.
            if (states.ContainsKey(name)) continue;
            states.Add(name, PartState::Award);
            added = true;
        }
    }
    // Most player changes bring no new part, and then nothing is written.
    if (added) _openedParts->Save();
}

void CustomizationModel::Reset() {
    _assignedParts->AssignAndSave(std::make_shared<AssignedMap>());
    _openedParts->AssignAndSave(std::make_shared<StateMap>());
    Platform::Debug::Log("[PlayerModel] Reset customization");
    // After Initialize this also mirrors the empty maps, so the account's old states are not
    // merged back in later.
    ModelChanged.Invoke();
}

void CustomizationModel::ResetAll() {
    // The maps are cleared before the player is reset; parts that Award adds in answer to a player
    // change would be wiped by a Reset that came afterwards.
    Reset();
    if (_player != nullptr) _player->Reset();
}

}  // namespace Parlorama
