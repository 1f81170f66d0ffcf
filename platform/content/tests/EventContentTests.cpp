// Content wires engine events to Bindable methods of components in the same template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/tests/ContentTestSupport.h"
#include "platform/engine/Bindable.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/EngineObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"

namespace ContentTests {

// Notes every call content makes; Break is registered but not bindable.
class Lamp : public Platform::ComponentT<Lamp> {
    // Registering Break without the attribute separates two failures tested below: "Break" exists
    // but "is not bindable", while "Explode" is not registered and "has no method". SetEnabled is
    // not listed here, yet content can call it, because it comes with the base.
    PLATFORM_CLASS(Lamp, "Tests", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_METHOD(SetLit, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(Blink, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(SetColourName, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(SetBrightness, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(SetLevel, PLATFORM_ATTRIBUTES(Platform::Bindable())), PLATFORM_METHOD(Break))

public:
    void SetLit(bool lit) { calls.push_back(std::string("lit ") + (lit ? "true" : "false")); }
    void Blink() { calls.push_back("blink"); }
    void SetColourName(std::string name) { calls.push_back("colour " + name); }
    // std::to_string prints a float with six decimals, so 2 is noted as "brightness 2.000000".
    void SetBrightness(float value) { calls.push_back("brightness " + std::to_string(value)); }
    void SetLevel(int level) { calls.push_back("level " + std::to_string(level)); }
    void Break() { calls.push_back("broken"); }

    // Kept in call order and separately for each component, which lets a test tell a copy's calls
    // from those of its template.
    std::vector<std::string> calls;
};

namespace {

using Platform::Button;
using Platform::LogType;
using Platform::RecordingLogSink;
using Platform::Resources;
using Platform::SceneNode;

class EventContent : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Platform::RegisterEngineModules();
        Platform::RegisterUiModule();
        if (Platform::FindModule("Tests.Events") == nullptr)
            Platform::RegisterModule("Tests.Events", {Platform::TypeOf<Lamp>()});
    }

    // A template whose button calls the given entries (JSON list items).
    SceneNode* LoadPanel(const std::string& calls) {
        // The text is spliced between the brackets of "onClick", so it must be JSON objects
        // separated by commas, without brackets of its own. The lamp starts disabled so that a
        // call to SetEnabled has a visible effect.
        Put("Resources/Panel.template.json", R"({"name": "Panel", "children": [
            {"name": "Lamp", "components": [{"type": "Tests.Lamp", "enabled": false}]},
            {"name": "Press", "components": [{"type": "Platform.Button", "fields": {"onClick": [)" + calls + R"(]}}]}]})");
        Register();
        return Resources::Load<SceneNode>("Panel");
    }
};

// Only the "target" member, without braces, so each entry adds its own method and argument. The
// button sits on "Press", a sibling of "Lamp", so the node path is resolved from the root of the
// template and not from the button's node.
constexpr const char* kLampTarget = R"("target": {"component": {"node": "Lamp", "type": "Tests.Lamp"}})";

TEST_F(EventContent, ContentCallsRunFirstOnEachRaiseAndCopiesCallTheirOwnComponents) {
    const std::string target = kLampTarget;
    RecordingLogSink log;
    // The calls cover no argument and bool, string, float and int arguments. The whole number 2 is
    // accepted for the float parameter of SetBrightness.
    SceneNode* panel = LoadPanel("{" + target + R"(, "method": "SetEnabled", "argument": true},
        {)" + target + R"(, "method": "SetLit", "argument": true},
        {)" + target + R"(, "method": "Blink"},
        {)" + target + R"(, "method": "SetColourName", "argument": "red"},
        {)" + target + R"(, "method": "SetBrightness", "argument": 2},
        {)" + target + R"(, "method": "SetLevel", "argument": 3})");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.entries().empty());

    auto& copy = Platform::EngineObject::Instantiate(*panel);
    Lamp* lamp = copy.transform().Find("Lamp")->sceneNode().GetComponent<Lamp>();
    Button* button = copy.transform().Find("Press")->sceneNode().GetComponent<Button>();
    // Added after the content's calls were bound, so "code" must be the last note of each raise.
    button->onClick.AddListener([&] { lamp->calls.push_back("code"); });
    ASSERT_FALSE(lamp->enabled());

    // Raised twice to show that the content's calls stay bound. Each raise leaves six notes,
    // twelve in total; SetEnabled leaves none and is checked through enabled().
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_TRUE(lamp->enabled());
    const std::vector<std::string> once{"lit true", "blink", "colour red", "brightness 2.000000", "level 3", "code"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(lamp->calls, twice);
    // The template's own lamp heard nothing, so the bindings of the copy were pointed at the
    // copy's lamp.
    EXPECT_TRUE(panel->transform().Find("Lamp")->sceneNode().GetComponent<Lamp>()->calls.empty());
}

TEST_F(EventContent, EveryCallThatCannotBeBoundIsDroppedWithOneErrorLine) {
    const std::string target = kLampTarget;
    struct Case {
        std::string entry;
        std::string pointer;
        std::string reason;
    };
    // For a mismatched argument the reason names the kind of value the content wrote, not what the
    // method accepts: SetLit given 1 is reported with "takes a whole number", and Blink given true
    // with "takes a bool".
    const std::vector<Case> cases{
        {"{" + target + R"(, "method": "Break"})", "/onClick/0/method", "is not bindable"},
        {"{" + target + R"(, "method": "SetLit", "argument": 1})", "/onClick/0/argument", "takes a whole number"},
        {"{" + target + R"(, "method": "SetLit"})", "/onClick/0", "takes no argument"},
        {"{" + target + R"(, "method": "Blink", "argument": true})", "/onClick/0/argument", "takes a bool"},
        {"{" + target + R"(, "method": "SetLevel", "argument": 2.5})", "/onClick/0/argument", "takes a number"},
        {"{" + target + R"(, "method": "Explode"})", "/onClick/0/method", "has no method"},
        {R"({"target": {"component": {"node": "../Elsewhere", "type": "Tests.Lamp"}}, "method": "Blink"})",
         "/onClick/0/target/component/node", "points outside"},
        {R"({"target": {"node": "Lamp"}, "method": "Blink"})", "/onClick/0/target", "expected a target"},
        {"{" + target + R"(, "method": "Blink", "when": 1})", "/onClick/0/when", "unknown key"},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same Panel file, so it needs a fresh engine in which "Panel" has
        // not been loaded yet. The loader is installed again after the reset, in the same order as
        // in SetUp, while the registered types are still found without registering them again.
        Platform::Engine::Reset();
        Platform::Content::InstallContentLoader();
        RecordingLogSink log;
        // The faulty entry comes first, at index 0 as the expected pointers say, followed by a
        // valid Blink.
        SceneNode* panel = LoadPanel(c.entry + ", {" + target + R"(, "method": "Blink"})");
        ASSERT_NE(panel, nullptr) << c.entry;
        ASSERT_EQ(log.entries().size(), 1u) << c.entry;
        const auto& line = log.entries()[0];
        EXPECT_EQ(line.type, LogType::Error) << c.entry;
        EXPECT_NE(line.message.find("Panel.template.json"), std::string::npos) << line.message;
        // The colon closes the pointer, so "/onClick/0:" does not match a message about
        // "/onClick/0/argument:".
        EXPECT_NE(line.message.find(c.pointer + ":"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find(c.reason), std::string::npos) << line.message;
        auto& copy = Platform::EngineObject::Instantiate(*panel);
        copy.transform().Find("Press")->sceneNode().GetComponent<Button>()->onClick.Invoke();
        // Exactly one "blink" proves two things: the valid entry survives its faulty neighbour,
        // and a dropped entry such as Blink with the unknown key "when" does not run.
        EXPECT_EQ(copy.transform().Find("Lamp")->sceneNode().GetComponent<Lamp>()->calls,
                  std::vector<std::string>{"blink"})
            << c.entry;
    }
}

}  // namespace
}  // namespace ContentTests
