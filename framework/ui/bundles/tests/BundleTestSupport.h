/*
 * Lets bundle tests run against files in a temporary folder and a fake server instead of a
 * network. AddServices sets the paths, the HTTP transport and the address provider, then calls
 * AddMoreServices last, so a derived fixture can build on all of them. Archive, Item and Manifest
 * produce contents as strings, which Ship and Embed put on disk and Serve puts on the server. Run
 * starts a task on the host component, and the test then runs frames until finished reaches the
 * count it expects.
 */
#pragma once
// The fixture of the bundle and loading tests: the parental gate's (UI root, account, analytics,
// a trouble reporter can be made) with a fake bundle server mounted in-process, the persistent
// data and streaming-assets folders in the temporary folder, and an update address provider.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/parental/tests/ParentalGateTestSupport.h"
#include "framework/services/push/GameServiceBase.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/bundles/IUpdateBundlesUrlProvider.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/bundles/Tar.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Component.h"
#include "platform/net/Http.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/testing/FakeHttpService.h"
#include "platform/testing/Frames.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Corvane::Testing {

// The address is a public field read anew on each call, so a test can point the manager elsewhere
// while it runs.
class TestBundleUrls final : public Services::GameServiceBase, public virtual UI::IUpdateBundlesUrlProvider {
    PLATFORM_CLASS(TestBundleUrls, "Corvane.Testing", PLATFORM_BASE(Services::GameServiceBase),
                   PLATFORM_INTERFACES(UI::IUpdateBundlesUrlProvider))

public:
    std::string url = "https://cdn.test/bundles/1.0.5/Android/";
    std::string BundlesUpdateUrl() const override { return url; }
};

// An empty component; it exists because routines are started on a component.
struct RoutineHost : Platform::ComponentT<RoutineHost> {};

class BundleTest : public GateTest {
protected:
    static constexpr std::string_view Server = "https://cdn.test";

    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        Platform::AppPaths::SetPersistentDataPath(folder.path() / "data");
        Platform::AppPaths::SetStreamingAssetsPath(folder.path() / "streaming");
        // Ship and Embed write into this folder, so it has to exist before AddMoreServices runs.
        Platform::Files::CreateFolders(folder.path() / "streaming");
        // The transport works on the fixture's own server object, so routes and faults added later
        // take effect too.
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(server));
        urls = std::make_shared<TestBundleUrls>();
        layer.Add<UI::IUpdateBundlesUrlProvider>(urls);
        AddMoreServices(layer);
    }
    virtual void AddMoreServices(Kestrel::Service::ServiceContainerLayer&) {}

    // host is null until this has run, so Run can be used only afterwards, not from AddServices or
    // AddMoreServices.
    void SetUp() override {
        GateTest::SetUp();
        host = &Platform::SceneNode::Create("host").AddComponent<RoutineHost>();
    }

    // An archive of text entries under "Assets/Bundle/".
    static std::string Archive(const std::vector<std::pair<std::string, std::string>>& texts) {
        // The entry {"Logo/Title.txt", "logo"} becomes the file "Assets/Bundle/Logo/Title.txt"
        // with the text "logo".
        std::vector<Platform::Tar::File> files;
        for (const auto& [name, text] : texts) files.emplace_back("Assets/Bundle/" + name, text);
        return Platform::Tar::Write(files);
    }
    static std::string Md5Hex(const std::string& bytes) { return Platform::ToHex(Platform::Md5(bytes)); }
    // Encodes the 16 raw digest bytes, not their hex text; the same digest is 32 characters in
    // Md5Hex and 24 here.
    static std::string Md5Base64(const std::string& bytes) {
        const Platform::Md5Digest d = Platform::Md5(bytes);
        return Platform::Json::ToBase64(std::vector<std::uint8_t>(d.begin(), d.end()));
    }
    // A manifest item; md5 "" leaves "MD5" out.
    static std::string Item(const std::string& name, const std::string& hash, const std::string& md5 = {}) {
        // Item("logo", "h1") gives {"Description": {"Name": "logo", "Hash128": "h1"}}. Arguments
        // are inserted without JSON escaping, so they must not contain quotes or backslashes. A
        // given md5 also brings an empty "Dependencies" list.
        std::string item = R"({"Description": {"Name": ")" + name + R"(", "Hash128": ")" + hash + R"("})";
        if (!md5.empty()) item += R"(, "Dependencies": [], "MD5": ")" + md5 + "\"";
        return item + "}";
    }
    static std::string Manifest(const std::vector<std::string>& items) {
        std::string text = R"({"Items": [)";
        // The separator goes before every item but the first, so an empty list gives {"Items":
        // []}, which is still valid JSON.
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
        return text + "]}";
    }

    void Ship(const std::string& name, const std::string& archive) const {
        Platform::Files::WriteText(folder.path() / "streaming" / (name + ".bundle"), archive);
    }
    void Embed(const std::string& manifest) const {
        Platform::Files::WriteText(folder.path() / "streaming" / std::string(UI::AssetsManager::EmbeddedManifestName), manifest);
    }
    // GET path answers body.
    void Serve(const std::string& path, std::string body) {
        // The handler owns the body and answers each request with a copy, so a path can be fetched
        // repeatedly.
        server.Route(Platform::HttpMethod::Get, path,
                     [body = std::move(body)](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse{200, "", {}, body}; });
    }
    std::size_t RequestsTo(const std::string& path) const { return server.RequestsTo(Platform::HttpMethod::Get, path).size(); }

    // Initialize is called by hand because this manager is not added to a service layer here. Call
    // it after SetUp, when paths and transport are in place.
    std::shared_ptr<UI::AssetsManager> MakeManager() {
        manager = std::make_shared<UI::AssetsManager>("Qzr_RemoteBundles");
        manager->Initialize();
        return manager;
    }
    // The reporter is made on the first call and reused by later ones, so all contexts of a test
    // report to the object that ErrorShown looks at.
    UI::NetworkTaskContext Context() {
        if (!reporter) reporter = std::make_shared<UI::TroubleReporter>();
        return UI::NetworkTaskContext{nullptr, reporter};
    }
    // Starts a task's run on the host; finished counts its ends.
    void Run(const std::shared_ptr<Kestrel::Engine::Tasks::IProgressTask>& task) {
        // Subscribed before the routine starts, so a task that ends during its very first step is
        // counted as well.
        task->Finished().Add([this](const auto&) { ++finished; });
        host->StartRoutine(task->Process());
    }
    // At the default step, 20 frames make one second of game time.
    static void Frames(int count, float dt = 0.05f) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(dt);
    }
    bool ErrorShown() const { return reporter && reporter->ErrorWindowController() != nullptr; }

    Platform::Testing::FakeHttpService server;
    std::shared_ptr<TestBundleUrls> urls;
    std::shared_ptr<UI::AssetsManager> manager;
    std::shared_ptr<UI::TroubleReporter> reporter;
    RoutineHost* host = nullptr;
    int finished = 0;
};

}  // namespace Corvane::Testing
