#include "foundation/engine/FoundationEngineModule.h"

#include <string>

#include "foundation/core/CoreModule.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/NamedSerializableBase.h"
#include "foundation/engine/NamedSerializer.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "foundation/engine/VisualEffect.h"
#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/IStoredSetting.h"
#include "foundation/engine/storage/StorageService.h"
#include "foundation/math/MathModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/animation/AnimationModule.h"
#include "platform/engine/EngineModule.h"
#include "platform/net/NetModule.h"
#include "platform/physics3d/Physics3DModule.h"
#include "platform/physics2d/Physics2D.h"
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
                                 TypeOf<Engine::SceneNodeContainer>(),
                                 TypeOf<Engine::Effects::VisualEffect>(),
                                 TypeOf<Code::Lib::Kestrel::Storage::FileStorageService>(),
                                 TypeOf<Storage::IStorageService>(),
                                 TypeOf<Engine::Settings::IStoredSetting>(),
                                 TypeOf<Storage::StorageService>(),
                             });
}

void RegisterFoundationModules() {
    Platform::RegisterRuntimeModule();
    Platform::RegisterEngineModules();
    Platform::RegisterAudioModule();
    Platform::RegisterAnimationModule();
    Platform::RegisterPhysics3DModule();
    Platform::RegisterNetModule();
    Platform::InstallPhysics2DWorld();
    RegisterCoreModule();
    RegisterMathModule();
    RegisterEngineModule();
}

}  // namespace Kestrel
