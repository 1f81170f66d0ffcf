/*
 * Animates values over time: each tween is a shared core in one list, moved on by frame hooks with
 * one pass for the frame clocks and one for the physics step. A pass gives a core its step;
 * UpdateOne deals with target, time scale, delay and startup, Advance turns the time into a loop
 * and a position, and Apply writes the value. Sequences are cores too, but place their nested
 * children by absolute position through GotoLocal instead of by steps. The handles change settings
 * on the shared core or end it. User callbacks run in the middle of this and may kill the tween,
 * hence the repeated checks of active.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {

// State shared by the passes, the kill functions and Launch. Entries leave the list at the end of
// a pass or in Reset, so a dead tween can stay in it for a while and readers must check active and
// nested.
struct Runner {
    // Top-level tweens in creation order; dead and nested ones are dropped after each pass.
    std::vector<std::shared_ptr<Detail::TweenCore>> tweens;
    // True during a pass. It keeps a callback from starting a second pass, whose closing erase
    // would shift the indices the outer loop is still using.
    bool updating = false;
    // Bumped by Reset so that a pass in progress stops.
    std::uint64_t generation = 0;
    // Survives Reset, so the frame hooks are added once and not again for the tweens launched
    // afterwards.
    bool registered = false;
};

Runner& TheRunner() {
    static Runner runner;
    return runner;
}

// Called on each Launch; the work is done on the first one. The two hooks pass on different steps,
// and each pass picks the tweens whose clock it drives.
void EnsureRegistered() {
    Runner& r = TheRunner();
    if (r.registered) return;
    r.registered = true;
    FrameHooks::Add(FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    FrameHooks::Add(FramePhase::BeforePhysics, [] { Tweens::UpdatePhysicsStep(Time::fixedDeltaTime()); });
    FrameHooks::AddReset([] { Tweens::Reset(); });
}

void LogFailure(const std::exception_ptr& error, const Detail::TweenCore& core) {
    Debug::LogException(error, core.target.Get());
}

// Marks the tween dead; withCallbacks: OnKill (also of sequence children).
void Die(Detail::TweenCore& core, bool withCallbacks) {
    // Makes death happen once: an OnKill callback that kills the same tween again returns here or
    // in Tween::Kill.
    if (!core.active) return;
    core.active = false;
    core.playing = false;
    if (withCallbacks) Detail::InvokeSafely(core.onKill, core);
    // A sequence hands its death on to its children here, since Tween::Kill refuses nested tweens.
    core.OnDeath(withCallbacks);
}

// The callbacks of a finished tween, in order; each may kill the tween.
void Finish(Detail::TweenCore& core) {
    // Every loop has been applied by now. An OnUpdate or OnStepComplete that kills the tween
    // prevents OnComplete. The complete flag goes up before OnComplete, so a SetLoops made in
    // there is ignored and a sequence edit throws.
    Detail::InvokeSafely(core.onUpdate, core);
    if (!core.active) return;
    Detail::Step(core);
    if (!core.active) return;
    core.complete = true;
    Detail::InvokeSafely(core.onComplete, core);
    Die(core, true);
}

// Float steps drift: fifty steps of 0.02f fall short of 1 by a few millionths. A loop counts as
// ended this close to its length, so that such a tween ends in its fiftieth step.
float EndSlack(float duration) noexcept { return duration * 1e-5f; }

// Moves a top-level tween on by dt seconds of its own time.
void Advance(Detail::TweenCore& core, float dt) {
    if (core.duration <= 0.0f) {
        // No length: every update completes one loop.
        if (core.IsInfinite()) {
            // One loop per update, because a tween without length never uses up dt and looping on
            // would not end.
            core.Apply(core.completedLoops, 0.0f, true);
            ++core.completedLoops;
            Detail::InvokeSafely(core.onUpdate, core);
            if (core.active) Detail::Step(core);
            return;
        }
        core.completedLoops = core.loops;
        // Loop indices start at zero, so the last of 3 loops is applied as loop 2; a yoyo core
        // reads its direction from that index.
        core.Apply(core.loops - 1, 0.0f, true);
        if (!core.active) return;
        if (core.duration > 0.0f) {
            // A sequence grown by one of its callbacks plays on into what was added.
            core.completedLoops = core.loops - 1;
            // The position is still at the start, so the whole dt is spent on the new length. The
            // last loop counts as unfinished again, which lets the normal path below finish the
            // tween.
            Advance(core, dt);
            return;
        }
        Finish(core);
        return;
    }
    // The position is counted within the current loop, not from the start of the tween.
    core.position += dt;
    const float slack = EndSlack(core.duration);
    if (core.position < core.duration - slack) {
        core.Apply(core.completedLoops, core.position, true);
        if (core.active) Detail::InvokeSafely(core.onUpdate, core);
        return;
    }
    // One loop end or more passed in this step.
    const auto crossed = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor((core.position + slack) / core.duration)));
    // With duration 1, position 0.4 and dt 2.3 the position is 2.7 and crossed is 2. A tween of 2
    // loops finishes here; one of 3 loops goes on below. The lower bound of 1 covers a division
    // that rounds to just under one loop.
    if (!core.IsInfinite() && crossed >= core.loops - core.completedLoops) {
        // Time left after the end, for a sequence that grows during the Apply below. Clamped
        // because the slack can end a loop slightly before its length.
        const float beyond = std::max(core.position - core.duration, 0.0f);
        // Taken before Apply, as a callback in there may raise core.duration; the comparison
        // afterwards detects that.
        const float end = core.duration;
        core.position = end;
        core.Apply(core.loops - 1, end, true);
        if (!core.active) return;
        if (core.duration > end) {
            // A sequence grown by a callback at its end plays on into what was added.
            core.completedLoops = core.loops - 1;
            Advance(core, beyond);
            return;
        }
        core.completedLoops = core.loops;
        Finish(core);
        return;
    }
    // The rest of this loop (a sequence passes what is left of it), then into the next.
    core.Apply(core.completedLoops, core.duration, true);
    if (!core.active) return;
    // Loops skipped over by a long step are counted but not applied one by one, and Step runs once
    // for the whole step.
    core.completedLoops += crossed;
    const float rest = std::fmod(core.position, core.duration);
    // With duration 1 and position 1.999995, crossed is already 2 thanks to the slack, but the
    // remainder is 0.999995. Keeping it would end the next loop almost at once, so the position
    // becomes 0.
    core.position = rest > core.duration - slack ? 0.0f : rest;  // just short of an end: that end
    core.Apply(core.completedLoops, core.position, true);
    if (!core.active) return;
    Detail::InvokeSafely(core.onUpdate, core);
    if (core.active) Detail::Step(core);
}

void UpdateOne(Detail::TweenCore& core, float dt) {
    // Comes before the playing check, so paused tweens of a destroyed target are dropped as well.
    // OnKill does not run in this case.
    if (core.target.WasDestroyed()) {
        Die(core, false);
        return;
    }
    if (!core.playing) return;
    dt *= core.timeScale;
    // Written as a negation so that NaN becomes 0 along with negative steps.
    if (!(dt > 0.0f)) dt = 0.0f;
    try {
        if (!core.delayDone) {
            core.elapsedDelay += dt;
            if (core.elapsedDelay < core.delay) return;
            // Time beyond the delay goes into the first step: with a delay of 0.5 and elapsed time
            // going from 0.4 to 0.6, the tween starts with dt 0.1. The delay runs in the tween's
            // scaled time.
            dt = core.elapsedDelay - core.delay;
            core.delayDone = true;
        }
        // Startup waits until the delay is over, so that a start value read there is the one
        // current at that moment, not the one at creation.
        if (!core.started) {
            core.started = true;
            core.Startup();
        }
        Advance(core, dt);
    } catch (...) {
        // A failing getter or setter: the tween cannot go on.
        LogFailure(std::current_exception(), core);
        // User callbacks pass through InvokeSafely, which logs and carries on; what arrives here
        // comes from Startup or Apply. The tween ends without OnKill.
        Die(core, false);
    }
}

// Kills the live top-level tweens that match; walks a copy, as callbacks may add tweens.
template <class Match>
int KillWhere(Match match, bool complete) {
    // The shared pointers also keep each core alive while callbacks of earlier ones run.
    std::vector<std::shared_ptr<Detail::TweenCore>> live;
    for (const auto& core : TheRunner().tweens)
        if (core->active && !core->nested) live.push_back(core);
    int killed = 0;
    for (const auto& core : live) {
        // Tested again because a callback of an earlier kill may have ended this tween or changed
        // its id or target.
        if (!core->active || !match(*core)) continue;
        Tween(core).Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace

namespace Detail {

void InvokeSafely(const std::function<void()>& callback, const TweenCore& core) {
    // Calling an empty std::function would throw and put a false failure in the log.
    if (!callback) return;
    // A copy: the callback may replace itself (OnComplete inside OnComplete).
    const std::function<void()> call = callback;
    try {
        call();
    } catch (...) {
        LogFailure(std::current_exception(), core);
    }
}

// Marks the end of a loop: first the core's own hook, then the user's callback, unless the hook
// led to the tween's death.
void Step(TweenCore& core) {
    core.StepCompleted();
    if (core.active) InvokeSafely(core.onStepComplete, core);
}

// The delayed callback is tied to the end of a loop, so a call after 2 seconds with 3 loops runs
// at 2, 4 and 6 seconds. Killing it with complete runs the callback too, since that path reaches
// Step through Finish.
void TimeTweenCore::StepCompleted() { InvokeSafely(callback, *this); }

// Puts a sequence child at an absolute time, forwards or backwards. With duration 2, 3 loops and
// local 5, floor(2.5) gives loop 2 and pos becomes 1. The child is never killed for reaching its
// end, because a looping, reversing or restarted sequence needs it again.
void GotoLocal(TweenCore& core, float local, bool sequenceCallbacks) {
    // An endless child counts as a single loop here, as a position within a sequence needs a
    // finite length.
    const std::int64_t loops = core.loops < 0 ? 1 : core.loops;
    std::int64_t loop;
    float pos;
    bool done;
    if (core.duration <= 0.0f || local >= core.FullDuration()) {
        // The end is the full length of the last loop, not the start of a loop after it. A yoyo
        // child with 2 loops therefore rests at the end of loop 1, which is its start value.
        loop = loops - 1;
        pos = core.duration;
        done = true;
    } else {
        // The upper bound guards against a division that rounds up to a loop past the last one.
        loop = std::min(static_cast<std::int64_t>(std::floor(local / core.duration)), loops - 1);
        pos = std::clamp(local - static_cast<float>(loop) * core.duration, 0.0f, core.duration);
        done = false;
    }
    // Compared before completedLoops is overwritten. Going backwards lowers the count and so does
    // not report a step.
    const bool stepped = (done ? loops : loop) > core.completedLoops;
    core.completedLoops = done ? loops : loop;
    core.position = pos;
    core.Apply(loop, pos, sequenceCallbacks);
    if (!core.active) return;
    InvokeSafely(core.onUpdate, core);
    if (stepped && core.active) Step(core);
    if (!core.active) return;
    // The flag makes OnComplete run once while the child stays at its end; moving back before the
    // end arms it again below.
    if (done && !core.complete) {
        core.complete = true;
        InvokeSafely(core.onComplete, core);
    } else if (!done) {
        core.complete = false;
    }
}

// The list holds a reference of its own, so a tween plays on when its handle is dropped. Launching
// during a pass may reallocate the list, which RunPass allows for.
void Launch(const std::shared_ptr<TweenCore>& core) {
    EnsureRegistered();
    TheRunner().tweens.push_back(core);
}

void SequenceCore::Startup() {
    // Items with equal starts keep their insertion order. Sorting once is enough: after the start
    // only appends are allowed, and those begin at or after the current duration, which no earlier
    // start exceeds.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Apply(std::int64_t loop, float pos, bool sequenceCallbacks) {
    if (loop != appliedLoop_) {
        // Yoyo skips this because its next loop continues backwards from where the last one ended.
        // A negative appliedLoop_ means nothing has been played yet.
        if (appliedLoop_ >= 0 && loopType == LoopType::Restart) {
            // A new loop starts from scratch: children back to their start, callbacks armed again.
            MoveTo(0.0f, false);
            // Without this, items starting at 0 would not count as crossed again, because the test
            // in MoveTo asks for a start greater than previous_.
            hasPrevious_ = false;
            for (auto& item : items)
                if (item.tween) item.tween->complete = false;
        }
        appliedLoop_ = loop;
    }
    float t = pos;
    // Odd yoyo loops run backwards: with duration 3, position 1 of loop 1 becomes time 2.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = duration - pos;
    // An ease that overshoots can give a time outside 0..duration; MoveTo clamps it for each
    // child.
    if (ease != Ease::Linear && duration > 0.0f) t = Easing::Evaluate(ease, t / duration, overshoot, period) * duration;
    MoveTo(t, sequenceCallbacks);
}

// Moves the play head from previous_ to t and brings along what lies between. With
// sequenceCallbacks false the callback items stay silent, as in rewinds and in Kill with complete,
// but the children's own callbacks still run.
void SequenceCore::MoveTo(float t, bool sequenceCallbacks) {
    const bool forward = !hasPrevious_ || t >= previous_;
    const auto visit = [&](Item& item) {
        if (!item.tween) {
            // The place just left is excluded and the new one included, so steps that meet at an
            // item fire it once: a callback at 1 fires on the move from 0.9 to 1 but not from 1 to
            // 1.1. On the first move there is no previous place, so an item at 0 fires too.
            const bool crossed = forward ? (item.start <= t && (!hasPrevious_ || item.start > previous_))
                                         : (item.start >= t && item.start < previous_);
            if (crossed && sequenceCallbacks) InvokeSafely(item.callback, *this);
            return;
        }
        TweenCore& child = *item.tween;
        if (!child.active) return;
        if (child.target.WasDestroyed()) {
            // A child whose target is gone dies alone; the rest of the sequence plays on.
            Die(child, false);
            return;
        }
        const float full = child.FullDuration();
        const float end = item.start + full;
        // A child lasting from 1 to 3 is touched by a move from 2.5 to 4, which puts it exactly at
        // its end, and is left alone by a move from 4 to 5.
        const bool touched = forward ? (item.start <= t && (!hasPrevious_ || end > previous_))
                                     : (end >= t && item.start < previous_);
        if (!touched) return;
        // Started when first reached, so a child reads its start value after the earlier children
        // have written theirs. Two appended moves thus join up.
        if (!child.started) {
            child.started = true;
            child.Startup();
        }
        GotoLocal(child, std::clamp(t - item.start, 0.0f, full), sequenceCallbacks);
    };
    if (forward) {
        // Uses an index and reads the size each turn, because a callback may append items and
        // reallocate the vector. An item appended within reach of t is visited in the same move.
        for (std::size_t i = 0; i < items.size() && active; ++i) visit(items[i]);
    } else {
        // Reverse order lets the earlier of two children writing the same property write last, so
        // that its value stands.
        for (std::size_t i = items.size(); i-- > 0 && active;) visit(items[i]);
    }
    // Stored after the visits, as the crossing tests above compare with the old place.
    previous_ = t;
    hasPrevious_ = true;
}

// Puts the children back and forgets the play head and loop, so that the next Apply counts as a
// first one. The children stay started and keep the start values they have read.
void SequenceCore::Rewind() {
    if (hasPrevious_) MoveTo(0.0f, false);
    hasPrevious_ = false;
    appliedLoop_ = -1;
    for (auto& item : items)
        if (item.tween) item.tween->complete = false;
}

void SequenceCore::OnDeath(bool withCallbacks) {
    for (auto& item : items)
        if (item.tween) Die(*item.tween, withCallbacks);
}

}  // namespace Detail

// ---- Tween ------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    // Nested tweens are ended by their sequence, so a handle to one has no effect here.
    if (!core_ || !core_->active || core_->nested) return;
    const std::shared_ptr<Detail::TweenCore> keep = core_;  // callbacks may drop the handle
    Detail::TweenCore& core = *keep;
    if (complete) {
        if (core.target.WasDestroyed()) {
            Die(core, false);
            return;
        }
        try {
            core.delayDone = true;
            // A tween killed during its delay still has to read its start, as its end value may
            // depend on it, for instance in a yoyo with 2 loops.
            if (!core.started) {
                core.started = true;
                core.Startup();
            }
            // Endless tweens end at the end of their current loop.
            const std::int64_t lastLoop = core.IsInfinite() ? core.completedLoops : core.loops - 1;
            core.position = core.duration;
            // Callback items of a sequence are not fired by this jump, though Finish then runs the
            // tween's own callbacks.
            core.Apply(lastLoop, core.duration, false);
            core.completedLoops = lastLoop + 1;
        } catch (...) {
            LogFailure(std::current_exception(), core);
            Die(core, false);
            return;
        }
        if (!core.active) return;
        Finish(core);
        return;
    }
    // The value stays where the last update left it; OnKill still runs.
    Die(core, true);
}

Tween& Tween::Pause() {
    // A paused tween stays in the list, and its delay stands still too, since UpdateOne returns
    // before counting it.
    if (core_ && !core_->nested) core_->playing = false;
    return *this;
}

Tween& Tween::Play() {
    // A finished tween is dead, so neither Play nor Restart brings it back.
    if (core_ && core_->active && !core_->nested) core_->playing = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // One callback per event: a later call replaces the earlier one. On an empty handle the
    // setters do nothing.
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease == Ease::Unset ? Easing::DefaultEase : ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (core_) {
        SetEase(ease);
        core_->overshoot = overshoot;
        core_->period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the delay has passed, and for sequence children, whose delayDone is set by
    // Adopt. Negative values and NaN become 0.
    if (core_ && !core_->delayDone) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_ && !core_->complete) {
        // Negative counts mean endless and 0 means 1. Set the loops before adding the tween to a
        // sequence: Add takes the child's length at that moment.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::Restart() {
    if (!core_ || !core_->active || core_->nested) return *this;
    const std::shared_ptr<Detail::TweenCore> keep = core_;
    Detail::TweenCore& core = *keep;
    if (core.target.WasDestroyed()) {
        Die(core, false);
        return *this;
    }
    try {
        // A tween that never started has written nothing that needs putting back.
        if (core.started) core.Rewind();
    } catch (...) {
        LogFailure(std::current_exception(), core);
        Die(core, false);
        return *this;
    }
    core.position = 0.0f;
    core.completedLoops = 0;
    core.elapsedDelay = 0.0f;
    // The delay runs again after a restart. The started flag stays set, so Startup is not run a
    // second time by UpdateOne.
    core.delayDone = false;
    core.complete = false;
    core.playing = true;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) { return SetClock(unscaled ? TweenClock::Unscaled : TweenClock::Frame); }

Tween& Tween::SetClock(TweenClock clock) {
    // The clock picks the pass that drives a top-level tween. For a sequence child it has no
    // effect, as the sequence's own clock counts.
    if (core_) core_->clock = clock;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // The negated comparison also rejects NaN. A scale of 0 holds the tween in place while updates
    // and OnUpdate go on. The scale of a sequence child is not used.
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw ArgumentOutOfRangeException("Tween.timeScale must be a finite number >= 0");
    if (core_) core_->timeScale = scale;
    return *this;
}

Tween& Tween::SetId(Any id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Ref<EngineObject> target) {
    if (core_) core_->target = std::move(target);
    return *this;
}

const Any& Tween::id() const noexcept {
    // A static empty value, so that the returned reference stays valid for an empty handle.
    static const Any none;
    return core_ ? core_->id : none;
}

// ---- TweenSequence ---------------------------------------------------------------------------------

Detail::SequenceCore& TweenSequence::Core(const char* operation, Change change) const {
    // The gate for every change to a sequence. The cast relies on a sequence handle holding a
    // SequenceCore.
    if (!core_) throw InvalidOperationException(std::string(operation) + ": the sequence handle is empty");
    auto& core = static_cast<Detail::SequenceCore&>(*core_);
    if (!core.active || core.complete || core.nested)
        throw InvalidOperationException(std::string(operation) +
                                        ": a sequence that has finished, was killed or is nested cannot change");
    // Build changes may shift or insert items anywhere, which would break the sorted order and the
    // play head once playing has begun. Time spent in the delay already counts as started.
    if (change == Change::Build && (core.started || core.elapsedDelay > 0.0f))
        throw InvalidOperationException(std::string(operation) +
                                        ": a sequence that has started can only grow at its end");
    return core;
}

// Takes a tween over into the sequence and returns its delay, which the caller adds to the item's
// start. The checks come before any change, so a refused tween stays as it was.
float TweenSequence::Adopt(const Tween& tween) const {
    if (!tween.core_) throw ArgumentNullException("tween");
    Detail::TweenCore& child = *tween.core_;
    if (tween.core_ == core_) throw InvalidOperationException("Sequence: a sequence cannot contain itself");
    if (child.nested) throw InvalidOperationException("Sequence: the tween already belongs to a sequence");
    if (!child.active || child.started || child.elapsedDelay > 0.0f)
        throw InvalidOperationException("Sequence: only a live tween that has not started can be added");
    child.nested = true;  // the runner drops it; the sequence drives it
    // GotoLocal does not count delays, so the delay has to live in the item's start from here on.
    child.delayDone = true;
    return std::exchange(child.delay, 0.0f);
}

void TweenSequence::Add(float start, const Tween& tween, Change change) {
    Detail::SequenceCore& sequence = Core("TweenSequence", change);
    // Core has run before Adopt, so a refused change leaves the tween free. A tween of length 1
    // with delay 0.5 added at 2 starts at 2.5 and makes the sequence at least 3.5 long.
    start += Adopt(tween);
    sequence.items.push_back({start, tween.core_, {}});
    sequence.duration = std::max(sequence.duration, start + tween.core_->FullDuration());
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    // Read before Add raises the duration. It becomes lastInsert, so a following Join starts
    // together with this tween, without its delay.
    const float at = Core("Append", Change::Grow).duration;
    Add(at, tween, Change::Grow);
    Core("Append", Change::Grow).lastInsert = at;
    return *this;
}

TweenSequence& TweenSequence::Prepend(const Tween& tween) {
    Detail::SequenceCore& sequence = Core("Prepend");
    const float offset = Adopt(tween);
    // With delay 0.5 and length 1 the existing items move back by 1.5 and the new one starts at
    // 0.5.
    const float shift = offset + tween.core_->FullDuration();
    for (auto& item : sequence.items) item.start += shift;
    sequence.items.insert(sequence.items.begin(), {offset, tween.core_, {}});
    sequence.duration += shift;
    sequence.lastInsert = 0.0f;
    return *this;
}

TweenSequence& TweenSequence::PrependCallback(std::function<void()> callback) {
    Detail::SequenceCore& sequence = Core("PrependCallback");
    // Goes to the front of the list so that the stable sort keeps it ahead of other items at 0. It
    // takes no time, so nothing is shifted.
    sequence.items.insert(sequence.items.begin(), {0.0f, nullptr, std::move(callback)});
    sequence.lastInsert = 0.0f;
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    // Leaves lastInsert alone, so several joins in a row share the same start.
    Add(Core("Join").lastInsert, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float time, const Tween& tween) {
    time = std::max(time, 0.0f);
    Add(time, tween);
    Core("Insert").lastInsert = time;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    Detail::SequenceCore& sequence = Core("AppendCallback", Change::Grow);
    sequence.lastInsert = sequence.duration;
    // Placed at the current end without lengthening the sequence. A tween appended next begins at
    // the same time but comes later in the order.
    sequence.items.push_back({sequence.duration, nullptr, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> callback) {
    Detail::SequenceCore& sequence = Core("InsertCallback");
    time = std::max(time, 0.0f);
    sequence.lastInsert = time;
    sequence.items.push_back({time, nullptr, std::move(callback)});
    // A callback beyond the end lengthens the sequence, as it would otherwise not be reached: at 5
    // in a sequence of 3, the duration becomes 5.
    sequence.duration = std::max(sequence.duration, time);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    Detail::SequenceCore& sequence = Core("AppendInterval", Change::Grow);
    // A pause has no item, just added length. A Join after it starts with the pause, not after it.
    sequence.lastInsert = sequence.duration;
    sequence.duration += std::max(seconds, 0.0f);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    Detail::SequenceCore& sequence = Core("PrependInterval");
    seconds = std::max(seconds, 0.0f);
    for (auto& item : sequence.items) item.start += seconds;
    // Shifted along with the items, so a following Join still lines up with the item it would have
    // met before.
    sequence.lastInsert += seconds;
    sequence.duration += seconds;
    return *this;
}

// ---- Tweens -----------------------------------------------------------------------------------

Tween Tweens::Start(std::shared_ptr<Detail::TweenCore> core, float duration) {
    // Negative durations and NaN become 0, which finishes a tween with finite loops in its first
    // update after the delay.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // The tween runs from here on, but its first update comes with a later pass, so settings
    // chained to the returned handle still apply to it.
    Detail::Launch(core);
    return Tween(std::move(core));
}

namespace {

template <class Get, class Set>
Tween TransformTween(Transform& transform, Get get, Set set, auto endValue, float duration) {
    using T = decltype(endValue);
    // The lambdas outlive this call, so they hold a Ref instead of the plain reference.
    const Ref<Transform> ref(&transform);
    return Tweens::To<T>([ref, get] { return get(ref.Value()); },
                         [ref, set](T v) {
                             // Checked at each write, since the transform can disappear after the
                             // target check at the start of the update.
                             if (Transform* t = ref.Get()) set(*t, v);
                         },
                         endValue, duration)
        .SetTarget(transform);
}

// Each Euler axis of end moved to within half a turn of the start.
void ShortestEuler(const Vector3& start, Vector3& end) {
    // From 350 to 10 the difference repeats to 20, so the end becomes 370. From 10 to 350 it is
    // 340, reduced to -20, so the end becomes -10. Exactly half a turn stays positive.
    for (int i = 0; i < 3; ++i) {
        float d = FloatMath::Repeat(end[i] - start[i], 360.0f);
        if (d > 180.0f) d -= 360.0f;
        end[i] = start[i] + d;
    }
}

// Blends Euler angles and builds the quaternion at each write, so an end of 720 gives two full
// turns, which a blend of two quaternions could not express.
Tween RotateTween(Transform& transform, Vector3 endValue, float duration, bool local) {
    return local ? TransformTween(
                              transform, [](Transform& t) { return t.localEulerAngles(); },
                              [](Transform& t, Vector3 e) { t.SetLocalRotation(Quaternion::Euler(e)); }, endValue,
                              duration)
                        : TransformTween(
                              transform, [](Transform& t) { return t.eulerAngles(); },
                              [](Transform& t, Vector3 e) { t.SetRotation(Quaternion::Euler(e)); }, endValue, duration);
}

// Moves one axis (0 x, 1 y, 2 z) of the world or local position, leaving the others as they are.
Tween AxisMoveTween(Transform& transform, int axis, bool local, float endValue, float duration) {
    return TransformTween(
        transform, [axis, local](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
        [axis, local](Transform& t, float v) {
            // Read anew at each write, so tweens on different axes of one transform can run side
            // by side.
            Vector3 p = local ? t.localPosition() : t.position();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        endValue, duration);
}

// A vector of a transform (a position, the Euler angles or the scale) that follows a path over
// the eased time: from the start read when the tween starts, through path(start, t) for
// 0 < t < 1, to exactly last(start).
class PathTweenCore final : public Detail::TweenCore {
public:
    // Kept apart from target, which the user may replace through SetTarget; the writes still go to
    // this transform.
    Ref<Transform> transform;
    // Must address the same property as write, since the start read here is the base of what is
    // written.
    Vector3 (*read)(const Transform&) = nullptr;
    void (*write)(Transform&, const Vector3&) = nullptr;
    bool snapping = false;
    // Receives eased time, which an overshooting ease can take outside 0..1.
    std::function<Vector3(const Vector3& start, float t)> path;
    std::function<Vector3(const Vector3& start)> last;

    void Startup() override {
        if (const Transform* t = transform.Get()) start_ = read(*t);
    }
    void Apply(std::int64_t loop, float pos, bool) override {
        Transform* t = transform.Get();
        if (t == nullptr) return;
        // Without a duration the path is skipped and the end value written.
        float u = duration > 0.0f ? pos / duration : 1.0f;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
        // Both ends bypass ease and path, so rounding cannot leave the transform slightly off. A
        // reversed loop ends exactly on start_.
        Vector3 p = u >= 1.0f ? last(start_) : u <= 0.0f ? start_ : path(start_, Easing::Evaluate(ease, u, overshoot, period));
        if (snapping) p = Vector3(std::round(p.x), std::round(p.y), std::round(p.z));
        write(*t, p);
    }

private:
    Vector3 start_;
};

// These pairs are plain functions so that PathCore can take them as pointers. Rotation is written
// as a quaternion made from the angles.
Vector3 ReadPosition(const Transform& t) { return t.position(); }
void WritePosition(Transform& t, const Vector3& v) { t.SetPosition(v); }
Vector3 ReadLocalPosition(const Transform& t) { return t.localPosition(); }
void WriteLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 ReadLocalEuler(const Transform& t) { return t.localEulerAngles(); }
void WriteLocalEuler(Transform& t, const Vector3& v) { t.SetLocalRotation(Quaternion::Euler(v)); }
Vector3 ReadLocalScale(const Transform& t) { return t.localScale(); }
void WriteLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }

// Makes a core without path and last; the caller must set both before Start. The ease is linear
// because the paths below bring their own shape, though SetEase can still change it.
std::shared_ptr<PathTweenCore> PathCore(Transform& transform, Vector3 (*read)(const Transform&),
                                        void (*write)(Transform&, const Vector3&), bool snapping) {
    auto core = std::make_shared<PathTweenCore>();
    core->transform = Ref<Transform>(&transform);
    core->target = Ref<EngineObject>(&transform);
    core->read = read;
    core->write = write;
    core->snapping = snapping;
    core->ease = Ease::Linear;
    return core;
}

}  // namespace

Tween Tweens::Shake(Transform& transform, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    // Vibrato is per second: 10 over 0.5 seconds gives 5 offsets. At least one is made, even for a
    // zero duration.
    const int count = std::max(1, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    randomness = std::min(std::fabs(randomness), 180.0f);
    // The corners of the path, as offsets from the start: the start, the offsets, the start.
    std::vector<Vector3> corners{Vector3::zero};
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        // Each offset points roughly opposite to the one before: with randomness 90 the turn lies
        // between 90 and 270 degrees. The directions are drawn at creation, so loops repeat the
        // same shake.
        if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
        // With fadeOut, 4 offsets have 1, 0.75, 0.5 and 0.25 of the strength.
        const float length = fadeOut ? strength * static_cast<float>(count - i) / static_cast<float>(count) : strength;
        const float radians = angle * FloatMath::Deg2Rad;
        corners.emplace_back(length * std::cos(radians), length * std::sin(radians), 0.0f);
    }
    corners.push_back(Vector3::zero);
    auto core = PathCore(transform, ReadLocalPosition, WriteLocalPosition, snapping);
    core->path = [corners = std::move(corners)](const Vector3& start, float t) {
        const auto legs = static_cast<float>(corners.size() - 1);
        const float along = FloatMath::Clamp(t, 0.0f, 1.0f) * legs;
        // With 5 offsets there are 7 corners and 6 legs, so t = 0.5 falls on corner 3. At t = 1
        // the bound picks leg 5, fully travelled, instead of reading past the last corner.
        const auto leg = std::min(static_cast<std::size_t>(along), corners.size() - 2);
        return start + Vector3::LerpUnclamped(corners[leg], corners[leg + 1], along - static_cast<float>(leg));
    };
    core->last = [](const Vector3& start) { return start; };
    return Start(std::move(core), duration);
}

Tween Tweens::Jump(Transform& transform, Vector3 endValue, float power, int jumps, float duration, bool snapping) {
    jumps = std::max(jumps, 1);
    auto core = PathCore(transform, ReadPosition, WritePosition, snapping);
    core->path = [endValue, power, jumps](const Vector3& start, float t) {
        const float inJump = t * static_cast<float>(jumps);
        const float s = inJump - std::floor(inJump);
        Vector3 p = Vector3::LerpUnclamped(start, endValue, t);
        // The parabola 4s(1 - s) is 0 at both ends of a jump and 1 in its middle, so power is the
        // height above the straight line. With 2 jumps, t = 0.25 is the top of the first.
        p.y += power * 4.0f * s * (1.0f - s);
        return p;
    };
    core->last = [endValue](const Vector3&) { return endValue; };
    return Start(std::move(core), duration);
}

Tween Tweens::Punch(Transform& transform, PunchKind kind, Vector3 amount, float duration, int vibrations,
                    float elasticity) {
    elasticity = FloatMath::Clamp01(elasticity);
    auto core = kind == PunchKind::Position ? PathCore(transform, ReadLocalPosition, WriteLocalPosition, false)
                : kind == PunchKind::Rotation ? PathCore(transform, ReadLocalEuler, WriteLocalEuler, false)
                                              : PathCore(transform, ReadLocalScale, WriteLocalScale, false);
    core->path = [amount, vibrations, elasticity](const Vector3& start, float u) {
        // Each vibration is half a sine wave, so odd ones swing along amount and even ones against
        // it. The factor 1 - u below fades the swing out.
        float wave = std::sin(FloatMath::PI * static_cast<float>(vibrations) * u);
        // Scales just the swings against amount: elasticity 0 removes them, 1 leaves them at full
        // size.
        if (wave < 0.0f) wave *= elasticity;
        return start + amount * ((1.0f - u) * wave);
    };
    core->last = [](const Vector3& start) { return start; };
    return Start(std::move(core), duration);
}

Tween Tweens::Move(Transform& transform, Vector3 endValue, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); },
        endValue, duration);
}

Tween Tweens::MoveX(Transform& transform, float endValue, float duration) {
    // The axis number indexes the Vector3 components: 0 is x, 1 is y and 2 is z.
    return AxisMoveTween(transform, 0, false, endValue, duration);
}
Tween Tweens::MoveY(Transform& transform, float endValue, float duration) {
    return AxisMoveTween(transform, 1, false, endValue, duration);
}
Tween Tweens::MoveZ(Transform& transform, float endValue, float duration) {
    return AxisMoveTween(transform, 2, false, endValue, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 endValue, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, endValue, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float endValue, float duration) {
    return AxisMoveTween(transform, 0, true, endValue, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float endValue, float duration) {
    return AxisMoveTween(transform, 1, true, endValue, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float endValue, float duration) {
    return AxisMoveTween(transform, 2, true, endValue, duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 endValue, float duration) {
    return TransformTween(
        transform, [](Transform& t) { return t.localScale(); }, [](Transform& t, Vector3 v) { t.SetLocalScale(v); },
        endValue, duration);
}

Tween Tweens::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Rotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
    Tween tween = RotateTween(transform, endValue, duration, false);
    // ShortestEuler needs the start angles, so it is stored in the core instead of being applied
    // to endValue here. The cast relies on RotateTween making a Vector3 value tween.
    if (mode == RotateMode::Fast) static_cast<Detail::ValueTweenCore<Vector3>&>(*tween.core_).prepare = ShortestEuler;
    return tween;
}

Tween Tweens::LocalRotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
    Tween tween = RotateTween(transform, endValue, duration, true);
    if (mode == RotateMode::Fast) static_cast<Detail::ValueTweenCore<Vector3>&>(*tween.core_).prepare = ShortestEuler;
    return tween;
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
    return To<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                     float duration) {
    // Checked here because the lambdas below are never empty themselves and would hide a missing
    // function until the first update.
    ThrowIfNull(getter, "getter");
    ThrowIfNull(setter, "setter");
    auto get = [getter] { return getter().a; };
    auto set = [getter, setter](float a) {
        // Reads the whole colour at each write, so changes made to red, green or blue during the
        // fade are kept.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To<float>(get, set, endAlpha, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<Detail::TimeTweenCore>();
    // The wait is the tween's duration, not its delay, and the callback runs when a loop ends; see
    // StepCompleted.
    core->callback = std::move(callback);
    core->ease = Ease::Linear;
    core->clock = ignoreTimeScale ? TweenClock::Unscaled : TweenClock::Frame;
    return Start(std::move(core), seconds);
}

TweenSequence Tweens::Sequence() {
    auto core = std::make_shared<Detail::SequenceCore>();
    // Launched while still empty, so it has to be built before the pass that starts it; afterwards
    // it can grow only at its end.
    Detail::Launch(core);
    return TweenSequence(std::move(core));
}

int Tweens::Kill(const Any& id, bool complete) {
    // An empty id selects nothing, so tweens without an id cannot be killed by it together.
    if (!id.HasValue()) return 0;
    return KillWhere([&id](const Detail::TweenCore& core) { return core.id.HasValue() && core.id == id; }, complete);
}

int Tweens::KillTarget(const EngineObject* target, bool complete) {
    // A null would otherwise match tweens whose target reference yields null.
    if (target == nullptr) return 0;
    return KillWhere([target](const Detail::TweenCore& core) { return core.target.Get() == target; }, complete);
}

int Tweens::KillAll(bool complete) {
    // Sequence children are not counted; they die with their sequence.
    return KillWhere([](const Detail::TweenCore&) { return true; }, complete);
}

int Tweens::ActiveCount() noexcept {
    int count = 0;
    // Paused and delayed tweens count; dead ones still waiting for removal do not.
    for (const auto& core : TheRunner().tweens) count += core->active && !core->nested ? 1 : 0;
    return count;
}

namespace {

// One pass over the live top-level tweens; stepOf gives a tween's step, or nothing (< 0) when
// this pass does not drive its clock.
template <class StepOf>
void RunPass(StepOf stepOf) {
    Runner& r = TheRunner();
    if (r.updating) return;  // a callback running a pass of its own
    r.updating = true;
    const std::uint64_t generation = r.generation;
    // Tweens created during the pass wait for the next one.
    const std::size_t count = r.tweens.size();
    // Reset empties the list, so the generation has to be compared before the next index is used.
    for (std::size_t i = 0; i < count && generation == r.generation; ++i) {
        // A copy, since a callback may launch a tween and reallocate the list, or reset it, while
        // this core is still in use.
        const std::shared_ptr<Detail::TweenCore> core = r.tweens[i];
        if (!core->active || core->nested) continue;
        const float step = stepOf(core->clock);
        // A step of 0 still updates the tween, so values and OnUpdate go on while time stands
        // still.
        if (step >= 0.0f) UpdateOne(*core, step);
    }
    r.updating = false;
    // Removal waits until the loop is over, as it shifts the indices. Tweens adopted by a sequence
    // are dropped here too and live on through it.
    std::erase_if(r.tweens, [](const auto& core) { return !core->active || core->nested; });
}

}  // namespace

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // The negative step makes the pass skip tweens on the physics clock, which UpdatePhysicsStep
    // drives.
    RunPass([=](TweenClock clock) {
        return clock == TweenClock::Frame ? deltaTime : clock == TweenClock::Unscaled ? unscaledDeltaTime : -1.0f;
    });
}

void Tweens::UpdatePhysicsStep(float fixedDeltaTime) {
    RunPass([=](TweenClock clock) { return clock == TweenClock::PhysicsStep ? fixedDeltaTime : -1.0f; });
}

void Tweens::Reset() {
    Runner& r = TheRunner();
    // Ends a pass in progress when Reset is called from a callback.
    ++r.generation;
    // The cores are moved out first, so the list is already empty while they die. They die without
    // OnKill, children included.
    const auto tweens = std::move(r.tweens);
    r.tweens.clear();
    for (const auto& core : tweens) Die(*core, false);
}

}  // namespace Platform
