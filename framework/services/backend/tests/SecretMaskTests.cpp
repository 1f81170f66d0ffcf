#include "framework/services/backend/SecretMask.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Corvane::Services {
namespace {

TEST(SecretMask, MasksTokenHeadersMembersAndTheRefreshQueryAndNothingElse) {
    struct Case {
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        // Header lines of a dump, any case of the name; other headers stay.
        {"POST https://b.test/x\nX-Jwt-Token: j1\r\nx-brindlewick-access-token: a+b/c=\nAccept: application/json",
         "POST https://b.test/x\nX-Jwt-Token: ***\r\nx-brindlewick-access-token: ***\nAccept: application/json"},
        {"x-brindlewick-id-token:i1\nx-brindlewick-analytics-key: k", "x-brindlewick-id-token:***\nx-brindlewick-analytics-key: ***"},
        // Members at any depth; strings, arrays, objects and bare values; null and empty values stay.
        {R"({"email_challenge_session": "s1", "user_name": "u1", "answer": "123456"})",
         R"({"email_challenge_session": "***", "user_name": "u1", "answer": "***"})"},
        {R"({"a":{"b":[{"refresh_token":"r\"1","n":1}]},"emails":["x@y.z","w@v.u"],"id_token":null})",
         R"({"a":{"b":[{"refresh_token":"***","n":1}]},"emails":["***","***"],"id_token":null})"},
        {R"({"access_token" :  42, "email": "", "expires_in": 3600})", R"({"access_token" :  ***, "email": "", "expires_in": 3600})"},
        // Broken JSON: a body cut off in a string still hides its tail.
        {R"(<html>{"access_token": "at1+Qx)", R"(<html>{"access_token": "***)"},
        // A member name only counts before a colon; a longer name is another member.
        {R"(["answer", "the answer"] {"answers": "x", "my_email": "e"})", R"(["answer", "the answer"] {"answers": "x", "my_email": "e"})"},
        // The refresh query, not a longer name; the rest of the URL stays.
        {"GET https://b.test/auth/v3/refreshTokens?refresh_token=a%2Bb%2Fc%3D&x=1 done",
         "GET https://b.test/auth/v3/refreshTokens?refresh_token=***&x=1 done"},
        {"?old_refresh_token=x&refresh_token=", "?old_refresh_token=x&refresh_token="},
        {"nothing secret here: 200 OK", "nothing secret here: 200 OK"},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretMask::Apply(c.text), c.masked) << c.text;
}

TEST(SecretMask, ForOutputAlsoMasksTheLogsSecrets) {
    Platform::Engine::Reset();
    Platform::Debug::AddSecret("held+token");
    EXPECT_EQ(SecretMask::MaskForOutput(R"(https://b.test/x?t=held%2Btoken {"answer":"1"})"), R"(https://b.test/x?t=*** {"answer":"***"})");
    EXPECT_TRUE(SecretMask::IsSecretHeader("X-BRINDLEWICK-ACCESS-TOKEN"));
    EXPECT_FALSE(SecretMask::IsSecretHeader("x-brindlewick-access"));
}

}  // namespace
}  // namespace Corvane::Services
