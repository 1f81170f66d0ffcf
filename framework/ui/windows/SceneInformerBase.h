#pragma once
// The scene-component half of a view. Show and Hide switch the informer's node on and off;
// Close runs the OnClose hook, hides and destroys the node (derived informers clean up in
// OnClose). The per-frame and per-physics-step events live on the node's reporter components
// (added on first use), so their handlers run while the node is active.
//
// Concrete informers derive through the engine's CRTP helper:
//   class ViewInformer : public Platform::ComponentT<ViewInformer, SceneControllerInformerBase<ViewController>> {
//       PLATFORM_CLASS(ViewInformer, "Game.UI", PLATFORM_BASE(SceneControllerInformerBase<ViewController>))
//   };

#include <functional>
#include <memory>

#include "framework/ui/windows/Informers.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Informers {

class SceneInformerBase : public Platform::Behaviour, public virtual ISceneInformer {
    PLATFORM_CLASS(SceneInformerBase, "Corvane.Informers", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_INTERFACES(ISceneInformer), PLATFORM_ABSTRACT)

public:
    Platform::EventToken AddUpdated(std::function<void()> handler) override;
    bool RemoveUpdated(Platform::EventToken token) override;
    Platform::EventToken AddFixedUpdated(std::function<void()> handler) override;
    bool RemoveFixedUpdated(Platform::EventToken token) override;

    Platform::Transform& Transform() const override { return transform(); }
    Platform::SceneNode& SceneNode() const override { return sceneNode(); }
    Platform::Behaviour& SceneBehaviour() override { return *this; }

    virtual void Show();
    virtual void Hide();
    virtual void Close();

    // A copy of blueprint under this informer, keeping the blueprint's own local values.
    virtual Platform::SceneNode& SpawnChild(const Platform::SceneNode& blueprint);
    // clip once, at the informer's position, for its length, at volume 1 (nothing for no clip).
    virtual void PlaySound(Platform::AudioClip* clip);

protected:
    SceneInformerBase() = default;
    SceneInformerBase(const SceneInformerBase&) = default;

    virtual void OnClose() {}
};

// An informer that holds its controller once initialized. A copy starts without one.
template <class TController>
class SceneControllerInformerBase : public SceneInformerBase, public virtual IControlledSceneInformer<TController> {
    PLATFORM_CLASS(SceneControllerInformerBase, "Corvane.Informers", PLATFORM_BASE(SceneInformerBase),
                   PLATFORM_INTERFACES(IControlledSceneInformer<TController>), PLATFORM_GENERIC_ARGS(TController),
                   PLATFORM_ABSTRACT)

public:
    const std::shared_ptr<TController>& Controller() const override { return _controller; }
    void Initialize(std::shared_ptr<TController> controller) override { _controller = std::move(controller); }

protected:
    SceneControllerInformerBase() = default;
    SceneControllerInformerBase(const SceneControllerInformerBase& other) : SceneInformerBase(other) {}

private:
    std::shared_ptr<TController> _controller;
};

}  // namespace Corvane::Informers
