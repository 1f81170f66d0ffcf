/*
 * Wires the services and a code-built window so that tests can act as the user: OpenWindow shows
 * it, EnterEmail and SendCode type, tap and then run frames until Settle finds no running request.
 * The view accessors search the foreground at each call, so nothing stale is kept when the window
 * closes. What the window did is read back through TopMessage, closedCalls and the recorded
 * analytics.
 */
#pragma once
// Shared by the login tests: the parental gate's fixture (UI root, notifications, analytics,
// account, gate) with the backend client over a fake backend answering in-process, the
// authentication info and AccountV3; the login window's template built by code at both paths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "framework/services/config/ApplicationConfig.h"
#include "framework/services/login/LoginViews.h"
#include "framework/services/parental/tests/ParentalGateTestSupport.h"
#include "framework/services/testing/FakeBackend.h"
#include "platform/net/Http.h"
#include "platform/testing/Frames.h"
#include "platform/testing/InProcessHttpTransport.h"
#include "platform/ui/InputField.h"

namespace Corvane::Testing {

// AddServices creates the members that SetUp uses after the base's SetUp has returned, so a
// service needed there has to be registered in AddServices.
class LoginTest : public GateTest {
protected:
    static constexpr const char* Endpoint = "https://backend.test/api/";

    void AddServices() override {
        using Kestrel::Service::ServiceContainer;
        // Requests are answered by the backend member inside the process, so the endpoint's host
        // never has to exist.
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(backend));
        auto& env = Platform::DataAsset::Create<Services::EnvSpecificConfig>();
        env.remoteServiceEndPoints = {Endpoint};
        auto& application = Platform::DataAsset::Create<Services::ApplicationConfig>();
        application.ApplicationId = "app1";
        appConfig->envConfig = &env;
        appConfig->applicationConfig = &application;

        auto& layer = ServiceContainer::PermanentServices();
        auth = std::make_shared<Services::AuthInfoProvider>();
        layer.Add<Services::AuthInfoProvider>(auth);
        service = std::make_shared<Services::Tests::TestRemoteService>();
        layer.Add<Services::RemoteService>(service);
        // Uses the same application id as the configuration above; change both together.
        accountV3 = std::make_shared<Playforge::Account::AccountV3>("app1");
        layer.Add<Playforge::Account::AccountV3>(accountV3);
        // Both templates are registered under the presenter's own paths. Their root names differ
        // so that a test can tell from the open window's name which one was loaded.
        LoginTemplate(std::string(Playforge::Account::LoginViewPresenter::LandscapePath), "LandscapeLoginView");
        LoginTemplate(std::string(Playforge::Account::LoginViewPresenter::PortraitPath), "PortraitLoginView");
    }
    void SetUp() override {
        GateTest::SetUp();
        // These are started here without waiting for a result, so a test begins before access
        // tokens exist and they arrive while frames run. Tests that need the tokens first have to
        // run frames themselves.
        service->ProcessAccessTokenAsync();
        service->ProcessCommandQueueV3Async();
        service->ProcessDelayedCommandsAsync();
        // LoginEvents pairs the n-th event call with the n-th map, so maps left over from the
        // set-up would attach every reason to the wrong event.
        analytics->maps.clear();  // in step with the calls the gate's fixture cleared
    }

    static Platform::InputField& Field(const std::string& name, Platform::Transform& parent) {
        return Rect(name, {300, 40}, &parent, true).sceneNode().AddComponent<Platform::InputField>();
    }
    static Platform::SceneNode& Node(const std::string& name, Platform::Transform& parent) {
        return Rect(name, {300, 300}, &parent, true).sceneNode();
    }

    // Builds one complete window tree and registers its root as the resource at path. The
    // hierarchy components only hold references, so each must be pointed at its node here; a field
    // added to one of them and used by the window needs a line here too.
    static void LoginTemplate(const std::string& path, const std::string& name) {
        using namespace Playforge::Account;
        Platform::RectTransform& root = Rect(name, {800, 600}, nullptr, true);
        auto& informer = root.sceneNode().AddComponent<LoginAccountV3Informer>();
        informer.BackgroundButton = &TemplateButton("Background", root, false);

        Platform::RectTransform& sign = Rect("SignView", {400, 300}, &root, true);
        auto& signParts = sign.sceneNode().AddComponent<SignViewHierarchy>();
        signParts.ProcessingPanel = &Node("Processing", sign);
        signParts.CloseButton = &TemplateButton("Close", sign, false);
        signParts.EmailInputField = &Field("Email", sign);
        signParts.SignInButton = &TemplateButton("SignIn", sign, false);
        signParts.SignUpButton = &TemplateButton("SignUp", sign, false);
        signParts.PolicyButton = &TemplateButton("Policy", sign, false);
        informer.SignViewHierarchy = &signParts;

        Platform::RectTransform& code = Rect("CodeView", {400, 300}, &root, true);
        auto& codeParts = code.sceneNode().AddComponent<SendAnswerViewHierarchy>();
        codeParts.ProcessingPanel = &Node("Processing", code);
        codeParts.CloseButton = &TemplateButton("Close", code, false);
        codeParts.AnswerInputField = &Field("Code", code);
        codeParts.SendAnswerButton = &TemplateButton("Send", code, false);
        codeParts.ReturnButton = &TemplateButton("Return", code, false);
        // The resend button carries its own hierarchy component, with both backgrounds and the
        // counter as its children, because its look changes with the lock.
        Platform::Button& resend = TemplateButton("Resend", code, false);
        auto& resendParts = resend.sceneNode().AddComponent<RequestAnswerButtonHierarchy>();
        resendParts.Button = &resend;
        resendParts.BackgroundEnabled = &Node("Enabled", resend.transform());
        resendParts.BackgroundDisabled = &Node("Disabled", resend.transform());
        resendParts.Counter = &Label("Counter", resend.transform());
        codeParts.RequestAnswerButtonHierarchy = &resendParts;
        informer.SendAnswerViewHierarchy = &codeParts;
        // Comes last, when all references are set.
        Platform::Resources::Register(path, root.sceneNode());
    }

