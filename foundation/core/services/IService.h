#pragma once

#include <string>

#include "foundation/core/services/IDisposable.h"
#include "foundation/core/services/ILogMessager.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Service {

// What every service offers its layer. Services inherit it virtually, so that a service that is
// a ServiceBase and also implements an interface extending IService has one IService.
class IService : public virtual Disposable::IDisposable, public virtual ILogMessager {
public:
    PLATFORM_INTERFACE(IService, "Kestrel.Service", PLATFORM_INTERFACES(Disposable::IDisposable, ILogMessager))

    // The id of the layer the service was added to ("" until then).
    virtual const std::string& Layer() const = 0;
    virtual void SetLayer(std::string layer) = 0;
    // Called once when the layer is initialized.
    virtual void Initialize() = 0;
};

}  // namespace Kestrel::Service
