#pragma once
// Shell tests only: the base of the stand-ins of games not built yet. A MiniGameController made
// with its header that logs its construction, Initialize and Dispose ("[StandIn] <name> ..."),
// builds nothing, and leaves through InvokeExit.

#include <string>

#include "app/minigames/frame/MiniGameController.h"
#include "platform/engine/Debug.h"

namespace Parlorama::Testing {

class StandInGame : public MiniGameController {
    PLATFORM_CLASS(StandInGame, "Parlorama.Testing", PLATFORM_BASE(MiniGameController), PLATFORM_ABSTRACT)

public:
    StandInGame(Platform::Ref<MiniGameHeaderDescription> header, std::string name)
        : MiniGameController(std::move(header)), _name(std::move(name)) {
        Platform::Debug::Log("[StandIn] " + _name + " made");
    }
    void Initialize() override { Platform::Debug::Log("[StandIn] " + _name + " Initialize"); }

protected:
    void OnCompleteButtonClicked() override {}
    void OnResetButtonClicked() override {}
    void OnDispose() override { Platform::Debug::Log("[StandIn] " + _name + " Dispose"); }

private:
    std::string _name;
};

}  // namespace Parlorama::Testing
