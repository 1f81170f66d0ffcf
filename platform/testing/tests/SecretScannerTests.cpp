/*
 * Checks that a scanner finds registered secrets in text whether they appear as they are,
 * percent-encoded or JSON-escaped, and that each finding names its form and place. The first test
 * runs single texts through a table; the second scans a recorded log and a list of values.
 */
#include "platform/testing/SecretScanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SecretScanner, FindsASecretRawPercentEncodedOrJsonEscaped) {
    SecretScanner scanner;
    scanner.Add("a+b/c=");
    scanner.Add("say \"hi\"");
    // Neither the empty string nor the repeated secret is kept, so two secrets remain, in the
    // order they were added.
    scanner.Add("");
    scanner.Add("a+b/c=");
    EXPECT_THAT(scanner.Secrets(), ElementsAre("a+b/c=", "say \"hi\""));
    const struct {
        const char* text;
        const char* form;  // null: nothing found
    } cases[] = {
        {"token a+b/c= sent", "raw"},
        {"?refresh_token=a%2Bb%2Fc%3D", "percent-encoded"},
        {"?refresh_token=a%2bb%2fc%3d", "percent-encoded"},
        {"?refresh_token=a+b%2Fc=", "percent-encoded"},
        {R"({"refresh_token":"a+b\/c="})", "JSON-escaped"},
        {R"({"refresh_token":"a\u002bb\/c\u003d"})", "JSON-escaped"},
        {R"({"code":"say \"hi\""})", "JSON-escaped"},
        {"refresh_token=***", nullptr},
        {"a b/c=", nullptr},
        {"a+b", nullptr},
    };
    // Hex digits match in either case, and a secret encoded only in part is still found. A plus
    // turned into a space, or only the start of a secret, is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = scanner.Scan(c.text, "here");
        if (c.form == nullptr) {
            EXPECT_THAT(found, IsEmpty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].form, c.form);
        EXPECT_EQ(found[0].where, "here");
        EXPECT_EQ(found[0].text, c.text);
    }
}

TEST(SecretScanner, ScansLogLinesAndListsOfValuesNamingWhereEachFindingIs) {
    Engine::Reset();
    RecordingLogSink log;
    Debug::Log("clean");
    Debug::LogWarning("leaked t0k3n");
    SecretScanner scanner;
    scanner.Add("t0k3n");
    scanner.Add("c0de");
    const auto inLog = scanner.ScanLog(log);
    ASSERT_EQ(inLog.size(), 1u);
    // Log lines are numbered from 1, while positions in a list of values start at 0.
    EXPECT_EQ(inLog[0].where, "line 2");
    const auto inValues = scanner.ScanAll({"x", "c0de and t0k3n"}, "event");
    ASSERT_EQ(inValues.size(), 2u);
    EXPECT_EQ(inValues[0].where, "event[1]");
    // One value holding two secrets gives two findings, ordered as the secrets were added: "c0de"
    // is second here although it stands first in the text.
    EXPECT_EQ(::testing::PrintToString(inValues[1]), "secret \"c0de\" raw in event[1]: c0de and t0k3n");
    Engine::Reset();
}

}  // namespace
}  // namespace Platform::Testing
