#pragma once
// The progress models' tests: the account fixture's "Permanent" layer (storage, account, backend
// service over the fake backend) with an engine-event proxy, an assets manager that emulates its
// bundles, the UI root and window manager, the debug menu and a scripted recognizer, and a "Data"
// layer in the loading state's order: engine-event proxy, word statistics, player model, play
// history, general-description accessor, customization. Content is built by code; SetLoaded hands it to the
// accessor.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/conversation/ConversationModule.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/minigames/MiniGamesModule.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/shell/AppModule.h"
#include "app/shell/account/tests/ShellAccountTestSupport.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/ui/UiManager.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"

namespace Parlorama::Testing {

// Raises the recognition-started event on demand; records nothing.
class ProgressRecognizer final : public RecognitionManagerBase {
    PLATFORM_CLASS(ProgressRecognizer, "Parlorama.Testing")

public:
    void StartRecording(StartRecordingArgsPtr) override {}
    void StopRecording() override {}
    void Started() { RaiseRecognitionStarted(1.5f, "Test"); }
};

class ProgressTest : public ShellAccountTest {
protected:
    using ServiceContainer = Kestrel::Service::ServiceContainer;

    void SetUp() override {
        ShellAccountTest::SetUp();
        // The shell's UI types, for the window manager and the debug menu's panel.
        RegisterAppModules();
        RegisterConversationModule();
        RegisterMiniGamesModule();
        SeedToday();
    }

    // Started today already: the word statistics' first start of a day mirrors them, which would
    // hide what the tests look for in the uploads.
    static void SeedToday() {
        Platform::Preferences::SetString(std::string(WordStatisticProvider::LastStartDayKey), std::to_string(WordStatisticProvider::Today()));
    }

    void TearDown() override {
        menu.reset();
        recognizer.reset();
        ShellAccountTest::TearDown();
    }

    // A case of a table: everything made again over empty preferences.
    void FreshCase() {
        _general = nullptr;
        TearDown();
        SetUp();
        Platform::Preferences::DeleteAll();
        SeedToday();
    }

    // The "Permanent" layer with the assets manager (bundles emulated), initialized.
    void LaunchPermanent() {
        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        layer.Add<Corvane::UI::AssetsManager>(std::make_shared<Corvane::UI::AssetsManager>(
            "Qzr_RemoteBundles", Corvane::Services::BundleAssetsSourceInEditor::EngineDatabase));
        Platform::SceneNode& root = Platform::SceneNode::Create("Root");
        layer.Add<UIController>(UiControllerCreator::FindOrCreate(&MakeUiRootTemplate(), root.transform()));
        layer.Add<UiManager>(std::make_shared<UiManager>());
        Platform::Resources::Register(std::string(DebugMenuController::PanelTemplatePath), MakeDebugPanelTemplate().sceneNode());
        menu = std::make_shared<DebugMenuController>();
        layer.Add<DebugMenuController>(menu);
        recognizer = std::make_shared<ProgressRecognizer>();
        layer.Add<IRecognitionManager>(recognizer);
        Launch();
    }

    // The titles of a debug group's buttons, in order; "-" when the group does not exist.
    std::vector<std::string> DebugTitles(const std::string& group) const {
        const DebugButtonGroup* found = menu->FindGroup(group);
        if (found == nullptr) return {"-"};
        std::vector<std::string> titles;
        for (const DebugButtonPtr& button : found->Buttons) titles.push_back(button->Title());
        return titles;
    }
    // Clicks the first button of the group with the title (a test failure when there is none).
    void ClickDebug(const std::string& group, const std::string& title) const {
        if (const DebugButtonGroup* found = menu->FindGroup(group))
            for (const DebugButtonPtr& button : found->Buttons)
                if (button->Title() == title) return button->HandleButtonClick();
        ADD_FAILURE() << "no debug button " << group << "/" << title;
    }

    // The "Data" services, added and initialized (the "Permanent" layer first when not yet).
    void LaunchData() {
        if (remote == nullptr) LaunchPermanent();
        auto& data = ServiceContainer::DataServices();
        data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        player = std::make_shared<PlayerModel>();
        data.Add<PlayerModel>(player);
        history = std::make_shared<MiniGamesPlayHistoryModel>();
        data.Add<MiniGamesPlayHistoryModel>(history);
        accessor = std::make_shared<GeneralDescriptionAccessor>();
        data.Add<GeneralDescriptionAccessor>(accessor);
        words = std::make_shared<WordStatisticProvider>();
        data.Add<WordStatisticProvider>(words);
        customization = std::make_shared<CustomizationModel>();
        data.Add<CustomizationModel>(customization);
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
    }

    // A restart: the "Data" layer disposed and built again over the same preferences.
    void RestartData() {
        ServiceContainer::Dispose(std::string(ServiceContainer::DataLayerId));
        player.reset();
        history.reset();
        accessor.reset();
        words.reset();
        customization.reset();
        LaunchData();
    }

    // An avatar description of rows (level, experience); parts per row are added by the tests.
    AvatarDescription& MakeAvatar(const std::vector<std::pair<int, std::int64_t>>& rows) {
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        for (const auto& [level, experience] : rows) avatar.AvatarLevels.push_back(AvatarLevel{level, experience, {}});
        general().AvatarDescription = avatar;
        return avatar;
    }

    GeneralDescription& general() {
        if (_general == nullptr) _general = &Platform::DataAsset::Create<GeneralDescription>();
        return *_general;
    }

    void SetLoaded() { accessor->SetLoadedForTests(general()); }

    // Sets a user property as a load from the server would, then raises the loaded event.
    void ServerProperty(const std::string& name, const std::string& text) {
        account->StoreUserProperty(name, text);
    }
    std::string Property(const std::string& name) {
        std::optional<std::string> text;
        account->TryGetUserProperty(name, text);
        return text.value_or("");
    }
    bool UploadScheduled() const { return remote->IsUserPropertiesUpdateScheduled(); }

    std::shared_ptr<DebugMenuController> menu;
    std::shared_ptr<ProgressRecognizer> recognizer;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<MiniGamesPlayHistoryModel> history;
    std::shared_ptr<GeneralDescriptionAccessor> accessor;
    std::shared_ptr<WordStatisticProvider> words;
    std::shared_ptr<CustomizationModel> customization;

private:
    GeneralDescription* _general = nullptr;
};

}  // namespace Parlorama::Testing
