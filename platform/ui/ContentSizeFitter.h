#pragma once
// ContentSizeFitter: sizes its own rectangle on each axis to the minimum or preferred size the
// layout elements on its node report (Unconstrained leaves the axis alone), keeping the anchors.

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
PLATFORM_ENUM(FitMode, "Platform", Unconstrained, MinSize, PreferredSize)

class ContentSizeFitter final : public ComponentT<ContentSizeFitter, UiBehaviour>, public virtual ILayoutSelfController {
    PLATFORM_CLASS(ContentSizeFitter, "Platform", PLATFORM_BASE(UiBehaviour), PLATFORM_INTERFACES(ILayoutSelfController),
                   PLATFORM_PROPERTY(horizontalFit, horizontalFit, SetHorizontalFit),
                   PLATFORM_PROPERTY(verticalFit, verticalFit, SetVerticalFit))

public:
    FitMode horizontalFit() const noexcept { return fit_[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const noexcept { return fit_[1]; }
    void SetVerticalFit(FitMode mode);

    void PlaceHorizontal() override { Fit(0); }
    void PlaceVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Platform
