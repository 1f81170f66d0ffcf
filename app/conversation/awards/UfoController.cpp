/*
 * Turns a flight into tweens of the saucer's position, tilt and sound volumes. DoMove chains the
 * same fly-in, carry and fly-away builders that the single-leg methods use, while DoBring lays out
 * its own timeline. The positions, base volumes and volume factor are read while a sequence is
 * being built, so SetStartAndFinishPositions and SetMaxFlyVolume have to come before the Do...
 * call they should affect. Callbacks capture the controller itself and check just the saucer
 * reference, so the controller must outlive its sequences, or the caller must kill them first.
 */
#include "app/conversation/awards/UfoController.h"

#include <algorithm>

#include "app/shell/AppTweens.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {

// The volumes have to be taken here, before any flight sets them to zero, since the later fades
// rise back to them. A missing source leaves the default of 1.
UfoController::UfoController(UfoHierarchy& hierarchy) : _hierarchy(&hierarchy) {
    if (Platform::AudioSource* fly = hierarchy.FlyAudioSource.Get()) _flyBaseVolume = fly->volume();
    if (Platform::AudioSource* ray = hierarchy.RayAudioSource.Get()) _rayFullVolume = ray->volume();
}

// The z of the start also matters later: it is the depth the saucer holds while carrying.
void UfoController::SetStartAndFinishPositions(Platform::Vector3 start, Platform::Vector3 finish) {
    _startPosition = start;
    _finishPosition = finish;
    Saucer().SetPosition(start);
}

void UfoController::SetSortingOrder(int order) {
    if (Platform::SortingGroup* group = _hierarchy.Value().SortingGroup.Get()) group->SetSortingOrder(order);
}

void UfoController::SetHighlight(float value) {
    if (Platform::Animator* animator = _hierarchy.Value().HighlightAnimator.Get()) animator->SetFloat(Highlight, value);
}

void UfoController::SetRaysEnabled(bool enabled) {
    if (Platform::Animator* animator = _hierarchy.Value().RayAnimator.Get()) animator->SetBool(Fx, enabled);
}

void UfoController::SetFlySoundVolume(float volume) {
    Platform::AudioSource* fly = _hierarchy.Value().FlyAudioSource.Get();
    if (fly == nullptr) return;
    fly->SetVolume(_flyVolumeFactor * volume);
    if (!fly->playing()) fly->Play();
}

// Only the horizontal distance counts, and 2 units already give the full tilt: from x = 0 to x = 1
// is -2.5 degrees, from x = 0 to x = 4 is clamped to -5. A vertical flight does not tilt.
float UfoController::TiltAngle(Platform::Vector3 from, Platform::Vector3 to) {
    return std::clamp((from.x - to.x) * 0.5f, -1.0f, 1.0f) * MaxTilt;
}

// Leans over for 30% of the time, holds for 40% and levels out for 30%, which adds up to duration,
// so it fits beside a move of the same length. The beam switches at 70%, just as the saucer starts
// to level out.
Platform::TweenSequence UfoController::Tilt(Platform::Vector3 from, Platform::Vector3 to, float duration, bool rays) {
    Platform::Transform& saucer = Saucer();
    Platform::TweenSequence tilt = Platform::Tweens::Sequence();
    tilt.Append(Platform::Tweens::Rotate(saucer, {0, 0, TiltAngle(from, to)}, 0.3f * duration).SetEase(AppTweens::DefaultEase));
    tilt.AppendInterval(0.4f * duration);
    tilt.AppendCallback([this, rays] {
        if (_hierarchy) SetRaysEnabled(rays);
    });
    tilt.Append(Platform::Tweens::Rotate(saucer, {0, 0, 0}, 0.3f * duration).SetEase(AppTweens::DefaultEase));
    return tilt;
}

