/*
 * Puts the types of the services layer into the platform's type registry as one module, filed
 * under ServicesModuleName. The single function first looks the module up by name and, if it is
 * not there yet, hands over the whole list in one call. The list is built from compile-time TypeOf
 * expressions, so each listed type must be declared by one of the headers included above, and a
 * renamed or removed type stops the build here instead of going missing at run time. No service is
 * created or started by this function; it only makes the types known.
 */
#include "framework/services/ServicesModule.h"

#include <string>

#include "framework/services/account/AccountBase.h"
#include "framework/services/account/IUserUpdater.h"
#include "framework/services/analytics/AnalyticLogger.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/IUserInfo.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/analytics/BrindleAnalyticLogger.h"
#include "framework/services/analytics/CollectorLogger.h"
#include "framework/services/analytics/NewBrindlewickAnalyticLogger.h"
#include "framework/services/analytics/BrindleUserPropertiesLogger.h"
#include "framework/services/analytics/VendorAnalyticLoggers.h"
#include "framework/services/config/ApplicationConfig.h"
#include "framework/services/config/Config.h"
#include "framework/services/connection/ConnectionCheckService.h"
#include "framework/services/connection/ConnectionChecker.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/debug/DebugFlags.h"
#include "framework/services/debug/ItemData.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/engine/EngineEventProxyComponent.h"
#include "framework/services/misc/ExternalAppsOperations.h"
#include "framework/services/misc/SetAudioSessionService.h"
#include "framework/services/misc/ShopUtil.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/AnswerEmailChallengeRemoteCommandV3.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/backend/ICustomPropertySource.h"
#include "framework/services/backend/RemoteCommandMock.h"
#include "framework/services/backend/UserCommands.h"
#include "framework/services/files/FileReadyStage.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/push/FirebaseService.h"
#include "framework/services/push/GameServiceBase.h"
#include "framework/services/push/NotificationItem.h"
#include "framework/services/push/NotificationService.h"
#include "framework/services/news/INewsSettingsProvider.h"
#include "framework/services/news/NewsLoader.h"
#include "framework/services/news/NewsProvider.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane {

