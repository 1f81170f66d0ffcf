#pragma once
// Animator: plays an animator controller on its node. Stepped by the engine once per frame in
// the Animation phase with the scaled frame time (times its own speed), while it is enabled on
// an active node.
//
// Binding. SetController checks the controller (AnimatorController::FindProblem): a broken one
// is refused with an error line and the animator keeps none. Otherwise the animator takes its
// own copy of what it plays: the parameters at their defaults, each layer about to enter its
// default state, copies of every state behaviour. Deactivating the animator (or its node)
// brings it back there: the next activation starts over with default parameters, in the default
// states, keeping its behaviours. A copy made by Instantiate binds the same controller afresh.
//
// One update of a layer (Advance):
//   1. a pending Play or CrossFadeTo takes effect (OnExit of what is left, OnEnter of the state
//      played, at the requested time); else a layer that has not entered a state yet enters its
//      default one at time 0 (OnEnter);
//   2. the state (and, during a transition, its destination) advances by dt * speed * state
//      speed / state length in normalized time;
//   3. OnUpdate of the state, then of the destination;
//   4. during a transition: once its duration has passed, the source is left (OnExit) and the
//      destination plays on. Otherwise the any-state transitions, then those of the state, are
//      tried in order; the first whose exit time and conditions hold fires: it consumes the
//      triggers it tests and either switches at once (OnExit of the state, OnEnter of the
//      destination at its offset) or, with a duration, starts the destination (OnEnter) and
//      plays both until the duration has passed. A transition in progress is not interrupted.
//
// Parameters are addressed by name or by NameHash of the name. An unknown name, or one of
// another kind, is ignored: the first such use of each name logs a warning on the animator;
// reads give 0 or false. Nothing here throws for a name.
//
// Tests can read what code did to animators: while an AnimatorRecording lives, every parameter
// write and every play request of every animator is recorded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Platform {

enum class AnimatorCallKind { SetFloat, SetInt, SetBool, SetTrigger, ResetTrigger, Play, CrossFadeTo };

class Animator final : public ComponentT<Animator> {
    PLATFORM_CLASS(Animator, "Platform", PLATFORM_PROPERTY(speed, speed, SetSpeed))

public:
    Animator();
    // Copies the controller (bound afresh) and the speed.
    Animator(const Animator& other);
    ~Animator() override;

    // The id of a name: FNV-1a over its UTF-8 bytes, as a signed 32-bit number. States are
    // known by their name and by their full path "<layer name>.<state name>".
    static int NameHash(std::string_view name) noexcept;

    // ---- Controller ---------------------------------------------------------------------------

    // The controller bound; null when none (or it was destroyed since).
    AnimatorController* controller() const noexcept { return controller_.Get(); }
    // Binds controller (null: none). A broken controller is refused: an error line names the
    // problem and the animator is left without a controller.
    void SetController(AnimatorController* controller);
    // Binds the controller again (its current content, fresh behaviours).
    void Rebind();
    // True while a controller is bound.
    bool hasController() const noexcept { return runtime_ != nullptr; }

    // Multiplies the frame time of every update; finite (ArgumentOutOfRangeException otherwise).
    float speed() const noexcept { return speed_; }
    void SetSpeed(float speed);

    // The clips of the bound controller's states, each once (see AnimatorController).
    std::vector<AnimationClip*> animationClips() const;

    // ---- Parameters ---------------------------------------------------------------------------

