#pragma once
// The avatar customizer as an app state: "CustomizerLayer" holds only the customizer window's
// controller, whose Exit (the window's back button) returns to the main menu.

#include <string_view>

#include "app/shell/states/MiniGameState.h"

namespace Parlorama {

class CustomizationGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "CustomizerLayer";

    CustomizationGameState() : MiniGameState(nullptr) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

}  // namespace Parlorama
