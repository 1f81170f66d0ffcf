#pragma once
// The tween library: values driven over time by easing curves, delayed calls and sequences,
// updated once per frame in the engine's tween phase (after Update, before routines).
//
//   Tween t = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
//                 .SetEase(Ease::Linear)
//                 .OnComplete([] { ... });
//   TweenSequence s = Tweens::Sequence();
//   s.Append(Tweens::Move(node.transform(), {1, 0, 0}, 0.5f)).AppendInterval(1).AppendCallback(done);
//
// Timing: a tween created outside the tween pass is first advanced in the next pass; one created
// during the pass, in the pass of the next frame. Its clock (SetClock) says which pass: Frame
// tweens advance by Time::deltaTime() and Unscaled ones by Time::unscaledDeltaTime() in the
// frame's tween phase; PhysicsStep tweens by Time::fixedDeltaTime() once per fixed step, before
// the physics worlds step (so forces their callbacks add act in that step); all in creation
// order. Each step is multiplied by the tween's own time scale (SetTimeScale). The start
// value of a getter tween is read when it starts (its first update after the delay). Each update
// writes the value of the eased normalized time; the last one writes exactly the end value.
// Completion calls OnUpdate, OnStepComplete, OnComplete, then OnKill; a finished tween is dead.
//
// Handles are shared and stay safe after the tween dies: operations on a dead (or empty) handle
// do nothing. A tween whose target (SetTarget; the transform for the transform shortcuts) is
// destroyed is killed without any callback. Exceptions thrown by callbacks are logged and the
// tween goes on; one thrown by a value setter is logged and kills the tween.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ease.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector4.h"
#include "platform/runtime/Any.h"

namespace Platform {

class Transform;
class TweenSequence;

enum class LoopType { Restart, Yoyo };
// How the rotation shortcuts reach their end angles: Fast takes the shortest way on each axis,
// FastBeyond360 turns through the full difference (several turns for 720 and more).
enum class RotateMode { Fast, FastBeyond360 };
// Which time a tween runs on.
enum class TweenClock { Frame, Unscaled, PhysicsStep };
// What Tweens::Punch shakes: the local position, the local Euler angles or the local scale.
enum class PunchKind { Position, Rotation, Scale };

namespace Detail {

// The state of one tween, shared by its handles, the runner and a parent sequence.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- Settings
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // < 0: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::DefaultEase;
    float overshoot = Easing::DefaultOvershoot;
    float period = 0.0f;
    TweenClock clock = TweenClock::Frame;
    float timeScale = 1.0f;
    Any id;
    Ref<EngineObject> target;
    std::function<void()> onUpdate, onStepComplete, onComplete, onKill;

    // ---- State
    bool active = true;
    bool playing = true;
    bool nested = false;        // owned and driven by a sequence
    bool delayDone = false;
    bool started = false;       // start values captured
    bool complete = false;
    float elapsedDelay = 0.0f;
    float position = 0.0f;      // within the current loop
    std::int64_t completedLoops = 0;

    bool IsInfinite() const noexcept { return loops < 0; }
    // Length of all loops (one loop for endless tweens, as inside a sequence).
    float FullDuration() const noexcept { return duration * static_cast<float>(loops < 0 ? 1 : loops); }

    // Reads start values (getter tweens) or orders children (sequences). Runs once.
    virtual void Startup() {}
    // Writes the state at `pos` seconds into loop `loop`. sequenceCallbacks: whether the
    // callbacks placed in sequences fire (not when jumping to the end by Kill(true)).
    virtual void Apply(std::int64_t loop, float pos, bool sequenceCallbacks) = 0;
    // Back to the state at time 0 without callbacks (Restart); only once started.
    virtual void Rewind() { Apply(0, 0.0f, false); }
    // Called when the tween dies: sequences kill their children.
    virtual void OnDeath(bool withCallbacks) { (void)withCallbacks; }
    // At the end of each loop, before OnStepComplete.
    virtual void StepCompleted() {}
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Vector4> || std::same_as<T, Color>;

template <TweenValue T>
T LerpValue(const T& a, const T& b, float t) {
    if constexpr (std::same_as<T, float>) return a + (b - a) * t;
    else return T::LerpUnclamped(a, b, t);
}

// A value from start to end written through a setter.
template <TweenValue T>
class ValueTweenCore final : public TweenCore {
public:
    std::function<T()> getter;  // null: start is fixed
    std::function<void(T)> setter;
    T start{};
    T end{};
    // Adjusts the end once the start is known (the rotation modes).
    std::function<void(const T& start, T& end)> prepare;

