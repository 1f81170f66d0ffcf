#pragma once
// Windows: informer/controller pairs that close once and tell their owner. The UI root makes a
// window's node from its template under a panel and hands the informer to the caller, who asks
// ControllerFactory for the controller, calls Initialize and subscribes to Closed.
//
// Initialize runs OnInitialized first, then hands the controller to the informer (the reverse
// of ControllerInformerBase). Close: when not yet closed, marks the window closed, closes the
// informer (OnClose, hide, destroy its node), raises Closed, removes every Closed handler and
// calls Destroy. A Closed handler may open another window.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/engine/sound/Sound.h"
#include "foundation/engine/sound/SoundUtil.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/Informers.h"
#include "framework/ui/windows/SceneInformerBase.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Informers {

// The window's view; TController is its controller type.
template <class TController>
class WindowInformer : public SceneControllerInformerBase<TController>, public virtual IWindowInformer<TController> {
    PLATFORM_CLASS(WindowInformer, "Corvane.Informers", PLATFORM_BASE(SceneControllerInformerBase<TController>),
                   PLATFORM_INTERFACES(IWindowInformer<TController>), PLATFORM_GENERIC_ARGS(TController), PLATFORM_ABSTRACT)

public:
    void Close() override { SceneInformerBase::Close(); }

    // Bound to the window's close button: the controller's CommandClose.
    virtual void OnCloseButtonClicked() {
        if (const auto& controller = this->Controller()) controller->CommandClose();
    }

    // sound as an instance, not positioned, from its start, without a length limit, at volume 1.
    void PlayInstanceSound(Kestrel::Sound::Sound* sound);

    // "[Window:" + the informer's type name + "] ", the prefix of its log lines.
    std::string LogPrefix() const { return "[Window:" + this->GetType().Name() + "] "; }

protected:
    WindowInformer() = default;
    WindowInformer(const WindowInformer&) = default;
};

// TController is the deriving class; TInformer derives from WindowInformer<TController>.
template <class TInformer, class TController>
class WindowController : public ControllerBase<TInformer>, public virtual IWindowController {
    PLATFORM_CLASS(WindowController, "Corvane.Informers", PLATFORM_INTERFACES(IWindowController),
                   PLATFORM_GENERIC_ARGS(TInformer, TController), PLATFORM_ABSTRACT)

public:
    void Initialize() override {
        ControllerBase<TInformer>::Initialize();
        this->InformerRef().Initialize(this->template SharedAs<TController>());
    }

    TInformer* Informer() const override { return ControllerBase<TInformer>::Informer(); }

    Platform::EventToken AddClosed(ClosedHandler handler) override { return _closed.Add(std::move(handler)); }
    bool RemoveClosed(Platform::EventToken token) override { return _closed.Remove(token); }
    bool IsClosed() const override { return _isClosed; }
    // True once the user asked to close (CommandClose), whether or not a Close override closed.
    bool IsCloseCommanded() const override { return _isCloseCommanded; }

    void CommandClose() override {
        _isCloseCommanded = true;
        Close();
    }

    void Close() override {
        if (_isClosed) return;
        _isClosed = true;
        const std::shared_ptr<IController> keepAlive = this->SharedOwner();  // a handler may drop the last owner
        if (TInformer* informer = this->Informer()) informer->Close();
        _closed.Invoke(*this);
        _closed.Clear();
        this->Destroy();
    }

protected:
    explicit WindowController(TInformer& informer) : ControllerBase<TInformer>(informer) {}

private:
    Platform::Event<IWindowController&> _closed;
    bool _isClosed = false;
    bool _isCloseCommanded = false;
};

template <class TController>
void WindowInformer<TController>::PlayInstanceSound(Kestrel::Sound::Sound* sound) {
    Kestrel::Sound::SoundUtil::PlayInstance(sound, std::nullopt, 0.0f, std::nullopt, 1.0f);
}

}  // namespace Corvane::Informers
