/*
 * Draws the engine's random numbers from one process-wide state, g_state, which Next() moves on by
 * one step. The public draws first ask the scripts in g_scripts and step the generator only when
 * no script has a value left. A RandomScript holds just the id of its entry there, so its counts
 * and its destructor find the entry by id. The state is shared without a lock, so callers on
 * several threads must take turns.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/EngineInternal.h"
#include "platform/engine/FloatMath.h"

namespace Platform {

namespace {

struct Script {
    std::uint64_t id;
    std::vector<int> integers;
    std::vector<float> floats;
    std::size_t nextInteger = 0;
    std::size_t nextFloat = 0;
};

// The unsigned products wrap, so a negative seed works like any other. No seed gives four zero
// words: whenever s1 comes out as 0, s2 is 1.
Random::State SeedState(int seed) noexcept {
    Random::State s{};
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State g_state = SeedState(0);
std::vector<Script> g_scripts;  // oldest first
std::uint64_t g_nextScriptId = 1;

std::uint32_t Next() noexcept {
    const std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

// Keeps the low 23 bits, which a float holds exactly; with all of them set the quotient is exactly
// 1.
float NextUnit() noexcept { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

// The pointer is good only until g_scripts next changes.
Script* FindScript(std::uint64_t id) noexcept {
    for (auto& s : g_scripts)
        if (s.id == id) return &s;
    return nullptr;
}

// Passes over scripts whose integers have run out. With {1, 2} in an older script and {9} in a
// newer one, three draws give 9, 1, 2.
bool ScriptedInteger(int& out) noexcept {
    for (auto it = g_scripts.rbegin(); it != g_scripts.rend(); ++it)
        if (it->nextInteger < it->integers.size()) {
            out = it->integers[it->nextInteger++];
            return true;
        }
    return false;
}

bool ScriptedFloat(float& out) noexcept {
    for (auto it = g_scripts.rbegin(); it != g_scripts.rend(); ++it)
        if (it->nextFloat < it->floats.size()) {
            out = it->floats[it->nextFloat++];
            return true;
        }
    return false;
}

}  // namespace

void Random::InitState(int seed) noexcept { g_state = SeedState(seed); }
Random::State Random::state() noexcept { return g_state; }
void Random::SetState(State state) noexcept {
    g_state = (state.s0 | state.s1 | state.s2 | state.s3) == 0 ? SeedState(0) : state;
}

float Random::value() noexcept {
    float scripted;
    if (ScriptedFloat(scripted)) return scripted;
    return NextUnit();
}

// The root evens out the density: a draw of 0.25 gives radius 0.5, so a quarter of the points land
// in the inner disc that has a quarter of the area.
Vector2 Random::PointInUnitCircle() noexcept {
    // Two named draws: the radius first, then the angle.
    const float radius = std::sqrt(value());
    const float angle = 2.0f * FloatMath::PI * value();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

float Random::Range(float min, float max) noexcept {
    float scripted;
    if (ScriptedFloat(scripted)) return scripted;
    const float t = NextUnit();
    // This form gives exactly min at 0 and exactly max at 1.
    const float v = min * (1.0f - t) + max * t;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) noexcept {
    int scripted;
    if (ScriptedInteger(scripted)) return scripted;
    // Also keeps span from being 0 in the modulo below. The generator is not stepped here, though
    // a scripted integer would already have been used.
    if (max <= min) return min;
    // The difference is taken in 64 bits because it can exceed an int: the full int range gives
    // 4294967295, which still fits span.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Next() % span));
}

RandomScript Random::Script(std::vector<int> integers, std::vector<float> floats) {
    const std::uint64_t id = g_nextScriptId++;
    g_scripts.push_back({id, std::move(integers), std::move(floats)});
    return RandomScript(id);
}

RandomScript Random::ScriptFloats(std::vector<float> floats) { return Script({}, std::move(floats)); }

RandomScript::~RandomScript() {
    // Id 0 marks a handle that was moved from, whose entry now belongs to another handle.
    if (id_ != 0) std::erase_if(g_scripts, [this](const auto& s) { return s.id == id_; });
}

std::size_t RandomScript::remainingIntegers() const noexcept {
    const auto* s = FindScript(id_);
    return s ? s->integers.size() - s->nextInteger : 0;
}

std::size_t RandomScript::remainingFloats() const noexcept {
    const auto* s = FindScript(id_);
    return s ? s->floats.size() - s->nextFloat : 0;
}

// The id counter runs on, so a handle that outlives the reset cannot match a script added later.
void Detail::ResetRandom() noexcept {
    g_state = SeedState(0);
    g_scripts.clear();
}

}  // namespace Platform