// The lambdas hold their own reference to the source instead of the controller. If the source is
// destroyed during the fade, reads give 0 and writes are dropped.
Platform::Tween UfoController::FadeFly(float volume, float duration) {
    const Platform::Ref<Platform::AudioSource> fly = _hierarchy.Value().FlyAudioSource;
    return Platform::Tweens::To<float>([fly] { return fly ? fly->volume() : 0.0f; },
                                       [fly](float v) {
                                           if (fly) fly->SetVolume(v);
                                       },
                                       volume, duration)
        .SetEase(AppTweens::DefaultEase);
}

Platform::Tween UfoController::FadeRay(float volume, float duration) {
    const Platform::Ref<Platform::AudioSource> ray = _hierarchy.Value().RayAudioSource;
    return Platform::Tweens::To<float>([ray] { return ray ? ray->volume() : 0.0f; },
                                       [ray](float v) {
                                           if (ray) ray->SetVolume(v);
                                       },
                                       volume, duration)
        .SetEase(AppTweens::DefaultEase);
}

// Starting from zero lets the following fade rise out of silence. A sound already playing is not
// restarted, but its volume drops to zero too.
void UfoController::StartFlySound() {
    if (Platform::AudioSource* fly = _hierarchy.Value().FlyAudioSource.Get()) {
        fly->SetVolume(0.0f);
        if (!fly->playing()) fly->Play();
    }
}

// The object's position is taken at build time, so the saucer does not follow an object that moves
// afterwards. The opening hop to the start makes the whole leg 0.1 s longer than duration.
Platform::TweenSequence UfoController::BuildFlyIn(Platform::Transform& transform, float duration) {
    Platform::Transform& saucer = Saucer();
    const Platform::Vector3 objectPosition = transform.position();
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    // Done in a callback so that the sound starts when this leg plays, which may be later than
    // when it is built.
    sequence.AppendCallback([this] {
        if (_hierarchy) StartFlySound();
    });
    sequence.Append(Platform::Tweens::Move(saucer, _startPosition, 0.1f));
    sequence.Append(Platform::Tweens::Move(saucer, objectPosition, duration).SetEase(AppTweens::DefaultEase));
    sequence.Join(Tilt(_startPosition, objectPosition, duration, true));
    sequence.Join(FadeFly(_flyBaseVolume * _flyVolumeFactor, duration));
    return sequence;
}

// Object and saucer get the same duration and ease, so they travel together while the saucer keeps
// its own depth.
Platform::TweenSequence UfoController::BuildCarry(Platform::Transform& transform, Platform::Vector3 target, float duration, bool enableRays) {
    Platform::Transform& saucer = Saucer();
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.Append(Platform::Tweens::Move(transform, target, duration).SetEase(AppTweens::DefaultEase));
    sequence.Join(Platform::Tweens::Move(saucer, {target.x, target.y, _startPosition.z}, duration).SetEase(AppTweens::DefaultEase));
    // The tilt uses the object's position at build time. In DoMove this is the place where the
    // fly-in ends, because both legs are built before anything moves.
    sequence.Join(Tilt(transform.position(), target, duration, enableRays));
    return sequence;
}

// The target serves only to choose the tilt; the flight starts from wherever the saucer is.
Platform::TweenSequence UfoController::BuildFlyAway(Platform::Vector3 target, float duration) {
    Platform::Transform& saucer = Saucer();
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.Append(Platform::Tweens::Move(saucer, _finishPosition, duration).SetEase(AppTweens::DefaultEase));
    sequence.Join(Tilt(target, _finishPosition, duration, false));
    sequence.Join(FadeFly(0.0f, duration));
    // The engine is stopped after its fade has reached zero, so the sound is not cut off audibly.
    sequence.AppendCallback([this] {
        if (!_hierarchy) return;
        if (Platform::AudioSource* fly = _hierarchy->FlyAudioSource.Get()) fly->Stop();
    });
    return sequence;
}

Platform::TweenSequence UfoController::DoFlyIn(Platform::Transform& transform, float duration) { return BuildFlyIn(transform, duration); }

