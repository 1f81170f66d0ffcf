#pragma once
// How ready a mini-game's bundles are, shown on its menu button: a looping state animation on
// track 0 of a skeletal graphic ("NotStarted", "Loading", "ReadyToPlay"), an overlay "add_<stage>"
// on track 1, optionally after a transition "add_<old> -> <new>", and a fill image for the
// download's progress, shown only while Loading. The state animation repeats only on the focused
// button and on a downloading one; others rest on their last frame.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletalGraphic.h"

namespace Corvane::UI {

enum class ReadyStage { Undefined = 0, NotStarted = 1, Loading = 2, ReadyToPlay = 3 };
PLATFORM_ENUM(ReadyStage, "Corvane.UI", Undefined, NotStarted, Loading, ReadyToPlay)

class IBundleReadyStageVisualizer {
public:
    PLATFORM_INTERFACE(IBundleReadyStageVisualizer, "Corvane.UI")
    virtual ~IBundleReadyStageVisualizer() = default;
    virtual void SetState(ReadyStage stage) = 0;
    virtual void SetProgress(float progress) = 0;
};

class BundleReadyStageVisualizer : public Platform::ComponentT<BundleReadyStageVisualizer>, public virtual IBundleReadyStageVisualizer {
    PLATFORM_CLASS(BundleReadyStageVisualizer, "Corvane.UI", PLATFORM_INTERFACES(IBundleReadyStageVisualizer),
                   PLATFORM_FIELD(graphic), PLATFORM_FIELD(progressImage))

public:
    static constexpr std::string_view TransitionFormat = "add_{0} -> {1}";
    static constexpr std::string_view OverlayPrefix = "add_";

    Platform::Ref<Platform::SkeletalGraphic> graphic;
    Platform::Ref<Platform::Image> progressImage;

    BundleReadyStageVisualizer() = default;
    BundleReadyStageVisualizer(const BundleReadyStageVisualizer&) = default;

    void SetState(ReadyStage stage) override;
    void SetProgress(float progress) override;
    // The button is (or is not) near the middle of the menu.
    void SetInFocus(bool value) noexcept { inFocus = value; }
    // The next update starts afresh.
    void Reset() noexcept;
    // Poses the graphic at once.
    void ForceUpdate();

    ReadyStage CurrentReadyStage() const noexcept { return currentReadyStage; }

    void Update() override;

private:
    void PlayStateAnimation();

    ReadyStage currentReadyStage = ReadyStage::NotStarted;
    bool inFocus = true;
    ReadyStage lastPlayed = ReadyStage::Undefined;
    bool lastInFocus = false;
};

}  // namespace Corvane::UI
