#pragma once
// AudioMixer: a data asset holding a tree of named groups that audio sources output to, and the
// mixer's exposed float parameters.
//
// Every mixer has the root group "Master"; content adds the others under it. A group has a
// volume in decibels (0: unchanged; -80 or less: silence) and a pitch factor (1: unchanged) that
// act on everything routed through it and its subgroups. An exposed parameter is a named float,
// either free or bound to one group's volume or pitch: setting it sets that value.
//
// Groups live and die with their mixer; a copy of the mixer (Instantiate) has copies of its
// groups and parameters.
//
// Content describes a mixer through its registered members "groups" (AudioMixerGroupSettings,
// parents before children) and "exposedParameters" (AudioMixerParameterSettings, after the
// groups they name). Groups and parameters name groups by path as FindGroup does.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Platform {

class AudioMixer;

// One group under "Master" as content describes it.
struct AudioMixerGroupSettings {
    PLATFORM_STRUCT(AudioMixerGroupSettings, "Platform", PLATFORM_FIELD(name), PLATFORM_FIELD(parent),
                    PLATFORM_FIELD(volume), PLATFORM_FIELD(pitch))

    std::string name;
    // The path of a group described before this one; "Master" when empty.
    std::string parent;
    float volume = 0.0f;  // decibels
    float pitch = 1.0f;

    friend bool operator==(const AudioMixerGroupSettings&, const AudioMixerGroupSettings&) = default;
};

// What an exposed parameter bound to a group sets.
enum class AudioMixerParameterTarget { Volume, Pitch };
PLATFORM_ENUM(AudioMixerParameterTarget, "Platform", Volume, Pitch)

// One exposed parameter as content describes it: bound to the target of the group at the path
// group, or free (no group) holding value.
struct AudioMixerParameterSettings {
    PLATFORM_STRUCT(AudioMixerParameterSettings, "Platform", PLATFORM_FIELD(name), PLATFORM_FIELD(group),
                    PLATFORM_FIELD(target), PLATFORM_FIELD(value))

    std::string name;
    std::string group;
    AudioMixerParameterTarget target = AudioMixerParameterTarget::Volume;
    float value = 0.0f;

    friend bool operator==(const AudioMixerParameterSettings&, const AudioMixerParameterSettings&) = default;
};

class AudioMixerGroup final : public EngineObject {
    PLATFORM_CLASS(AudioMixerGroup, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    AudioMixerGroup(Key, AudioMixer& mixer, AudioMixerGroup* parent, std::string name);
    AudioMixerGroup(const AudioMixerGroup&) = delete;

    // Null once the mixer is destroyed.
    AudioMixer* audioMixer() const noexcept { return mixer_.Get(); }
    // Null for "Master".
    AudioMixerGroup* parent() const noexcept { return parent_.Get(); }
    // The names from "Master" down to this group, joined by "/".
    std::string path() const;

    // Decibels, 0 at first. ArgumentException for NaN.
    float volume() const noexcept { return volume_; }
    void SetVolume(float decibels);
    // A factor of the playback rate, 1 at first. ArgumentOutOfRangeException unless finite and
    // not negative.
    float pitch() const noexcept { return pitch_; }
    void SetPitch(float factor);
    // The linear factor of this group's volume alone: 10^(dB / 20), 0 at -80 dB or below.
    float gain() const noexcept;

private:
    friend class AudioMixer;

    Ref<AudioMixer> mixer_;
    Ref<AudioMixerGroup> parent_;
    float volume_ = 0.0f;
    float pitch_ = 1.0f;
};

class AudioMixer final : public DataAssetT<AudioMixer> {
    PLATFORM_CLASS(AudioMixer, "Platform", PLATFORM_PROPERTY(groups, GroupSettings, SetGroupSettings),
                   PLATFORM_PROPERTY(exposedParameters, ParameterSettings, SetParameterSettings))

public:
    // Volumes at or below this count as silence.
    static constexpr float kSilenceDecibels = -80.0f;

    AudioMixer();
    AudioMixer(const AudioMixer& other);

    AudioMixerGroup& master() const noexcept { return *groups_.front().group; }
    // A new group as the last child of parent. ArgumentException when parent belongs to another
    // mixer or is destroyed.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup& parent);
    // Every group, parents before children, children in the order they were added.
    std::vector<AudioMixerGroup*> groups() const;
    // The groups a path names and every group under them, in the order of groups(). A path names
    // a group when it is the end of the group's path, whole names only: "FX" and "Master/FX" both
    // name "Master/FX"; "Master" names the root, so it finds them all. An empty path finds all.
    std::vector<AudioMixerGroup*> FindGroups(std::string_view path) const;
    // The one group whose path ends with path (whole names); null when none does or path is
    // empty.
    // ArgumentException when several do.
    AudioMixerGroup* FindGroup(std::string_view path) const;

    // The groups under "Master" in the order of groups(), each naming its parent's whole path.
    std::vector<AudioMixerGroupSettings> GroupSettings() const;
    // Replaces the groups under "Master" (destroying the old ones) by those described, keeping
    // the parameters bound to groups whose paths remain. ArgumentException, changing nothing, for
    // an empty name or one with "/", a parent that names no group described before, the same
    // path twice, a bad volume or pitch, or a bound parameter whose group would be left out.
    void SetGroupSettings(const std::vector<AudioMixerGroupSettings>& settings);
    // The exposed parameters in the order exposed; a bound one names its group's whole path and
    // holds the group's current value.
    std::vector<AudioMixerParameterSettings> ParameterSettings() const;
    // Replaces the exposed parameters. ArgumentException, changing nothing, for an empty name, a
    // name given twice or a group path that names no group (or several).
    void SetParameterSettings(const std::vector<AudioMixerParameterSettings>& settings);

    // Exposes a free parameter, or one bound to a group's volume (decibels) or pitch (factor),
    // which then reads the group's value. ArgumentException for a name already exposed or a
    // group of another mixer.
    void ExposeParameter(std::string name, float value);
    void ExposeVolume(std::string name, AudioMixerGroup& group);
    void ExposePitch(std::string name, AudioMixerGroup& group);

    // False, storing nothing, for a name that is not exposed. Bound parameters check their
    // value as the group's setters do.
    bool SetFloat(std::string_view name, float value);
    // False, leaving value as it was, for a name that is not exposed.
    bool GetFloat(std::string_view name, float& value) const;

    void OnDestroy() override;

private:
    enum class Binding { None, Volume, Pitch };
    struct Node {
        std::shared_ptr<AudioMixerGroup> group;
        int parent;  // index in groups_, -1 for the root
    };
    struct Parameter {
        std::string name;
        Binding binding;
        int group;    // index in groups_ when bound, else -1
        float value;  // when free
    };

    int IndexOf(const AudioMixerGroup& group) const;
    // The index in groups of the one group path names; -1 for none. ArgumentException when
    // several groups match.
    static int IndexAt(const std::vector<Node>& groups, std::string_view path);
    void Expose(std::string name, Binding binding, int group, float value);
    // -1 when not exposed.
    int ParameterIndex(std::string_view name) const;
    AudioMixerGroup& BoundGroup(const Parameter& parameter) const;

    std::vector<Node> groups_;  // in the order added; the root first
    std::vector<Parameter> parameters_;
};

}  // namespace Platform
