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

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

namespace Platform {

class AudioMixer;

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
    PLATFORM_CLASS(AudioMixer, "Platform")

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
    void Expose(std::string name, Binding binding, int group, float value);
    // -1 when not exposed.
    int ParameterIndex(std::string_view name) const;
    AudioMixerGroup& BoundGroup(const Parameter& parameter) const;

    std::vector<Node> groups_;  // in the order added; the root first
    std::vector<Parameter> parameters_;
};

}  // namespace Platform
