/*
 * Declares one state class per playable game and the factory that picks among them. A caller hands
 * a type and a header description to CreateMiniGameState and starts the state it gets; from then
 * on the game is told apart by two virtual answers, the layer's id and the services put into that
 * layer. Games deriving straight from MiniGameState are final and fill their own layer, while the
 * two theater games inherit a common AddServices and add a Type. A layer id also appears as the
 * place in the play-time event, so the ids have to stay distinct.
 */
#pragma once
// The mini-game states: each makes its game's services in the table's order, all registered
// under their own classes, in the game's layer. CreateMiniGameState gives the state of a
// header's type (null for a type without a game).

#include <memory>
#include <string_view>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/shell/states/MiniGameState.h"
#include "platform/engine/Ref.h"

namespace Parlorama {

// A forward declaration is enough here, since the header only names shared_ptr<IState> as a return
// type. The source file that converts a concrete state to it needs the full class.
class IState;

class BathroomMiniGameState final : public MiniGameState {
public:
    // Public and static, so that a caller can look the layer up without holding a state. Renaming
    // it also changes the Where value of the play-time events, here "BathroomLayer".
    static constexpr std::string_view LayerId = "BathroomLayer";
    // Takes the reference by value and moves it on to the base, so a caller that gives its own
    // reference away causes no further copy.
    explicit BathroomMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    // The view points at a string literal, so it stays valid even after the state has gone.
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class DrawingMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "DrawingLayer";
    explicit DrawingMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    // Registers the controller after the services it is accompanied by, so in this layer it is the
    // last to be initialized and the last to be disposed.
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class LaundryMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "LaundryLayer";
    explicit LaundryMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class LabyrinthMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "LabyrinthLayer";
    explicit LabyrinthMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

// The theater's games: the controller, the stored settings under the type's name, the
// connection watch; no engine-event proxy of their own.
class MarketMiniGameState final : public MiniGameState {
public:
    static constexpr std::string_view LayerId = "MarketLayer";
    explicit MarketMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }

protected:
    // Registers the controller alone.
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

// The common part of the cartoons and the songs: both get a video controller, state data kept
// under the type's name and a connection service. A subclass supplies the layer id and the type,
// and has no AddServices of its own.
class TheaterMiniGameState : public VideoMiniGameState {
protected:
    // Protected, so this class serves only as a base and is not created by itself.
    explicit TheaterMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : VideoMiniGameState(std::move(description)) {}
    // Reads Type() while filling the layer, so a subclass must answer with its own type or its
    // state data gets another game's name.
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override;
};

class CartoonsMiniGameState final : public TheaterMiniGameState {
public:
    static constexpr std::string_view LayerId = "CartoonsLayer";
    explicit CartoonsMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : TheaterMiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }
    // Becomes the name of the state data: the layer's VideoStateData reports "Cartoons" as its
    // mini-game.
    MiniGameType Type() const override { return MiniGameType::Cartoons; }
};

class SongsMiniGameState final : public TheaterMiniGameState {
public:
    static constexpr std::string_view LayerId = "SongsLayer";
    explicit SongsMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : TheaterMiniGameState(std::move(description)) {}
    std::string_view MiniGameLayerId() const override { return LayerId; }
    // Must differ from the type of the cartoons, or both games would name their state data alike.
    MiniGameType Type() const override { return MiniGameType::Songs; }
};

// The state of the type, made with the header; null for a type without a state.
std::shared_ptr<IState> CreateMiniGameState(MiniGameType type, Platform::Ref<MiniGameHeaderDescription> description);

}  // namespace Parlorama
