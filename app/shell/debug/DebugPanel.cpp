#include "app/shell/debug/DebugPanel.h"

#include <memory>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/startup/AppContext.h"
#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/config/Config.h"
#include "platform/device/Clipboard.h"
#include "platform/device/LogConsole.h"
#include "platform/engine/Color.h"
#include "platform/engine/Time.h"
#include "platform/gui/Gui.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

std::string Orange(std::string text) { return Kestrel::LogUtil::Colored(std::move(text), Platform::Color32(255, 165, 0, 255)); }

const Corvane::Services::Config* FrameworkConfig() { return Corvane::Services::Config::Instance(); }

}  // namespace

void DebugPanel::Initialize() {
    InitializeBase();

    auto info = std::make_shared<MenuGroup>();
    info->Name = "Info";
    info->OnShown = [this] { BuildInfoTexts(); };
    info->Draw = [this] { DrawInfo(); };

    _resetButtons.clear();
    _resetButtons.push_back(Button{[] { return std::string("Account"); }, [] {
                                       if (auto* account = ServiceContainer::PermanentServices().TryGetService<ParloramaAccount>())
                                           account->Reset();
                                   }});
    auto resets = std::make_shared<MenuGroup>();
    resets->Name = "Resets";
    resets->Draw = [this] { DrawResets(); };

    auto console = std::make_shared<MenuGroup>();
    console->Name = "Console";
    console->OnButtonText = [this] { return Platform::Format(Platform::Culture::Invariant(), "Console [{0:00.0}]", Fps()); };
    console->OnShown = [] { Platform::LogConsole::Show(); };
    console->OnHidden = [] { Platform::LogConsole::Hide(); };
    console->Draw = [] {};

    Groups = {info, resets, console};
}

// Read with a check each: a service or record that is missing shows as nothing.
void DebugPanel::BuildInfoTexts() {
    const auto* account = ServiceContainer::PermanentServices().TryGetService<ParloramaAccount>();
    std::string updateUrl;
    if (account != nullptr)
        if (const auto& settings = account->VersionSettings()->Value(); settings && settings->UpdateSettings)
            updateUrl = settings->UpdateSettings->UpdateURL;
    bundlesPathText = "BundlesPath: " + Orange(updateUrl) + "\r\n";

    const Corvane::Services::Config* config = FrameworkConfig();
    const Corvane::Services::EnvSpecificConfig* environment = config != nullptr ? config->EnvConfig() : nullptr;
    auto* remote = ServiceContainer::PermanentServices().TryGetService<ParloramaRemoteService>();
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    std::string gameLanguage;
    if (account != nullptr) gameLanguage = account->GameLanguage()->Value().value_or(std::string());
    auto* auth = ServiceContainer::PermanentServices().TryGetService<Corvane::Services::AuthInfoProvider>();

    infoText = VersionText().value_or(std::string()) + "\r\n\r\n" + RevisionText().value_or(std::string()) +
               "\r\n\r\nConfigClient: " + Orange(environment != nullptr ? environment->name() : std::string()) +
               "\r\nConfigPath: " + Orange(remote != nullptr ? remote->ServerUrl() : std::string()) +
               "\r\nLanguage: " + Orange(language ? language->Name : std::string()) +
               "\r\nUserId: " + Orange(account != nullptr ? std::to_string(account->UserId()) : std::string()) +
               "\r\nAccount.GameLanguage: " + Orange(gameLanguage) +
               "\r\nDeviceId: " + Orange(auth != nullptr ? auth->DeviceId() : std::string()) + "\r\n";
}

void DebugPanel::DrawInfo() {
    using Platform::Gui;
    // Placed controls, not layout ones: the tab may open in this frame's click pass, after its
    // layout pass.
    Gui::Label(GetScaledRect(4, 8, 60, 28), infoText, *ButtonStyle());
    Gui::Label(GetScaledRect(4, 36, 60, 2), bundlesPathText, *SmallTextStyle());

    const float scale = Platform::Time::timeScale();
    if (Gui::Button(GetScaledRect(20, 6, 10, 2), Platform::Format(Platform::Culture::Invariant(), "Time:x{0:F1}", scale)))
        Platform::Time::SetTimeScale(scale > 1.0f ? 1.0f : 5.0f);

    const bool live = FrameworkConfig() != nullptr && FrameworkConfig()->IsLiveConfig();
    if (Gui::Button(GetScaledRect(30, 6, 10, 2), std::string("Server:[") + (live ? "Live" : "Test") + "]")) {
        AppContext::SwitchServer();
        Kestrel::Engine::EngineUtil::TurnOffGameInputForOneFrame();
    }

    if (Gui::Button(GetScaledRect(40, 6, 10, 2), "Copy")) {
        Kestrel::Engine::EngineUtil::TurnOffGameInputForOneFrame();
        Platform::Clipboard::SetText(infoText + "\r\n" + bundlesPathText);
    }
}

void DebugPanel::DrawResets() {
    using Platform::Gui;
    std::vector<std::string> captions;
    captions.reserve(_resetButtons.size());
    for (const Button& button : _resetButtons) captions.push_back(button.OnText());
    const Platform::Rect area = GetScaledRect(20, 3, 45, 35);
    const int chosen = Gui::SelectionGrid(area, -1, captions, 3);
    if (chosen < 0 || chosen >= static_cast<int>(_resetButtons.size())) return;
    Kestrel::Engine::EngineUtil::TurnOffGameInputForOneFrame();
    _resetButtons[static_cast<std::size_t>(chosen)].OnClick();
}

}  // namespace Parlorama
