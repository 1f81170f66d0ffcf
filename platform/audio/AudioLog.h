#pragma once
// The record of what sources were asked to sound, for tests: each start of a source's clip
// (Play), each one-shot and each stop that ended something sounding (Stop, or the source being
// disabled), with the frame, the source's node name, the clip's name and the volume: the
// source's volume for plays and stops, the volume scale for one-shots.
//
// A log records while it lives (installing itself, restoring the previous one when it goes);
// with none installed nothing is kept.

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

class AudioClip;
class AudioSource;

enum class AudioLogEvent { Play, OneShot, Stop };

struct AudioLogEntry {
    AudioLogEvent event;
    int frame;  // Time::frameCount() at the time
    std::string node;
    std::string clip;  // empty when the source had no clip
    float volume;
};

class AudioLog {
public:
    AudioLog() noexcept;
    ~AudioLog();
    AudioLog(const AudioLog&) = delete;
    AudioLog& operator=(const AudioLog&) = delete;

    const std::vector<AudioLogEntry>& entries() const noexcept { return entries_; }
    std::size_t Count(AudioLogEvent event) const noexcept;
    void Clear() noexcept { entries_.clear(); }

    // Adds an entry to the installed log, if any (the sources call it).
    static void Write(AudioLogEvent event, const AudioSource& source, const AudioClip* clip, float volume);

private:
    AudioLog* previous_;
    std::vector<AudioLogEntry> entries_;
};

}  // namespace Platform
