/*
 * Installs the GUI hooks on waking and forwards OnGUI to draw.
 */
#include "platform/gui/GuiHost.h"

#include "platform/gui/GuiDriver.h"

namespace Platform {

void GuiHost::Awake() { InstallGui(); }

void GuiHost::OnGUI() {
    if (draw) draw();
}

}  // namespace Platform
