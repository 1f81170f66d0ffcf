/*
 * Lists the video theater's types and registers them in the type registry as one module.
 * RegisterVideoModule gathers content records, services and plain components first, lets AddPair
 * add the location, selection and theater with their generic bases, and spells out the window's
 * types itself before handing the whole list over.
 */
#include "app/minigames/video/VideoModule.h"

#include <functional>
#include <string>
#include <vector>

#include "app/minigames/video/Carousel.h"
#include "app/minigames/video/ConnectionAvailabilityService.h"
#include "app/minigames/video/MediaKitView.h"
#include "app/minigames/video/VideoData.h"
#include "app/minigames/video/VideoGameController.h"
#include "app/minigames/video/VideoScreens.h"
#include "app/minigames/video/VideoStateData.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

namespace {

using TypeList = std::vector<std::reference_wrapper<const Platform::Type>>;

// A plain informer pair's generic bases, then the pair.
template <class TInformer, class TController>
void AddPair(TypeList& types) {
    using Platform::TypeOf;
    namespace I = Corvane::Informers;
    // Adds seven entries per pair. On each side the generic bases stand before the type built on
    // them, informer first and controller second.
    types.insert(types.end(), {
                                  TypeOf<I::IControlledSceneInformer<TController>>(),
                                  TypeOf<I::SceneControllerInformerBase<TController>>(),
                                  TypeOf<TInformer>(),
                                  TypeOf<I::ITypedController<TInformer>>(),
                                  TypeOf<I::ControllerBase<TInformer>>(),
                                  TypeOf<I::ControllerInformerBase<TInformer, TController>>(),
                                  TypeOf<TController>(),
                              });
}

}  // namespace

void RegisterVideoModule() {
    using Platform::TypeOf;
    namespace I = Corvane::Informers;
    // The registry itself tells whether this has run, so a second call changes nothing, while a
    // call after the module is gone from the registry registers it again.
    if (Platform::FindModule(VideoModuleName) != nullptr) return;
    TypeList types = {
        TypeOf<VideoData::VideoQuality>(),
        TypeOf<VideoData>(),
        TypeOf<VideoDescription>(),
        TypeOf<VideoStateData>(),
        TypeOf<ConnectionAvailabilityService>(),
        TypeOf<MediaKitView::States>(),
        TypeOf<MediaKitView>(),
        TypeOf<VideoButton>(),
        TypeOf<Carousel>(),
    };
    AddPair<VideoInformer, VideoController>(types);
    AddPair<SelectionInformer, SelectionController>(types);
    AddPair<TheaterInformer, TheaterController>(types);
    // The window does not fit AddPair: its informer also has the window bases, and its controller
    // rests on WindowController instead of ControllerInformerBase.
    types.insert(types.end(), {
                                  TypeOf<I::IControlledSceneInformer<VideoViewController>>(),
                                  TypeOf<I::IWindowInformer<VideoViewController>>(),
                                  TypeOf<I::SceneControllerInformerBase<VideoViewController>>(),
                                  TypeOf<I::WindowInformer<VideoViewController>>(),
                                  TypeOf<VideoViewInformer>(),
                                  TypeOf<I::ITypedController<VideoViewInformer>>(),
                                  TypeOf<I::ControllerBase<VideoViewInformer>>(),
                                  TypeOf<I::WindowController<VideoViewInformer, VideoViewController>>(),
                                  TypeOf<VideoViewController>(),
                                  TypeOf<VideoGameController>(),
                              });
    // RegisterModule takes pointers. Each one points at the type object itself and not at an
    // element of types, so it does not depend on this local list.
    std::vector<const Platform::Type*> listed;
    for (const Platform::Type& type : types) listed.push_back(&type);
    Platform::RegisterModule(std::string(VideoModuleName), listed);
}

}  // namespace Parlorama
