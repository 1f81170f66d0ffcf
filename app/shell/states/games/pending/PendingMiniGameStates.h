#pragma once
// The states of the games not built yet (the market, the emotions game, the video call). They
// are written against their controllers' names and constructors, and join the shell library
// (and CreateMiniGameState) with their games; until then they build only into the shell's tests.

#include <memory>
#include <string_view>

#include "app/shell/states/MiniGameState.h"

namespace Parlorama {

class IState;

class MarketMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "MarketLayer";
    explicit MarketMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class EmotionsMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "EmotionsLayer";
    explicit EmotionsMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class VideoCallMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "VideoCallLayer";
    explicit VideoCallMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

// The state of one of these types; null for any other.
std::shared_ptr<IState> CreatePendingMiniGameState(MiniGameType type, Platform::Ref<MiniGameHeaderDescription> description);

}  // namespace Parlorama
