#pragma once
// The two halves of every piece of user interface. An informer is the view: a scene component
// holding the editor-set references of its scene parts; it shows what it is told and turns input
// into calls on its controller. A controller is a plain object holding the logic and the state;
// whoever creates a view asks ControllerFactory for the controller serving the informer's type,
// sets its inputs and calls Initialize. Controllers live in shared_ptrs: an initialized informer
// holds its controller, a controller holds its informer weakly (informers are engine objects).

#include <functional>
#include <memory>

#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Platform {
class Behaviour;
class SceneNode;
class Transform;
}  // namespace Platform

namespace Corvane::Informers {

// The mark of every informer.
class IInformer {
public:
    PLATFORM_INTERFACE(IInformer, "Corvane.Informers")
    virtual ~IInformer() = default;
};

// An informer that is a scene component.
class ISceneInformer : public virtual IInformer {
public:
    PLATFORM_INTERFACE(ISceneInformer, "Corvane.Informers", PLATFORM_INTERFACES(IInformer))

    // Handlers called once per frame / physics step while the informer's node is active.
    virtual Platform::EventToken AddUpdated(std::function<void()> handler) = 0;
    virtual bool RemoveUpdated(Platform::EventToken token) = 0;
    virtual Platform::EventToken AddFixedUpdated(std::function<void()> handler) = 0;
    virtual bool RemoveFixedUpdated(Platform::EventToken token) = 0;

    virtual Platform::Transform& Transform() const = 0;
    virtual Platform::SceneNode& SceneNode() const = 0;
    virtual Platform::Behaviour& SceneBehaviour() = 0;
};

// A scene informer that knows its controller once initialized.
template <class TController>
class IControlledSceneInformer : public virtual ISceneInformer {
public:
    PLATFORM_INTERFACE(IControlledSceneInformer, "Corvane.Informers", PLATFORM_INTERFACES(ISceneInformer),
                       PLATFORM_GENERIC_ARGS(TController))

    virtual const std::shared_ptr<TController>& Controller() const = 0;
    virtual void Initialize(std::shared_ptr<TController> controller) = 0;
};

template <class TController>
class IWindowInformer : public virtual IControlledSceneInformer<TController> {
public:
    PLATFORM_INTERFACE(IWindowInformer, "Corvane.Informers", PLATFORM_INTERFACES(IControlledSceneInformer<TController>),
                       PLATFORM_GENERIC_ARGS(TController))

    virtual void Close() = 0;
};

class IController {
public:
    PLATFORM_INTERFACE(IController, "Corvane.Informers")
    virtual ~IController() = default;

    // The informer; null once it was destroyed.
    virtual IInformer* Informer() const = 0;
};

// IController<T> of the informer type T.
template <class TInformer>
class ITypedController : public virtual IController {
public:
    PLATFORM_INTERFACE(ITypedController, "Corvane.Informers", PLATFORM_INTERFACES(IController), PLATFORM_GENERIC_ARGS(TInformer),
                       PLATFORM_NAME("IController`1"))

    virtual void Initialize() = 0;
    virtual TInformer* Informer() const override = 0;
};

class IWindowController : public virtual IController {
public:
    PLATFORM_INTERFACE(IWindowController, "Corvane.Informers", PLATFORM_INTERFACES(IController))

    using ClosedHandler = std::function<void(IWindowController&)>;

    // Raised once, when the window has closed; handlers added later never run.
    virtual Platform::EventToken AddClosed(ClosedHandler handler) = 0;
    virtual bool RemoveClosed(Platform::EventToken token) = 0;
    virtual bool IsClosed() const = 0;
    // Set by CommandClose.
    virtual bool IsCloseCommanded() const = 0;
    // The user's close request (close button, back button).
    virtual void CommandClose() = 0;
    // Closes from code; a second call does nothing.
    virtual void Close() = 0;
};

}  // namespace Corvane::Informers
