/*
 * Chains the logs through previous_, with Installed() pointing at the newest, the one Write
 * appends to. Logs must be destroyed in the reverse order of their making, as nested scopes do.
 */
#include "platform/audio/AudioLog.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"

namespace Platform {

namespace {

AudioLog*& Installed() noexcept {
    static AudioLog* log = nullptr;
    return log;
}

}  // namespace

AudioLog::AudioLog() noexcept : previous_(Installed()) { Installed() = this; }

AudioLog::~AudioLog() { Installed() = previous_; }

std::size_t AudioLog::Count(AudioLogEvent event) const noexcept {
    std::size_t n = 0;
    for (const AudioLogEntry& e : entries_) n += e.event == event ? 1 : 0;
    return n;
}

void AudioLog::Write(AudioLogEvent event, const AudioSource& source, const AudioClip* clip, float volume) {
    AudioLog* log = Installed();
    if (log == nullptr) return;
    // Names are stored as strings, so entries stay readable after the source and clip are gone.
    log->entries_.push_back(
        AudioLogEntry{event, Time::frameCount(), source.name(), clip != nullptr ? clip->name() : std::string(), volume});
}

}  // namespace Platform