    // The parameters of the bound controller (definitions with their defaults).
    const std::vector<AnimatorControllerParameter>& parameters() const noexcept;
    int parameterCount() const noexcept { return static_cast<int>(parameters().size()); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);
    void SetInt(std::string_view name, int value);
    void SetInt(int hash, int value);
    int GetInt(std::string_view name);
    int GetInt(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    // Bool and Trigger parameters.
    bool GetBool(std::string_view name);
    bool GetBool(int hash);
    // A trigger stays set until a transition testing it fires, or until it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);

    // ---- Layers and states --------------------------------------------------------------------

    int layerCount() const noexcept;
    // ArgumentOutOfRangeException outside 0..layerCount()-1.
    const std::string& GetLayerName(int layer) const;
    // -1 when there is none of that name.
    int GetLayerIndex(std::string_view name) const noexcept;

    // The state the layer plays (the source during a transition); all zero for a layer without
    // states. ArgumentOutOfRangeException outside 0..layerCount()-1.
    AnimatorStateInfo CurrentState(int layer) const;
    // The destination of the layer's transition; all zero when none runs.
    AnimatorStateInfo NextState(int layer) const;
    bool InTransition(int layer) const;
    // True when the layer has a state of that full-path or short-name hash.
    bool HasState(int layer, int stateHash) const;

    // Plays the state (a name or full path, or its hash) on layer (-1: the first layer that has
    // it) from normalizedTime, at the next update. Without a time, a state that already plays
    // goes on and another starts at 0. An unknown state logs a warning and changes nothing.
    // ArgumentOutOfRangeException for a layer below -1 or past the last, or a time not finite.
    void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    void Play(int stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // At the next update, starts a transition to the state lasting normalizedDuration times the
    // length of the state that plays; the destination starts at normalizedOffset. A transition
    // in progress completes first. A duration of 0 switches at once.
    // ArgumentOutOfRangeException as for Play, and for a duration below 0 or not finite.
    void CrossFadeTo(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
    void CrossFadeTo(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);

    // ---- Behaviours ---------------------------------------------------------------------------

    // This animator's behaviours of type T, in layer, state and list order.
    template <class T>
    std::vector<std::shared_ptr<T>> Behaviours() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& b : allBehaviours())
            if (auto t = std::dynamic_pointer_cast<T>(b)) found.push_back(std::move(t));
        return found;
    }
    const std::vector<std::shared_ptr<AnimatorStateBehaviour>>& allBehaviours() const noexcept;

    // ---- Stepping -----------------------------------------------------------------------------

    // One update of every layer by dt seconds (times speed()); the engine calls it. Refused with
    // InvalidOperationException from inside this animator's own update.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime;
    struct Layer;
    struct Playing;
    struct Request;
    struct Value;
    enum class Call : std::uint8_t { Enter, Update, Exit };

    void Bind(AnimatorController* controller);
    void Restart();
    bool StepLayer(Runtime& rt, int layer, float dt);
    bool Apply(Runtime& rt, int layer, const Request& request);
    bool Switch(Runtime& rt, int layer, int state, float time, float seconds);
    bool Notify(Runtime& rt, int layer, const Playing& playing, Call call);
    AnimatorStateInfo Info(int layer, bool next) const;
    const Layer& CheckedLayer(int layer) const;
    // Checks and records a Play (no crossFade) or CrossFadeTo request and leaves it for the next update.
    void Queue(int stateHash, std::optional<std::string_view> name, int layer, std::optional<float> time,
               std::optional<float> crossFade);

    // The parameter of that hash when its kind is one of kinds (a mask of 1 << type); else null,
    // after a warning the first time for that hash. name: as given, none for a call by hash.
    Value* Parameter(int hash, std::optional<std::string_view> name, unsigned kinds);
    // A copy of the parameter's value; zero for an unknown one.
    Value Read(int hash, std::optional<std::string_view> name, unsigned kinds);
    void Write(AnimatorCallKind kind, int hash, std::optional<std::string_view> name, double value);
    std::string NameOf(int hash, std::optional<std::string_view> name, bool state) const;
    void Record(AnimatorCallKind kind, int hash, std::string name, double value, bool known, int layer = -1,
                std::optional<float> time = std::nullopt);

    Ref<AnimatorController> controller_;
    std::shared_ptr<Runtime> runtime_;
    std::vector<int> warned_;  // hashes of the names already warned about
    float speed_ = 1.0f;
    std::uint64_t generation_ = 0;  // changes when the animator rebinds or starts over
    bool advancing_ = false;
};

// ---- Recording for tests ---------------------------------------------------------------------

struct AnimatorCall {
    Ref<Animator> animator;
    int animatorId = 0;
    AnimatorCallKind kind = AnimatorCallKind::SetFloat;
    std::string name;  // the name given, or the parameter's or state's name for a hash ("" when unknown)
    int hash = 0;
    double value = 0.0;  // the value written (bools as 0 and 1); CrossFadeTo: the normalized duration
    int layer = -1;
    std::optional<float> normalizedTime;  // Play: the time asked; CrossFadeTo: the offset
    bool known = false;                   // whether the animator knew the parameter or state

    // "SetFloat Speed 0.5", "SetBool Open True", "SetInt Index 2", "SetTrigger Go",
    // "ResetTrigger Go", "Play Jump -1", "Play Jump 0 0.25", "CrossFadeTo Idle 0.5 -1 0"; a name
    // that is not known by text shows as "#<hash>". Numbers in the invariant culture.
    std::string ToString() const;
};

// Records every call while it lives (installed for its lifetime; recordings nest, the newest
// records).
class AnimatorRecording {
public:
    AnimatorRecording();
    ~AnimatorRecording();
    AnimatorRecording(const AnimatorRecording&) = delete;
    AnimatorRecording& operator=(const AnimatorRecording&) = delete;

    const std::vector<AnimatorCall>& calls() const noexcept { return calls_; }
    // The calls as text (AnimatorCall::ToString), optionally of one animator only.
    std::vector<std::string> Lines(const Animator* only = nullptr) const;
    void Clear() noexcept { calls_.clear(); }

private:
    friend class Animator;
    AnimatorRecording* previous_;
    std::vector<AnimatorCall> calls_;
};

}  // namespace Platform
