/*
 * Keeps the time of each track's entries: Set and Queue create them, Advance moves the current
 * ones and promotes queued ones, and Step counts the time of one entry and notes its completion.
 * trackTime_ is not wrapped at a loop's end, so loop ends and queue delays can both be worked out
 * from it.
 */
#include "platform/animation/SkeletonTracks.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Exceptions.h"

namespace Platform {

float SkeletonTrackEntry::animationTime() const noexcept {
    // Also keeps fmod from dividing by zero, which would give NaN. At track time 2.5 with duration
    // 1, a looping entry is at 0.5 and a non-looping one at 1.
    if (duration_ <= 0.0f) return 0.0f;
    if (loop_) return std::fmod(trackTime_, duration_);
    return std::min(trackTime_, duration_);
}

SkeletonTracks::Track& SkeletonTracks::At(int track) {
    if (track < 0) throw ArgumentOutOfRangeException("A track index cannot be negative");
    // Asking for track 3 first also makes tracks 0 to 2, without entries. Growing can move the
    // tracks, so a reference from an earlier call may no longer be valid.
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

SkeletonTracks::EntryPtr SkeletonTracks::Set(int track, std::string animation, float duration, bool loop) {
    Track& t = At(track);
    t.queued.clear();
    t.current = std::make_shared<SkeletonTrackEntry>(track, std::move(animation), duration, loop);
    return t.current;
}

SkeletonTracks::EntryPtr SkeletonTracks::Queue(int track, std::string animation, float duration, bool loop, float delay) {
    Track& t = At(track);
    auto entry = std::make_shared<SkeletonTrackEntry>(track, std::move(animation), duration, loop);
    const SkeletonTrackEntry* last = !t.queued.empty() ? t.queued.back().get() : t.current.get();
    if (last == nullptr) {
        // There is no previous entry whose time could be compared with delay_, so wait_ counts
        // down instead.
        entry->delay_ = entry->wait_ = std::max(delay, 0.0f);
        t.current = entry;
        return entry;
    }
    if (delay <= 0.0f) {
        // The end of the previous entry: for a looping one the end of the loop it is in.
        float end = last->duration_;
        // A loop of 2 seconds at time 5 ends next at 2 * (1 + 2) = 6, so a delay of -0.5 gives
        // 5.5. A non-looping entry already past its end counts as ending now; otherwise the new
        // entry would start with the overrun carried over.
        if (last->loop_ && last->duration_ > 0.0f) end = last->duration_ * (1.0f + std::floor(last->trackTime_ / last->duration_));
        else if (last->trackTime_ > end) end = last->trackTime_;
        delay = std::max(end + delay, 0.0f);
    }
    entry->delay_ = delay;
    t.queued.push_back(entry);
    return entry;
}

void SkeletonTracks::Clear(int track) {
    if (track < 0) throw ArgumentOutOfRangeException("A track index cannot be negative");
    if (static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)] = Track{};
}

SkeletonTracks::EntryPtr SkeletonTracks::Current(int track) const {
    if (track < 0) throw ArgumentOutOfRangeException("A track index cannot be negative");
    return static_cast<std::size_t>(track) < tracks_.size() ? tracks_[static_cast<std::size_t>(track)].current : nullptr;
}

void SkeletonTracks::Step(SkeletonTrackEntry& entry, float dt, std::vector<EntryPtr>& completed, const EntryPtr& self) {
    const float before = entry.trackTime_;
    entry.trackTime_ += dt;
    const float d = entry.duration_;
    bool done = false;
    // Comparing whole loops before and after catches an end anywhere in the step: with d = 2,
    // going from 1.9 to 4.1 takes the count from 0 to 2 and notes one completion. The d <= 0 test
    // comes first to avoid the division.
    if (entry.loop_) done = d <= 0.0f || std::floor(entry.trackTime_ / d) > std::floor(before / d);
    else if (!entry.completed_ && entry.trackTime_ >= d) done = entry.completed_ = true;
    if (done) completed.push_back(self);
}

void SkeletonTracks::Advance(float dt) {
    // Handlers may resize tracks_, which would break the references held in the loop below, so
    // completions are collected first. The shared pointers keep an entry alive even if a handler
    // clears its track.
    std::vector<EntryPtr> completed;
    for (Track& t : tracks_) {
        if (!t.current) continue;
        SkeletonTrackEntry& current = *t.current;
        float step = dt;
        if (current.wait_ > 0.0f) {  // a first entry waiting for its start
            if (step < current.wait_) {
                current.wait_ -= step;
                continue;
            }
            // Only the time beyond the wait counts: a step of 0.5 with 0.3 left to wait plays 0.2.
            step -= current.wait_;
            current.wait_ = 0.0f;
        }
        Step(current, step, completed, t.current);
        // Queued entries whose start the current one has reached, the time past it carried over.
        while (!t.queued.empty() && t.current->trackTime_ >= t.queued.front()->delay_) {
            // One step can pass several entries: with two queued at delay 1 and the current one at
            // 2.5, the first starts with 1.5 and the second with 0.5.
            const float carried = t.current->trackTime_ - t.queued.front()->delay_;
            t.current = std::move(t.queued.front());
            t.queued.pop_front();
            Step(*t.current, carried, completed, t.current);
        }
    }
    for (const EntryPtr& entry : completed) entry->Completed.Invoke(*entry);
}

}  // namespace Platform
