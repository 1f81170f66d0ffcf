#include "foundation/engine/FoundationEngineModule.h"

#include <string>

#include "foundation/core/CoreModule.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/NamedSerializableBase.h"
#include "foundation/engine/NamedSerializer.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/PooledComponent.h"
#include "foundation/engine/SceneLoader.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "foundation/engine/VisualEffect.h"
#include "foundation/math/MathModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/animation/AnimationModule.h"
#include "platform/engine/EngineModule.h"
#include "platform/physics3d/Physics3DModule.h"
#include "platform/runtime/RuntimeModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterEngineModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(EngineModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(EngineModuleName),
                             {
                                 TypeOf<Pooling::IPoolable>(),
                                 TypeOf<Serialization::INamedSerializable>(),
                                 TypeOf<Serialization::NamedSerializableBase>(),
                                 TypeOf<Serialization::NamedSerializer>(),
                                 TypeOf<Pooling::Pooled>(),
                                 TypeOf<Pooling::PooledComponent>(),
                                 TypeOf<SceneSingleton<Engine::SceneLoader>>(),
                                 TypeOf<Engine::SceneLoader>(),
                                 TypeOf<Engine::SceneNodeContainer>(),
                                 TypeOf<Engine::Effects::VisualEffect>(),
                             });
}

void RegisterFoundationModules() {
    Platform::RegisterRuntimeModule();
    Platform::RegisterEngineModules();
    Platform::RegisterAudioModule();
    Platform::RegisterAnimationModule();
    Platform::RegisterPhysics3DModule();
    RegisterCoreModule();
    RegisterMathModule();
    RegisterEngineModule();
}

}  // namespace Kestrel
