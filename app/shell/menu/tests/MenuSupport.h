#pragma once
// The main menu as its tests meet it: the started test app with the content's "general",
// "loc-general", "menu" and "customization" bundles shipped (and any others a test adds), the
// "Data" layer as loading leaves it, and "MainMenuLayer" built as the menu state builds it.
// Conversations are built in code.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/conversation/awards/AwardView.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/views/RecordingView.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/VersionSettings.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/menu/MainMenuStarter.h"
#include "app/shell/menu/MainMenuWindowController.h"
#include "app/shell/menu/ShakeController.h"
#include "app/shell/menu/WelcomeConversationController.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/ui/UIController.h"
#include "app/testing/ShippedManifest.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/parental/ParentalGateView.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {

class MenuTest : public ::testing::Test {
protected:
    using ServiceContainer = Kestrel::Service::ServiceContainer;

    void SetUp() override {
        MainMenuHooks::Reset();
        MainMenuStarter::ResetStatics();
        MainMenuWindowController::ResetStatics();
        WelcomeConversationController::ResetStatics();
        app.SetLanguages({"English", "Russian", "Gizmotalk"});
    }
    void TearDown() override {
        // The menu's layer goes while the app's services live, as when the menu state stops.
        ServiceContainer::GetLayerSafe(MainMenuState::MainMenuLayerId);
        ServiceContainer::Dispose(MainMenuState::MainMenuLayerId);
        MainMenuHooks::Reset();
    }

