#include "foundation/core/services/ServiceContainerLayer.h"

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Debug.h"

namespace Kestrel::Service {

namespace {

[[noreturn]] void ThrowDuplicate(const Platform::Type& type) {
    throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + type.FullName());
}

// The aliases of a type added as `type`: its interfaces, then its base classes from the direct
// base up, keeping the services among them except IService and ServiceBase themselves.
std::vector<const Platform::Type*> AliasesOf(const Platform::Type& type) {
    const Platform::Type& service = Platform::TypeOf<IService>();
    const Platform::Type& serviceBase = Platform::TypeOf<ServiceBase>();
    std::vector<const Platform::Type*> aliases;
    const auto consider = [&](const Platform::Type* candidate) {
        if (*candidate != service && *candidate != serviceBase && service.IsAssignableFrom(*candidate))
            aliases.push_back(candidate);
    };
    for (const Platform::Type* i : type.GetInterfaces()) consider(i);
    for (const Platform::Type* b = type.BaseType(); b != nullptr; b = b->BaseType()) consider(b);
    return aliases;
}

}  // namespace

// Marks the layer as walking its services for the scope; nested walks restore the outer mark.
class ServiceContainerLayer::WalkScope {
public:
    explicit WalkScope(ServiceContainerLayer& layer) : _layer(layer), _previous(layer._walking) { layer._walking = true; }
    ~WalkScope() { _layer._walking = _previous; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    ServiceContainerLayer& _layer;
    bool _previous;
};

void ServiceContainerLayer::Register(const Platform::Type& type, std::shared_ptr<IService> service) {
    if (_initialized) {
        Platform::Debug::LogError("Попытка добавления сервиса в уже инициализированный слой '" + _layerId + "'");
        return;
    }
    if (_walking)
        throw Platform::InvalidOperationException(
            "Services cannot be added to layer '" + _layerId + "' while it initializes or disposes its services.");
    if (_disposed) throw Platform::InvalidOperationException("Layer '" + _layerId + "' is disposed.");

    service->SetLayer(_layerId);
    if (_index.contains(&type)) ThrowDuplicate(type);
    _index.emplace(&type, _services.size());
    _services.push_back(Registration{&type, service});

    for (const Platform::Type* alias : AliasesOf(type)) {
        if (_aliases.contains(alias)) ThrowDuplicate(*alias);
        _aliases.emplace(alias, service);
    }
}

IService* ServiceContainerLayer::Find(const Platform::Type& type) const {
    if (const auto it = _index.find(&type); it != _index.end()) return _services[it->second].Service.get();
    if (const auto it = _aliases.find(&type); it != _aliases.end()) return it->second.get();
    return nullptr;
}

void ServiceContainerLayer::Initialize() {
    {
        WalkScope walk(*this);
        // By index, with the entry held: Add is refused meanwhile, but a nested Dispose may empty the list.
        for (std::size_t i = 0; i < _services.size(); ++i) {
            const std::shared_ptr<IService> service = _services[i].Service;
            service->Initialize();
        }
    }
    _initialized = true;
}

void ServiceContainerLayer::Dispose() {
    {
        WalkScope walk(*this);
        for (std::size_t i = 0; i < _services.size(); ++i) {
            const std::shared_ptr<IService> service = _services[i].Service;
            service->Dispose();
        }
    }
    // Released at the end of this call, once the layer no longer walks them.
    const std::vector<Registration> services = std::move(_services);
    const auto aliases = std::move(_aliases);
    _services.clear();
    _aliases.clear();
    _index.clear();
    _disposed = true;
}

void ServiceContainerLayer::ThrowNotFound(const Platform::Type& type) {
    throw Platform::KeyNotFoundException("Service with type " + type.Name() + " no found");
}

void ServiceContainerLayer::ThrowWrongType(const IService& service, const Platform::Type& type) {
    const auto* object = dynamic_cast<const Platform::Object*>(&service);
    throw Platform::InvalidCastException("Unable to cast object of type '" +
                                         (object ? object->GetType().FullName() : std::string("?")) + "' to type '" +
                                         type.FullName() + "'.");
}

}  // namespace Kestrel::Service
