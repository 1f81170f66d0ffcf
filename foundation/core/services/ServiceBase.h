#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/services/DisposableBase.h"
#include "foundation/core/services/IService.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/services/ServiceContainerLayer.h"
#include "platform/engine/Color.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Service {

// Base of services: owns disposables, knows the layer it was added to, and names itself in logs.
class ServiceBase : public Disposable::DisposableBase, public virtual IService {
    PLATFORM_CLASS(ServiceBase, "Kestrel.Service", PLATFORM_BASE(Disposable::DisposableBase),
                   PLATFORM_INTERFACES(IService), PLATFORM_ABSTRACT)

public:
    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }
    virtual std::optional<Platform::Color> LogColor() const { return Platform::Color::white; }

    static ServiceContainerLayer& PermanentServices() { return ServiceContainer::PermanentServices(); }
    static ServiceContainerLayer& DataServices() { return ServiceContainer::DataServices(); }
    // The layer named by Layer(); KeyNotFoundException when there is none.
    ServiceContainerLayer& CurrentServices() const { return ServiceContainer::GetLayer(_layer); }

    template <class T>
        requires std::derived_from<T, IService>
    static T& GetService(std::string_view layer) {
        return ServiceContainer::GetService<T>(layer);
    }

protected:
    ServiceBase() = default;

private:
    std::string _layer;
};

}  // namespace Kestrel::Service
