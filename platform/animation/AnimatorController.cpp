/*
 * Builds controller assets and checks them. The Add methods append an element and hand back a
 * reference, so callers fill in the rest in place, with nothing checked at that point. FindProblem
 * later walks the finished data in a fixed order and returns a message for the first broken rule
 * it meets, worded with the help of the two name functions. Copying a state clones its behaviours,
 * so two states do not share mutable objects.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"

namespace Platform {

const char* ParameterTypeName(AnimatorParameterType type) noexcept {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn about an
    // enumerator left out above.
    return "?";
}

const char* ConditionModeName(AnimatorConditionMode mode) noexcept {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "?";
}

// ---- Building --------------------------------------------------------------------------------

AnimatorState::AnimatorState(const AnimatorState& other)
    : name(other.name),
      tag(other.tag),
      clip(other.clip),
      speed(other.speed),
      loop(other.loop),
      transitions(other.transitions) {
    // Copying the vector would share the prototypes through their shared_ptr; Clone gives the copy
    // objects of its own. An empty entry stays empty at its index, and FindProblem reports it
    // later.
    behaviours.reserve(other.behaviours.size());
    for (const auto& b : other.behaviours) behaviours.push_back(b ? b->Clone() : nullptr);
}

AnimatorState& AnimatorState::operator=(const AnimatorState& other) {
    // The temporary does the cloning, so an exception from Clone leaves this state as it was.
    // Being an rvalue, it picks the defaulted move assignment, so this does not recurse.
    if (this != &other) *this = AnimatorState(other);
    return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorTransition& t = transitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClip* clip) {
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.clip = clip;
    // Read from the clip once, here: changing the state's clip afterwards does not update loop.
    // Without a clip the state does not loop.
    s.loop = clip != nullptr && clip->loop();
    return s;
}

AnimatorTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
    AnimatorTransition& t = anyStateTransitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    AnimatorControllerParameter& p = parameters.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer& l = layers.emplace_back();
    l.name = std::move(name);
    return l;
}

std::vector<AnimationClip*> AnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    // The linear search keeps the order of first use: states playing A, B, A give A, B.
    for (const auto& layer : layers)
        for (const auto& state : layer.states)
            if (AnimationClip* c = state.clip.Get();
                c != nullptr && std::find(clips.begin(), clips.end(), c) == clips.end())
                clips.push_back(c);
    return clips;
}

// ---- Validation ------------------------------------------------------------------------------

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool Allows(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
                   mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
    }
    return false;
}

// The isfinite test is there for infinity, which would pass value >= 0; NaN fails both.
bool IsTime(float value) { return std::isfinite(value) && value >= 0.0f; }

// The first name whose hash another one already has (equal names included), or null.
template <class List, class Name>
const std::string* FindClash(const List& list, Name nameOf) {
    // nameOf must return a reference into the list, because the address of its result is handed to
    // the caller and would dangle for a temporary. The later item of a clashing pair is returned:
    // for Go, Run, Go it is the third.
    std::vector<int> hashes;
    for (const auto& item : list) {
        const int h = Animator::NameHash(nameOf(item));
        if (std::find(hashes.begin(), hashes.end(), h) != hashes.end()) return &nameOf(item);
        hashes.push_back(h);
    }
    return nullptr;
}

}  // namespace

// Name clashes are checked before anything that looks names up, because the lookups stop at the
// first match and would test only one of two parameters with the same name. Within a layer,
// any-state transitions come before the states and their own transitions.
std::optional<std::string> AnimatorController::FindProblem() const {
    const auto parameterNamed = [this](const std::string& name) -> const AnimatorControllerParameter* {
        for (const auto& p : parameters)
            if (p.name == name) return &p;
        return nullptr;
    };
    if (const std::string* n = FindClash(parameters, [](const auto& p) -> const std::string& { return p.name; }))
        return "two parameters are named " + Quoted(*n);
    if (const std::string* n = FindClash(layers, [](const auto& l) -> const std::string& { return l.name; }))
        return "two layers are named " + Quoted(*n);

    for (const auto& layer : layers) {
        const std::string where = "layer " + Quoted(layer.name);
        if (const std::string* n = FindClash(layer.states, [](const auto& s) -> const std::string& { return s.name; }))
            return where + " has two states named " + Quoted(*n);
        const auto hasState = [&layer](const std::string& name) {
            return std::any_of(layer.states.begin(), layer.states.end(),
                               [&name](const auto& s) { return s.name == name; });
        };
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            return where + ": the default state " + Quoted(layer.defaultState) + " does not exist";

        // Serves any-state and state transitions alike; only the from text differs. It captures
        // locals of this loop pass by reference, so it must not outlive the pass. In layer Main, a
        // transition from Idle to Jump with a condition and a duration of -1 gives "layer 'Main':
        // the transition from 'Idle' to 'Jump' has a bad duration".
        const auto checkTransition = [&](const AnimatorTransition& t,
                                         const std::string& from) -> std::optional<std::string> {
            const std::string what = where + ": the transition from " + from + " to " + Quoted(t.destination);
            if (!hasState(t.destination)) return what + " names a missing state";
            if (t.conditions.empty() && !t.exitTime) return what + " has neither an exit time nor a condition";
            if (t.exitTime && !IsTime(*t.exitTime)) return what + " has a bad exit time";
            if (!IsTime(t.duration)) return what + " has a bad duration";
            // Only finiteness is required, so a negative offset passes.
            if (!std::isfinite(t.offset)) return what + " has a bad offset";
            for (const auto& c : t.conditions) {
                const AnimatorControllerParameter* p = parameterNamed(c.parameter);
                if (p == nullptr) return what + " tests the missing parameter " + Quoted(c.parameter);
                if (!Allows(p->type, c.mode))
                    return what + " tests the " + ParameterTypeName(p->type) + " parameter " + Quoted(c.parameter) +
                           " with " + ConditionModeName(c.mode);
            }
            return std::nullopt;
        };
        for (const auto& t : layer.anyStateTransitions)
            if (auto problem = checkTransition(t, "any state")) return problem;
        for (const auto& s : layer.states) {
            // Zero and negative speeds pass; NaN and infinity do not.
            if (!std::isfinite(s.speed)) return where + ": the state " + Quoted(s.name) + " has a bad speed";
            if (std::any_of(s.behaviours.begin(), s.behaviours.end(), [](const auto& b) { return b == nullptr; }))
                return where + ": the state " + Quoted(s.name) + " holds an empty behaviour";
            for (const auto& t : s.transitions)
                if (auto problem = checkTransition(t, Quoted(s.name))) return problem;
        }
    }
    return std::nullopt;
}

}  // namespace Platform
