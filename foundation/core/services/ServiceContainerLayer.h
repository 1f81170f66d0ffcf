#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Service {

// One named layer of the service container: services by the type they were added as, and by
// their aliases (the interfaces and base classes of that type that are services themselves).
// A layer is filled, initialized once (adds are refused from then on), and disposed as a whole.
class ServiceContainerLayer {
public:
    struct Registration {
        const Platform::Type* Type;
        std::shared_ptr<IService> Service;
    };

    explicit ServiceContainerLayer(std::string layerId) : _layerId(std::move(layerId)) {}
    ServiceContainerLayer(const ServiceContainerLayer&) = delete;
    ServiceContainerLayer& operator=(const ServiceContainerLayer&) = delete;

    const std::string& LayerId() const noexcept { return _layerId; }
    bool IsInitialized() const noexcept { return _initialized; }

    // The services in registration order.
    const std::vector<Registration>& Services() const noexcept { return _services; }

    // Registers service under T (the type argument, not the service's run-time class) and under
    // T's aliases. An initialized layer writes an error line and registers nothing. T or an
    // alias already taken in this layer is a DuplicateKeyException; an add while the layer
    // walks its services (from a service's Initialize or Dispose) an InvalidOperationException.
    template <class T>
        requires std::derived_from<T, IService>
    void Add(std::shared_ptr<T> service) {
        Platform::ThrowIfNull(service, "service");
        Register(Platform::TypeOf<T>(), std::shared_ptr<IService>(std::move(service)));
    }

    // Initializes every service once, in registration order. When one throws, the walk stops,
    // the exception passes and the layer stays uninitialized.
    void Initialize();

    // The service registered under T, else under the alias T, else null (also once disposed).
    template <class T>
        requires std::derived_from<T, IService>
    T* TryGetService() const {
        IService* service = Find(Platform::TypeOf<T>());
        if (service == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(service);
        if (typed == nullptr) ThrowWrongType(*service, Platform::TypeOf<T>());
        return typed;
    }

    // As TryGetService; KeyNotFoundException "Service with type <T> no found" when absent.
    template <class T>
        requires std::derived_from<T, IService>
    T& GetService() const {
        if (T* service = TryGetService<T>()) return *service;
        ThrowNotFound(Platform::TypeOf<T>());
    }

    template <class T>
        requires std::derived_from<T, IService>
    bool ContainsService() const {
        return Find(Platform::TypeOf<T>()) != nullptr;
    }

    // Disposes every service in registration order, then drops them all. When one throws, the
    // walk stops, the exception passes and the layer keeps its services. IsInitialized stays.
    void Dispose();

private:
    class WalkScope;

    void Register(const Platform::Type& type, std::shared_ptr<IService> service);
    IService* Find(const Platform::Type& type) const;
    [[noreturn]] static void ThrowNotFound(const Platform::Type& type);
    [[noreturn]] static void ThrowWrongType(const IService& service, const Platform::Type& type);

    std::string _layerId;
    std::vector<Registration> _services;
    std::unordered_map<const Platform::Type*, std::size_t> _index;  // into _services
    std::unordered_map<const Platform::Type*, std::shared_ptr<IService>> _aliases;
    bool _initialized = false;
    bool _walking = false;
    bool _disposed = false;
};

}  // namespace Kestrel::Service
