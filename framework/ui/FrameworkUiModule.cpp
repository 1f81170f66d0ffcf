#include "framework/ui/audio/AudioMixerConfig.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/audio/SoundsSet.h"
#include "framework/ui/bundles/AssetsHelpService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/bundles/CheckRemoteManifestTask.h"
#include "framework/ui/bundles/IUpdateBundlesUrlProvider.h"
#include "framework/ui/loading/LoadBundleTask.h"
#include "framework/ui/loading/LoadingTasks.h"
#include "framework/ui/localization/LocalizationsService.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "framework/ui/permissions/AndroidPermissionChecker.h"
#include "framework/ui/FrameworkUiModule.h"

#include <functional>
#include <string>
#include <vector>

#include "foundation/components/ComponentsModule.h"
#include "framework/services/ServicesModule.h"
#include "framework/services/login/EditFieldPositionTracker.h"
#include "framework/services/login/LoginViews.h"
#include "framework/services/login/ParentPanel.h"
#include "framework/services/login/SignUpButtonController.h"
#include "framework/services/parental/ParentalGateView.h"
#include "framework/services/news/NewsItem.h"
#include "framework/services/news/NewsWindow.h"
#include "framework/services/profile/AccountWindow.h"
#include "framework/services/profile/ProfileMenuItem.h"
#include "framework/services/profile/PromoCodesWidget.h"
#include "framework/services/profile/TabbedWindow.h"
#include "framework/ui/bundles/BundleReadyStageVisualizer.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "framework/ui/crosspromo/CrossPromoAppWindow.h"
#include "framework/ui/crosspromo/CrossPromoBars.h"
#include "framework/ui/crosspromo/SwipeController.h"
#include "framework/ui/widgets/BubbleMentorController.h"
#include "framework/ui/widgets/ImagePaginators.h"
#include "framework/ui/widgets/PageRing.h"
#include "framework/ui/widgets/SliderPaginator.h"
#include "framework/ui/widgets/Scaler.h"
#include "framework/ui/widgets/SmallComponents.h"
#include "framework/ui/widgets/UICarousel.h"
#include "framework/ui/widgets/TutorialArrowWithHand.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/onboarding/ILocalizationService.h"
#include "framework/ui/onboarding/OnBoardingPages.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "framework/ui/onboarding/OnBoardingView.h"
#include "framework/ui/onboarding/OnBoardingViewController.h"
#include "framework/ui/onboarding/VideoOnBoardingView.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/NewVersionAvailableView.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Informers.h"
#include "framework/ui/windows/SceneInformerBase.h"
#include "framework/ui/windows/UIController.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "framework/ui/windows/Window.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane {

namespace {

// A window pair's generic bases, then the pair itself.
template <class TInformer, class TController>
void AddWindowPair(std::vector<std::reference_wrapper<const Platform::Type>>& types) {
    using Platform::TypeOf;
    namespace I = Informers;
    types.insert(types.end(), {
                                  TypeOf<I::IControlledSceneInformer<TController>>(),
                                  TypeOf<I::IWindowInformer<TController>>(),
                                  TypeOf<I::SceneControllerInformerBase<TController>>(),
                                  TypeOf<I::WindowInformer<TController>>(),
                                  TypeOf<TInformer>(),
                                  TypeOf<I::ITypedController<TInformer>>(),
                                  TypeOf<I::ControllerBase<TInformer>>(),
                                  TypeOf<I::WindowController<TInformer, TController>>(),
                                  TypeOf<TController>(),
                              });
}

}  // namespace

