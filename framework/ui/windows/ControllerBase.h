#pragma once
// The plain-object half of a view. ControllerBase keeps its informer weakly (an engine object:
// absent once destroyed); Initialize, called once by whoever made the controller after setting
// its inputs, runs the OnInitialized hook. ControllerInformerBase is the base of controllers of
// non-window informers: it hands itself to its informer first, so OnInitialized already finds
// the informer bound. (Windows do the reverse, see WindowController.)

#include <concepts>
#include <memory>
#include <type_traits>

#include "foundation/engine/EngineUtil.h"
#include "framework/ui/windows/Informers.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Informers {

template <class TInformer>
class ControllerBase : public Platform::Object, public virtual ITypedController<TInformer> {
    static_assert(std::derived_from<TInformer, IInformer> && std::derived_from<TInformer, Platform::EngineObject>,
                  "an informer is an engine object implementing IInformer");
    PLATFORM_CLASS(ControllerBase, "Corvane.Informers", PLATFORM_INTERFACES(ITypedController<TInformer>, IController),
                   PLATFORM_GENERIC_ARGS(TInformer), PLATFORM_ABSTRACT)

public:
    ControllerBase(const ControllerBase&) = delete;
    ControllerBase& operator=(const ControllerBase&) = delete;

    void Initialize() override { OnInitialized(); }
    TInformer* Informer() const override { return _informer.Get(); }

    // Ends the view: destroys the informer's whole scene node when it is a scene component.
    virtual void Destroy() {
        if (auto* component = dynamic_cast<Platform::Component*>(_informer.Get()))
            Kestrel::Engine::EngineUtil::DestroyWithSceneNode(component);
    }

    // Set by the factory (Owned): the shared owner through which the controller hands itself on.
    void BindOwner(const std::shared_ptr<IController>& owner) {
        Platform::ThrowIfNull(owner, "owner");
        if (dynamic_cast<const IController*>(this) != owner.get())
            throw Platform::ArgumentException("The owner holds another controller");
        _owner = owner;
    }

protected:
    explicit ControllerBase(TInformer& informer) : _informer(&informer) {}

    virtual void OnInitialized() {}

    // This controller as a shared T. InvalidOperationException when no owner was bound (made
    // without the factory or Owned), InvalidCastException when it is not a T.
    template <class T>
    std::shared_ptr<T> SharedAs() const {
        const std::shared_ptr<IController> owner = _owner.lock();
        if (!owner)
            throw Platform::InvalidOperationException(Platform::TypeOfObject(this).FullName() +
                                                      " has no shared owner: make it with ControllerFactory or Owned");
        auto typed = std::dynamic_pointer_cast<T>(owner);
        if (!typed) throw Platform::InvalidCastException("The controller is not a " + Platform::TypeOf<T>().FullName());
        return typed;
    }

    // The shared owner, or null when none was bound.
    std::shared_ptr<IController> SharedOwner() const { return _owner.lock(); }

    // The informer, MissingReferenceException once it was destroyed.
    TInformer& InformerRef() const { return _informer.Value(); }

private:
    Platform::Ref<TInformer> _informer;
    std::weak_ptr<IController> _owner;
};

// TController is the deriving class; the informer derives from SceneControllerInformerBase<TController>.
template <class TInformer, class TController>
class ControllerInformerBase : public ControllerBase<TInformer> {
    PLATFORM_CLASS(ControllerInformerBase, "Corvane.Informers", PLATFORM_GENERIC_ARGS(TInformer, TController), PLATFORM_ABSTRACT)

public:
    void Initialize() override {
        this->InformerRef().Initialize(this->template SharedAs<TController>());
        this->OnInitialized();
    }

protected:
    explicit ControllerInformerBase(TInformer& informer) : ControllerBase<TInformer>(informer) {}
};

}  // namespace Corvane::Informers
