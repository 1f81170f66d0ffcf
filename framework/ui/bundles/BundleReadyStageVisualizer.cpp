/*
 * Drives a skeletal graphic and a fill image from one stage value. SetState stores the stage and
 * calls Update, which compares it with the last played one and starts, changes or leaves the
 * animations. Track 0 repeats through a completion callback that plays it again, not through a
 * looping animation, so losing focus can stop it at the end of a round.
 */
#include "framework/ui/bundles/BundleReadyStageVisualizer.h"

#include "platform/engine/SceneNode.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

namespace {

std::string Overlay(ReadyStage stage) { return std::string(BundleReadyStageVisualizer::OverlayPrefix) + ToString(stage); }

}  // namespace

void BundleReadyStageVisualizer::SetState(ReadyStage stage) {
    currentReadyStage = stage;
    if (Platform::Image* image = progressImage.Get()) image->sceneNode().SetActive(stage == ReadyStage::Loading);
    Update();
}

void BundleReadyStageVisualizer::SetProgress(float progress) {
    if (Platform::Image* image = progressImage.Get()) image->SetFillAmount(progress);
}

// An Undefined last stage sends the next Update to its first branch, which initializes the
// skeleton again and plays no transition; the current stage is kept.
void BundleReadyStageVisualizer::Reset() noexcept {
    lastPlayed = ReadyStage::Undefined;
    inFocus = true;
}

void BundleReadyStageVisualizer::ForceUpdate() {
    if (Platform::SkeletalGraphic* skeleton = graphic.Get()) {
        skeleton->Advance(0.0f);
        skeleton->Apply();
    }
}

void BundleReadyStageVisualizer::Update() {
    Platform::SkeletalGraphic* skeleton = graphic.Get();
    if (lastPlayed == ReadyStage::Undefined) {
        if (skeleton != nullptr) {
            skeleton->Initialize(true);
            PlayStateAnimation();
            skeleton->SetAnimation(1, Overlay(currentReadyStage), false);
        }
    } else if (lastPlayed == currentReadyStage) {
        // For an unchanged stage only a change of focus matters. If the animation ended while out
        // of focus, its callback declined to replay it, so it is started again here; one still
        // running is left to its callback.
        if (inFocus == lastInFocus) return;
        if (skeleton != nullptr && inFocus) {
            const auto state = skeleton->Current(0);
            if (state && state->IsComplete()) {
                skeleton->ClearTrack(0);
                PlayStateAnimation();
            }
        }
        lastInFocus = inFocus;
        return;
    } else if (skeleton != nullptr) {
        skeleton->ClearTracks();
        PlayStateAnimation();
        // From NotStarted to Loading this asks for "add_NotStarted -> Loading"; a skeleton without
        // that animation goes straight to "add_Loading".
        const std::string transition = Platform::Format(TransitionFormat, UI::ToString(lastPlayed), UI::ToString(currentReadyStage));
        if (skeleton->HasAnimation(transition)) {
            skeleton->SetAnimation(1, transition, false);
            skeleton->QueueAnimation(1, Overlay(currentReadyStage), false, 0.0f);
        } else {
            skeleton->SetAnimation(1, Overlay(currentReadyStage), false);
        }
    }
    lastPlayed = currentReadyStage;
    lastInFocus = inFocus;
}

void BundleReadyStageVisualizer::PlayStateAnimation() {
    Platform::SkeletalGraphic* skeleton = graphic.Get();
    if (skeleton == nullptr) return;
    const auto entry = skeleton->SetAnimation(0, UI::ToString(currentReadyStage), false);
    if (!entry) return;
    // Focus and stage are read when the round ends, not when it starts. The Ref covers a component
    // destroyed in between.
    entry->Completed.Add([self = Platform::Ref<BundleReadyStageVisualizer>(this)](Platform::SkeletonTrackEntry&) {
        BundleReadyStageVisualizer* visualizer = self.Get();
        if (visualizer == nullptr || !(visualizer->inFocus || visualizer->lastPlayed == ReadyStage::Loading)) return;
        if (Platform::SkeletalGraphic* skeleton = visualizer->graphic.Get()) {
            skeleton->ClearTrack(0);
            visualizer->PlayStateAnimation();
        }
    });
}

}  // namespace Corvane::UI