// In the order of the folder's files, then of the declarations in each file.
void RegisterUiModule() {
    using Platform::TypeOf;
    namespace I = Informers;
    if (Platform::FindModule(UiModuleName) != nullptr) return;
    std::vector<std::reference_wrapper<const Platform::Type>> types = {
        // windows
        TypeOf<I::IInformer>(),
        TypeOf<I::ISceneInformer>(),
        TypeOf<I::IController>(),
        TypeOf<I::IWindowController>(),
        TypeOf<I::ControllerForAttribute>(),
        TypeOf<I::ControllerConstructorAttribute>(),
        TypeOf<I::SceneInformerBase>(),
        TypeOf<UI::FormShowMode>(),
        TypeOf<UI::FormShowParams>(),
        TypeOf<UI::WindowIconType>(),
        TypeOf<UI::ConfirmWindowButton>(),
        TypeOf<UI::UserIdViewHierarchy>(),
        TypeOf<Kestrel::SceneSingleton<UI::UIInformerBase>>(),
        TypeOf<UI::UIInformerBase>(),
        TypeOf<UI::FormConstructor>(),
        TypeOf<UI::IUIController>(),
        TypeOf<I::ITypedController<UI::UIInformerBase>>(),
        TypeOf<I::ControllerBase<UI::UIInformerBase>>(),
        TypeOf<UI::UIControllerBase<UI::UIInformerBase>>(),
        TypeOf<UI::UiOrientationService>(),
        TypeOf<UI::UiOrientationService::Orientation>(),
        TypeOf<UI::WindowIcon>(),
    };
    AddWindowPair<UI::ConfirmWindowInformer, UI::ConfirmWindowController>(types);
    // notices
    types.insert(types.end(), {
                                  TypeOf<UI::ToastNotificationData>(),
                                  TypeOf<UI::TopNotificationVisualParameters>(),
                                  TypeOf<UI::ToastNotificationHierarchy>(),
                                  TypeOf<UI::TopNotificationHierarchy>(),
                                  TypeOf<UI::IDisposableToken>(),
                                  TypeOf<UI::ToastNotificationController>(),
                                  TypeOf<UI::TopNotificationController>(),
                              });
    AddWindowPair<UI::UiNotificationWindowInformer, UI::UiNotificationWindowController>(types);
    types.push_back(TypeOf<UI::UiNotificationService>());
    // the parental gate's window (framework/services/parental, a window like the others)
    types.push_back(TypeOf<Services::IParentalGateWindowController>());
    types.push_back(TypeOf<Services::ParentalGateStyle>());
    AddWindowPair<Services::ParentalGateViewInformer, Services::ParentalGateViewController>(types);
    // crosspromo
    types.insert(types.end(), {
                                  TypeOf<UI::CrossPromoAppsService>(),
                                  TypeOf<UI::CrossPromoTopBarHierarchy>(),
                                  TypeOf<UI::MainMenuAdsView>(),
                                  TypeOf<Informers::UI::Direction>(),
                                  TypeOf<Informers::UI::ISwiper>(),
                                  TypeOf<Informers::UI::SwipeController>(),
                                  TypeOf<UI::CrossPromoAppWindowInformer::AppImage>(),
                              });
    AddWindowPair<UI::CrossPromoAppWindowInformer, UI::CrossPromoAppWindowController>(types);
    // new-version window
    types.insert(types.end(), {
                                  TypeOf<UI::NewVersionAvailableViewInformer::StoreData>(),
                                  TypeOf<UI::NewVersionAvailableViewInformer::AppData>(),
                              });
    AddWindowPair<UI::NewVersionAvailableViewInformer, UI::NewVersionAvailableViewController>(types);
    // widgets
    types.insert(types.end(), {
                                  TypeOf<UI::PageRing>(),
                                  TypeOf<Playforge::UI::Slider::SliderPaginator>(),
                                  TypeOf<Playforge::UI::Slider::SlideHierarchy>(),
                                  TypeOf<Playforge::UI::Slider::SlideHierarchy::SlideItem>(),
                                  TypeOf<Playforge::UI::Slider::SlideContainer>(),
                                  TypeOf<Lib::UI::ImageSlider::UIPaginatorBase>(),
                                  TypeOf<Lib::UI::ImageSlider::UIPaginator>(),
                                  TypeOf<Lib::UI::ImageSlider::UIPaginatorWithArrows>(),
                                  TypeOf<UI::SceneNodeScreenRatioScaler>(),
                                  TypeOf<UI::TutorialArrowWithHand>(),
                                  TypeOf<UI::ShowState>(),
                                  TypeOf<UI::BubbleMentorController>(),
                              });
    // bundle visualizers
    types.insert(types.end(), {TypeOf<UI::ReadyStage>(), TypeOf<UI::IBundleReadyStageVisualizer>(), TypeOf<UI::BundleReadyStageVisualizer>()});
    // audio
    types.insert(types.end(), {
                                  TypeOf<UI::AudioService>(),
                                  TypeOf<UI::AudioService::Settings>(),
                                  TypeOf<UI::AudioService::Sound>(),
                                  TypeOf<UI::AudioMixerConfig>(),
                                  TypeOf<UI::AudioMixerGroupRecover>(),
                                  TypeOf<UI::SoundsSet>(),
                              });
    // permissions
    types.insert(types.end(), {
                                  TypeOf<UI::AndroidPermissionChecker>(),
                                  TypeOf<UI::AndroidReadWritePermissionChecker>(),
                                  TypeOf<UI::AndroidMicrophonePermissionChecker>(),
                                  TypeOf<UI::FakePushNotificationCheckPermissionTask>(),
                                  TypeOf<UI::InvokeUpdateConversionValueResult>(),
                              });
    // e-mail sharing
    types.insert(types.end(), {TypeOf<UI::EmailSharingSource>(), TypeOf<UI::EmailSharingImage>()});
    AddWindowPair<UI::EmailSharingViewInformer, UI::EmailSharingViewController>(types);
    // the news windows (framework/services/news)
    types.insert(types.end(), {
                                  TypeOf<Services::NewsItemColors>(),
                                  TypeOf<Services::NamedImage>(),
                                  TypeOf<Services::NewsItemHierarchy>(),
                                  TypeOf<Services::NewsItemController>(),
                                  TypeOf<Services::NewsButtonHierarchy>(),
                                  TypeOf<Services::NewsButtonController>(),
                              });
    AddWindowPair<Services::NewsWindowInformer, Services::NewsWindowController>(types);
    // the profile's tabbed window (framework/services/profile); the profile pair comes first, so
    // that the controller factory gives a profile informer its own controller
    types.insert(types.end(), {TypeOf<Playforge::Profile::ProfileWindowInformer>(), TypeOf<Playforge::Profile::ProfileWindowController>()});
    AddWindowPair<Playforge::Profile::TabbedWindowInformer, Playforge::Profile::TabbedWindowController>(types);
    types.insert(types.end(), {
                                  TypeOf<Playforge::Profile::ProfileMenuItemDescription>(),
                                  TypeOf<Playforge::Profile::ProfileMenuItemSetDescription>(),
                                  TypeOf<Playforge::Profile::ProfileMenuItemWidgetHierarchy>(),
                              });
    // the login window and its companions (framework/services/login)
    types.insert(types.end(), {
                                  TypeOf<Playforge::Account::EditFieldPositionTrackerRunner>(),
                                  TypeOf<Playforge::Account::SignUpButtonHierarchy>(),
                                  TypeOf<Playforge::Account::SignMethodType>(),
                                  TypeOf<Playforge::Account::LoginViewHierarchyBase>(),
                                  TypeOf<Playforge::Account::SignViewHierarchy>(),
                                  TypeOf<Playforge::Account::RequestAnswerButtonHierarchy>(),
                                  TypeOf<Playforge::Account::SendAnswerViewHierarchy>(),
                                  TypeOf<Playforge::Account::ParentPanelViewHierarchy>(),
                              });
    AddWindowPair<Playforge::Account::LoginAccountV3Informer, Playforge::Account::LoginAccountV3WindowController>(types);
    // carousel and scaler
    types.insert(types.end(), {TypeOf<UI::UICarouselItemBase>(), TypeOf<UI::UICarousel>(), TypeOf<UI::Scaler>()});
    // bundles
    types.insert(types.end(), {
                                  TypeOf<UI::IUpdateBundlesUrlProvider>(),
                                  TypeOf<UI::AssetsManager>(),
                                  TypeOf<UI::CheckRemoteManifestTask>(),
                                  TypeOf<UI::AssetCacheState>(),
                                  TypeOf<UI::AssetsHelpService>(),
                              });
    // onboarding
    types.insert(types.end(), {
                                  TypeOf<UI::OnBoardingStatus>(),
                                  TypeOf<UI::OnBoardingType>(),
                                  TypeOf<UI::OnBoardingService>(),
                                  TypeOf<UI::ILocalizationService>(),
                                  TypeOf<UI::OnboardingPageInformerAges>(),
                                  TypeOf<UI::OnboardingPageInformerLevels>(),
                                  TypeOf<UI::Curriculum>(),
                                  TypeOf<UI::OnboardingPageInformerQuillmeadCurriculum>(),
                                  TypeOf<UI::OnboardingPageInformerWithPolicy>(),
                                  TypeOf<UI::OnboardingPageInformerEmail>(),
                                  TypeOf<UI::OnboardingPageInformerEmailRichText>(),
                                  TypeOf<UI::OnboardingPageInformerEnding::ListItem>(),
                                  TypeOf<UI::OnboardingPageInformerEnding>(),
                                  TypeOf<UI::OnboardingListItemInformer>(),
                                  TypeOf<UI::OnboardingListPageBase>(),
                                  TypeOf<UI::OnboardingPageInformerApps::AppInfo>(),
                                  TypeOf<UI::OnboardingPageInformerApps>(),
                                  TypeOf<UI::OnboardingPageInformerLanguage>(),
                                  TypeOf<UI::OnBoardingConfig>(),
                                  TypeOf<UI::OnBoardingPageCounterBase>(),
                                  TypeOf<UI::OnBoardingPageCounter>(),
                                  TypeOf<UI::OnBoardingPageCounterWithPointsItemHierarchy>(),
                                  TypeOf<UI::OnBoardingPageCounterWithPoints>(),
                                  TypeOf<UI::ProgressBarHierarchy>(),
                                  TypeOf<UI::OnboardingPageInformerBase::Mode>(),
                                  TypeOf<UI::OnboardingPageInformerBase>(),
                                  TypeOf<UI::OnBoardingViewHierarchy>(),
                              });
    AddWindowPair<UI::VideoOnBoardingViewInformer, UI::VideoOnBoardingViewController>(types);
    // localization updates, loading steps
    types.insert(types.end(), {
                                  TypeOf<UI::LocalizationsService>(),
                                  TypeOf<UI::LoadingRemoteDataTask>(),
                                  TypeOf<UI::LoadLocalizationTask>(),
                                  TypeOf<UI::SendCampaignIdFromDynamicLinkTask>(),
                                  TypeOf<UI::LoadBundleTask>(),
                              });
    // the account window and its promo-code tab (framework/services/profile)
    types.insert(types.end(), {
                                  TypeOf<Playforge::Profile::PromoCodeItemLayoutHierarchy>(),
                                  TypeOf<Playforge::Profile::PromoCodeItem>(),
                                  TypeOf<Playforge::Profile::PromoCodesWidgetHierarchy>(),
                                  TypeOf<Playforge::Profile::AccountSignUpWidgetHierarchy>(),
                                  TypeOf<Playforge::Profile::AccountSignOutWidgetHierarchy>(),
                              });
    std::vector<const Platform::Type*> listed;
    for (const Platform::Type& type : types) listed.push_back(&type);
    Platform::RegisterModule(std::string(UiModuleName), listed);
}

void RegisterFrameworkModules() {
    Kestrel::RegisterComponentsModule();
    RegisterServicesModule();
    RegisterUiModule();
}

}  // namespace Corvane
