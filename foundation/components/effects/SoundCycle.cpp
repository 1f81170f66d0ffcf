/*
 * Chains three sounds through the component's lifecycle. OnEnable plays the start sound and hooks
 * its end; that handler calls StartCycle, which fills _cycleAudioInfo, the handle that Update
 * moves and OnDestroy stops. _pendingStarts keeps the handler tokens so that OnDestroy can take
 * them back before it plays the end sound.
 */
#include "foundation/components/effects/SoundCycle.h"

#include <algorithm>

#include "foundation/engine/sound/SoundUtil.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Farrow::Pouncefray {

using Kestrel::Sound::AudioInfo;
using Kestrel::Sound::SoundUtil;

// The playing handle and the pending starts are left out, so destroying the copy cannot stop the
// original's cycle sound or remove its handlers.
SoundCycle::SoundCycle(const SoundCycle& other)
    : ComponentT(other), _startSound(other._startSound), _cycleSound(other._cycleSound), _endSound(other._endSound) {}

void SoundCycle::SetSounds(Kestrel::Sound::Sound* start, Kestrel::Sound::Sound* cycle, Kestrel::Sound::Sound* end) {
    _startSound = start;
    _cycleSound = cycle;
    _endSound = end;
}

void SoundCycle::OnEnable() {
    const AudioInfo start = SoundUtil::PlayInstance(_startSound.Get(), transform().position(), 0.0f, std::nullopt, 1.0f);
    // With no start sound playing there is no end to wait for, so this enabling leads to no cycle
    // sound.
    if (!start.IsPlaying() || !start.Task) return;
    // Drops finished starts, so repeated enabling does not grow the list.
    std::erase_if(_pendingStarts, [](const PendingStart& p) { return !p.start.IsPlaying(); });
    const Platform::Ref<SoundCycle> self(*this);
    const Platform::EventToken token = start.Task->AddEnd([self](Vask::ITask&, const Platform::Any&, bool isCancelled) {
        SoundCycle* cycle = self.Get();
        if (cycle == nullptr || isCancelled) return;
        cycle->StartCycle();
    });
    _pendingStarts.push_back({start, token});
}

void SoundCycle::StartCycle() {
    if (_cycleAudioInfo.IsPlaying()) _cycleAudioInfo.Stop(0.0f);
    _cycleAudioInfo = SoundUtil::PlayInstance(_cycleSound.Get(), transform().position(), 0.0f, std::nullopt, 1.0f);
}

void SoundCycle::Update() {
    if (!_cycleAudioInfo.IsPlaying() || !_cycleAudioInfo.Task) return;
    if (Platform::SceneNode* node = _cycleAudioInfo.Task->SceneNode()) node->transform().SetPosition(transform().position());
}

void SoundCycle::OnDestroy() {
    // A start sound ending later must not start a cycle sound that nothing would stop. A task's
    // tokens are never reused, so one whose run is over removes nothing else.
    for (const PendingStart& pending : _pendingStarts) pending.start.Task->RemoveEnd(pending.token);
    _pendingStarts.clear();
    SoundUtil::PlayInstance(_endSound.Get(), transform().position(), 0.0f, std::nullopt, 1.0f);
    if (_cycleAudioInfo.IsPlaying()) _cycleAudioInfo.Stop(0.0f);
}

}  // namespace Farrow::Pouncefray
