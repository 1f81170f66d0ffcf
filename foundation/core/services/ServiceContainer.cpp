#include "foundation/core/services/ServiceContainer.h"

#include "platform/engine/Debug.h"

namespace Kestrel::Service {

ServiceContainer& ServiceContainer::Instance() {
    static ServiceContainer instance;
    return instance;
}

ServiceContainerLayer& ServiceContainer::GetLayerSafe(std::string_view layerId) {
    auto& layers = Instance()._layers;
    const std::string id(layerId);
    if (std::shared_ptr<ServiceContainerLayer>* layer = layers.TryGet(id)) return **layer;
    auto made = std::make_shared<ServiceContainerLayer>(id);
    ServiceContainerLayer& result = *made;
    layers.Add(id, std::move(made));
    return result;
}

ServiceContainerLayer& ServiceContainer::GetLayer(std::string_view layerId) {
    return *Instance()._layers.At(std::string(layerId));
}

void ServiceContainer::InitializeLayer(std::string_view layerId) { GetLayer(layerId).Initialize(); }

void ServiceContainer::Dispose(std::string_view layerId) {
    auto& layers = Instance()._layers;
    const std::string id(layerId);
    const std::shared_ptr<ServiceContainerLayer>* found = layers.TryGet(id);
    if (found == nullptr) {
        Platform::Debug::LogError("Layer not found " + id);
        return;
    }
    // Held here: a service may dispose or replace this layer id from its own Dispose.
    const std::shared_ptr<ServiceContainerLayer> layer = *found;
    layer->Dispose();
    if (const auto* current = layers.TryGet(id); current != nullptr && *current == layer) layers.Remove(id);
}

void ServiceContainer::Reset() {
    // Moved out first: services released here must not find a half-cleared container.
    auto layers = std::move(Instance()._layers);
    Instance()._layers = {};
}

}  // namespace Kestrel::Service
