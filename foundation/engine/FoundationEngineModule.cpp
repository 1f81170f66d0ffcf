#include "foundation/engine/FoundationEngineModule.h"

#include <string>

#include "foundation/core/CoreModule.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/NamedSerializableBase.h"
#include "foundation/engine/NamedSerializer.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "foundation/engine/VisualEffect.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "foundation/engine/assets/InspectorMarkers.h"
#include "foundation/engine/device/VersionInfo.h"
#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/IStoredSetting.h"
#include "foundation/engine/storage/StorageService.h"
#include "foundation/engine/tasks/IProgressTask.h"
#include "foundation/engine/tasks/ProgressQueue.h"
#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "foundation/engine/tasks/SimpleTasks.h"
#include "foundation/math/MathModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/animation/AnimationModule.h"
#include "platform/engine/EngineModule.h"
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
                                 TypeOf<Engine::AssetReference>(),
                                 TypeOf<Engine::MaterialReference>(),
                                 TypeOf<Engine::SpriteReference>(),
                                 TypeOf<Engine::TextAssetReference>(),
                                 TypeOf<Engine::AudioClipReference>(),
                                 TypeOf<Engine::SceneNodeReference>(),
                                 TypeOf<Engine::ConfigAssetReference>(),
                                 TypeOf<Engine::SceneReference>(),
                                 TypeOf<Engine::ChildAssetProperty>(),
                                 TypeOf<Engine::AutoCreateSingletonAssetAttribute>(),
                                 TypeOf<Engine::ConfigAssetWithChildren>(),
                                 TypeOf<Engine::ConfigAssetLocationAware>(),
                                 TypeOf<Engine::SearchOption>(),
                                 TypeOf<Engine::MultiPropertyAttribute>(),
                                 TypeOf<Engine::ReadOnlyAttribute>(),
                                 TypeOf<Engine::ColorAdornerAttribute>(),
                                 TypeOf<Engine::BoxedAdornerAttribute>(),
                                 TypeOf<Engine::TypeSelectorAttribute>(),
                                 TypeOf<Engine::StringVariantsPropertyAttribute>(),
                                 TypeOf<Engine::QuaternionEulerAttribute>(),
                                 TypeOf<Engine::Scalar2Attribute>(),
                                 TypeOf<Engine::Integer2Attribute>(),
                                 TypeOf<Engine::VersionInfo>(),
                                 TypeOf<Engine::VersionInfo::RevisionInfo>(),
                                 TypeOf<Engine::Localization::CsvLocalizatorTextsProvider>(),
                                 TypeOf<Engine::Localization::ILocalizatorTextsProvider>(),
                                 TypeOf<Engine::Localization::LanguageInfo>(),
                                 TypeOf<Engine::Localization::LocalizatorProvidersChildAssetProperty>(),
                                 TypeOf<Engine::Localization::LocalizatorConfig>(),
                                 TypeOf<Code::Lib::Kestrel::Storage::FileStorageService>(),
                                 TypeOf<Storage::IStorageService>(),
                                 TypeOf<Engine::Settings::IStoredSetting>(),
                                 TypeOf<Storage::StorageService>(),
                                 TypeOf<Engine::Tasks::ICoroutineTask>(),
                                 TypeOf<Engine::Tasks::ProgressReportEventArgs>(),
                                 TypeOf<Engine::Tasks::IProgressTask>(),
                                 TypeOf<Engine::Tasks::ProgressQueue>(),
                                 TypeOf<Engine::Tasks::ProgressTaskBase>(),
                                 TypeOf<Engine::Tasks::SimpleActionTask>(),
                                 TypeOf<Engine::Tasks::SimpleIEnumeratorTask>(),
                             });
}

void RegisterFoundationModules() {
    Platform::RegisterRuntimeModule();
    Platform::RegisterEngineModules();
    Platform::RegisterAudioModule();
    Platform::RegisterAnimationModule();
    Platform::RegisterPhysics3DModule();
    Platform::InstallPhysics2DWorld();
    RegisterCoreModule();
    RegisterMathModule();
    RegisterEngineModule();
}

}  // namespace Kestrel