    // Before: seeds, the bundles and speechProbe. Starts the app and fills the "Data" layer as loading does.
    void StartWithData() {
        ShipContentBundles(app, shippedBundles, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content", extraBundles);
        app.Start();
        CheckManifest(app);
        // Recognition is reachable when its probe address is a file that is there.
        auto& account = ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
        auto settings = std::make_shared<Brindlewick::Core::VersionSettings>(*account.VersionSettings()->Value());
        settings->RecognitionSettings.emplace();
        SpeechRecognitionServiceUrl speech;
        speech.Url = "file://" + (std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "speech" / speechProbe).string();
        settings->RecognitionSettings->SpeechToTextUrls = std::vector<SpeechRecognitionServiceUrl>{speech};
        account.VersionSettings()->SetValue(settings);
        // Loading brings the parts in before the "Data" layer: the avatar's description refers to them.
        auto customization =
            ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>().GetAssetBundleHandler("customization");
        customization->Start(nullptr);
        for (int i = 0; i < 120 && !customization->IsReady(); ++i) app.RunFrames(1);
        ASSERT_TRUE(customization->IsReady());
        // A language written right to left beside the scripted ones.
        namespace L = Kestrel::Engine::Localization;
        L::Localizator::LanguageList languages = *L::Localizator::Languages();
        languages.push_back(std::make_shared<L::LanguageInfo>("Arabic", true, "ar"));
        L::Localizator::SetLanguageList(languages);
        L::Localizator::SetCurrentLanguage("English");
        auto& data = ServiceContainer::DataServices();
        data.Add<RecognitionAvailabilityService>(std::make_shared<RecognitionAvailabilityService>());
        data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        data.Add<PlayerModel>(std::make_shared<PlayerModel>());
        data.Add<MiniGamesPlayHistoryModel>(std::make_shared<MiniGamesPlayHistoryModel>());
        data.Add<CustomizationModel>(std::make_shared<CustomizationModel>());
        data.Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
        data.Add<PhraseProvider>(std::make_shared<PhraseProvider>());
        data.Add<WordStatisticProvider>(std::make_shared<WordStatisticProvider>());
        data.Add<GameCountersProvider>(std::make_shared<GameCountersProvider>("Qzr.GameCounters"));
        data.Add<RecordingView>(std::make_shared<RecordingView>());
        data.Add<BalancedRandomProvider>(std::make_shared<BalancedRandomProvider>("Qzr.BalancedRandom"));
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
        for (int i = 0; i < 120 && !Accessor().Loaded(); ++i) app.RunFrames(1);
        ASSERT_TRUE(Accessor().Loaded()) << "the general description loads from the shipped bundles";
    }

    GeneralDescriptionAccessor& Accessor() const { return ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>(); }
    GeneralDescription& General() const { return *Accessor().GetGeneralDescription(); }
    PlayerModel& Player() const { return ServiceContainer::DataServices().GetService<PlayerModel>(); }
    WelcomeDescription& Welcome() const {
        GeneralDescription& general = General();
        if (!general.WelcomeDescription) general.WelcomeDescription = &Platform::DataAsset::Create<WelcomeDescription>();
        return *general.WelcomeDescription;
    }

    // "MainMenuLayer" as the state builds it, initialized; the window once the bundle is in.
    MainMenuWindowController& OpenWindow() {
        auto created = std::make_shared<MainMenuWindowController>();
        window = created.get();
        auto& layer = ServiceContainer::GetLayerSafe(MainMenuState::MainMenuLayerId);
        layer.Add<MainMenuWindowController>(created);
        layer.Add<AwardView>(std::make_shared<AwardView>());
        layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        layer.Add<ShakeController>(std::make_shared<ShakeController>(5.0f, 2.0f));
        ServiceContainer::InitializeLayer(MainMenuState::MainMenuLayerId);
        for (int i = 0; i < 120 && window->Hierarchy() == nullptr; ++i) app.RunFrames(1);
        EXPECT_NE(window->Hierarchy(), nullptr) << "the window is built once the menu bundle is ready; warnings and errors:" << Problems();
        return *window;
    }

    // The warnings and errors logged so far, one a line.
    std::string Problems() {
        std::string lines;
        for (const auto& entry : app.Log().entries())
            if (entry.type != Platform::LogType::Log) lines += "\n  " + entry.message;
        return lines;
    }

    // A conversation of one step that completes with the given result.
    static ConversationDescription& Completing(const std::string& name, bool success) {
        auto& step = Platform::DataAsset::Create<ConversationCompeteStep>();
        step.SetName(name + ".Complete");
        step.SetSuccessful(success);
        auto& conversation = Platform::DataAsset::Create<ConversationDescription>();
        conversation.SetName(name);
        conversation.SetSteps({Platform::Ref<Platform::DataAsset>(&step)});
        return conversation;
    }
    // A conversation that waits (a pause far longer than any test) until disposed.
    static ConversationDescription& Waiting(const std::string& name) {
        auto& step = Platform::DataAsset::Create<ConversationPauseStep>();
        step.SetName(name + ".Pause");
        step.DelaySec = 1000.0f;
        auto& conversation = Platform::DataAsset::Create<ConversationDescription>();
        conversation.SetName(name);
        conversation.SetSteps({Platform::Ref<Platform::DataAsset>(&step)});
        return conversation;
    }
    // A guarded entry: conditions given (passing when empty) or none (failing).
    static ConversationWithConditionDescription& Guarded(ConversationDescription& conversation, bool passes) {
        auto& entry = Platform::DataAsset::Create<ConversationWithConditionDescription>();
        entry.SetName(conversation.name() + ".Entry");
        entry.SetConversation(&conversation);
        if (passes) entry.SetConditions({});
        return entry;
    }

    // The parental gate's window built by code: a sum from 5 to 20 and four answer buttons.
    static void RegisterGateTemplates() {
        using Corvane::Services::ParentalGateViewInformer;
        Platform::SceneNode& root = Platform::SceneNode::CreateTemplate("ParentalGateView");
        root.AddComponent<Platform::RectTransform>().SetSizeDelta({800, 600});
        ParentalGateViewInformer::Parts parts;
        parts.minAnswer = 5;
        parts.maxAnswer = 20;
        for (int i = 0; i < 4; ++i) {
            Platform::SceneNode& variant = Platform::SceneNode::CreateTemplate("Variant" + std::to_string(i));
            variant.AddComponent<Platform::RectTransform>().SetParent(&root.transform(), false);
            parts.variantButtons.push_back(&variant.AddComponent<Platform::Button>());
            parts.variantTexts.push_back(&variant.AddComponent<Platform::RichTextLabel>());
        }
        root.AddComponent<ParentalGateViewInformer>().SetParts(parts);
        for (const std::string_view path : {Corvane::Services::CallParentsService::LandscapePath, Corvane::Services::CallParentsService::PortraitPath})
            Platform::Resources::Register(std::string(path), root);
    }
    static std::vector<Corvane::Services::ParentalGateViewInformer*> Gates() {
        return AppContext::UI().Informer()->sceneNode().GetComponentsInChildren<Corvane::Services::ParentalGateViewInformer>(true);
    }

    TestApp app;
    // The content's bundles shipped, and bundles made in code.
    std::vector<std::string> shippedBundles{"general", "loc-general", "menu", "customization"};
    std::vector<std::pair<std::string, std::vector<Platform::Tar::File>>> extraBundles;
    // The file under content/speech that the speech address names.
    std::string speechProbe = "probe.txt";
    MainMenuWindowController* window = nullptr;
};

}  // namespace Parlorama::Testing
