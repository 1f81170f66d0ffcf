/*
 * Runs the real gate logic against a small set of services and templates built in code. SetUp
 * fills the permanent layer, registers the templates, calls the hooks of derived fixtures, and
 * only then initializes the layer and runs one frame. A test then opens a gate, finds its view
 * with Gate, presses buttons with Click and moves time on by frames. What happened is read back
 * from the recorders: the prompt's calls, the analytics lines and the log.
 */
#pragma once
// Shared by the parental gate's and the trouble reporter's tests: the UI root's fixture with an
// account, the notification service, the analytics hub (one recording logger, the standard
// tracker), a configuration and a gate service that records the app's prompt, in an initialized
// "Permanent" layer; the gate's templates (4 buttons, sums from 5 to 20) and the confirm window's.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/storage/StorageService.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/config/Config.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/parental/ParentalGateView.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/engine/Time.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {

using Kestrel::Engine::Localization::LocalizedRichTextLabel;

// Replaces only the start and stop of the app's prompt. ShowParentalGate is inherited, so tests go
// through the service's own opening and closing and see here when it calls the prompt.
class RecordingCallParents : public Services::CallParentsService {
    PLATFORM_CLASS(RecordingCallParents, "Corvane.Testing", PLATFORM_BASE(Services::CallParentsService))

public:
    std::vector<std::string> calls;
    // The reference's name is part of the entry: Settings is recorded as "start Settings".
    void CallParentStart(Services::CallParentsReference reference) override {
        calls.push_back("start " + Services::ToString(reference));
    }
    void CallParentStop() override { calls.push_back("stop"); }
};

class GateTest : public UI::Testing::UiRootTest {
protected:
    // The texts are set in the constructor, which gtest runs before SetUp, so they are in place
    // before any service is created. The keys are those of the toasts shown after a copy.
    GateTest() {
        texts["Account_UserId_Copied"] = "User id copied";
        texts["Email_Copied"] = "Address copied";
    }

    void SetUp() override {
        // Has to come first: the lines below build on the base fixture, for instance on ui for the
        // default informer source.
        UiRootTest::SetUp();
        using Kestrel::Service::ServiceContainer;
        Platform::AppPaths::SetPreferencesPath(folder.path());
        Platform::Preferences::Open(folder.path());
        auto& layer = ServiceContainer::PermanentServices();
        layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
        layer.Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
        layer.Add<Services::InternetReachabilityCheckerService>(std::make_shared<Services::InternetReachabilityCheckerService>());
        // One account object is shared by the fixture, the layer and the analytics hub. A test
        // that sets account->userId before opening the gate therefore changes what the gate shows
        // and copies.
        account = std::make_shared<TestAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);

        NotificationTemplate("Blueprints/UI/UiNotificationView");
        notices = std::make_shared<UI::UiNotificationService>("Blueprints/UI/UiNotificationView");
        ServiceContainer::Add<UI::UiNotificationService>("Permanent", notices);

        analytics = &Platform::DataAsset::Create<RecordingLogger>();
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        // The hub gets its loggers, trackers and user info before it joins the layer, so it is
        // complete by the time the layer is initialized.
        hub->SetLoggers({analytics});
        hub->SetTrackers({&Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>()});
        hub->UserInfo = account;
        layer.Add<Analytics::AnalyticService>(hub->AsService());

        gates = std::make_shared<RecordingCallParents>();
        layer.Add<Services::CallParentsService>(gates);

        appConfig = &Platform::DataAsset::Create<Services::Config>();
        appConfig->supportEmail = "help@maker.test";
        appConfig->helpPageUrl = "https://maker.test/help";
        Platform::Resources::Register(std::string(Services::Config::AssetFileName), *appConfig);

