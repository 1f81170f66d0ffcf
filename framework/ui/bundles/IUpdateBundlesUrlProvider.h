#pragma once
// The base address of the bundle set the app should use (the app's account gives it).

#include <string>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class IUpdateBundlesUrlProvider : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IUpdateBundlesUrlProvider, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService))

    virtual std::string BundlesUpdateUrl() const = 0;
};

}  // namespace Corvane::UI
