#pragma once
// AnimatorStateInfo: what an animator tells about the state a layer plays; AnimatorStateBehaviour:
// the base of the objects attached to the states of an animator controller.
//
// A controller holds behaviour prototypes; every animator that binds it plays on copies of its
// own (Clone), so behaviour fields (latches, subscriptions) are per animator. The animator calls
// a state's behaviours, in their list order, when one of its layers enters the state (OnEnter),
// on each of its updates while the state plays (OnUpdate) and when it leaves it (OnExit).
// Callbacks may set parameters, request plays (they take effect at the next update) and even
// rebind the animator (its update then stops); an exception is logged and the next behaviour
// is called.
//
//   class Marker : public AnimatorStateBehaviourT<Marker> {
//       void OnUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override { ... }
//   };

#include <memory>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {

class Animator;

struct AnimatorStateInfo {
    int fullPathHash = 0;   // NameHash("<layer name>.<state name>")
    int shortNameHash = 0;  // NameHash("<state name>")
    int tagHash = 0;        // NameHash of the tag ("" when untagged)
    // 0 at the start of the state, 1 at the end of its first pass; grows past 1 while it plays on
    // (a looping state repeats, one that does not loop holds its last pose).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass
    float speed = 0.0f;   // the state's own speed
    bool loop = false;

    // True when name is the state's name or its full path.
    bool MatchesName(std::string_view name) const noexcept;
    bool MatchesTag(std::string_view tag) const noexcept;
};

class AnimatorStateBehaviour : public Object {
    PLATFORM_CLASS(AnimatorStateBehaviour, "Platform")

public:
    virtual void OnEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    // A copy with this one's fields (AnimatorStateBehaviourT provides it).
    virtual std::shared_ptr<AnimatorStateBehaviour> Clone() const = 0;

protected:
    AnimatorStateBehaviour() = default;
    AnimatorStateBehaviour(const AnimatorStateBehaviour&) = default;
    AnimatorStateBehaviour& operator=(const AnimatorStateBehaviour&) = default;
};

// The CRTP base of every state behaviour class: gives the copy each animator plays on.
template <class Derived, class Base = AnimatorStateBehaviour>
class AnimatorStateBehaviourT : public Base {
public:
    std::shared_ptr<AnimatorStateBehaviour> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    AnimatorStateBehaviourT() = default;
    AnimatorStateBehaviourT(const AnimatorStateBehaviourT&) = default;
};

}  // namespace Platform
