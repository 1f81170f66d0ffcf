#pragma once
// The tracks of a skeletal animation: each plays one animation at a time (its current entry)
// with more queued behind it. An entry counts its own time; it completes when that time reaches
// the animation's duration (a looping one at the end of every loop: Completed is raised once per
// advance that passes an end), and it is complete (IsComplete) from then on. A non-looping entry
// holds its last frame until it is cleared or the next queued one starts.
//
// A queued entry starts once the current one's time reaches its delay: a delay above 0 as
// given, else the end of the current one (for a looping one, of the loop it is in) plus the delay.
// The time past that point carries over. On an empty track a queued entry becomes current at
// once and starts after its delay.
//
// Completed handlers run after the whole advance, so they may set, queue and clear freely.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

namespace Platform {

class SkeletonTrackEntry {
public:
    SkeletonTrackEntry(int track, std::string animation, float duration, bool loop)
        : track_(track), animation_(std::move(animation)), duration_(duration), loop_(loop) {}
    SkeletonTrackEntry(const SkeletonTrackEntry&) = delete;
    SkeletonTrackEntry& operator=(const SkeletonTrackEntry&) = delete;

    int track() const noexcept { return track_; }
    const std::string& animationName() const noexcept { return animation_; }
    float duration() const noexcept { return duration_; }
    bool loop() const noexcept { return loop_; }
    // Seconds of the previous entry's time at which this one starts (queued entries).
    float delay() const noexcept { return delay_; }
    // Seconds since the entry started (it grows past the duration).
    float trackTime() const noexcept { return trackTime_; }
    // Where in the animation the entry is: wrapped for a looping one, held at the end otherwise.
    float animationTime() const noexcept;
    bool IsComplete() const noexcept { return trackTime_ >= duration_; }

    Event<SkeletonTrackEntry&> Completed;

private:
    friend class SkeletonTracks;

    int track_;
    std::string animation_;
    float duration_;
    bool loop_;
    float delay_ = 0.0f;
    float wait_ = 0.0f;  // left before a first entry of an empty track starts
    float trackTime_ = 0.0f;
    bool completed_ = false;  // a non-looping entry completes once
};

class SkeletonTracks {
public:
    using EntryPtr = std::shared_ptr<SkeletonTrackEntry>;

    // ArgumentOutOfRangeException for a negative track.
    EntryPtr Set(int track, std::string animation, float duration, bool loop);
    EntryPtr Queue(int track, std::string animation, float duration, bool loop, float delay);
    void Clear(int track);
    void ClearAll() noexcept { tracks_.clear(); }
    // Null when the track plays nothing.
    EntryPtr Current(int track) const;
    int trackCount() const noexcept { return static_cast<int>(tracks_.size()); }

    void Advance(float dt);

private:
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queued;
    };
    Track& At(int track);
    // Moves entry on by dt, noting a completion.
    static void Step(SkeletonTrackEntry& entry, float dt, std::vector<EntryPtr>& completed, const EntryPtr& self);

    std::vector<Track> tracks_;
};

}  // namespace Platform
