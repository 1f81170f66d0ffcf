/*
 * Installs the GUI hooks on each call, but registers the module with GuiHost only while its name
 * is free.
 */
#include "platform/gui/GuiModule.h"

#include <string>

#include "platform/gui/GuiDriver.h"
#include "platform/gui/GuiHost.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

void RegisterGuiModule() {
    InstallGui();
    if (FindModule(GuiModuleName) != nullptr) return;
    RegisterModule(std::string(GuiModuleName), {TypeOf<GuiHost>()});
}

}  // namespace Platform
