#pragma once
// The avatar parts the child owns and wears: a state per part (won, presented, worn once) and
// the worn part per slot. A "Data" service kept in two stored settings and mirrored into the
// account's user properties.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/progress/AvatarDescription.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ParloramaAccount;
class PlayerModel;
class GeneralDescriptionAccessor;

// Ordered: a part only moves forward, except by a reset.
enum class PartState { Blocked = 0, Award = 1, OpenedNew = 2, Opened = 3 };
PLATFORM_ENUM(PartState, "Parlorama", Blocked, Award, OpenedNew, Opened)

class CustomizationModel : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(CustomizationModel, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using AssignedMap = Platform::Dictionary<std::string, std::string>;
    using StateMap = Platform::Dictionary<std::string, PartState>;
    using AssignedSetting = Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<AssignedMap>>;
    using StateSetting = Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<StateMap>>;

    static constexpr std::string_view AssignedPartsPropertyName = "Qzr.AssignedParts";
    static constexpr std::string_view OpenedPartsPropertyName = "Qzr.OpenedParts";

    CustomizationModel();

    Platform::Event<> ModelChanged;

    void Initialize() override;

    // Slot name → part name of the worn part.
    const std::shared_ptr<AssignedSetting>& AssignedParts() const noexcept { return _assignedParts; }
    // Part name → state.
    const std::shared_ptr<StateSetting>& OpenedParts() const noexcept { return _openedParts; }

    // Wears the part in the slot (a slot name), or empties the slot when no part is named. A
    // part that is not owned is refused with an error line.
    void SetCustomization(const std::string& partName, const std::optional<std::string>& customizeName);
    PartState GetPartState(const std::string& customizeName);
    bool IsPartAssignable(const std::string& customizeName);
    // The descriptions of the parts in state Award, in the state map's order; a name no
    // description bears is left out with a warning.
    std::vector<AvatarPartDescription*> GetAwardParts();
    void MarkAwardParts();
    bool HasNewElements();
    bool HasNotClosedElements();
    void Reset();
    // "All Reset": this model, then the player.
    void ResetAll();

private:
    void Award();
    void TakeServerCopy();
    void Mirror();
    const AvatarDescription* Avatar() const;

    std::shared_ptr<AssignedSetting> _assignedParts;
    std::shared_ptr<StateSetting> _openedParts;
    PlayerModel* _player = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    ParloramaAccount* _account = nullptr;
    bool _takingServerCopy = false;
};

}  // namespace Parlorama