// In the order of the folders, then of the declarations in each file.
void RegisterServicesModule() {
    using Platform::TypeOf;
    // Makes repeated calls harmless: whoever needs the module can call this function without
    // knowing whether it has run before. The test goes by name alone, so a module already
    // registered under this name, whatever its contents, ends the call before the list is built.
    // It also means that types can't be added by calling again; they have to be in the list on the
    // first run.
    if (Platform::FindModule(ServicesModuleName) != nullptr) return;
    // Nested types need entries of their own, such as LoggerType, ConnectionData,
    // PeriodicalUpdater or ItemType, as naming the outer type does not name them. The same goes
    // for the SceneSingleton instance, which is a separate type from AnalyticService and stands
    // just before it. Interfaces and base classes are listed beside concrete classes. Account
    // types appear in two groups: the basic ones at the top, and AccountV3 with its property
    // interfaces among the backend commands. To add a type, include its header above and place its
    // entry in the matching group.
    Platform::RegisterModule(std::string(ServicesModuleName),
                             {
                                 // account
                                 TypeOf<Playforge::Account::IUserData>(),
                                 TypeOf<Playforge::Account::UserTags>(),
                                 TypeOf<Playforge::Account::AccountBase>(),
                                 TypeOf<Playforge::Account::IUserUpdater>(),
                                 // analytics
                                 TypeOf<Analytics::AnalyticLogger>(),
                                 TypeOf<Analytics::AnalyticLogger::LoggerType>(),
                                 TypeOf<Kestrel::SceneSingleton<Analytics::AnalyticService>>(),
                                 TypeOf<Analytics::AnalyticService>(),
                                 TypeOf<Analytics::AnalyticTracker>(),
                                 TypeOf<Analytics::IUserInfo>(),
                                 TypeOf<Analytics::StandardAnalyticTracker>(),
                                 TypeOf<Analytics::CollectorLogger>(),
                                 TypeOf<Analytics::BrindleAnalyticLogger>(),
                                 TypeOf<Analytics::NewBrindlewickAnalyticLogger::ConnectionData>(),
                                 TypeOf<Analytics::NewBrindlewickAnalyticLogger>(),
                                 TypeOf<Analytics::NewBrindlewickAnalyticTracker>(),
                                 TypeOf<Analytics::BrindleUserPropertiesLogger>(),
                                 TypeOf<Analytics::AmplitudeAnalyticLogger>(),
                                 TypeOf<Analytics::FirebaseAnalyticLogger>(),
                                 TypeOf<Analytics::FacebookAnalyticLogger>(),
                                 TypeOf<Analytics::AdjustAnalyticLogger::EventData>(),
                                 TypeOf<Analytics::AdjustAnalyticLogger>(),
                                 TypeOf<Analytics::AppsflyerAnalyticLogger>(),
                                 TypeOf<Analytics::AppsflyerEventsListener>(),
                                 TypeOf<Analytics::FacebookAnalyticTracker>(),
                                 // config
                                 TypeOf<Services::ApplicationConfig>(),
                                 TypeOf<Services::BundleAssetsSourceInEditor>(),
                                 TypeOf<Services::EnvSpecificConfig>(),
                                 TypeOf<Services::EnvSpecificConfig::RemotePointSettings>(),
                                 TypeOf<Services::EnvConfigSettings>(),
                                 TypeOf<Services::IosLocalizationConfigItem>(),
                                 TypeOf<Services::IosLocalizationsConfig>(),
                                 TypeOf<Services::Config>(),
                                 // connection
                                 TypeOf<Services::ConnectionCheckService>(),
                                 TypeOf<Services::ConnectionChecker>(),
                                 TypeOf<Services::InternetReachabilityCheckerService>(),
                                 // debug
                                 TypeOf<Services::DebugFlagAttribute>(),
                                 TypeOf<Services::ItemData>(),
                                 TypeOf<Services::ItemData::ItemType>(),
                                 // engine
                                 TypeOf<Services::EngineEventProxy>(),
                                 TypeOf<Services::EngineEventProxy::PeriodicalUpdater>(),
                                 TypeOf<Services::EngineEventProxyComponent>(),
                                 // misc
                                 TypeOf<Lib::Util::ExternalAppOperationResult>(),
                                 TypeOf<Services::SetAudioSessionService>(),
                                 TypeOf<Services::FacebookServices>(),
                                 TypeOf<Lib::Util::ShopUtil::Stores>(),
                                 // backend and its account part
                                 TypeOf<Services::AuthInfoProvider>(),
                                 TypeOf<Services::CommandStatus>(),
                                 TypeOf<Services::IRemoteCommand>(),
                                 TypeOf<Services::RemoteCommandBase>(),
                                 TypeOf<Services::RemoteCommandV2Base>(),
                                 TypeOf<Services::RemoteCommandV3Base>(),
                                 TypeOf<Services::GuestSignUpRemoteCommandV3>(),
                                 TypeOf<Services::RefreshTokenRemoteCommand>(),
                                 TypeOf<Services::EmailSignUpRemoteCommandV3>(),
                                 TypeOf<Services::EmailSignInRemoteCommandV3>(),
                                 TypeOf<Services::AnswerEmailChallengeRemoteCommandV3>(),
                                 TypeOf<Services::RemoteService>(),
                                 TypeOf<Services::RemoteServiceRoutines>(),
                                 TypeOf<Services::ICustomPropertySource>(),
                                 TypeOf<Services::RemoteCommandMock>(),
                                 TypeOf<Services::RemoteCommandDebugResult>(),
                                 TypeOf<Services::RemoteCommandUserPropertiesLoad>(),
                                 TypeOf<Services::RemoteCommandUserPropertiesUpdate>(),
                                 TypeOf<Services::RemoteCommandEmailSharing>(),
                                 TypeOf<Playforge::Account::IUserPropertiesProvider>(),
                                 TypeOf<Playforge::Account::IAccountWithUserProperties>(),
                                 TypeOf<Playforge::Account::AccountV3>(),
                                 // files
                                 TypeOf<Services::FileReadyStage>(),
                                 // parental gate
                                 TypeOf<Services::CallParentsReference>(),
                                 TypeOf<Services::CallParentsService>(),
                                 // push and local notifications
                                 TypeOf<Services::GameServiceBase>(),
                                 TypeOf<Services::NotificationGroup>(),
                                 TypeOf<Services::MenuNotificationIcon>(),
                                 TypeOf<Services::NotificationItemFlags>(),
                                 TypeOf<Services::NotificationService>(),
                                 TypeOf<Services::PushRequestSource>(),
                                 TypeOf<Services::FirebaseService>(),
                                 // news
                                 TypeOf<Services::NewsSettings>(),
                                 TypeOf<Services::GetNewsListRemoteCommand>(),
                                 TypeOf<Services::NewsProvider>(),
                                 TypeOf<Services::INewsSettingsProvider>(),
                             });
}

}  // namespace Corvane
