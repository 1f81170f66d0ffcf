/*
 * Plays the state machines of an AnimatorController. Bind copies the controller into a Runtime in
 * which names have become hashes and indices. Parameter writes and play requests only change that
 * Runtime; Advance then steps its layers in order, applying requests, moving time, calling
 * behaviours and firing transitions. Behaviours may call back into the animator, so Bind and
 * Restart raise generation_, and a step under way gives up when it sees the number changed. Writes
 * and play requests are also noted in the current AnimatorRecording, if there is one.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/NumberFormat.h"

namespace Platform {

// ---- The bound form of a controller ----------------------------------------------------------

namespace {

// Turns the enum value n into bit n, so that a set of accepted types fits in one number.
constexpr unsigned KindBit(AnimatorParameterType type) { return 1u << static_cast<unsigned>(type); }

struct Condition {
    AnimatorConditionMode mode;
    // Index into the Runtime's definitions, hashes and values, which run in parallel.
    int parameter;  // index
    float threshold;
};

struct Transition {
    // Index into the states of the same layer; a transition cannot lead to another layer.
    int destination;  // state index
    std::vector<Condition> conditions;
    // In normalized time of the state being left. Without it the conditions alone decide.
    std::optional<float> exitTime;
    // In seconds, unlike Request's crossFade; 0 switches at once.
    float duration;
    // Normalized time at which the destination starts.
    float offset;
    // Looked at only for any-state transitions.
    bool canTransitionToSelf;
};

struct State {
    std::string name;
    // Hash of layer name, dot and state name, such as "Base.Run"; the short one is the hash of
    // "Run" alone.
    int fullPathHash;
    int shortNameHash;
    int tagHash;
    // Seconds for one pass at speed 1. StepLayer divides by it, so it must stay above 0.
    float length;
    float speed;
    bool loop;
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> behaviours;
    std::vector<Transition> transitions;
};

}  // namespace

struct Animator::Playing {
    int state = 0;
    // Normalized: 1 is one full pass. It is never wrapped, so 2.5 is the middle of the third pass,
    // and it also grows past 1 in a state that does not loop.
    float time = 0.0f;
};

struct Animator::Request {
    int state = 0;
    std::optional<float> time;       // Play: none keeps a state that plays; CrossFadeTo: the offset
    std::optional<float> crossFade;  // normalized duration
};

struct Animator::Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> anyState;
    int defaultState = 0;

    // False until a first state has been entered. It lets a request made before the first step
    // replace the default state, which then gets neither OnEnter nor OnExit.
    bool entered = false;
    Playing current;
    // Set exactly while a transition runs. Until it ends, current is still the state being left,
    // and both move on and get OnUpdate.
    std::optional<Playing> next;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    // One place per layer: of several requests made between two steps, the last one wins.
    std::optional<Animator::Request> request;

    // Full paths are searched through all states before short names, so a full path match wins
    // even when an earlier state has the same hash as its short name.
    int FindState(int hash) const noexcept {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].fullPathHash == hash) return static_cast<int>(i);
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].shortNameHash == hash) return static_cast<int>(i);
        return -1;
    }
};

// Has room for every parameter type, and only the member for the parameter's own type counts; a
// trigger uses b, like a bool.
struct Animator::Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
};

struct Animator::Runtime {
    // definitions, hashes and values share one index per parameter, so they must keep equal length
    // and order.
    std::vector<AnimatorControllerParameter> definitions;
    std::vector<int> hashes;
    std::vector<Value> values;
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> behaviours;  // all, in layer and state order
    // Refs, so that clips destroyed later read as null and animationClips() can skip them.
    std::vector<Ref<AnimationClip>> clips;

    int FindParameter(int hash) const noexcept {
        for (std::size_t i = 0; i < hashes.size(); ++i)
            if (hashes[i] == hash) return static_cast<int>(i);
        return -1;
    }

    void ResetValues() {
        values.resize(definitions.size());
        for (std::size_t i = 0; i < definitions.size(); ++i)
            values[i] = Value{definitions[i].defaultFloat, definitions[i].defaultInt, definitions[i].defaultBool};
    }
};

namespace {

// parameters() returns a reference, so an animator without a controller needs an empty list that
// outlives the call.
const std::vector<AnimatorControllerParameter>& NoParameters() {
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}
const std::vector<std::shared_ptr<AnimatorStateBehaviour>>& NoBehaviours() {
    static const std::vector<std::shared_ptr<AnimatorStateBehaviour>> none;
    return none;
}

// The innermost living recording, or null. It is shared by all animators; the reference lets
// recordings put themselves in and take themselves out.
AnimatorRecording*& CurrentRecording() {
    static AnimatorRecording* recording = nullptr;
    return recording;
}

std::string Invariant(double value) { return FormatNumber(value, {}, Culture::Invariant()); }

}  // namespace

// ---- Construction and binding ----------------------------------------------------------------

Animator::Animator() = default;

// Copies the speed and binds the same controller anew. The copy gets a Runtime and behaviour
// clones of its own and starts from default values, not from where the other animator is.
Animator::Animator(const Animator& other) : ComponentT(other), speed_(other.speed_) {
    if (AnimatorController* c = other.controller_.Get()) Bind(c);
}

Animator::~Animator() = default;

// FNV-1a in 32 bits, where the unsigned product wraps around as intended. The cast to unsigned
// char keeps the result the same whether plain char is signed or not.
int Animator::NameHash(std::string_view name) noexcept {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorController* controller) { Bind(controller); }

// Get() is evaluated before Bind clears controller_, so the same controller can be bound again.
void Animator::Rebind() { Bind(controller_.Get()); }

void Animator::Bind(AnimatorController* controller) {
    // Raised for every call, even with null or the same controller, so that a step running on the
    // old Runtime stops.
    ++generation_;
    warned_.clear();
    // Drops only this reference. A step under way holds its own and can return through the old
    // Runtime.
    runtime_.reset();
    controller_.Reset();
    if (controller == nullptr || controller->IsDestroyed()) return;
    // The code below relies on this check: an unknown state or parameter name would become index
    // -1 and be used as a vector index while stepping. A refused controller leaves the animator
    // without one.
    if (auto problem = controller->FindProblem()) {
        Debug::LogError("Animator controller '" + controller->name() + "' is refused: " + *problem, this);
        return;
    }

    // Built on the side and stored at the very end, so an exception, say from cloning a behaviour,
    // leaves the animator unbound instead of half bound.
    auto rt = std::make_shared<Runtime>();
    // Parameters come before the layers, because binding a condition looks up its parameter's
    // index by hash.
    for (const auto& p : controller->parameters) {
        rt->definitions.push_back(p);
        rt->hashes.push_back(NameHash(p.name));
    }
    rt->ResetValues();
    for (AnimationClip* clip : controller->animationClips()) rt->clips.emplace_back(clip);

    const auto stateIndex = [](const AnimatorControllerLayer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;  // FindProblem has ruled this out
    };
    const auto bindTransition = [&](const AnimatorControllerLayer& layer, const AnimatorTransition& t) {
        Transition bound{stateIndex(layer, t.destination), {}, t.exitTime, t.duration, t.offset, t.canTransitionToSelf};
        for (const auto& c : t.conditions)
            bound.conditions.push_back({c.mode, rt->FindParameter(NameHash(c.parameter)), c.threshold});
        return bound;
    };
    for (const auto& source : controller->layers) {
        Layer& layer = rt->layers.emplace_back();
        layer.name = source.name;
        for (const auto& s : source.states) {
            const AnimationClip* clip = s.clip.Get();
            State& state = layer.states.emplace_back();
            state.name = s.name;
            state.fullPathHash = NameHash(source.name + "." + s.name);
            state.shortNameHash = NameHash(s.name);
            state.tagHash = NameHash(s.tag);
            // Without a clip, or with one of length 0, the state takes 1 second per pass, which
            // keeps the divisor in StepLayer positive.
            state.length = clip != nullptr && clip->length() > 0.0f ? clip->length() : 1.0f;
            state.speed = s.speed;
            state.loop = s.loop;
            for (const auto& prototype : s.behaviours) {
                // Each animator gets clones, so animators on the same controller do not share a
                // behaviour's fields. State and flat list point to the same clone.
                state.behaviours.push_back(prototype->Clone());
                rt->behaviours.push_back(state.behaviours.back());
            }
            for (const auto& t : s.transitions) state.transitions.push_back(bindTransition(source, t));
        }
        for (const auto& t : source.anyStateTransitions) layer.anyState.push_back(bindTransition(source, t));
        // Without a named default the first state is used. A layer without states also gets 0, an
        // index that points nowhere, which is why Info and StepLayer test for empty states first.
        layer.defaultState = source.defaultState.empty() ? 0 : stateIndex(source, source.defaultState);
        layer.current.state = layer.defaultState;
    }
    controller_ = controller;
    runtime_ = std::move(rt);
}

// Goes back to the beginning without rebinding: default parameter values, default state, no
// transition, no request. Behaviour clones are kept and get no OnExit; the next step calls OnEnter
// of the state it starts with. The transition times need no reset, as Switch sets both when a
// transition starts.
void Animator::Restart() {
    ++generation_;
    if (!runtime_) return;
    runtime_->ResetValues();
    for (Layer& layer : runtime_->layers) {
        layer.entered = false;
        layer.current = Playing{layer.defaultState, 0.0f};
        layer.next.reset();
        layer.request.reset();
    }
}

void Animator::OnEnable() { Detail::Animations().animators.Add(*this); }

// Disabling forgets parameter values and the playing state, so an animator that is enabled again
// starts over.
void Animator::OnDisable() {
    Detail::Animations().animators.Remove(*this);
    Restart();
}

void Animator::SetSpeed(float speed) {
    // Infinity or NaN would spread into every state's time for good. Zero and negative speeds are
    // allowed; they hold or run backwards.
    if (!std::isfinite(speed)) throw ArgumentOutOfRangeException("Animator.speed must be finite");
    speed_ = speed;
}

std::vector<AnimationClip*> Animator::animationClips() const {
    std::vector<AnimationClip*> clips;
    if (runtime_)
        for (const auto& c : runtime_->clips)
            if (AnimationClip* clip = c.Get()) clips.push_back(clip);
    return clips;
}

const std::vector<std::shared_ptr<AnimatorStateBehaviour>>& Animator::allBehaviours() const noexcept {
    return runtime_ ? runtime_->behaviours : NoBehaviours();
}

// ---- Parameters ------------------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const noexcept {
    return runtime_ ? runtime_->definitions : NoParameters();
}

// Finds a parameter by hash and accepts it only if its type is among kinds. Otherwise it warns and
// returns null, which writers skip and readers turn into a default.
Animator::Value* Animator::Parameter(int hash, std::optional<std::string_view> name, unsigned kinds) {
    const int i = runtime_ ? runtime_->FindParameter(hash) : -1;
    // For -1 this becomes a huge number, so it may be used only where i has been tested.
    const auto index = static_cast<std::size_t>(i);
    if (i >= 0 && (kinds & KindBit(runtime_->definitions[index].type)) != 0) return &runtime_->values[index];
    // One warning per hash until the next Bind, so a call made each frame does not flood the log.
    // After a warning, the same hash stays silent for other kinds of access as well.
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return nullptr;
    warned_.push_back(hash);
    const std::string what = name ? "Parameter '" + std::string(*name) + "'" : "Parameter hash " + std::to_string(hash);
    const std::string problem =
        i < 0 ? std::string(" does not exist")
              : std::string(" is a ") + ParameterTypeName(runtime_->definitions[index].type) + " parameter";
    Debug::LogWarning(what + problem + ".", this);
    return nullptr;
}

void Animator::Write(AnimatorCallKind kind, int hash, std::optional<std::string_view> name, double value) {
    // Trigger covers both SetTrigger and ResetTrigger. The type has to match exactly: SetBool on a
    // trigger is refused, although GetBool reads triggers too.
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    if (kind == AnimatorCallKind::SetFloat) type = AnimatorParameterType::Float;
    if (kind == AnimatorCallKind::SetInt) type = AnimatorParameterType::Int;
    if (kind == AnimatorCallKind::SetBool) type = AnimatorParameterType::Bool;
    Value* v = Parameter(hash, name, KindBit(type));
    if (v != nullptr) {
        switch (kind) {
            // The value travels as a double, which holds every float and every 32-bit int exactly,
            // so converting it back loses nothing.
            case AnimatorCallKind::SetFloat: v->f = static_cast<float>(value); break;
            case AnimatorCallKind::SetInt: v->i = static_cast<int>(value); break;
            case AnimatorCallKind::SetBool: v->b = value != 0.0; break;
            case AnimatorCallKind::SetTrigger: v->b = true; break;
            default: v->b = false; break;
        }
    }
    // Failed writes are recorded too, marked as not known. The test comes first so that no name is
    // looked up when nobody records.
    if (CurrentRecording() != nullptr) Record(kind, hash, NameOf(hash, name, false), value, v != nullptr);
}

// Gives the caller's name if there is one, else the name found by hash, else an empty string,
// which ToString prints as a hash. States are searched in all layers, whichever layer the request
// names.
std::string Animator::NameOf(int hash, std::optional<std::string_view> name, bool state) const {
    if (name) return std::string(*name);
    if (!runtime_) return {};
    if (!state) {
        const int i = runtime_->FindParameter(hash);
        return i < 0 ? std::string() : runtime_->definitions[static_cast<std::size_t>(i)].name;
    }
    for (const Layer& layer : runtime_->layers)
        if (const int s = layer.FindState(hash); s >= 0) return layer.states[static_cast<std::size_t>(s)].name;
    return {};
}

void Animator::Record(AnimatorCallKind kind, int hash, std::string name, double value, bool known, int layer,
                      std::optional<float> time) {
    if (AnimatorRecording* recording = CurrentRecording())
        recording->calls_.push_back(AnimatorCall{Ref<Animator>(*this), GetInstanceID(), kind, std::move(name), hash,
                                                 value, layer, time, known});
}

// The lookup goes by hash in both overloads; the name is passed along only for warnings and
// recordings.
void Animator::SetFloat(std::string_view name, float value) {
    Write(AnimatorCallKind::SetFloat, NameHash(name), name, value);
}
void Animator::SetFloat(int hash, float value) { Write(AnimatorCallKind::SetFloat, hash, std::nullopt, value); }
void Animator::SetInt(std::string_view name, int value) {
    Write(AnimatorCallKind::SetInt, NameHash(name), name, value);
}
void Animator::SetInt(int hash, int value) { Write(AnimatorCallKind::SetInt, hash, std::nullopt, value); }
void Animator::SetBool(std::string_view name, bool value) {
    Write(AnimatorCallKind::SetBool, NameHash(name), name, value ? 1 : 0);
}
void Animator::SetBool(int hash, bool value) { Write(AnimatorCallKind::SetBool, hash, std::nullopt, value ? 1 : 0); }
void Animator::SetTrigger(std::string_view name) { Write(AnimatorCallKind::SetTrigger, NameHash(name), name, 1); }
void Animator::SetTrigger(int hash) { Write(AnimatorCallKind::SetTrigger, hash, std::nullopt, 1); }
void Animator::ResetTrigger(std::string_view name) { Write(AnimatorCallKind::ResetTrigger, NameHash(name), name, 0); }
void Animator::ResetTrigger(int hash) { Write(AnimatorCallKind::ResetTrigger, hash, std::nullopt, 0); }

// Returns a copy. For a missing parameter or one of the wrong type the getters give 0 or false,
// after the warning.
Animator::Value Animator::Read(int hash, std::optional<std::string_view> name, unsigned kinds) {
    const Value* v = Parameter(hash, name, kinds);
    return v != nullptr ? *v : Value{};
}

namespace {
constexpr unsigned kFloat = KindBit(AnimatorParameterType::Float);
constexpr unsigned kInt = KindBit(AnimatorParameterType::Int);
constexpr unsigned kBoolOrTrigger = KindBit(AnimatorParameterType::Bool) | KindBit(AnimatorParameterType::Trigger);
}  // namespace

float Animator::GetFloat(std::string_view name) { return Read(NameHash(name), name, kFloat).f; }
float Animator::GetFloat(int hash) { return Read(hash, std::nullopt, kFloat).f; }
int Animator::GetInt(std::string_view name) { return Read(NameHash(name), name, kInt).i; }
int Animator::GetInt(int hash) { return Read(hash, std::nullopt, kInt).i; }
bool Animator::GetBool(std::string_view name) { return Read(NameHash(name), name, kBoolOrTrigger).b; }
bool Animator::GetBool(int hash) { return Read(hash, std::nullopt, kBoolOrTrigger).b; }

// ---- Layers and states -----------------------------------------------------------------------

int Animator::layerCount() const noexcept { return runtime_ ? static_cast<int>(runtime_->layers.size()) : 0; }

const Animator::Layer& Animator::CheckedLayer(int layer) const {
    // An animator without a controller has 0 layers, so every index throws, layer 0 included.
    if (layer < 0 || layer >= layerCount())
        throw ArgumentOutOfRangeException("Animator: no layer " + std::to_string(layer) + " (it has " +
                                          std::to_string(layerCount()) + ")");
    return runtime_->layers[static_cast<std::size_t>(layer)];
}

const std::string& Animator::GetLayerName(int layer) const { return CheckedLayer(layer).name; }

int Animator::GetLayerIndex(std::string_view name) const noexcept {
    for (int i = 0; i < layerCount(); ++i)
        if (runtime_->layers[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

namespace {

AnimatorStateInfo InfoOf(const State& s, float time) {
    return AnimatorStateInfo{s.fullPathHash, s.shortNameHash, s.tagHash, time, s.length, s.speed, s.loop};
}

}  // namespace

// A layer without states gives an info of default values, and so does asking for the next state
// when no transition runs.
AnimatorStateInfo Animator::Info(int layer, bool next) const {
    const Layer& l = CheckedLayer(layer);
    if (l.states.empty()) return {};
    if (!next) return InfoOf(l.states[static_cast<std::size_t>(l.current.state)], l.current.time);
    if (!l.next) return {};
    return InfoOf(l.states[static_cast<std::size_t>(l.next->state)], l.next->time);
}

AnimatorStateInfo Animator::CurrentState(int layer) const { return Info(layer, false); }
AnimatorStateInfo Animator::NextState(int layer) const { return Info(layer, true); }
bool Animator::InTransition(int layer) const { return CheckedLayer(layer).next.has_value(); }
bool Animator::HasState(int layer, int stateHash) const { return CheckedLayer(layer).FindState(stateHash) >= 0; }

// Takes either form, so both "Base.Run" and "Run" match the state Run of layer Base.
bool AnimatorStateInfo::MatchesName(std::string_view name) const noexcept {
    const int h = Animator::NameHash(name);
    return h == fullPathHash || h == shortNameHash;
}

// A state without a tag has the hash of the empty string, so an empty tag matches it.
bool AnimatorStateInfo::MatchesTag(std::string_view tag) const noexcept { return Animator::NameHash(tag) == tagHash; }

// ---- Play requests ---------------------------------------------------------------------------

namespace {

void CheckTime(float value, const char* what) {
    if (!std::isfinite(value)) throw ArgumentOutOfRangeException(std::string("Animator: ") + what + " must be finite");
}

}  // namespace

// Checks the arguments, finds the layer and state and stores the request; nothing is played yet.
// The checks come first, so a call that throws is neither recorded nor queued.
void Animator::Queue(int stateHash, std::optional<std::string_view> name, int layer, std::optional<float> time,
                     std::optional<float> crossFade) {
    if (time) CheckTime(*time, crossFade ? "the normalized offset" : "the normalized time");
    if (crossFade && (!std::isfinite(*crossFade) || *crossFade < 0.0f))
        throw ArgumentOutOfRangeException("Animator: the normalized duration must be finite and not negative");
    // -1 means any layer. Without a controller layer 0 is still accepted, so Play on such an
    // animator ends in the warning below and does not throw.
    if (layer < -1 || layer >= std::max(layerCount(), 1))
        throw ArgumentOutOfRangeException("Animator: no layer " + std::to_string(layer) + " (it has " +
                                          std::to_string(layerCount()) + ")");
    int target = -1;
    int state = -1;
    // With -1 the first layer that knows the state is taken; a state found in layers 1 and 2 plays
    // in 1. A given layer is tried alone, as the break ends the loop after one round.
    for (int l = layer < 0 ? 0 : layer; l < layerCount() && target < 0; ++l) {
        state = runtime_->layers[static_cast<std::size_t>(l)].FindState(stateHash);
        if (state >= 0) target = l;
        if (layer >= 0) break;
    }
    // Comes before the test for a missing state, so tests can see such requests as well, with
    // known false.
    if (CurrentRecording() != nullptr)
        Record(crossFade ? AnimatorCallKind::CrossFadeTo : AnimatorCallKind::Play, stateHash,
               NameOf(stateHash, name, true), crossFade.value_or(0.0f), target >= 0, layer, time);
    if (target < 0) {
        const std::string what = name ? "'" + std::string(*name) + "'" : "hash " + std::to_string(stateHash);
        Debug::LogWarning("Animator: state " + what + " could not be found in layer " + std::to_string(layer) + ".",
                          this);
        return;
    }
    // Takes effect when the layer is stepped next. Until then CurrentState reports the old state,
    // and another request for this layer replaces this one.
    runtime_->layers[static_cast<std::size_t>(target)].request = Request{state, time, crossFade};
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    Queue(NameHash(state), state, layer, normalizedTime, std::nullopt);
}

void Animator::Play(int stateHash, int layer, std::optional<float> normalizedTime) {
    Queue(stateHash, std::nullopt, layer, normalizedTime, std::nullopt);
}

// An offset is always passed on, so a cross-fade request always has a time, unlike Play.
void Animator::CrossFadeTo(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
    Queue(NameHash(state), state, layer, normalizedOffset, normalizedDuration);
}

void Animator::CrossFadeTo(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    Queue(stateHash, std::nullopt, layer, normalizedOffset, normalizedDuration);
}

// ---- Updating --------------------------------------------------------------------------------

namespace {

bool Holds(const Condition& c, const AnimatorControllerParameter& p, bool b, float f, int i) {
    // Doubles hold both an int and a float exactly. Compared as floats, large neighbouring ints
    // such as 16777216 and 16777217 would count as equal.
    const double value = p.type == AnimatorParameterType::Int ? static_cast<double>(i) : static_cast<double>(f);
    const double threshold = c.threshold;
    switch (c.mode) {
        case AnimatorConditionMode::If: return b;
        case AnimatorConditionMode::IfNot: return !b;
        case AnimatorConditionMode::Greater: return value > threshold;
        case AnimatorConditionMode::Less: return value < threshold;
        case AnimatorConditionMode::Equals: return value == threshold;
        case AnimatorConditionMode::NotEqual: return value != threshold;
    }
    return false;
}

// Whether the update that moved the state from before to now reached the exit time: a state
// that does not loop holds once it is there, a looping one passes it again on every pass.
bool ExitTimeReached(const Transition& t, const State& s, float before, float now) {
    if (!t.exitTime) return true;
    const float e = *t.exitTime;
    if (!s.loop) return now >= e;
    // With exit time 0.75, going from 0.7 to 0.8 compares floor(0.05) = 0 with floor(-0.05) = -1
    // and fires. From 0.8 to 0.9 both are 0, so it does not. From 1.7 to 1.8 it is 1 against 0 and
    // fires again.
    return std::floor(now - e) > std::floor(before - e);
}

}  // namespace

// Calls one callback on all behaviours of a state. False means that one of them rebound or
// restarted the animator: the caller must then return at once, since what it was stepping no
// longer counts.
bool Animator::Notify(Runtime& rt, int layer, const Playing& playing, Call call) {
    const State& state = rt.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playing.state)];
    // Taken once, before the first callback, so all behaviours of the state get the same values.
    const AnimatorStateInfo info = InfoOf(state, playing.time);
    const std::uint64_t generation = generation_;
    for (const auto& behaviour : state.behaviours) {
        try {
            switch (call) {
                case Call::Enter: behaviour->OnEnter(*this, info, layer); break;
                case Call::Update: behaviour->OnUpdate(*this, info, layer); break;
                case Call::Exit: behaviour->OnExit(*this, info, layer); break;
            }
        } catch (...) {
            // An exception is logged and the next behaviours still get their call.
            Debug::LogException(std::current_exception(), this);
        }
        // Stands after the catch, so a behaviour that rebinds and then throws is noticed too.
        if (generation_ != generation) return false;
    }
    return true;
}

// Leaves what the layer plays for state at time: at once (seconds <= 0: OnExit, then OnEnter)
// or by starting a transition (OnEnter of the destination).
bool Animator::Switch(Runtime& rt, int layer, int state, float time, float seconds) {
    Layer& l = rt.layers[static_cast<std::size_t>(layer)];
    if (seconds > 0.0f) {
        // current stays in place; StepLayer replaces it, and calls its OnExit, when the time is
        // up.
        l.next = Playing{state, time};
        l.transitionElapsed = 0.0f;
        l.transitionDuration = seconds;
        return Notify(rt, layer, *l.next, Call::Enter);
    }
    // A copy, because current is replaced before OnExit runs. A behaviour that asks for the
    // current state in OnExit already sees the new one.
    const Playing left = l.current;
    l.current = Playing{state, time};
    return Notify(rt, layer, left, Call::Exit) && Notify(rt, layer, l.current, Call::Enter);
}

bool Animator::Apply(Runtime& rt, int layer, const Request& request) {
    Layer& l = rt.layers[static_cast<std::size_t>(layer)];
    const float time = request.time.value_or(0.0f);
    // Nothing has been entered, so there is nothing to leave or to fade from: the requested state
    // starts directly, even for a cross-fade.
    if (!l.entered) {
        l.entered = true;
        l.current = Playing{request.state, time};
        return Notify(rt, layer, l.current, Call::Enter);
    }
    if (request.crossFade) {
        // A cross-fade during a transition first completes that one. While A goes to B, a fade to
        // C makes B current, calls A's OnExit and then fades from B, so a layer never plays more
        // than two states.
        if (l.next) {
            const Playing left = l.current;
            l.current = *l.next;
            l.next.reset();
            if (!Notify(rt, layer, left, Call::Exit)) return false;
        }
        // The duration counts in passes of the state being left: 0.25 of a state 2 seconds long is
        // 0.5 seconds. After an interrupted transition that state is its destination, which is why
        // this is computed after the block above.
        const float seconds = *request.crossFade * l.states[static_cast<std::size_t>(l.current.state)].length;
        return Switch(rt, layer, request.state, time, seconds);
    }
    // Play without a time leaves a state that already plays alone; with a time, or during a
    // transition, it starts again.
    if (!request.time && !l.next && l.current.state == request.state) return true;
    const Playing left = l.current;
    const std::optional<Playing> destination = l.next;
    l.next.reset();
    l.current = Playing{request.state, time};
    if (!Notify(rt, layer, left, Call::Exit)) return false;
    // The destination got its OnEnter when the transition began, so it needs an OnExit as well.
    // The order is: state left, destination, then OnEnter of the new state.
    if (destination && !Notify(rt, layer, *destination, Call::Exit)) return false;
    return Notify(rt, layer, l.current, Call::Enter);
}

// One update of one layer: enter or switch, move time, call OnUpdate, then either finish the
// running transition or look for one that fires. False means that the animator was rebound or
// restarted on the way.
bool Animator::StepLayer(Runtime& rt, int layer, float dt) {
    Layer& l = rt.layers[static_cast<std::size_t>(layer)];
    if (l.states.empty()) return true;
    if (l.request) {
        // Copied and cleared before it is applied, so that a request made by a behaviour in
        // OnEnter or OnExit is kept for the next update instead of being wiped out.
        const Request request = *l.request;
        l.request.reset();
        if (!Apply(rt, layer, request)) return false;
    } else if (!l.entered) {
        l.entered = true;
        l.current = Playing{l.defaultState, 0.0f};
        if (!Notify(rt, layer, l.current, Call::Enter)) return false;
    }

    // Read after the request was applied, which may have changed the current state. It stays right
    // through the callbacks below: they can only queue a request, or rebind or restart, and then
    // the step ends.
    const State& state = l.states[static_cast<std::size_t>(l.current.state)];
    const float before = l.current.time;
    // With dt 0.1, speed 2 and length 0.5 the time grows by 0.4 of a pass.
    l.current.time += dt * state.speed / state.length;
    if (l.next) {
        const State& next = l.states[static_cast<std::size_t>(l.next->state)];
        l.next->time += dt * next.speed / next.length;
        // Counts absolute time, so a transition also comes to its end when the animator runs
        // backwards.
        l.transitionElapsed += std::fabs(dt);
    }

    // Runs before the transitions are tested, so a parameter set in OnUpdate can fire one in the
    // same update.
    if (!Notify(rt, layer, l.current, Call::Update)) return false;
    if (l.next && !Notify(rt, layer, *l.next, Call::Update)) return false;

    if (l.next) {
        // While a transition runs, no other one is tested; only a request can interrupt it.
        if (l.transitionElapsed < l.transitionDuration) return true;
        const Playing left = l.current;
        l.current = *l.next;
        l.next.reset();
        // Only OnExit, since the destination was entered when the transition began. Its own
        // transitions are tested from the next update on.
        return Notify(rt, layer, left, Call::Exit);
    }

    // All conditions must hold. A transition with no condition and no exit time fires at once.
    const auto fires = [&](const Transition& t) {
        if (!ExitTimeReached(t, state, before, l.current.time)) return false;
        for (const Condition& c : t.conditions) {
            const Value& v = rt.values[static_cast<std::size_t>(c.parameter)];
            if (!Holds(c, rt.definitions[static_cast<std::size_t>(c.parameter)], v.b, v.f, v.i)) return false;
        }
        return true;
    };
    const Transition* fired = nullptr;
    // Any-state transitions go before the state's own, and in each list the first that fires wins.
    // At most one fires per layer and update.
    for (const Transition& t : l.anyState) {
        // Without this test, a transition whose conditions stay true would enter its own
        // destination again and again.
        if ((t.canTransitionToSelf || t.destination != l.current.state) && fires(t)) {
            fired = &t;
            break;
        }
    }
    for (std::size_t i = 0; fired == nullptr && i < state.transitions.size(); ++i)
        if (fires(state.transitions[i])) fired = &state.transitions[i];
    if (fired == nullptr) return true;
    // Uses up the triggers of the fired transition only; others stay set. Parameters belong to all
    // layers, so a trigger used by layer 0 is gone when layer 1 is stepped. It happens before
    // Switch, so a behaviour that sets the trigger again in OnEnter or OnExit is not undone.
    for (const Condition& c : fired->conditions)
        if (rt.definitions[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            rt.values[static_cast<std::size_t>(c.parameter)].b = false;
    return Switch(rt, layer, fired->destination, fired->offset, fired->duration);
}

void Animator::Advance(float dt) {
    // Thrown before the guard below exists, so the flag of the outer call stays set.
    if (advancing_) throw InvalidOperationException("Animator.Advance cannot run inside the animator's own update");
    if (!runtime_) return;
    advancing_ = true;
    // Clears the flag on every way out, the early return and exceptions included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{advancing_};
    // A callback may rebind the animator: the runtime stepped stays alive until the step ends.
    const std::shared_ptr<Runtime> rt = runtime_;
    const float step = dt * speed_;
    // The remaining layers are skipped after a rebind or restart; the new state of things is
    // stepped from the next Advance on.
    for (std::size_t layer = 0; layer < rt->layers.size(); ++layer)
        if (!StepLayer(*rt, static_cast<int>(layer), step)) return;
}

// ---- Recording -------------------------------------------------------------------------------

AnimatorRecording::AnimatorRecording() : previous_(CurrentRecording()) { CurrentRecording() = this; }

// Puts the previous recording back, so recordings can be nested: calls go to the innermost one
// only. They have to end in the reverse order of their start.
AnimatorRecording::~AnimatorRecording() { CurrentRecording() = previous_; }

// Null gives the calls of all animators, in the order they were made.
std::vector<std::string> AnimatorRecording::Lines(const Animator* only) const {
    std::vector<std::string> lines;
    for (const AnimatorCall& call : calls_)
        if (only == nullptr || call.animatorId == only->GetInstanceID()) lines.push_back(call.ToString());
    return lines;
}

std::string AnimatorCall::ToString() const {
    // An empty name usually means that the hash was not found, so the hash is printed, as in
    // "#123". If the hash is that of the empty string, the name really was empty and is left so.
    const std::string who = name.empty() && hash != Animator::NameHash("") ? "#" + std::to_string(hash) : name;
    switch (kind) {
        case AnimatorCallKind::SetFloat: return "SetFloat " + who + " " + Invariant(value);
        case AnimatorCallKind::SetInt: return "SetInt " + who + " " + Invariant(value);
        case AnimatorCallKind::SetBool: return "SetBool " + who + " " + FormatBool(value != 0.0);
        case AnimatorCallKind::SetTrigger: return "SetTrigger " + who;
        case AnimatorCallKind::ResetTrigger: return "ResetTrigger " + who;
        case AnimatorCallKind::Play: {
            // Name, then layer, then the time if one was given: "Play Run -1" leaves a running
            // state alone, "Play Run -1 0" starts it again.
            std::string line = "Play " + who + " " + std::to_string(layer);
            if (normalizedTime) line += " " + Invariant(*normalizedTime);
            return line;
        }
        case AnimatorCallKind::CrossFadeTo:
            // Name, normalized duration, layer, offset. A fade over a quarter of a pass in layer 0
            // reads "CrossFadeTo Run 0.25 0 0".
            return "CrossFadeTo " + who + " " + Invariant(value) + " " + std::to_string(layer) + " " +
                   Invariant(normalizedTime.value_or(0.0f));
    }
    return {};
}

}  // namespace Platform
