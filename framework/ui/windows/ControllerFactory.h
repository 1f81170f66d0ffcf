#pragma once
// How a controller class says which informer it serves, and the factory that finds it.
//
//   class ViewController : public ControllerInformerBase<ViewInformer, ViewController> {
//       PLATFORM_CLASS(ViewController, "Game.UI",
//                      PLATFORM_ATTRIBUTES(ControllerFor<ViewInformer>(), CORVANE_CONTROLLER_CONSTRUCTOR(ViewInformer)))
//   protected:
//       explicit ViewController(ViewInformer& informer) : ControllerInformerBase(informer) {}
//   };
//   auto controller = ControllerFactory::Create<ViewController>(informer);
//   controller->Initialize();
//
// ControllerFor names the informer type (seen on derived controller classes too). The
// constructor attribute stands for the controller's non-public constructor taking the informer:
// it belongs to the class that declares it only, and a public constructor cannot be named so.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ui/windows/Informers.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Corvane::Informers {

// The informer type a controller class serves. InvalidOperationException "Informer should
// implement IInformer interface!" for a type that is no informer.
class ControllerForAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(ControllerForAttribute, "Corvane.Informers")

public:
    explicit ControllerForAttribute(const Platform::Type& informerType);

    const Platform::Type& InformerType() const noexcept { return *_informerType; }

private:
    const Platform::Type* _informerType;
};

template <class TInformer>
std::shared_ptr<ControllerForAttribute> ControllerFor() {
    return std::make_shared<ControllerForAttribute>(Platform::TypeOf<TInformer>());
}

// The controller's constructor taking one informer of ParameterType.
class ControllerConstructorAttribute final : public Platform::Attribute {
    PLATFORM_CLASS(ControllerConstructorAttribute, "Corvane.Informers")

public:
    using Creator = std::function<std::shared_ptr<IController>(IInformer& informer)>;

    ControllerConstructorAttribute(const Platform::Type& parameterType, Creator creator)
        : _parameterType(&parameterType), _creator(std::move(creator)) {}

    const Platform::Type& ParameterType() const noexcept { return *_parameterType; }
    // The new controller; the informer must be a ParameterType.
    std::shared_ptr<IController> Invoke(IInformer& informer) const { return _creator(informer); }

    template <class TInformer, class F>
    static std::shared_ptr<ControllerConstructorAttribute> Of(F construct) {
        static_assert(std::derived_from<TInformer, IInformer>, "the constructor must take an informer");
        return std::make_shared<ControllerConstructorAttribute>(
            Platform::TypeOf<TInformer>(), [construct](IInformer& informer) -> std::shared_ptr<IController> {
                auto* typed = dynamic_cast<TInformer*>(&informer);
                if (typed == nullptr) throw Platform::InvalidCastException("The informer is not a " + Platform::TypeOf<TInformer>().FullName());
                return construct(*typed);
            });
    }

private:
    const Platform::Type* _parameterType;
    Creator _creator;
};

// Tells a controller its shared owner, so that it can hand itself to its informer: the
// constructor attribute does it, and so does code that makes a controller itself,
// Owned(std::make_shared<C>(...)).
template <class C>
std::shared_ptr<C> Owned(std::shared_ptr<C> controller) {
    Platform::ThrowIfNull(controller, "controller");
    if constexpr (requires { controller->BindOwner(controller); }) controller->BindOwner(controller);
    return controller;
}

// In PLATFORM_ATTRIBUTES of a controller class: its constructor taking InformerType, which must
// not be public (the factory never uses a public one).
#define CORVANE_CONTROLLER_CONSTRUCTOR(InformerType)                                                              \
    ::Corvane::Informers::ControllerConstructorAttribute::Of<InformerType>([](InformerType& informer) {           \
        static_assert(!std::is_constructible_v<PlatformSelf, InformerType&>,                                      \
                      "a controller's informer constructor must not be public");                                  \
        return ::Corvane::Informers::Owned(std::shared_ptr<PlatformSelf>(new PlatformSelf(informer)));            \
    })

class ControllerFactory {
public:
    ControllerFactory() = delete;

    // The controller serving informer: the first candidate whose ControllerFor names the
    // informer's run-time type or one of its bases, made by its constructor attribute. The
    // candidates are listed at the first call (the types carrying ControllerFor, in module order
    // and then the modules' type order) and kept until Engine::Reset. InvalidOperationException
    // "Couldn't find a Controller for a <informer type>" when none serves it, "Couldn't create
    // controlelr for <informer>. Make sure <controller type> has non-public constructor" when the
    // chosen type has no constructor taking the informer; InvalidCastException when the
    // controller is not a T.
    template <class T>
    static std::shared_ptr<T> Create(IInformer& informer) {
        return Cast<T>(CreateController(informer));
    }
    static std::shared_ptr<IController> CreateController(IInformer& informer);

    // A controller of exactly the type T for informer, without the search (the same errors).
    template <class T>
    static std::shared_ptr<T> CreateCustomController(IInformer& informer) {
        return Cast<T>(Construct(Platform::TypeOf<T>(), informer));
    }

    // The candidate controller types (listing them when not yet listed).
    static std::vector<const Platform::Type*> CandidateTypes();

private:
    static std::shared_ptr<IController> Construct(const Platform::Type& controllerType, IInformer& informer);

    template <class T>
    static std::shared_ptr<T> Cast(std::shared_ptr<IController> controller) {
        auto typed = std::dynamic_pointer_cast<T>(controller);
        if (!typed) throw Platform::InvalidCastException("The controller is not a " + Platform::TypeOf<T>().FullName());
        return typed;
    }
};

}  // namespace Corvane::Informers
