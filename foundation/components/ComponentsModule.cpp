/*
 * Collects the runtime type descriptors of the library's scene components and assets into one list
 * and hands it to the type registry under a single module name. The work is one function that
 * keeps no state of its own: the registry holds the result, and a lookup there tells a first call
 * from a later one. The include list is long because TypeOf is given each class by name, so each
 * must be declared here. Classes from several namespaces end up in the same module; the namespace
 * plays no part in the grouping.
 */
#include "foundation/components/ComponentsModule.h"

#include <string>

#include "foundation/components/ParentAsset.h"
#include "foundation/components/animations/AnimatorParameterComponents.h"
#include "foundation/components/animations/AnimatorStateBehaviours.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "foundation/components/animations/DelayedEngineEvent.h"
#include "foundation/components/effects/AudioSpectrumDataAnimatorBooleanSwitcher.h"
#include "foundation/components/effects/EnablerEffect.h"
#include "foundation/components/effects/SoundCycle.h"
#include "foundation/components/Reporters.h"
#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/components/cameras/BoundedBlickMover.h"
#include "foundation/components/cameras/BoundedCamera.h"
#include "foundation/components/cameras/BoundedDraggableObject.h"
#include "foundation/components/cameras/DraggableCamera.h"
#include "foundation/components/input/DragBehaviours.h"
#include "foundation/components/input/DraggableEventTrigger.h"
#include "foundation/components/input/DraggableObjects.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/components/localization/LocalizedRtlAnchorToCameraChanger.h"
#include "foundation/components/ui/AdvancedButton.h"
#include "foundation/components/ui/AlphaSynchronizers.h"
#include "foundation/components/ui/ColoredMeshBanner.h"
#include "foundation/components/ui/ColoredUIBanner.h"
#include "foundation/components/ui/Object2DFollower.h"
#include "foundation/components/ui/Physics2DRaycasterWithSorting.h"
#include "foundation/components/ui/PinToSafeArea.h"
#include "foundation/components/ui/ProgressBars.h"
#include "foundation/components/ui/ScrollRectScript.h"
#include "foundation/components/ui/ScrollViewElementScaler.h"
#include "foundation/components/ui/ScrollViewElementSnapperHorizontal.h"
#include "foundation/components/ui/UIParallelogram.h"
#include "foundation/components/spawning/SpawnHelpers.h"
#include "foundation/components/spawning/SpawnSystem.h"
#include "foundation/components/tiles/TileGenerators.h"
#include "foundation/components/helpers/EngineTimeHelper.h"
#include "foundation/components/helpers/HelperComponents.h"
#include "foundation/components/visual/TextEffect.h"
#include "foundation/components/visual/VisualComponents.h"
#include "foundation/components/tutorial/MainMenuTutorialCat.h"
#include "foundation/components/ui/LayoutFitters.h"
#include "foundation/components/ui/SliceableImage.h"
#include "foundation/engine/FoundationEngineModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterComponentsModule() {
    using Platform::TypeOf;
    namespace Cameras = Corvane::Lib::Cameras;
    namespace Localization = Brindlewick::Lib::Localization;
    namespace Util = Corvane::Lib::Util;
    // Stands before the guard, so it runs on every call, even when the components are registered
    // already, and therefore has to bear being repeated. A caller needs only this one function to
    // get both layers, and the foundation is in place before the components are added. Placed
    // after the return below, it would be skipped whenever the component module was found.
    RegisterFoundationModules();
    // The registry itself is asked, with no static flag kept here, so after the registry has been
    // emptied the next call registers the module again. The lookup must use the same constant as
    // the RegisterModule call below: with two different names it would never find the module, and
    // each call would go on to register the whole list once more.
    if (Platform::FindModule(ComponentsModuleName) != nullptr) return;
    // The string_view constant is copied into a std::string for the call. The same text appears in
    // the PLATFORM_CLASS lines of the component headers, so a rename has to reach both. A new
    // component needs its header included above and a TypeOf entry here. A template needs one
    // entry per instantiation: ParentAsset<> and ParentAsset<SpawnLayout> are listed separately,
    // as are the two Reporter bases, each ahead of the reporter built on it. A nested type such as
    // SliceableImage::SliceType has its own entry too.
    Platform::RegisterModule(std::string(ComponentsModuleName),
                             {
                                 TypeOf<Localization::LocalizationConfigBase>(),
                                 TypeOf<Localization::LocalizedFlags>(),
                                 TypeOf<Localization::LocalizationConfig>(),
                                 TypeOf<Components::ChildAsset>(),
                                 TypeOf<Components::ParentAsset<>>(),
                                 TypeOf<Components::Reporter<Components::UpdateRepoter>>(),
                                 TypeOf<Components::UpdateRepoter>(),
                                 TypeOf<Components::Reporter<Components::FixedUpdateReporter>>(),
                                 TypeOf<Components::FixedUpdateReporter>(),
                                 // cameras
                                 TypeOf<Cameras::Anchor2Camera>(),
                                 TypeOf<Cameras::BoundedBlickMover>(),
                                 TypeOf<Cameras::BoundedCamera>(),
                                 TypeOf<Cameras::BoundedDraggableObject>(),
                                 TypeOf<Cameras::DraggableCamera>(),
                                 // input
                                 TypeOf<Util::DraggableBehaviour>(),
                                 TypeOf<Util::SimpleDraggableBehaviour>(),
                                 TypeOf<Util::SimpleClickableBehaviour>(),
                                 TypeOf<Util::DraggableEventTrigger>(),
                                 TypeOf<Util::BaseDraggableObject>(),
                                 TypeOf<Util::DraggableObject>(),
                                 TypeOf<Util::DraggableObjectForButton>(),
                                 // animations
                                 TypeOf<Components::AnimationParameterRandomizer>(),
                                 TypeOf<Components::AnimatorSetBool>(),
                                 TypeOf<Components::AnimatorUpdateFloats>(),
                                 TypeOf<Components::AnimatorStateReactorBehaviour>(),
                                 TypeOf<Components::AnimatorStateRangeReactorBehaviour>(),
                                 TypeOf<Components::AnimatorStateFloatTweenBehaviour>(),
                                 TypeOf<Components::AnimatorStateSetBoolBehaviour>(),
                                 TypeOf<Components::AnimatorStateSetFloatBehaviour>(),
                                 TypeOf<Components::AnimatorStateSetIntBehaviour>(),
                                 TypeOf<Components::AnimatorStateSetTriggerBehaviour>(),
                                 TypeOf<Components::SetParameterOnEnterStateMachineBehaviour>(),
                                 TypeOf<Components::SetParameterOnExitStateMachineBehaviour>(),
                                 TypeOf<Components::RandomParameterOnEnterStateMachineBehaviour>(),
                                 TypeOf<Components::ValueAndChance>(),
                                 TypeOf<Components::RandomChancedIntParameterOnEnterStateMachineBehaviour>(),
                                 TypeOf<Components::RandomTimeOnEnterStateMachineBehaviour>(),
                                 TypeOf<Components::ResetPoseBehaviour>(),
                                 TypeOf<Components::DisableMode>(),
                                 TypeOf<Components::BoneframeSlotDisablerBehaviour>(),
                                 TypeOf<Components::AnimatorStateReactorHandler>(),
                                 TypeOf<Components::DelayedEngineEvent>(),
                                 TypeOf<Components::DelayedEngineEventBehaviour>(),
                                 // effects
                                 TypeOf<Components::AudioSpectrumDataAnimatorBooleanSwitcher>(),
                                 TypeOf<Orvo::EnablerEffect>(),
                                 TypeOf<Farrow::Pouncefray::SoundCycle>(),
                                 // ui
                                 TypeOf<Components::AdvancedButton>(),
                                 TypeOf<Components::CanvasRendererAlphaSynchronizer>(),
                                 TypeOf<Components::RichTextAlphaSynchroniser>(),
                                 TypeOf<Components::ColoredMeshBanner>(),
                                 TypeOf<Components::ColoredUIBanner>(),
                                 TypeOf<Components::Object2DFollower>(),
                                 TypeOf<Components::Physics2DRaycasterWithSorting>(),
                                 TypeOf<Components::PinToSafeArea>(),
                                 TypeOf<Components::ProgressBarVertical>(),
                                 TypeOf<Components::ProgressBarWithAnimatedTexture>(),
                                 TypeOf<Components::ScrollRectScript>(),
                                 TypeOf<Components::ScrollButton>(),
                                 TypeOf<Components::ScrollViewElementScaler>(),
                                 TypeOf<Components::ScrollViewElementSnapperHorizontal>(),
                                 TypeOf<Components::UIParallelogram>(),
                                 // spawning
                                 TypeOf<Corvane::Lib::Spawning::SpawnLayout>(),
                                 TypeOf<Components::ParentAsset<Corvane::Lib::Spawning::SpawnLayout>>(),
                                 TypeOf<Corvane::Lib::Spawning::SpawnSystemData>(),
                                 TypeOf<Corvane::Lib::Spawning::SpawnInfo>(),
                                 TypeOf<Corvane::Lib::Spawning::SpawnSystem>(),
                                 TypeOf<Util::SpawnHelper>(),
                                 TypeOf<Util::SpawnOnClick>(),
                                 // tiles
                                 TypeOf<Corvane::Lib::TileGenerator::SceneNodeHorizontalTileGenerator>(),
                                 TypeOf<Corvane::Lib::TileGenerator::SceneHorizontalTileGenerator>(),
                                 // helpers
                                 TypeOf<SceneSingleton<Util::EngineTimeHelper>>(),
                                 TypeOf<Util::EngineTimeHelper>(),
                                 TypeOf<Util::DelayedEventExecution>(),
                                 TypeOf<Util::EndOfFrameWait>(),
                                 TypeOf<Util::ColliderEventTrigger>(),
                                 TypeOf<Util::ConstantMovement>(),
                                 TypeOf<Util::ParallaxLayer>(),
                                 TypeOf<Corvane::Starloft::Components::ParallaxLayerComponent>(),
                                 TypeOf<Util::RandomTriggerSwitcher>(),
                                 TypeOf<Util::SortingLayerSetter>(),
                                 TypeOf<Util::ToggleActive>(),
                                 TypeOf<Util::SpriteReplacer>(),
                                 TypeOf<Util::SpriteRef>(),
                                 TypeOf<Util::AudioClipRef>(),
                                 TypeOf<Util::BundleReference>(),
                                 TypeOf<Farrow::Pouncefray::TextDataAssetCollector>(),
                                 // visual
                                 TypeOf<Util::Liquid>(),
                                 TypeOf<Util::MaterialOffsetAnimator>(),
                                 TypeOf<Util::MeshVertexColorModifyer>(),
                                 TypeOf<Corvane::Lib::Effects::PolygonCollider2DMeshGenerator>(),
                                 TypeOf<Util::RenderQueueSetter>(),
                                 TypeOf<Util::Rotor3d>(),
                                 TypeOf<Util::RoundDistortedRectangle>(),
                                 TypeOf<Util::CameraOrthographicSizeSetter>(),
                                 TypeOf<Util::TextEffect>(),
                                 // tutorial
                                 TypeOf<Util::MainMenuTutorialCat>(),
                                 // localization
                                 TypeOf<Kestrel::Engine::Localization::LocalizedRtlAnchorToCameraChanger>(),
                                 // ui
                                 TypeOf<Components::SliceableImage::SliceType>(),
                                 TypeOf<Components::SliceableImage>(),
                                 TypeOf<Components::AlignmentSwitcher>(),
                                 TypeOf<Components::ContentSizeFitterSwitcher>(),
                                 TypeOf<Components::ContentWidthFollower>(),
                                 TypeOf<Components::FlexibleColumnGridLayout>(),
                                 TypeOf<Components::LayoutElementPreferedImageSizeFitter>(),
                                 TypeOf<Components::LayoutElementPreferedSizeAnimator>(),
                                 TypeOf<Components::LayoutElementPreferedSizeFitter>(),
                                 TypeOf<Components::LeftPanelFillAreaFitter>(),
                                 TypeOf<Components::RightPanelMinSizedFitter>(),
                                 TypeOf<Components::MaxWidthFitter>(),
                             });
}

}  // namespace Kestrel
