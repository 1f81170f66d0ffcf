/*
 * Keeps a mixer's groups in a flat vector whose nodes give their parent by index, with Master at 0
 * and parents ahead of their children. Exposed parameters either hold a value themselves or stand
 * for the volume or pitch of a group, found by its index. Paths such as Master/Music/Drums are
 * built from the parent pointers and looked up by their trailing names. The settings functions
 * turn groups and parameters into lists and back; groups must be set before the parameters that
 * name them.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <functional>

#include "platform/runtime/Exceptions.h"

namespace Platform {

AudioMixerGroup::AudioMixerGroup(Key, AudioMixer& mixer, AudioMixerGroup* parent, std::string name)
    : EngineObject(std::move(name)), mixer_(mixer), parent_(parent) {}

std::string AudioMixerGroup::path() const {
    std::string path = name();
    for (const AudioMixerGroup* g = parent(); g != nullptr; g = g->parent()) path = g->name() + "/" + path;
    return path;
}

// Only NaN is refused. Minus infinity is accepted and gives a gain of zero.
void AudioMixerGroup::SetVolume(float decibels) {
    if (std::isnan(decibels)) throw ArgumentException("AudioMixerGroup: the volume is not a number");
    volume_ = decibels;
}

// Zero is allowed; the negated comparison turns away NaN along with negative factors.
void AudioMixerGroup::SetPitch(float factor) {
    if (!(factor >= 0.0f) || !std::isfinite(factor))
        throw ArgumentOutOfRangeException("AudioMixerGroup: the pitch must be finite and not negative");
    pitch_ = factor;
}

// Decibels of amplitude, so 20 dB is a factor of ten: 0 gives 1 and 20 gives 10. At
// kSilenceDecibels and below the result is exactly zero rather than a tiny factor.
float AudioMixerGroup::gain() const noexcept {
    return volume_ <= AudioMixer::kSilenceDecibels ? 0.0f : std::pow(10.0f, volume_ / 20.0f);
}

// The root must be the first node: the traversal in groups() starts at index 0 and
// SetGroupSettings carries the front node over.
AudioMixer::AudioMixer() {
    groups_.push_back(Node{std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, nullptr, "Master"), -1});
}

// Groups refer to their mixer, so the copy makes its own instead of sharing them. They are made in
// the same order, which keeps the group indexes in the copied parameters valid.
AudioMixer::AudioMixer(const AudioMixer& other) : DataAssetT(other), parameters_(other.parameters_) {
    // Parents come before their children, so each copy's parent is made already.
    for (const Node& n : other.groups_) {
        AudioMixerGroup* parent = n.parent < 0 ? nullptr : groups_[static_cast<std::size_t>(n.parent)].group.get();
        auto copy = std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, parent, n.group->name());
        copy->volume_ = n.group->volume_;
        copy->pitch_ = n.group->pitch_;
        groups_.push_back(Node{std::move(copy), n.parent});
    }
}

// Compares addresses, not names, and refuses a destroyed group. It throws instead of returning -1,
// so callers can store the result unchecked.
int AudioMixer::IndexOf(const AudioMixerGroup& group) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].group.get() == &group && !group.IsDestroyed()) return static_cast<int>(i);
    throw ArgumentException("AudioMixer: the group is not one of this mixer's");
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
    // Looked up first, so that a parent from another mixer throws before anything is added.
    const int parentIndex = IndexOf(parent);
    groups_.push_back(Node{std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, &parent, std::move(name)),
                           parentIndex});
    // The reference survives later growth of the vector, because the node holds the group through
    // a shared_ptr.
    return *groups_.back().group;
}

// Depth first, each group followed by its subtree, which may differ from storage order. Music, SFX
// and then Drums under Music are stored in that order after Master, but come out as Master, Music,
// Drums, SFX.
std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> out;
    out.reserve(groups_.size());
    std::function<void(int)> visit = [&](int index) {
        out.push_back(groups_[static_cast<std::size_t>(index)].group.get());
        for (std::size_t i = 0; i < groups_.size(); ++i)
            if (groups_[i].parent == index) visit(static_cast<int>(i));
    };
    visit(0);
    return out;
}

namespace {

// True when path is empty or the end of full made of whole names.
bool NamesEndOf(std::string_view full, std::string_view path) {
    if (path.empty()) return true;
    if (!full.ends_with(path)) return false;
    // The character before the match must be a separator: "Drums" fits Master/Music/Drums but not
    // Master/BigDrums.
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

}  // namespace

std::vector<AudioMixerGroup*> AudioMixer::FindGroups(std::string_view path) const {
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup* g : groups()) {
        // A group is found if it or one of its ancestors matches, so "Music" gives Music and all
        // below it. The break keeps a group from being added twice when several ancestors match.
        for (const AudioMixerGroup* a = g; a != nullptr; a = a->parent()) {
            if (NamesEndOf(a->path(), path)) {
                found.push_back(g);
                break;
            }
        }
    }
    return found;
}

// Takes the vector as an argument so that SetGroupSettings can search its unfinished list. Gives
// -1 for an empty path or no match, and throws when two groups fit, as "Drums" does with
// Master/A/Drums and Master/B/Drums.
int AudioMixer::IndexAt(const std::vector<Node>& groups, std::string_view path) {
    int found = -1;
    if (path.empty()) return found;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!NamesEndOf(groups[i].group->path(), path)) continue;
        if (found >= 0) throw ArgumentException("AudioMixer: the path \"" + std::string(path) + "\" names several groups");
        found = static_cast<int>(i);
    }
    return found;
}

// Unlike FindGroups, this matches the group itself and not its ancestors, and an empty path gives
// null.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) const {
    const int i = IndexAt(groups_, path);
    return i < 0 ? nullptr : groups_[static_cast<std::size_t>(i)].group.get();
}

// The order of groups() puts a parent before its children, as SetGroupSettings requires. Master is
// left out, and its volume and pitch with it.
std::vector<AudioMixerGroupSettings> AudioMixer::GroupSettings() const {
    std::vector<AudioMixerGroupSettings> settings;
    for (const AudioMixerGroup* g : groups())
        if (g->parent() != nullptr) settings.push_back({g->name(), g->parent()->path(), g->volume(), g->pitch()});
    return settings;
}

// Replaces the groups below Master. The new groups and the rebound parameters are prepared in
// local vectors, so input that is refused leaves the mixer as it was; the members change only in
// the last statements.
void AudioMixer::SetGroupSettings(const std::vector<AudioMixerGroupSettings>& settings) {
    // Shares the existing Master instead of making a new one, so its settings and pointers to it
    // stay good.
    std::vector<Node> made{groups_.front()};
    for (const AudioMixerGroupSettings& s : settings) {
        if (s.name.empty() || s.name.find('/') != std::string::npos)
            throw ArgumentException("AudioMixer: the group name \"" + s.name + "\" is empty or holds \"/\"");
        const std::string_view parentPath = s.parent.empty() ? std::string_view("Master") : std::string_view(s.parent);
        // Searches only what has been made so far, so a child listed before its parent is refused.
        const int parent = IndexAt(made, parentPath);
        if (parent < 0)
            throw ArgumentException("AudioMixer: the parent \"" + std::string(parentPath) + "\" of the group \"" + s.name +
                                    "\" names no group described before it");
        AudioMixerGroup& parentGroup = *made[static_cast<std::size_t>(parent)].group;
        // Only siblings are compared; the same name may occur under different parents.
        for (const Node& n : made)
            if (n.parent == parent && n.group->name() == s.name)
                throw ArgumentException("AudioMixer: the group \"" + n.group->path() + "\" is described twice");
        auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key{}, *this, &parentGroup, s.name);
        try {
            group->SetVolume(s.volume);
            group->SetPitch(s.pitch);
        } catch (const ArgumentException& error) {
            throw ArgumentException("AudioMixer: the group \"" + group->path() + "\": " + error.Message());
        }
        made.push_back(Node{std::move(group), parent});
    }
    // Bound parameters follow their groups by path.
    std::vector<Parameter> parameters = parameters_;
    // Indexes can shift: a parameter bound to Master/Music at 1 must move to 2 if another group is
    // now listed ahead of it. BoundGroup reads the old groups_, so this has to run before they are
    // replaced.
    for (Parameter& p : parameters) {
        if (p.binding == Binding::None) continue;
        const std::string path = BoundGroup(p).path();
        p.group = -1;
        for (std::size_t i = 0; i < made.size() && p.group < 0; ++i)
            if (made[i].group->path() == path) p.group = static_cast<int>(i);
        if (p.group < 0)
            throw ArgumentException("AudioMixer: the parameter \"" + p.name + "\" is bound to the group \"" + path +
                                    "\", which the groups leave out");
    }
    // Starts at 1 because the new list holds the same Master, which must not be destroyed.
    for (std::size_t i = 1; i < groups_.size(); ++i) EngineObject::DestroyImmediate(*groups_[i].group);
    groups_ = std::move(made);
    parameters_ = std::move(parameters);
}

std::vector<AudioMixerParameterSettings> AudioMixer::ParameterSettings() const {
    std::vector<AudioMixerParameterSettings> settings;
    for (const Parameter& p : parameters_) {
        AudioMixerParameterSettings s{p.name, {}, AudioMixerParameterTarget::Volume, p.value};
        if (p.binding != Binding::None) s.group = BoundGroup(p).path();
        if (p.binding == Binding::Pitch) s.target = AudioMixerParameterTarget::Pitch;
        // For a bound parameter this replaces the stored value with the group's present volume or
        // pitch.
        GetFloat(p.name, s.value);
        settings.push_back(std::move(s));
    }
    return settings;
}

void AudioMixer::SetParameterSettings(const std::vector<AudioMixerParameterSettings>& settings) {
    // The old list is set aside so that Expose checks for duplicates only among the new names, and
    // is put back if an entry is refused.
    std::vector<Parameter> kept = std::move(parameters_);
    parameters_.clear();
    try {
        for (const AudioMixerParameterSettings& s : settings) {
            if (s.name.empty()) throw ArgumentException("AudioMixer: a parameter has no name");
            if (s.group.empty()) {
                Expose(s.name, Binding::None, -1, s.value);
                continue;
            }
            const int group = IndexAt(groups_, s.group);
            if (group < 0)
                throw ArgumentException("AudioMixer: the parameter \"" + s.name + "\" names no group \"" + s.group + "\"");
            // A bound parameter's value in the settings is not applied: the group keeps its volume
            // or pitch, and the 0 stored here is not what GetFloat reports.
            Expose(s.name, s.target == AudioMixerParameterTarget::Pitch ? Binding::Pitch : Binding::Volume, group, 0.0f);
        }
    } catch (...) {
        parameters_ = std::move(kept);
        throw;
    }
}

// The ways of exposing a parameter meet here, which keeps names unique; ParameterIndex relies on
// that, as it returns the first match.
void AudioMixer::Expose(std::string name, Binding binding, int group, float value) {
    if (ParameterIndex(name) >= 0) throw ArgumentException("AudioMixer: the parameter \"" + name + "\" is exposed already");
    parameters_.push_back(Parameter{std::move(name), binding, group, value});
}

void AudioMixer::ExposeParameter(std::string name, float value) { Expose(std::move(name), Binding::None, -1, value); }

void AudioMixer::ExposeVolume(std::string name, AudioMixerGroup& group) {
    Expose(std::move(name), Binding::Volume, IndexOf(group), 0.0f);
}

void AudioMixer::ExposePitch(std::string name, AudioMixerGroup& group) {
    Expose(std::move(name), Binding::Pitch, IndexOf(group), 0.0f);
}

int AudioMixer::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// For bound parameters only: with Binding::None the index is -1 and names no node.
AudioMixerGroup& AudioMixer::BoundGroup(const Parameter& parameter) const {
    return *groups_[static_cast<std::size_t>(parameter.group)].group;
}

// False means an unknown name only. A bound parameter goes through the group's setter, so NaN
// throws there, while an unbound one stores it.
bool AudioMixer::SetFloat(std::string_view name, float value) {
    const int i = ParameterIndex(name);
    if (i < 0) return false;
    Parameter& p = parameters_[static_cast<std::size_t>(i)];
    switch (p.binding) {
        case Binding::None: p.value = value; break;
        case Binding::Volume: BoundGroup(p).SetVolume(value); break;
        case Binding::Pitch: BoundGroup(p).SetPitch(value); break;
    }
    return true;
}

// For an unknown name value is left untouched, so a caller can put a default in it beforehand.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const int i = ParameterIndex(name);
    if (i < 0) return false;
    const Parameter& p = parameters_[static_cast<std::size_t>(i)];
    switch (p.binding) {
        case Binding::None: value = p.value; break;
        case Binding::Volume: value = BoundGroup(p).volume(); break;
        case Binding::Pitch: value = BoundGroup(p).pitch(); break;
    }
    return true;
}

// Includes Master, which SetGroupSettings spares. From then on IndexOf refuses these groups.
void AudioMixer::OnDestroy() {
    for (const Node& n : groups_) EngineObject::DestroyImmediate(*n.group);
}

}  // namespace Platform
