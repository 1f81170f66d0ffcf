#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/IService.h"
#include "foundation/core/services/ServiceContainerLayer.h"
#include "platform/runtime/Dictionary.h"

namespace Kestrel::Service {

// The process-wide registry of service layers, each made on first use by its id.
class ServiceContainer {
public:
    static constexpr std::string_view PermanentLayerId = "Permanent";
    static constexpr std::string_view DataLayerId = "Data";

    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    static ServiceContainer& Instance();

    static ServiceContainerLayer& PermanentServices() { return GetLayerSafe(PermanentLayerId); }
    static ServiceContainerLayer& DataServices() { return GetLayerSafe(DataLayerId); }

    // The layer with that id, made empty first when missing.
    static ServiceContainerLayer& GetLayerSafe(std::string_view layerId);
    // The layer with that id; KeyNotFoundException when missing.
    static ServiceContainerLayer& GetLayer(std::string_view layerId);

    template <class T>
        requires std::derived_from<T, IService>
    static void Add(std::string_view layerId, std::shared_ptr<T> service) {
        GetLayerSafe(layerId).Add<T>(std::move(service));
    }
    // KeyNotFoundException for a missing layer or service.
    template <class T>
        requires std::derived_from<T, IService>
    static T& GetService(std::string_view layerId) {
        return GetLayer(layerId).GetService<T>();
    }
    // KeyNotFoundException for a missing layer.
    static void InitializeLayer(std::string_view layerId);
    // Disposes the layer and removes it; a missing one writes "Layer not found <id>".
    static void Dispose(std::string_view layerId);

    // Forgets every layer without disposing its services (for tests).
    static void Reset();

private:
    ServiceContainer() = default;

    Platform::Dictionary<std::string, std::shared_ptr<ServiceContainerLayer>> _layers;
};

}  // namespace Kestrel::Service