Platform::TweenSequence UfoController::DoCarry(Platform::Transform& transform, Platform::Vector3 target, float duration, bool enableRays) {
    return BuildCarry(transform, target, duration, enableRays);
}

Platform::TweenSequence UfoController::DoFlyAway(Platform::Vector3 target, float duration) { return BuildFlyAway(target, duration); }

// With a duration of 10 the fly-in takes 3.1 s, the carry 4 s and the flight away 3 s, 10.1 s in
// total. The beam comes on at 0.1 + 0.7 * 3 = 2.2 s, goes out at 3.1 + 0.7 * 4 = 5.9 s, and the
// drop follows at 7.1 s.
Platform::TweenSequence UfoController::DoMove(Platform::Transform& transform, Platform::Vector3 target, float duration,
                                              std::function<void()> dropCallback) {
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.Append(BuildFlyIn(transform, 0.3f * duration));
    sequence.Append(BuildCarry(transform, target, 0.4f * duration, false));
    sequence.AppendCallback([drop = std::move(dropCallback)] {
        if (drop) drop();
    });
    sequence.Append(BuildFlyAway(target, 0.3f * duration));
    return sequence;
}

// Here the object arrives with the saucer instead of being fetched. Sounds, beam and the object's
// jump to the start take effect during the call itself, even if the caller places the returned
// sequence later in one of its own.
Platform::TweenSequence UfoController::DoBring(Platform::Transform& transform, Platform::Vector3 target, float duration,
                                               std::function<void()> dropCallback) {
    UfoHierarchy& hierarchy = _hierarchy.Value();
    Platform::Transform& saucer = Saucer();
    StartFlySound();
    if (Platform::AudioSource* ray = hierarchy.RayAudioSource.Get()) {
        ray->SetVolume(0.0f);
        if (!ray->playing()) ray->Play();
    }
    const Platform::Vector3 own = transform.position();
    // The object takes the start's x and y but keeps its own depth.
    transform.SetPosition({_startPosition.x, _startPosition.y, own.z});
    SetRaysEnabled(true);

    const float carry = 0.7f * duration;
    const float away = 0.3f * duration;
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    sequence.Insert(0, Platform::Tweens::Move(transform, target, carry).SetEase(AppTweens::DefaultEase));
    sequence.Insert(0, Platform::Tweens::Move(saucer, {target.x, target.y, _startPosition.z}, carry).SetEase(AppTweens::DefaultEase));
    // Passing false puts out the beam at 70% of the carry: with a duration of 10 the carry ends at
    // 7 s and the beam goes out at 4.9 s.
    sequence.Insert(0, Tilt(_startPosition, target, carry, false));
    sequence.Insert(0, FadeFly(_flyBaseVolume * _flyVolumeFactor, carry));
    sequence.Insert(0, FadeRay(_rayFullVolume, 0.5f * duration));
    // The drop falls exactly where the flight away begins; an empty callback is skipped.
    sequence.InsertCallback(carry, [drop = std::move(dropCallback)] {
        if (drop) drop();
    });
    sequence.Insert(carry, Platform::Tweens::Move(saucer, _finishPosition, away).SetEase(AppTweens::DefaultEase));
    sequence.Insert(carry, Tilt(target, _finishPosition, away, false));
    sequence.Insert(carry, FadeFly(0.0f, away));
    // Appended after the inserted tweens, so it comes at the end of the flight away. The beam
    // sound has no fade out and lasts until this point.
    sequence.AppendCallback([this] {
        if (!_hierarchy) return;
        if (Platform::AudioSource* fly = _hierarchy->FlyAudioSource.Get()) fly->Stop();
        if (Platform::AudioSource* ray = _hierarchy->RayAudioSource.Get()) ray->Stop();
    });
    return sequence;
}

void UfoController::Dispose() {
    if (UfoHierarchy* hierarchy = _hierarchy.Get()) Platform::EngineObject::Destroy(hierarchy->sceneNode());
}

}  // namespace Parlorama