    void Startup() override {
        if (getter) start = getter();
        if (prepare) prepare(start, end);
    }
    void Apply(std::int64_t loop, float pos, bool) override {
        float u = duration > 0.0f ? pos / duration : 1.0f;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
        if (u >= 1.0f) setter(end);
        else if (u <= 0.0f) setter(start);
        else setter(LerpValue(start, end, Easing::Evaluate(ease, u, overshoot, period)));
    }
};

// Only time: delayed calls.
class TimeTweenCore final : public TweenCore {
public:
    std::function<void()> callback;
    void Apply(std::int64_t, float, bool) override {}
    void StepCompleted() override;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        float start;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;
    float lastInsert = 0.0f;

    SequenceCore() { ease = Ease::Linear; }
    void Startup() override;
    void Apply(std::int64_t loop, float pos, bool sequenceCallbacks) override;
    void Rewind() override;
    void OnDeath(bool withCallbacks) override;

private:
    void MoveTo(float t, bool sequenceCallbacks);

    std::int64_t appliedLoop_ = -1;
    float previous_ = 0.0f;
    bool hasPrevious_ = false;
};

// Runs a callback, logging (not propagating) what it throws.
void InvokeSafely(const std::function<void()>& callback, const TweenCore& core);
// The end of a loop: StepCompleted, then OnStepComplete.
void Step(TweenCore& core);
// Moves a sequence child to `local` seconds of its own timeline.
void GotoLocal(TweenCore& core, float local, bool sequenceCallbacks);
// Registers a new tween with the runner (and the runner with the frame).
void Launch(const std::shared_ptr<TweenCore>& core);

}  // namespace Detail

// Handle of a tween (also of a sequence or a delayed call). Empty when default-constructed.
class Tween {
public:
    Tween() noexcept = default;
    Tween(std::nullptr_t) noexcept {}  // NOLINT: implicit, as a null reference
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) noexcept : core_(std::move(core)) {}

    // True when the handle holds a tween, alive or not.
    explicit operator bool() const noexcept { return core_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) noexcept { return a.core_ == b.core_; }
    friend bool operator==(const Tween& a, std::nullptr_t) noexcept { return !a.core_; }

    // Alive: not finished and not killed.
    bool IsActive() const noexcept { return core_ && core_->active; }
    // Alive and not paused (a tween waiting for its delay is playing).
    bool IsPlaying() const noexcept { return IsActive() && core_->playing; }
    bool IsComplete() const noexcept { return core_ && core_->complete; }
    // Seconds of one loop and the seconds played of the current one.
    float Duration() const noexcept { return core_ ? core_->duration : 0.0f; }
    float Elapsed() const noexcept { return core_ ? core_->position : 0.0f; }
    std::int64_t CompletedLoops() const noexcept { return core_ ? core_->completedLoops : 0; }

    // Stops the tween for good. complete: first jump to the end (the end value written, OnUpdate
    // and OnComplete called; callbacks placed in a sequence are skipped). OnKill is called
    // either way. Nothing for a dead tween or one nested in a sequence (the sequence owns it).
    void Kill(bool complete = false);
    Tween& Pause();
    Tween& Play();
    // Back to its start and playing: the start values written again (not read again), the delay
    // waited again, a sequence's children rewound and its callbacks armed again. Nothing for a
    // dead tween or one nested in a sequence.
    Tween& Restart();

    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // After each loop (for a delayed call: when it fires).
    Tween& OnStepComplete(std::function<void()> callback);

