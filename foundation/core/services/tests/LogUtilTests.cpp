/*
 * Pins down the text, severity and context that the logging helpers write, by reading entries back
 * from a recording sink. Small test types stand for plain objects, components and a data asset,
 * since the output depends on whether the logged object names itself and whether it is an engine
 * object. Larger groups of inputs are tables run through one loop. The switch that disables
 * logging is static and shared by the whole process, so the fixture puts it back after each test.
 * The tests for byte sizes, stack traces and the service logger do without that fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceLoggerExtension.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"

namespace LogUtilTests {

using Kestrel::LogUtil;
using Platform::LogType;

// A plain object that names itself (or not).
class S : public Platform::Object, public Kestrel::ILogMessager {
    PLATFORM_CLASS(S, "Tests")

public:
    // The default nullopt means no name at all, which is not the same as an empty name; the tests
    // expect different lines for the two.
    explicit S(std::optional<std::string> name = std::nullopt) : _name(std::move(name)) {}
    std::optional<std::string> LogName() const override { return _name; }

private:
    std::optional<std::string> _name;
};

class Icon : public Platform::ComponentT<Icon> {
    PLATFORM_CLASS(Icon, "Tests", PLATFORM_BASE(Platform::Behaviour))
};

class Speaker : public Platform::ComponentT<Speaker>, public Kestrel::ILogMessager {
    PLATFORM_CLASS(Speaker, "Tests", PLATFORM_BASE(Platform::Behaviour))

public:
    std::optional<std::string> LogName() const override { return std::nullopt; }
};

// Needed because ColorForEngineType gives a data asset another colour than it gives a component.
class Settings : public Platform::DataAssetT<Settings> {
    PLATFORM_CLASS(Settings, "Tests", PLATFORM_BASE(Platform::DataAsset))
};

class LogUtilTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test that sets the flag would otherwise silence the tests that run after it.
        LogUtil::LoggingDisabled = false;
        Platform::Engine::Reset();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries()) lines.push_back(e.message);
        return lines;
    }
    // EXPECT_EQ does not end the test, so at() covers the empty case by throwing where an index
    // would read past the end.
    const Platform::RecordingLogSink::Entry& Only() const {
        EXPECT_EQ(log.entries().size(), 1u);
        return log.entries().at(0);
    }

    Platform::RecordingLogSink log;
};

TEST_F(LogUtilTest, PerObjectLinesUseTheLogNameOrTheBracketedClassName) {
    struct Case {
        std::optional<std::string> name;
        std::string line;
    };
    // Without a name the class name appears in brackets. A name replaces it, brackets included. An
    // empty string still counts as a name, so only the space before x is left.
    const std::vector<Case> cases = {{std::nullopt, "[S] x"}, {"Remote", "Remote x"}, {"", " x"}};
    for (const Case& c : cases) {
        const S obj(c.name);
        log.Clear();
        LogUtil::Log(obj, "x");
        LogUtil::LogWarning(obj, "x");
        LogUtil::LogError(obj, "x");
        ASSERT_EQ(log.entries().size(), 3u);
        EXPECT_EQ(log.entries()[0].type, LogType::Log);
        EXPECT_EQ(log.entries()[1].type, LogType::Warning);
        EXPECT_EQ(log.entries()[2].type, LogType::Error);
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.message, c.line);
            EXPECT_EQ(e.contextId, 0);  // not an engine object: no context
        }
    }
}

// A soft entry point ignores a context that is not an engine object and writes with id 0. A hard
// one throws InvalidCastException for the same object.
TEST_F(LogUtilTest, ContextsAreSoftOrHardAsEachEntryPointSays) {
    Speaker& speaker = Platform::SceneNode::Create("n").AddComponent<Speaker>();
    LogUtil::Log(speaker, "soft");
    EXPECT_EQ(Only().message, "[Speaker] soft");
    EXPECT_EQ(Only().contextId, speaker.GetInstanceID());

    log.Clear();
    const S plain;
    LogUtil::DebugLogPrefix("P ", "t", &plain);  // soft: a plain object gives no context
    EXPECT_EQ(Only().message, "P t");
    EXPECT_EQ(Only().contextId, 0);

    log.Clear();
    EXPECT_THROW(LogUtil::DebugLogError("x", &plain), Platform::InvalidCastException);
    EXPECT_THROW(LogUtil::LogErrorPrefix("P ", "x", &plain), Platform::InvalidCastException);
    EXPECT_THROW(LogUtil::Assert(false, "x", &plain), Platform::InvalidCastException);
    // The cast fails before anything is written, so the three calls leave no entry.
    EXPECT_TRUE(log.entries().empty());

    LogUtil::DebugLogError("x", &speaker);
    EXPECT_EQ(Only().message, "[Error] x");
    EXPECT_EQ(Only().contextId, speaker.GetInstanceID());

    log.Clear();
    LogUtil::LogWithTypePrefix(&speaker, "t");
    EXPECT_EQ(Only().message, "[Speaker] t");
    // Null has no type to take the prefix from, so it throws instead of writing a line.
    EXPECT_THROW(LogUtil::LogWithTypePrefix(nullptr, "t"), Platform::ArgumentNullException);
}

TEST_F(LogUtilTest, PlainPrefixedAndFormattedLines) {
    LogUtil::Log("a");
    LogUtil::LogWarning("b");
    LogUtil::LogError("c");
    LogUtil::LogPrefix(LogUtil::CreateLogPrefix("Remote"), "d");
    LogUtil::DebugLogFormat("e {0} {1}", 1, "two");
    // The vector is spread into the argument list, so {0} is its first element, 3, and not the
    // vector as a whole.
    LogUtil::DebugLogFormat("f {0}", std::vector<Platform::Any>{3});  // an argument array
    // The tie in 2.25 rounds away from zero to 2.3. The usual printf rounding would give 2.2.
    LogUtil::DebugLogWarningFormatPrefix("[P] ", "g {0:F1}", 2.25);
    // A plain warning carries the [Log] tag too, so the text alone does not tell it from an info
    // line.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Log] a", "[Log] b", "[Error] c", "[Remote] d", "[Log] e 1 two",
                                                 "[Log] f 3", "[P] g 2.3"}));
    // Indexes count from 0, so one argument leaves {1} without a value.
    EXPECT_THROW(LogUtil::DebugLogFormat("{1}", 1), Platform::FormatException);
}

TEST_F(LogUtilTest, LoggingDisabledSilencesAllButTheEntryPointsThatAlwaysWrite) {
    const S obj("N");
    struct Case {
        const char* name;
        std::function<void()> call;
        bool writes;
    };
    // The last column says whether a line is expected while logging is disabled. Close relatives
    // differ: LogWarningPrefix writes and LogErrorPrefix does not, so the answer for one entry
    // point cannot be inferred from its neighbour. A change to either behaviour has to change its
    // row.
    const std::vector<Case> cases = {
        {"Log", [] { LogUtil::Log("x"); }, false},
        {"LogWarning", [] { LogUtil::LogWarning("x"); }, false},
        {"LogError", [] { LogUtil::LogError("x"); }, false},
        {"Log(obj)", [&] { LogUtil::Log(obj, "x"); }, false},
        {"LogTime", [&] { LogUtil::LogTime(obj, "x"); }, false},
        {"DebugLogFormat", [] { LogUtil::DebugLogFormat("{0}", 1); }, false},
        {"DebugLogWarningFormatPrefix", [] { LogUtil::DebugLogWarningFormatPrefix("p", "{0}", 1); }, false},
        {"LogErrorPrefix", [] { LogUtil::LogErrorPrefix("p", "x"); }, false},
        {"Assert(check)", [] { LogUtil::Assert(false, "x"); }, false},
        {"AssertComponentField", [] { LogUtil::AssertComponentField<Icon>(nullptr, static_cast<Icon*>(nullptr)); }, false},
        {"DebugLog2", [] { LogUtil::DebugLog2("{0}", 1); }, false},
        {"LogWarningPrefix", [] { LogUtil::LogWarningPrefix("p", "x"); }, true},
        {"DebugLogWarningPrefix", [] { LogUtil::DebugLogWarningPrefix("p", "x"); }, true},
        {"DebugLogWarningFormat", [] { LogUtil::DebugLogWarningFormat("{0}", 1); }, true},
        {"LogTimeAndPrefix", [] { LogUtil::LogTimeAndPrefix("p", "x"); }, true},
        {"Assert(obj, check)", [] { LogUtil::Assert(nullptr, false, "x"); }, true},
        {"ServiceLoggerExtension", [&] { Kestrel::Service::ServiceLoggerExtension::Log(obj, "x"); }, true},
    };
    // Set once for the whole table; TearDown clears it even if a case fails.
    LogUtil::LoggingDisabled = true;
    for (const Case& c : cases) {
        log.Clear();
        c.call();
        // Comparing with exactly 1 also catches an entry point that writes twice.
        EXPECT_EQ(log.entries().size(), c.writes ? 1u : 0u) << c.name;
    }
}

TEST_F(LogUtilTest, AssertionsLogAndNeverStop) {
    LogUtil::Assert(true, "fine");
    LogUtil::Assert(false, "x");
    LogUtil::AssertFormat(false, "nothing {0}", 1);
    LogUtil::AssertNotNull(nullptr, "nothing");
    LogUtil::AssertValue(static_cast<const Platform::Object*>(nullptr), 1, 2, "n", "p");
    LogUtil::DebugLogError(static_cast<const Platform::Object*>(nullptr), "nothing");
    LogUtil::DebugLogErrorPrefix(static_cast<const Platform::Object*>(nullptr), "p", "nothing");
    LogUtil::_assertFormat("a{0}", 1);
    // nullopt selects the default [Assert Fail] prefix, while a given prefix replaces it entirely.
    LogUtil::LogFailedAssertFormat(std::nullopt, "b{0}", 2);
    LogUtil::LogFailedAssertFormat("[Mine] ", "c{0}", 3);
    // The calls whose text says nothing add no line, so ten calls leave four entries, in call
    // order.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Assert Fail] x", "[Assert Fail] a1", "[Assert Fail] b2", "[Mine] c3"}));
    EXPECT_EQ(log.Count(LogType::Error), 4u);
}

TEST_F(LogUtilTest, AssertComponentFieldNamesTheMissingComponent) {
    Platform::SceneNode& node = Platform::SceneNode::Create("n");
    Icon& icon = node.AddComponent<Icon>();
    // Taken while the component is alive, so that after DestroyImmediate it refers to a destroyed
    // object. That has to be reported just like a null pointer.
    const Platform::Ref<Icon> ref(icon);

    LogUtil::AssertComponentField(&node, ref, "icon");
    EXPECT_TRUE(log.entries().empty());

    // A null pointer offers no object to ask, so the name Icon in the message comes from the
    // template argument.
    LogUtil::AssertComponentField<Icon>(&node, static_cast<const Icon*>(nullptr), "icon");
    LogUtil::AssertComponentField<Icon>(&node, static_cast<const Icon*>(nullptr));
    Platform::EngineObject::DestroyImmediate(icon);
    LogUtil::AssertComponentField(&node, ref, "icon");
    // Without a field name the part from the colon on is left out, and the spaces on both sides of
    // it stay.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Assert Fail]  Component Icon for field :icon is null!",
                                                 "[Assert Fail]  Component Icon for field  is null!",
                                                 "[Assert Fail]  Component Icon for field :icon is null!"}));
    // The missing component cannot serve as context, so the entry points to the node passed in.
    EXPECT_EQ(log.entries()[0].contextId, node.GetInstanceID());
}

TEST_F(LogUtilTest, LogTimePrintsSecondsWithoutLeadingZero) {
    // Running a frame of a fixed length makes the printed time 0.5 however long the tests take.
    Platform::Engine::RunFrame(0.5f);
    LogUtil::LogTime(S(), "x");
    LogUtil::LogTime(S("Remote"), "y");
    LogUtil::LogTimeAndPrefix("P", "z");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[.5] S] x", "[.5] Remote y", "[.5] P z"}));
}

TEST_F(LogUtilTest, GatheredLineIsWrittenOnceAtTheEnd) {
    // A line that is begun and ended with no items in between writes nothing, not even its prefix.
    LogUtil::DebugLogPrefixBegin(nullptr, "P");
    LogUtil::DebugLogEnd(nullptr, ", ");
    EXPECT_TRUE(log.entries().empty());

    LogUtil::DebugLogPrefixBegin(nullptr, "P");
    LogUtil::DebugLogAdd(nullptr, "a");
    LogUtil::DebugLogAdd(nullptr, "b");
    // The separator is given only here and goes between items, not after the prefix: P, a and b
    // become Pa, b.
    LogUtil::DebugLogEnd(nullptr, ", ");
    // The first end used up the gathered line, so this one has nothing to write.
    LogUtil::DebugLogEnd(nullptr, ", ");
    EXPECT_EQ(Lines(), std::vector<std::string>{"Pa, b"});
}

TEST_F(LogUtilTest, DebugLog2DecoratesBangItemsAsPlainText) {
    // Formats that start with ! ask for decoration and yield the bare value, here a and 7. The
    // others follow the usual rules: 1.25 with one decimal gives 1.3, a width of 3 puts two more
    // spaces before b, and doubled braces print as single ones.
    LogUtil::DebugLog2("{0:!bold} {1:!c(1,0,0);BOLD} {2:F1} {3,3}|{{}}", "a", 7, 1.25, "b");
    EXPECT_EQ(Lines(), std::vector<std::string>{"[Log] a 7 1.3   b|{}"});
    EXPECT_THROW(LogUtil::DebugLog2("{0", 1), Platform::FormatException);
    EXPECT_THROW(LogUtil::DebugLog2("{2}", 1), Platform::FormatException);

    const LogUtil::RTFFormatter formatter;
    // The formatter offers itself only when asked for its own type; a request for another type
    // gets null.
    EXPECT_EQ(formatter.GetFormat(typeid(LogUtil::RTFFormatter)), &formatter);
    EXPECT_EQ(formatter.GetFormat(typeid(int)), nullptr);
    EXPECT_EQ(formatter.Format("!bold", Platform::Any(1), &formatter), "1");
    // nullopt means that the formatter declines. It does so for a format without the leading ! and
    // also when no provider is passed.
    EXPECT_EQ(formatter.Format("bold", Platform::Any(1), &formatter), std::nullopt);
    EXPECT_EQ(formatter.Format("!bold", Platform::Any(1), nullptr), std::nullopt);
}

TEST_F(LogUtilTest, DecorationsAndPrefixesLeaveTheTextPlain) {
    EXPECT_EQ(LogUtil::CreateLogPrefix("Remote", Kestrel::Colors::lime), LogUtil::CreateLogPrefix("Remote"));
    EXPECT_EQ(LogUtil::CreateLogPrefix("Remote"), "[Remote] ");
    EXPECT_EQ(LogUtil::Colored("t", Platform::Color::red), "t");
    // Each helper receives the output of another, so markup added by one of them would show up in
    // the result.
    EXPECT_EQ(LogUtil::BoldColored(LogUtil::Sized(LogUtil::Italics("t"), 3), Kestrel::Colors::yellow), "t");
    // Pins the numbers, so a colour inserted ahead of these that shifts their values is caught.
    EXPECT_EQ(static_cast<int>(Kestrel::Colors::lime), 10);
    EXPECT_EQ(static_cast<int>(Kestrel::Colors::yellow), 20);

    const Platform::Color engineBlue(0.3f, 0.3f, 1.0f, 1.0f);
    Speaker& speaker = Platform::SceneNode::Create("n").AddComponent<Speaker>();
    EXPECT_EQ(LogUtil::ColorForEngineType(&Platform::DataAsset::Create<Settings>()), engineBlue);
    EXPECT_EQ(LogUtil::ColorForEngineType(&speaker), Platform::Color(0.4f, 0.6f, 1.0f, 1.0f));
    // White is the fallback: a node, a null pointer and a plain object all get it.
    EXPECT_EQ(LogUtil::ColorForEngineType(&speaker.sceneNode()), Platform::Color::white);
    EXPECT_EQ(LogUtil::ColorForEngineType(static_cast<const Platform::EngineObject*>(nullptr)), Platform::Color::white);
    // The static type of the argument picks the overload. The same speaker gets the data asset's
    // blue here and the component's colour above.
    EXPECT_EQ(LogUtil::ColorForEngineType(static_cast<const Kestrel::ILogMessager&>(speaker)), engineBlue);
    EXPECT_EQ(LogUtil::ColorForEngineType(S()), Platform::Color::white);
}

TEST(LogUtilFormatBytes, UsesPowersOf1024WithOneDecimal) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // A whole result drops its decimal: 1024 gives 1 KB, but 1536 / 1024 gives 1.5 KB. 1000000 /
    // 1024 is 976.56, shown as 976.6. The largest value lies one byte short of 8 EB and rounds up
    // to it, and a negative size keeps its sign.
    const Case cases[] = {
        {0, "0 B"},          {1, "1 B"},          {1023, "1023 B"},     {1024, "1 KB"},
        {1536, "1.5 KB"},    {1000000, "976.6 KB"}, {-2048, "-2 KB"},   {1048576, "1 MB"},
        {1073741824, "1 GB"}, {std::numeric_limits<std::int64_t>::max(), "8 EB"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogUtil::FormatBytes(c.bytes), c.text) << c.bytes;

    // The decimal mark comes from the current culture. The scope has a name because an unnamed
    // temporary would be gone before the next check.
    const Platform::CultureScope comma(Platform::Culture("ru-RU", ",", " ", "-"));
    EXPECT_EQ(LogUtil::FormatBytes(1536), "1,5 KB");
    // The smallest 64-bit value has no positive counterpart, so its size cannot be negated. An
    // exception is expected in place of a wrong text.
    EXPECT_THROW(LogUtil::FormatBytes(std::numeric_limits<std::int64_t>::min()), Platform::OverflowException);
}

TEST(LogUtilStackTrace, InnermostTraceComesFirst) {
    auto innermost = std::make_shared<Platform::Exception>("c");
    auto middle = std::make_shared<Platform::Exception>("b", innermost);
    Platform::Exception outer("a", middle);
    innermost->SetStackTrace("C;");
    middle->SetStackTrace("B;");
    outer.SetStackTrace("A;");

    EXPECT_EQ(LogUtil::ToFullStackTrace(&outer), "C;B;A;");
    // The number limits how many inner exceptions are followed below the given one: 1 reaches B
    // but not C, and 0 stays with A.
    EXPECT_EQ(LogUtil::ToFullStackTrace(&outer, 1), "B;A;");
    EXPECT_EQ(LogUtil::ToFullStackTrace(&outer, 0), "A;");
    EXPECT_THROW(LogUtil::ToFullStackTrace(nullptr), Platform::ArgumentNullException);
}

class Base : public Platform::Object {
    PLATFORM_CLASS(Base, "Tests")
};
class Derived : public Base {
    PLATFORM_CLASS(Derived, "Tests", PLATFORM_BASE(Base))
};

TEST(ServiceLoggerExtensionTest, NamesTheStaticType) {
    Platform::RecordingLogSink log;
    const Derived service;
    // Naming Base explicitly binds the Derived object to a Base reference, and the line follows
    // that type. The next call deduces Derived from the variable.
    Kestrel::Service::ServiceLoggerExtension::Log<Base>(service, "m");
    Kestrel::Service::ServiceLoggerExtension::Log(service, "n");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "[Base] m");
    EXPECT_EQ(log.entries()[1].message, "[Derived] n");
}

}  // namespace LogUtilTests
