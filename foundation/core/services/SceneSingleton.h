#pragma once
// SceneSingleton<T>: the base of scene components that exist once for the whole run (T is the
// deriving class, declared with PLATFORM_CLASS). The instance is found in the loaded scenes,
// cloned from a template or made from nothing on first use, and survives scene loads; a second
// T created later (in a scene loaded afterwards, say) destroys its own scene node.
//
//   class SoundPlayer : public Kestrel::SceneSingleton<SoundPlayer> {
//       PLATFORM_CLASS(SoundPlayer, "Kestrel.Sound")
//   protected:
//       void OnAwake() override { ... }
//   };
//   SoundPlayer::Instance().Play(...);

#include <string>
#include <string_view>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

template <class T>
class SceneSingleton : public Platform::ComponentT<T> {
    PLATFORM_CLASS(SceneSingleton, "Kestrel", PLATFORM_GENERIC_ARGS(T))

public:
    // True when the instance is present (set and not destroyed); never makes one.
    static bool IsInstantiated() noexcept { return static_cast<bool>(_instance); }

    // The instance, found or made first when there is none.
    static T& Instance() {
        EnsureInstance(static_cast<const T*>(nullptr));
        return _instance.Value();
    }

    // When there is no instance: the T template at resourcePath in the packed resources, cloned
    // (EnsureInstance(blueprint)); nothing when the path holds no T template.
    static void EnsureInstance(std::string_view resourcePath) {
        if (IsInstantiated()) return;
        if (const T* blueprint = Platform::Resources::Load<T>(resourcePath)) EnsureInstance(blueprint);
    }

    // When there is no instance: adopts the first live T of the loaded scenes, else clones the
    // template (when given) or makes a new node with a T, named "[Singleton] " + T's name.
    static void EnsureInstance(const T* blueprint) {
        if (IsInstantiated()) return;
        if (T* found = Platform::EngineObject::FindFirst<T>()) {
            _instance = found;
            if (Platform::Application::isPlaying()) Platform::EngineObject::KeepAcrossSceneLoads(found);
            return;
        }
        T& made = Platform::IsPresent(blueprint) ? Engine::EngineUtil::Clone(*blueprint)
                                                 : Platform::SceneNode::Create().AddComponent<T>();
        _instance = &made;
        made.sceneNode().SetName("[Singleton] " + Platform::TypeOf<T>().Name());
        if (Platform::Application::isPlaying()) Platform::EngineObject::KeepAcrossSceneLoads(made);
    }

    // Destroys the instance's whole scene node when there is an instance.
    static void DestoyWithSceneNodeIfExists() { Engine::EngineUtil::DestroyWithSceneNode(_instance.Get()); }

protected:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton&) = default;

    // Called once on the surviving instance, at the end of its creation callback.
    virtual void OnAwake() {}

    // The creation callback: a duplicate destroys its own scene node; otherwise this becomes
    // the instance, kept across scene loads.
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (IsInstantiated() && _instance.Get() != self) {
            Engine::EngineUtil::DestroyWithSceneNode(self);
            return;
        }
        _instance = self;
        Platform::EngineObject::KeepAcrossSceneLoads(self);
        OnAwake();
    }

private:
    static inline Platform::Ref<T> _instance;
};

}  // namespace Kestrel
