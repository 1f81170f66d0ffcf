#pragma once
// The 32 layers of scene nodes as the physics names them, and which pairs of layers touch.
//
// Names and colliding pairs come from the settings asset at kSettingsPath in the content
// (PhysicsLayerSettings), read on the first use after Engine::Reset; without one only layer 0 is
// named ("Default") and every pair touches. The matrix is the one Physics2D::SetLayersCollide
// edits; the 2D world applies it to contacts, trigger reports and queries alike. Engine::Reset
// returns all of it to the start.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"

namespace Platform {

struct PhysicsLayerName {
    PLATFORM_STRUCT(PhysicsLayerName, "Platform", PLATFORM_FIELD(layer), PLATFORM_FIELD(name))

    int layer = 0;
    std::string name;
};

// Whether the two named layers touch (a layer may name itself).
struct PhysicsLayerPair {
    PLATFORM_STRUCT(PhysicsLayerPair, "Platform", PLATFORM_FIELD(layerA), PLATFORM_FIELD(layerB), PLATFORM_FIELD(collide))

    std::string layerA;
    std::string layerB;
    bool collide = false;
};

class PhysicsLayerSettings final : public DataAssetT<PhysicsLayerSettings> {
    PLATFORM_CLASS(PhysicsLayerSettings, "Platform", PLATFORM_FIELD(layers), PLATFORM_FIELD(pairs))

public:
    std::vector<PhysicsLayerName> layers;
    // Applied in order over "every pair touches".
    std::vector<PhysicsLayerPair> pairs;
};

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr std::string_view kSettingsPath = "Settings/PhysicsLayers";
    static constexpr std::string_view kDefaultName = "Default";

    PhysicsLayers() = delete;

    // The layer of that name; -1 when none has it.
    static int Find(std::string_view name);
    // "" for a layer without a name. ArgumentOutOfRangeException outside 0..31.
    static std::string Name(int layer);
    // One bit per named layer; unknown names add nothing and are logged as warnings.
    static int Mask(std::initializer_list<std::string_view> names);
    static int Mask(std::span<const std::string> names);

    // ArgumentOutOfRangeException outside 0..31.
    static bool Collide(int layerA, int layerB);
    static void SetCollide(int layerA, int layerB, bool collide);

    // Replaces the names and the matrix with the settings'. A layer outside 0..31, a second
    // layer of a name, or a pair naming an unknown layer is left out with a warning.
    static void Apply(const PhysicsLayerSettings& settings);

    // Counts the changes of the matrix, so that the world knows when to filter its contacts again.
    static std::uint32_t version();
};

}  // namespace Platform