        // Both paths get the same kind of template, so a test's result doesn't depend on which of
        // the two the service loads.
        GateTemplate(std::string(Services::CallParentsService::LandscapePath));
        GateTemplate(std::string(Services::CallParentsService::PortraitPath));
        ConfirmTemplate("Blueprints/UI/Views/ConfirmView");
        ui->RegisterDefaultInformerSource<UI::ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
        // The hook that receives the layer runs before the one without arguments. A derived
        // fixture can override either, and both still run ahead of InitializeLayer.
        AddServices(layer);
        AddServices();
        InitializeLayer();
        Platform::Engine::RunFrame(0.02f);
        // Drops what initialization and the first frame recorded, so that Events returns only what
        // the test itself caused.
        analytics->calls.clear();
    }

    // More services of a derived fixture, before the layer is initialized.
    virtual void AddServices(Kestrel::Service::ServiceContainerLayer&) {}
    // More services of a derived fixture, added before the layer is initialized.
    virtual void AddServices() {}

    static Platform::RichTextLabel& Label(const std::string& name, Platform::Transform& parent, std::string text = {}) {
        auto& label = Rect(name, {200, 40}, &parent, true).sceneNode().AddComponent<Platform::RichTextLabel>();
        label.SetTextValue(std::move(text));
        return label;
    }

    // Builds the node tree, hands its parts to the informer and registers the root under the path.
    // The returned informer belongs to the template; the view a user would see is the one Gate
    // finds.
    static Services::ParentalGateViewInformer& GateTemplate(const std::string& path) {
        Platform::RectTransform& root = Rect("ParentalGateView", {800, 600}, nullptr, true);
        auto& informer = root.sceneNode().AddComponent<Services::ParentalGateViewInformer>();
        Services::ParentalGateViewInformer::Parts parts;
        // The range keeps the relation the content test demands of the packed gates: 2 * 5 is
        // below 20.
        parts.minAnswer = 5;
        parts.maxAnswer = 20;
        // This first text is the format: with addends 5 and 7 it becomes "5 + 7 = ?".
        parts.questText = &Label("Quest", root, "{0} + {1} = ?");
        parts.answerTextHiden = &Label("AnswerHidden", root, "?");
        parts.answerTextShown = &Label("AnswerShown", root);
        parts.userId = &Label("UserId", root);
        for (int i = 0; i < 4; ++i) {
            // Button and label are pushed in the same pass, so they share an index in the two
            // lists.
            Platform::Button& button = TemplateButton("Variant" + std::to_string(i), root, false);
            parts.variantButtons.push_back(&button);
            parts.variantTexts.push_back(&Label("Text", button.transform()));
        }
        auto localized = [&root](const std::string& name) {
            Platform::RichTextLabel& label = Label(name, root);
            return &label.sceneNode().AddComponent<LocalizedRichTextLabel>();
        };
        // Title is created before description, and the style test reads the two localized labels
        // by that position.
        parts.title = localized("Title");
        parts.description = localized("Description");
        // A single style serves both Settings and News. None has no entry here.
        parts.styles = {{{Services::CallParentsReference::Settings, Services::CallParentsReference::News}, "title", "message"}};
        parts.reset = &TemplateButton("Reset", root, false);
        parts.userIdButton = &TemplateButton("UserIdButton", root, false);
        parts.email = &TemplateButton("Email", root, false);
        // Must stay the last button created, because the close test takes the last button found
        // under the gate. A button added after it would be clicked instead.
        parts.close = &TemplateButton("Close", root, false);
        informer.SetParts(parts);
        Platform::Resources::Register(path, root.sceneNode());
        return informer;
    }

    // The open gate's view, or null.
    Services::ParentalGateViewInformer* Gate() const {
        return front->GetComponentInChildren<Services::ParentalGateViewInformer>();
    }
    // Invokes the event directly, without any pointer input. On null the assertion fails the test
    // but returns from this function only, so the caller carries on with its next line.
    static void Click(Platform::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    // Runs frames of 0.05 s until `seconds` of real time have passed since start-up.
    static void RunUntil(float seconds) {
        while (Platform::Time::realtimeSinceStartup() < seconds - 0.001f) Platform::Engine::RunFrame(0.05f);
    }
    // The analytics events whose line starts with "event " + name.
    std::vector<std::string> Events(const std::string& name) const {
        // Compares the start of the line only, so a name also matches longer ones: "ParentalGate"
        // would find the ParentalGateError lines as well.
        std::vector<std::string> found;
        for (const std::string& call : analytics->calls)
            if (call.rfind("event " + name, 0) == 0) found.push_back(call);
        return found;
    }

    // The log lines holding text.
    int LogLines(const std::string& text) const {
        // Counts entries, not occurrences: a message that holds the text twice adds one.
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.message.find(text) != std::string::npos) ++count;
        return count;
    }

    std::shared_ptr<TestAccount> account;
    std::shared_ptr<UI::UiNotificationService> notices;
    // The raw pointers in this group refer to objects made by DataAsset::Create or AddComponent,
    // which the fixture uses but never deletes.
    RecordingLogger* analytics = nullptr;
    Analytics::AnalyticService* hub = nullptr;
    std::shared_ptr<RecordingCallParents> gates;
    Services::Config* appConfig = nullptr;
};

}  // namespace Corvane::Testing
