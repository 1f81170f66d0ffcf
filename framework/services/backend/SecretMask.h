#pragma once
// What backend commands must never show: token headers, token and code members of bodies and
// the refresh token of a query. Apply masks them in any text bound for a log line or an
// analytics value (request dumps, bodies, URLs), as "***", and leaves everything else as it is:
//
//   x-brindlewick-access-token: ***          (a header line, any case of the name)
//   {"answer": "***", "emails": ["***"]}      (a member at any depth, JSON or broken JSON)
//   /auth/v3/refreshTokens?refresh_token=***  (a query value)
//
// Held secrets (tokens, sent codes) are also handed to Debug::AddSecret, which masks them
// wherever they appear; MaskForOutput applies both, for outputs that are not log lines.

#include <array>
#include <string>
#include <string_view>

namespace Corvane::Services {

class SecretMask {
public:
    SecretMask() = delete;

    static constexpr std::string_view Mask = "***";
    static constexpr std::array<std::string_view, 4> Headers = {
        "x-jwt-token", "x-brindlewick-access-token", "x-brindlewick-id-token", "x-brindlewick-analytics-key"};
    static constexpr std::array<std::string_view, 7> Members = {
        "refresh_token", "access_token", "id_token", "answer", "email_challenge_session", "email", "emails"};
    static constexpr std::string_view QueryName = "refresh_token";

    // Any case.
    static bool IsSecretHeader(std::string_view name) noexcept;
    static std::string Apply(std::string_view text);
    // Apply, then Debug::MaskSecrets.
    static std::string MaskForOutput(std::string_view text);
};

}  // namespace Corvane::Services