    // Unset means the default (OutQuad). overshoot: Back overshoot / Elastic amplitude.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot, float period = 0.0f);
    // Seconds before the tween starts (before it reads its start value).
    Tween& SetDelay(float seconds);
    // Number of loops: -1 for endless; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (ignores Time's timeScale): SetClock(Unscaled), or Frame for false.
    Tween& SetUnscaled(bool unscaled = true);
    // Frame at first. A child of a sequence runs on its sequence's clock.
    Tween& SetClock(TweenClock clock);
    TweenClock clock() const noexcept { return core_ ? core_->clock : TweenClock::Frame; }
    // Multiplies every step of the tween (of a sequence: its whole timeline), also when changed
    // while it runs; 0 holds it. 1 at first; ArgumentOutOfRangeException below 0 or not finite.
    // A child of a sequence follows its sequence's scale only.
    Tween& SetTimeScale(float scale);
    float timeScale() const noexcept { return core_ ? core_->timeScale : 1.0f; }
    // Keys for Tweens::Kill.
    Tween& SetId(Any id);
    Tween& SetTarget(Ref<EngineObject> target);
    template <class T>
        requires std::derived_from<T, EngineObject>
    Tween& SetTarget(T& target) {
        return SetTarget(Ref<EngineObject>(static_cast<EngineObject*>(&target)));
    }

    const Any& id() const noexcept;
    EngineObject* target() const noexcept { return core_ ? core_->target.Get() : nullptr; }

protected:
    friend class TweenSequence;
    friend class Tweens;
    std::shared_ptr<Detail::TweenCore> core_;
};

// Handle of a sequence: tweens, callbacks and intervals on one timeline. Children are driven by
// the sequence (their own delay becomes an offset; endless loops count once) and cannot be
// controlled on their own; killing the sequence kills them without completing them. The
// sequence eases its timeline linearly unless SetEase says otherwise. A playing sequence can
// still grow at its end (Append, AppendCallback, AppendInterval); any other change to one that
// has started, any change to one that has finished, was killed or is nested, and adding a tween
// that has started, is dead, or already belongs to a sequence, throws InvalidOperationException.
class TweenSequence : public Tween {
public:
    TweenSequence() noexcept = default;
    TweenSequence(std::nullptr_t) noexcept {}  // NOLINT: implicit, as a null reference

    // At the end of the timeline.
    TweenSequence& Append(const Tween& tween);
    // At the start time of the last added tween, callback or interval.
    TweenSequence& Join(const Tween& tween);
    // At `time` seconds.
    TweenSequence& Insert(float time, const Tween& tween);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float time, std::function<void()> callback);
    TweenSequence& AppendInterval(float seconds);
    // At the start, everything else moved later by the tween's delay and length.
    TweenSequence& Prepend(const Tween& tween);
    // At the start, before everything else there (which stays where it is).
    TweenSequence& PrependCallback(std::function<void()> callback);
    // Moves everything later by `seconds`.
    TweenSequence& PrependInterval(float seconds);

private:
    friend class Tweens;
    enum class Change { Build, Grow };
    explicit TweenSequence(std::shared_ptr<Detail::SequenceCore> core) noexcept : Tween(std::move(core)) {}
    Detail::SequenceCore& Core(const char* operation, Change change = Change::Build) const;
    // Checks the tween and makes it a child; returns its delay, which becomes an offset.
    float Adopt(const Tween& tween) const;
    void Add(float start, const Tween& tween, Change change = Change::Build);
};

class Tweens {
public:
    Tweens() = delete;

