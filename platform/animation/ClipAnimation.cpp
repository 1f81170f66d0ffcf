/*
 * Plays one clip at a time from a list of named entries: Find turns a name into an index, Play
 * stores it, and Advance moves the clock of that entry. Entries are replaced in place or appended,
 * not removed, which keeps the stored index valid. OnEnable registers the component with the
 * animation system; OnDisable takes it out and stops playback.
 */
#include "platform/animation/ClipAnimation.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"

namespace Platform {

void ClipAnimation::SetClip(AnimationClip* clip) {
    clip_ = clip;
    if (clip != nullptr) AddClip(clip, clip->name());
}

void ClipAnimation::AddClip(AnimationClip* clip, std::string name) {
    if (clip == nullptr) throw ArgumentNullException("clip");
    const int i = Find(name);
    if (i >= 0) {
        clips_[static_cast<std::size_t>(i)].clip = clip;
        // Time spent in the replaced clip means nothing in the new one, so that starts from 0.
        if (i == playing_) time_ = 0.0f;
        return;
    }
    clips_.push_back(Entry{std::move(name), Ref<AnimationClip>(clip)});
}

int ClipAnimation::Find(std::string_view name) const noexcept {
    // An entry whose clip was destroyed does not match, so AddClip appends a new one under that
    // name.
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name && clips_[i].clip) return static_cast<int>(i);
    return -1;
}

AnimationClip* ClipAnimation::GetClip(std::string_view name) const {
    const int i = Find(name);
    return i < 0 ? nullptr : clips_[static_cast<std::size_t>(i)].clip.Get();
}

bool ClipAnimation::Play(std::string_view name) {
    const int i = Find(name);
    if (i < 0) return false;
    playing_ = i;
    time_ = 0.0f;
    return true;
}

bool ClipAnimation::Play() {
    const AnimationClip* c = clip_.Get();
    return c != nullptr && Play(c->name());
}

bool ClipAnimation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

void ClipAnimation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
}

void ClipAnimation::Advance(float dt) {
    if (playing_ < 0) return;
    const AnimationClip* c = clips_[static_cast<std::size_t>(playing_)].clip.Get();
    if (c == nullptr) {
        Stop();
        return;
    }
    time_ += dt;
    if (time_ < c->length()) return;
    // A looping clip keeps its overshoot: length 2 at time 2.1 goes on at 0.1. Zero length skips
    // fmod, which would give NaN.
    if (!c->loop())
        Stop();
    else if (c->length() > 0.0f)
        time_ = std::fmod(time_, c->length());
}

void ClipAnimation::OnEnable() {
    Detail::Animations().clipAnimations.Add(*this);
    if (playAutomatically_) Play();
}

void ClipAnimation::OnDisable() {
    Detail::Animations().clipAnimations.Remove(*this);
    Stop();
}

}  // namespace Platform
