/*
 * Keeps the layer names and a matrix of 32 bit rows in one static state: bit b of row a tells
 * whether layers a and b touch. Lookups and edits reach it through State(), which on first use
 * loads the settings asset and hands it to Apply(). Apply() goes to Raw() instead, so it can run
 * inside that load. Changes to the matrix raise a version count, which a reset carries on.
 */
#include "platform/engine/PhysicsLayers.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct LayerState {
    bool loaded = false;
    std::array<std::string, PhysicsLayers::kCount> names{std::string(PhysicsLayers::kDefaultName)};
    std::array<std::uint32_t, PhysicsLayers::kCount> matrix = AllTouching();
    std::uint32_t version = 0;

    static std::array<std::uint32_t, PhysicsLayers::kCount> AllTouching() {
        std::array<std::uint32_t, PhysicsLayers::kCount> all{};
        all.fill(0xFFFFFFFFu);
        return all;
    }
};

LayerState& Raw() {
    static LayerState state;
    // Registers the reset hook once, on first access. The count survives the reset raised by one:
    // a reader that remembers version 7 then sees 8 and notices the change, where a restart at 0
    // could later repeat a number it knows.
    static const bool resetHooked = (FrameHooks::AddReset([] {
                                         const std::uint32_t version = state.version + 1;
                                         state = LayerState{};
                                         state.version = version;
                                     }),
                                     true);
    (void)resetHooked;
    return state;
}

// The state, with the content's settings read once.
LayerState& State() {
    LayerState& state = Raw();
    if (!state.loaded) {
        // Set before loading, because Apply() calls Find(), which comes back here. It also means a
        // missing asset is looked for only once until the next reset.
        state.loaded = true;
        if (const auto* settings = Resources::Load<PhysicsLayerSettings>(PhysicsLayers::kSettingsPath))
            PhysicsLayers::Apply(*settings);
    }
    return state;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::kCount)
        throw ArgumentOutOfRangeException("Physics layer " + std::to_string(layer) + " is outside 0..31");
}

// Writes both rows so the matrix stays symmetric, since Collide() reads only the first layer's
// row. For layers 0 and 3 that is bit 3 of row 0 and bit 0 of row 3.
void Set(LayerState& state, int a, int b, bool collide) {
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& matrix = state.matrix;
    matrix[static_cast<std::size_t>(a)] = collide ? matrix[static_cast<std::size_t>(a)] | bitB : matrix[static_cast<std::size_t>(a)] & ~bitB;
    matrix[static_cast<std::size_t>(b)] = collide ? matrix[static_cast<std::size_t>(b)] | bitA : matrix[static_cast<std::size_t>(b)] & ~bitA;
    ++state.version;
}

template <class Names>
int MaskOf(const Names& names) {
    int mask = 0;
    for (const auto& name : names) {
        const int layer = PhysicsLayers::Find(name);
        // Layers 0 and 3 give 1 | 8 = 9. Layer 31 sets the sign bit, so a valid mask can be
        // negative.
        if (layer < 0) Debug::LogWarning("Physics layer mask: no layer is named \"" + std::string(name) + "\"");
        else mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

}  // namespace

int PhysicsLayers::Find(std::string_view name) {
    // Unnamed layers are stored as empty strings; without this test an empty name would find the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = State().names;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string PhysicsLayers::Name(int layer) {
    CheckLayer(layer);
    return State().names[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::Mask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int PhysicsLayers::Mask(std::span<const std::string> names) { return MaskOf(names); }

bool PhysicsLayers::Collide(int layerA, int layerB) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (State().matrix[static_cast<std::size_t>(layerA)] >> layerB & 1u) != 0;
}

void PhysicsLayers::SetCollide(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    Set(State(), layerA, layerB, collide);
}

void PhysicsLayers::Apply(const PhysicsLayerSettings& settings) {
    LayerState& state = Raw();
    state.loaded = true;  // settings given by code stand in for the content's
    std::array<std::string, kCount> names{std::string(kDefaultName)};
    // Marks layers named by the settings, so the preset name of layer 0 can still be replaced
    // once. Order matters: naming layer 0 "Ground" first frees "Default" for layer 5, while the
    // reverse order leaves layer 5 unnamed.
    std::array<bool, kCount> named{};
    const std::string where = "Physics layer settings '" + settings.name() + "': ";
    for (const PhysicsLayerName& entry : settings.layers) {
        if (entry.layer < 0 || entry.layer >= kCount) {
            Debug::LogWarning(where + "layer " + std::to_string(entry.layer) + " is outside 0..31; left out");
        } else if (entry.name.empty()) {
            Debug::LogWarning(where + "layer " + std::to_string(entry.layer) + " has no name; left out");
        } else if (std::find(names.begin(), names.end(), entry.name) != names.end() &&
                   names[static_cast<std::size_t>(entry.layer)] != entry.name) {
            Debug::LogWarning(where + "\"" + entry.name + "\" names two layers; layer " + std::to_string(entry.layer) +
                              " is left unnamed");
        } else if (named[static_cast<std::size_t>(entry.layer)]) {
            Debug::LogWarning(where + "layer " + std::to_string(entry.layer) + " is named twice; \"" + entry.name + "\" is left out");
        } else {
            names[static_cast<std::size_t>(entry.layer)] = entry.name;
            named[static_cast<std::size_t>(entry.layer)] = true;
        }
    }
    // The names must be in place before the pairs are read, because Find() searches the stored
    // state.
    state.names = names;
    state.matrix = LayerState::AllTouching();
    for (const PhysicsLayerPair& pair : settings.pairs) {
        const int a = Find(pair.layerA), b = Find(pair.layerB);
        if (a < 0 || b < 0) {
            Debug::LogWarning(where + "the pair \"" + pair.layerA + "\", \"" + pair.layerB + "\" names an unknown layer; left out");
            continue;
        }
        Set(state, a, b, pair.collide);
    }
    // Counts the refilled matrix even when there are no pairs.
    ++state.version;
}

// The first call may load the settings, and so raise the count before returning it.
std::uint32_t PhysicsLayers::version() { return State().version; }

}  // namespace Platform
