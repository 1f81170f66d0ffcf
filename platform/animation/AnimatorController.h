#pragma once
// AnimatorController: the data asset an animator plays: parameters, and layers of states joined
// by transitions. Made by code or by content; animators read it when they bind it, so later
// changes reach an animator when it binds again (Animator::SetController, Rebind).
//
//   AnimatorController& c = DataAsset::Create<AnimatorController>();
//   c.AddParameter("Go", AnimatorParameterType::Trigger);
//   AnimatorControllerLayer& layer = c.AddLayer("Main Layer");
//   layer.AddState("Idle", &idleClip);                 // the first state is the default one
//   layer.AddState("Jump", &jumpClip).AddTransition("Idle").exitTime = 1.0f;
//   layer.states[0].AddTransition("Jump").AddCondition(AnimatorConditionMode::If, "Go");
//
// The lists are deques: a reference to an element stays valid while more are added.
//
// Rules an animator checks when it binds (Validate): names of parameters are unique, and so
// are names of layers and of the states of a layer (their hashes too); the default state and
// every transition's destination name a state of the layer; every condition names a parameter
// and tests it in a way its kind allows (Trigger, Bool: If, IfNot; Float: Greater, Less; Int:
// Greater, Less, Equals, NotEqual); a transition has an exit time or a condition; speeds are
// finite, durations and exit times finite and >= 0.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"

namespace Platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If, IfNot: a bool or trigger is set (not set); Greater, Less, Equals, NotEqual: against the
// threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

const char* ParameterTypeName(AnimatorParameterType type) noexcept;
const char* ConditionModeName(AnimatorConditionMode mode) noexcept;

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // Bool and Trigger
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;  // an Int parameter compares with the threshold as a float
};

struct AnimatorTransition {
    std::string destination;
    // All must hold; a transition that fires consumes the triggers its conditions test.
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the source state's normalized time reaches it (in a
    // looping state: until it passes it, or that point of a later pass).
    std::optional<float> exitTime;
    // Seconds over which both states play before the source is left; 0 switches at once.
    float duration = 0.0f;
    // Normalized time at which the destination starts.
    float offset = 0.0f;
    // Any-state transitions only: whether one may fire while its destination plays.
    bool canTransitionToSelf = true;

    AnimatorTransition& AddCondition(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::string tag;
    Ref<AnimationClip> clip;  // none: the state lasts one second
    float speed = 1.0f;
    bool loop = false;
    // Prototypes: each animator plays on copies of its own. Copying a state copies them.
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> behaviours;
    std::deque<AnimatorTransition> transitions;

    AnimatorState() = default;
    AnimatorState(const AnimatorState& other);
    AnimatorState& operator=(const AnimatorState& other);
    AnimatorState(AnimatorState&&) noexcept = default;
    AnimatorState& operator=(AnimatorState&&) noexcept = default;

    // Adds a prototype made from args.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<AnimatorStateBehaviour, T>, "AddBehaviour: T must be a state behaviour");
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        behaviours.push_back(std::move(behaviour));
        return added;
    }
    AnimatorTransition& AddTransition(std::string destination);
};

struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    // Tried before the transitions of the state that plays.
    std::deque<AnimatorTransition> anyStateTransitions;

    // A state named name playing clip, looping when the clip loops.
    AnimatorState& AddState(std::string name, AnimationClip* clip = nullptr);
    AnimatorTransition& AddAnyStateTransition(std::string destination);
};

class AnimatorController final : public DataAssetT<AnimatorController> {
    PLATFORM_CLASS(AnimatorController, "Platform")

public:
    std::deque<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);

    // The clips of the states, each once, in layer and state order (destroyed ones left out).
    std::vector<AnimationClip*> animationClips() const;

    // The first broken rule (see the top of this file) as a message, or nothing.
    std::optional<std::string> FindProblem() const;
};

}  // namespace Platform