    // From the getter's value at start to endValue over duration seconds.
    template <Detail::TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T endValue, float duration) {
        ThrowIfNull(getter, "getter");
        ThrowIfNull(setter, "setter");
        auto core = std::make_shared<Detail::ValueTweenCore<T>>();
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->end = endValue;
        return Start(std::move(core), duration);
    }
    // A free value from `from` to `to`, handed to onValue on each update.
    template <Detail::TweenValue T>
    static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
        ThrowIfNull(onValue, "onValue");
        auto core = std::make_shared<Detail::ValueTweenCore<T>>();
        core->setter = std::move(onValue);
        core->start = from;
        core->end = to;
        return Start(std::move(core), duration);
    }

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform& transform, Vector3 endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    static Tween LocalMove(Transform& transform, Vector3 endValue, float duration);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);
    static Tween Scale(Transform& transform, Vector3 endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);
    // To the rotation of the given Euler angles (degrees), world or local.
    static Tween Rotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 endValue, float duration,
                               RotateMode mode = RotateMode::Fast);

    // Shakes the local position and brings it back exactly to its start: the position visits
    // max(1, round(vibrato × duration)) offsets from the start in the x–y plane, of length
    // strength (shrinking by equal steps towards nothing with fadeOut), on straight legs of equal
    // time, the last leg back to the start. The first offset points in a random direction, each
    // next one away from the opposite of the last by a random angle of at most randomness degrees
    // (0 to 180). The directions are drawn from the engine random by this call: Range(0, 360),
    // then Range(-randomness, randomness) for each further offset. Linear unless SetEase says
    // otherwise.
    static Tween Shake(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // Moves the world position on a straight line to endValue while y rises and falls in `jumps`
    // arcs (at least one) of height power above the line, ending exactly at endValue. Linear
    // unless SetEase says otherwise.
    static Tween Jump(Transform& transform, Vector3 endValue, float power, int jumps, float duration,
                      bool snapping = false);
    // In both, snapping rounds every written position to whole units.

    // Shakes the local position, Euler angles or scale about its start and brings it back exactly
    // there: at eased time u the value is start + amount × (1 − u) × w(u), w(u) = sin(π ×
    // vibrations × u), its negative half-waves scaled by elasticity (clamped to 0..1). Linear
    // unless SetEase says otherwise.
    static Tween Punch(Transform& transform, PunchKind kind, Vector3 amount, float duration, int vibrations = 10,
                       float elasticity = 1.0f);

    // Colour of anything with a colour getter and setter; Fade changes only the alpha.
    static Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                         float duration);
    static Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                        float duration);
    // For an engine object with color() and SetColor(Color); the object is the target.
    template <class T>
        requires std::derived_from<T, EngineObject> && requires(T& t, Color c) {
            { t.color() } -> std::convertible_to<Color>;
            t.SetColor(c);
        }
    static Tween ColorTo(T& object, Color endValue, float duration) {
        Ref<T> ref(&object);
        return ColorTo([ref] { return ref ? Color(ref->color()) : Color(); },
                       [ref](Color c) { if (T* o = ref.Get()) o->SetColor(c); }, endValue, duration)
            .SetTarget(object);
    }
    template <class T>
        requires std::derived_from<T, EngineObject> && requires(T& t, Color c) {
            { t.color() } -> std::convertible_to<Color>;
            t.SetColor(c);
        }
    static Tween Fade(T& object, float endAlpha, float duration) {
        Ref<T> ref(&object);
        return Fade([ref] { return ref ? Color(ref->color()) : Color(); },
                      [ref](Color c) { if (T* o = ref.Get()) o->SetColor(c); }, endAlpha, duration)
            .SetTarget(object);
    }

    // Calls callback after `seconds` (of unscaled time with ignoreTimeScale). With SetLoops it
    // calls again after each further period.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // A new empty sequence; it starts in the next pass like any tween.
    static TweenSequence Sequence();

    // Kills the live tweens (not those nested in sequences) with this id or target; returns how
    // many. complete: as Tween::Kill.
    static int Kill(const Any& id, bool complete = false);
    template <class T>
        requires std::derived_from<T, EngineObject>
    static int Kill(const T& target, bool complete = false) {
        return KillTarget(&target, complete);
    }
    template <class T>
        requires std::derived_from<T, EngineObject>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return KillTarget(target.Get(), complete);
    }
    static int KillAll(bool complete = false);

    // Live top-level tweens (sequences count once).
    static int ActiveCount() noexcept;

    // One pass of the runner over the Frame and Unscaled tweens (the engine's tween phase calls it).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // One pass over the PhysicsStep tweens (each fixed step calls it before the physics worlds).
    static void UpdatePhysicsStep(float fixedDeltaTime);
    // Forgets every tween without callbacks (also run by Engine::Reset).
    static void Reset();

private:
    static Tween Start(std::shared_ptr<Detail::TweenCore> core, float duration);
    static int KillTarget(const EngineObject* target, bool complete);
};

}  // namespace Platform
