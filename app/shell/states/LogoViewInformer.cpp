/*
 * Logs each background tap and forwards it to the handler, if one is set.
 */
#include "app/shell/states/LogoViewInformer.h"

#include "platform/engine/Debug.h"

namespace Parlorama {

void LogoViewInformer::BackgroundClicked() {
    Platform::Debug::Log("BackgroundClicked");
    if (OnBackgroundClicked) OnBackgroundClicked();
}

}  // namespace Parlorama
