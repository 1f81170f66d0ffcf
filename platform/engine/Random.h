#pragma once
// The engine random: one process-wide xorshift128 generator (Marsaglia, 2003) whose four words
// are seeded from InitState(seed) by s[0] = seed, s[i] = s[i-1] * 1812433253 + 1. Until
// InitState the seed is 0, so a run is reproducible; Engine::Reset returns to that state.
//
// Tests can script draws: while a RandomScript lives, integer draws return its integers and
// float draws its floats (each as given, not mapped into the asked range), in order; when a
// list runs out those draws come from the generator again. Scripted draws leave the generator
// untouched. Scripts nest: the newest one is read first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Vector2.h"

namespace Platform {

class RandomScript;

class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed) noexcept;
    static State state() noexcept;
    // An all-zero state would stall the generator: it is replaced by the state of seed 0.
    static void SetState(State state) noexcept;

    // In [0, 1], both ends included.
    static float value() noexcept;
    // A point in the disc of radius 1, evenly spread: radius √value() at angle 2π × value()
    // (drawn in that order).
    static Vector2 PointInUnitCircle() noexcept;
    // In [min, max], both ends included (min when they are equal; swapped bounds give values
    // between them all the same).
    static float Range(float min, float max) noexcept;
    // In [min, max): min included, max excluded; min when max <= min.
    static int Range(int min, int max) noexcept;

    [[nodiscard]] static RandomScript Script(std::vector<int> integers, std::vector<float> floats = {});
    [[nodiscard]] static RandomScript ScriptFloats(std::vector<float> floats);
};

class RandomScript {
public:
    RandomScript(RandomScript&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    RandomScript& operator=(RandomScript&&) = delete;
    RandomScript(const RandomScript&) = delete;
    ~RandomScript();

    // Scripted values not drawn yet.
    std::size_t remainingIntegers() const noexcept;
    std::size_t remainingFloats() const noexcept;

private:
    friend class Random;
    explicit RandomScript(std::uint64_t id) noexcept : id_(id) {}
    std::uint64_t id_;
};

}  // namespace Platform
