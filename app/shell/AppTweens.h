#pragma once
// Tween settings the app shares.

#include "platform/engine/Ease.h"

namespace Parlorama::AppTweens {

// The easing the app's moves use unless they say otherwise: the tween library's default.
inline constexpr Platform::Ease DefaultEase = Platform::Ease::OutQuad;

}  // namespace Parlorama::AppTweens