    // The open login window's view, or null.
    Playforge::Account::LoginAccountV3Informer* Window() const {
        return foreground->GetComponentInChildren<Playforge::Account::LoginAccountV3Informer>();
    }
    // Needs an open window: Window() is dereferenced without a check, so test it for null first
    // after any step that may close it. The same holds for CodeView.
    Playforge::Account::SignViewHierarchy& SignView() const { return Window()->SignViewHierarchy.Value(); }
    Playforge::Account::SendAnswerViewHierarchy& CodeView() const { return Window()->SendAnswerViewHierarchy.Value(); }

    // The text id of the top notification on screen, "" when none.
    std::string TopMessage() const {
        // The search is followed by a check of activeInHierarchy, so a bar that still exists but
        // is hidden counts as no message. The result is the text's key, which keeps tests
        // independent of translations.
        auto* bar = front->GetComponentInChildren<UI::TopNotificationHierarchy>(true);
        if (bar == nullptr || !bar->sceneNode().activeInHierarchy() || !bar->Message) return {};
        return bar->Message->Key();
    }

    void OpenWindow(std::string reference = "AccountWindow") {
        // Only this callback raises closedCalls, so a test can tell a single close from a repeated
        // one.
        accountV3->LoginViewPresenter().Show(reference, [this] { ++closedCalls; });
    }
    // Types the address and taps the button; runs frames until the request has ended.
    bool EnterEmail(const std::string& email, bool signIn = true) {
        SignView().EmailInputField->SetText(email);
        Click((signIn ? SignView().SignInButton : SignView().SignUpButton).Get());
        // False means that the request did not end within Settle's limit; callers assert on it so
        // that later checks don't run on a half-finished state.
        return Settle();
    }
    bool SendCode(const std::string& code) {
        // The code view must be showing, so a successful EnterEmail comes first.
        CodeView().AnswerInputField->SetText(code);
        Click(CodeView().SendAnswerButton.Get());
        return Settle();
    }
    // Frames until no command of the window runs (a window that closed counts as settled).
    bool Settle() {
        // Gives up after 3000 frames of 0.1 s, which is 300 s of game time and leaves room for
        // repeated connection attempts.
        return Platform::Testing::RunFramesUntil(
            [this] {
                auto* window = Window();
                if (window == nullptr || !window->Controller()) return true;
                // Both views are asked, since a request begun on the e-mail view can end with the
                // code view in front.
                return !window->Controller()->SignView().IsRequesting() && !window->Controller()->SendAnswerView().IsRequesting();
            },
            3000, 0.1f);
    }

    // The login window's analytics events in order, "Name" or "Name:Reason".
    std::vector<std::string> LoginEvents() const {
        std::vector<std::string> names;
        std::size_t index = 0;
        for (const std::string& call : analytics->calls) {
            if (!call.starts_with("event ")) continue;
            // The index advances for every event, before the name filter below; moving it behind
            // the filter would shift the maps as soon as another event lies in between. A map may
            // be null and still takes its place.
            const auto& map = analytics->maps[index++];
            // Cuts the word after "event ", which is 6 characters long: "event LoginViewClosed
            // {...}" has its next space at 21, so 15 characters are taken.
            const std::string name = call.substr(6, call.find(' ', 6) - 6);
            // Matches anywhere in the name, which also keeps TrackLoginViewLoggedIn.
            if (name.find("LoginView") == std::string::npos) continue;
            std::string entry = name;
            if (map && map->ContainsKey("Reason")) entry += ":" + (*map)["Reason"].As<std::string>();
            if (map && map->ContainsKey("Error")) entry += ":" + (*map)["Error"].As<std::string>();
            names.push_back(entry);
        }
        return names;
    }
    // Collects the recorded call texts and the string values of all maps, so that a scan for
    // secrets sees both forms. Values of other types are left out.
    std::vector<std::string> AnalyticsValues() const {
        std::vector<std::string> values = analytics->calls;
        for (const auto& map : analytics->maps)
            if (map)
                for (const auto& [key, value] : *map)
                    if (value.Is<std::string>()) values.push_back(value.As<std::string>());
        return values;
    }

    Services::Testing::FakeBackend backend;
    std::shared_ptr<Services::AuthInfoProvider> auth;
    std::shared_ptr<Services::Tests::TestRemoteService> service;
    std::shared_ptr<Playforge::Account::AccountV3> accountV3;
    int closedCalls = 0;
};

}  // namespace Corvane::Testing
