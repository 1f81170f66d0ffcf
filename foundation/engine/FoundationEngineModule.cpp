#include "foundation/engine/FoundationEngineModule.h"

#include <string>

#include "foundation/core/CoreModule.h"
#include "foundation/engine/animations/AnimatorEventLists.h"
#include "foundation/engine/animations/AnimatorParameterSets.h"
#include "foundation/engine/downloads/CurrentDownloadOperationState.h"
#include "foundation/engine/downloads/CurrentDownloadOperationStateBase.h"
#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"
#include "foundation/engine/downloads/ICurrentDownloadOperationState.h"
#include "foundation/engine/effects/EffectField.h"
#include "foundation/engine/effects/EffectKinds.h"
#include "foundation/engine/effects/GeometryHitEffect.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/PooledComponent.h"
#include "foundation/engine/SceneLoader.h"
#include "foundation/engine/SceneNodeContainer.h"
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
#include "foundation/engine/localization/ILocalizedText.h"
#include "foundation/engine/localization/LocalizedBehaviour.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "foundation/engine/localization/LocalizedRtlChangers.h"
#include "foundation/engine/localization/LocalizedSiblingOrderSwitcher.h"
#include "foundation/engine/localization/LocalizedText.h"
#include "foundation/engine/localization/LocalizedTextIdPropertyAttribute.h"
#include "foundation/engine/localization/NameValuePair.h"
#include "foundation/engine/serialization/CsvSerializer.h"
#include "foundation/engine/serialization/DataLinker.h"
#include "foundation/engine/serialization/EngineStreamSerializer.h"
#include "foundation/engine/serialization/FonSerializer.h"
#include "foundation/engine/serialization/ISerializable.h"
#include "foundation/engine/serialization/ISerializer.h"
#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/NamedSerializer.h"
#include "foundation/engine/serialization/NamedSerializerReadCallback.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "foundation/engine/serialization/PropertyReader.h"
#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/engine/serialization/StreamSerializer.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"
#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/Sound.h"
#include "foundation/engine/sound/SoundPlayer.h"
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
#include "platform/content/Content.h"
#include "platform/animation/AnimationModule.h"
#include "platform/engine/EngineModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/input/InputModule.h"
#include "platform/net/NetModule.h"
#include "platform/physics3d/Physics3DModule.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/runtime/RuntimeModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/UiModule.h"
#include "platform/bundles/BundlesModule.h"
#include "platform/video/VideoModule.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterEngineModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(EngineModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(EngineModuleName),
                             {
                                 TypeOf<Pooling::IPoolable>(),
                                 TypeOf<Pooling::Pooled>(),
                                 TypeOf<Pooling::PooledComponent>(),
                                 TypeOf<SceneSingleton<Engine::SceneLoader>>(),
                                 TypeOf<Engine::SceneLoader>(),
                                 TypeOf<Engine::SceneNodeContainer>(),
                                 // animations
                                 TypeOf<Engine::AnimatorEventCallback>(),
                                 TypeOf<Engine::AnimatorEventProperty>(),
                                 TypeOf<Engine::IEventCallback<Platform::Animator&>>(),
                                 TypeOf<Engine::Animations::AnimatorTrigger>(),
                                 TypeOf<Engine::Animations::AnimatorParameterBool>(),
                                 TypeOf<Engine::Animations::AnimatorParameterInt>(),
                                 TypeOf<Engine::Animations::AnimatorParameterFloat>(),
                                 TypeOf<Engine::Animations::AnimatorParameterTriggerSet>(),
                                 TypeOf<Engine::Animations::AnimatorParameterTriggerIntSet>(),
                                 TypeOf<Engine::Animations::AnimatorParameterSet>(),
                                 TypeOf<Engine::Animations::AnimatorParametersSet>(),
                                 TypeOf<Engine::Animations::AnimatorParameterSetCallback>(),
                                 TypeOf<Engine::Animations::AnimatorParameterRandomSetCallback>(),
                                 // downloads
                                 TypeOf<Downloads::CurrentDownloadOperationState>(),
                                 TypeOf<Downloads::CurrentDownloadOperationStateBase>(),
                                 TypeOf<Downloads::CurrentDownloadOperationStateHttpPro>(),
                                 TypeOf<Downloads::OperationStatus>(),
                                 TypeOf<Downloads::ICurrentDownloadOperationState>(),
                                 // effects
                                 TypeOf<Engine::Effects::EffectField>(),
                                 TypeOf<Engine::Effects::EffectsField>(),
                                 TypeOf<Engine::Effects::AnimationEffect>(),
                                 TypeOf<Engine::Effects::AnimatorParticleEffect>(),
                                 TypeOf<Engine::Effects::EmitMode>(),
                                 TypeOf<Engine::Effects::ParticleEffect>(),
                                 TypeOf<Engine::Effects::BlueprintEffect>(),
                                 TypeOf<Engine::Effects::GeometryHitEffect>(),
                                 TypeOf<Engine::Effects::FountainGeometryEffectTask>(),
                                 TypeOf<Engine::Effects::IEffectEmitter>(),
                                 TypeOf<Engine::Effects::IVisualEffect>(),
                                 TypeOf<Engine::Effects::VisualEffect>(),
                                 // assets
                                 TypeOf<Engine::AssetReference>(),
                                 TypeOf<Engine::MaterialReference>(),
                                 TypeOf<Engine::SpriteReference>(),
                                 TypeOf<Engine::TextAssetReference>(),
                                 TypeOf<Engine::Texture2DReference>(),
                                 TypeOf<Engine::TextureReference>(),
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
                                 // device
                                 TypeOf<Engine::VersionInfo>(),
                                 TypeOf<Engine::VersionInfo::RevisionInfo>(),
                                 // localization
                                 TypeOf<Engine::Localization::CsvLocalizatorTextsProvider>(),
                                 TypeOf<Engine::Localization::ILocalizatorTextsProvider>(),
                                 TypeOf<Engine::Localization::LanguageInfo>(),
                                 TypeOf<Engine::Localization::LocalizatorProvidersChildAssetProperty>(),
                                 TypeOf<Engine::Localization::LocalizatorConfig>(),
                                 TypeOf<Engine::Localization::NameValuePair>(),
                                 TypeOf<Engine::Localization::ILocalizedText>(),
                                 TypeOf<Engine::Localization::LocalizedTextIdPropertyAttribute>(),
                                 TypeOf<Engine::Localization::LocalizedBehaviour>(),
                                 TypeOf<Engine::Localization::LocalizedRichTextLabel>(),
                                 TypeOf<Engine::Localization::LocalizedText>(),
                                 TypeOf<Engine::Localization::LocalizedRtlRectTransformChanger>(),
                                 TypeOf<Engine::Localization::LocalizedRtlHorizontalLayoutGroupChanger>(),
                                 TypeOf<Engine::Localization::LocalizedRtlRichTextChanger>(),
                                 TypeOf<Engine::Localization::LocalizedSiblingOrderSwitcher>(),
                                 // serialization
                                 TypeOf<Serialization::Fon::CsvSerializer>(),
                                 TypeOf<Serialization::DataLinker<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::EngineStreamSerializer>(),
                                 TypeOf<Serialization::Fon::IFonContainer>(),
                                 TypeOf<Serialization::Fon::ParameterDescription>(),
                                 TypeOf<Serialization::Fon::FonSerializer>(),
                                 TypeOf<Serialization::Fon::FonSerializer::DefaultLexerCallback>(),
                                 TypeOf<Serialization::ISerializableDataPointer<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::ISerializable<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::ISerializationSubscriber<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::ISerializationLinker<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::ITypeCreator<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::ISerializer>(),
                                 TypeOf<Serialization::BinarySerializer>(),
                                 TypeOf<Serialization::JsonSerializer>(),
                                 TypeOf<Serialization::INameTypeCreator>(),
                                 TypeOf<Serialization::DefaultNamedTypeCreator>(),
                                 TypeOf<Serialization::CallbackNamedTypeCreator>(),
                                 TypeOf<Serialization::INamedSerializable>(),
                                 TypeOf<Serialization::IIndexedSerializable>(),
                                 TypeOf<Serialization::NamedSerializableBase>(),
                                 TypeOf<Serialization::NamedSerializer>(),
                                 TypeOf<Serialization::INamedSerializerReadCallback>(),
                                 TypeOf<Serialization::NamedSerializerReadCallback>(),
                                 TypeOf<Serialization::NamedStringValueSerializer>(),
                                 TypeOf<Serialization::PropertyReader::ILexerCallback>(),
                                 TypeOf<Serialization::SerializationStyle>(),
                                 TypeOf<Serialization::SerializationMethodAttribute>(),
                                 TypeOf<Serialization::SerializationMethodAttribute::Type>(),
                                 TypeOf<Serialization::NamedSerializerAttribute>(),
                                 TypeOf<Serialization::ObjectSerializationMethodAttribute>(),
                                 TypeOf<Serialization::EventSerializationMethodAttribute>(),
                                 TypeOf<Serialization::OmitSerializationAttribute>(),
                                 TypeOf<Serialization::AddOnReadingCompleteMethodAttribute>(),
                                 TypeOf<Serialization::InvokeAfterDeserializationAttribute>(),
                                 TypeOf<Serialization::GenerateWayfoldInterfaceAttribute>(),
                                 TypeOf<Serialization::GenerateWayfoldPointerInterfaceAttribute>(),
                                 TypeOf<Serialization::WayfoldInterfaceAttribute>(),
                                 TypeOf<Serialization::WayfoldTypeIdAttribute>(),
                                 TypeOf<Serialization::WayfoldWriteAttribute>(),
                                 TypeOf<Serialization::WayfoldReadAttribute>(),
                                 TypeOf<Serialization::WayfoldCollectLinksAttribute>(),
                                 TypeOf<Serialization::WayfoldPointerAttribute>(),
                                 TypeOf<Serialization::WayfoldIndexAttribute>(),
                                 TypeOf<Serialization::WayfoldLinkerAttribute>(),
                                 TypeOf<Serialization::WayfoldLinkerAddAttribute>(),
                                 TypeOf<Serialization::WayfoldLinkerGetAttribute>(),
                                 TypeOf<Serialization::WayfoldTypeCreatorAttribute>(),
                                 TypeOf<Serialization::WayfoldTypeCreatorAddTypeAttribute>(),
                                 TypeOf<Serialization::WayfoldTypeCreatorAddGenericTypeAttribute>(),
                                 TypeOf<Serialization::WayfoldOnBeforeSerialization>(),
                                 TypeOf<Serialization::WayfoldOnSerialization>(),
                                 TypeOf<Serialization::WayfoldWriteToExistingValueAttribute>(),
                                 TypeOf<Serialization::GenerateNamedSerializationAttribute>(),
                                 TypeOf<Serialization::StreamSerializer<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::TypeCreatorStream<Serialization::EngineStreamSerializer>>(),
                                 TypeOf<Serialization::TypeCreatorStreamEngine<Serialization::EngineStreamSerializer>>(),
                                 // sound
                                 TypeOf<Sound::AudioInfo>(),
                                 TypeOf<Sound::AudioTask>(),
                                 TypeOf<Sound::Sound>(),
                                 TypeOf<Sound::Sound::SoundData>(),
                                 TypeOf<Sound::Sound::SoundSetting>(),
                                 TypeOf<Sound::AudioClipSound>(),
                                 TypeOf<Sound::RandomSound>(),
                                 TypeOf<SceneSingleton<Sound::SoundPlayer>>(),
                                 TypeOf<Sound::SoundPlayer>(),
                                 // storage
                                 TypeOf<Code::Lib::Kestrel::Storage::FileStorageService>(),
                                 TypeOf<Storage::IStorageService>(),
                                 TypeOf<Engine::Settings::IStoredSetting>(),
                                 TypeOf<Storage::StorageService>(),
                                 // tasks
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
    Platform::RegisterInputModule();
    Platform::RegisterUiModule();
    Platform::Content::InstallContentLoader();
    Platform::RegisterNetModule();
    Platform::RegisterVideoModule();
    Platform::RegisterBundlesModule();
    Platform::RegisterGuiModule();
    RegisterCoreModule();
    RegisterMathModule();
    RegisterEngineModule();
}

}  // namespace Kestrel
