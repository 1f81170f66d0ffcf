/*
 * Checks that secrets, once registered, are replaced by a mask in what sinks and listeners
 * receive. The first test logs lines before and after registering and reads both ends; the second
 * feeds a table of texts straight to the masking function. The secrets are engine state, so a
 * reset clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

using LogSecrets = Testing::EngineTest;

TEST_F(LogSecrets, EveryLaterLineShowsTheMaskInPlaceOfASecretInAnyOfItsForms) {
    RecordingLogSink log;
    std::vector<std::string> heard;
    Application::logMessageReceived.Add([&](const std::string& message, const std::string& stack, LogType) {
        heard.push_back(message + "|" + stack);
    });
    Debug::Log("before a+b/c=");
    // The percent-encoded form is matched as well, with hex digits in either case: a+b/c= is also
    // found as a%2Bb%2Fc%3D and a%2bb%2fc%3d.
    Debug::AddSecret("a+b/c=");
    // Inside JSON the quote is written with a backslash before it, and that escaped form must be
    // masked whole.
    Debug::AddSecret("q\"x");
    Debug::AddSecret("");
    Debug::Log("raw a+b/c= and query refresh_token=a%2Bb%2Fc%3D or a%2bb%2fc%3d");
    Debug::LogWarning(R"(json {"code":"q\"x"})");
    Debug::LogException(InvalidOperationException("token a+b/c= refused"));

    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[0].message, "before a+b/c=") << "earlier lines stay as they were";
    EXPECT_EQ(log.entries()[1].message, "raw *** and query refresh_token=*** or ***");
    EXPECT_EQ(log.entries()[2].message, R"(json {"code":"***"})");
    EXPECT_EQ(log.entries()[3].message.find("a+b/c="), std::string::npos);
    ASSERT_EQ(heard.size(), 4u);
    // Starts at 1 because the first line was heard before the secret was known. Each item joins
    // message and stack, so the exception's stack text is covered too.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_EQ(heard[i].find("a+b/c="), std::string::npos) << "listeners too: " << heard[i];
}

TEST_F(LogSecrets, OverlappingAndAdjacentSecretsLeaveNoByteBehind) {
    Debug::AddSecret("abcd");
    Debug::AddSecret("cdef");
    Debug::AddSecret("xx");
    Debug::AddSecret("#");
    // In "1abcdef2" the two matches share "cd", so their union gives one mask. In "#y%23" the last
    // three characters are the encoded form of "#", so a mask stands on each side of the y.
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"1abcdef2", "1***2"},      // overlapping: one mask over the union
        {"abcdcdef", "***"},        // touching
        {"xxx", "***"},             // a secret overlapping itself
        {"ab cd ef", "ab cd ef"},   // parts alone are no secret
        {"#y%23", "***y***"},       // one byte, also at the end
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Debug::MaskSecrets(c.text), c.masked) << c.text;
    Engine::Reset();
    EXPECT_EQ(Debug::MaskSecrets("abcd"), "abcd") << "a reset forgets the secrets";
}

}  // namespace
}  // namespace Platform
