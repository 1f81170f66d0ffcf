// What every backend line and analytics value passes: the token headers, members and query of
// SecretMask, then the log's 16 held secrets, over a 30,000-character body and 1,000 lines.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/services/backend/SecretMask.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace {

using Corvane::Services::SecretMask;

// Gives the same 16 values on every call, so a token placed in a body or a line is exactly one
// that HoldSecrets has registered. The first is at100+Qx/, then twenty letters a, then ==, 31
// characters in all.
std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (int i = 0; i < 16; ++i) tokens.push_back("at" + std::to_string(100 + i) + "+Qx/" + std::string(20, static_cast<char>('a' + i)) + "==");
    return tokens;
}

// The reset comes before the secrets are added, so they go into a fresh engine. Both benchmarks
// call this before their loop.
void HoldSecrets() {
    Platform::Engine::Reset();
    for (const std::string& token : Tokens()) Platform::Debug::AddSecret(token);
}

// An indented answer of about 30,000 characters with token members near both ends.
std::string Body() {
    // Tokens 2 and 9 are also among the held secrets, so the body has them both as token members
    // and as known values.
    std::string body = "{\n  \"refresh_token\": \"" + Tokens()[2] + "\",\n  \"items\": [\n";
    while (body.size() < 29900) body += "    {\"name\": \"word\", \"email\": \"kid@family.test\", \"count\": 12345},\n";
    body += "    {\"answer\": \"481516\"}\n  ],\n  \"id_token\": \"" + Tokens()[9] + "\"\n}";
    return body;
}

void MaskABackendBody(benchmark::State& state) {
    HoldSecrets();
    const std::string body = Body();
    for (auto _ : state) benchmark::DoNotOptimize(SecretMask::MaskForOutput(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    Platform::Engine::Reset();
}
BENCHMARK(MaskABackendBody);

void MaskAThousandBackendLines(benchmark::State& state) {
    HoldSecrets();
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 0)
            lines.push_back("[Remote] RefreshTokenRemoteCommand Starting downloading to https://backend.test/auth/v3/refreshTokens?refresh_token=" +
                            Tokens()[i % 16]);
        else
            lines.push_back("[Remote] UserPropertiesUpdateRemoteCommand Ping /app1/userservice/v3/user/properties - 0." + std::to_string(i));
    }
    // One iteration masks all 1,000 lines, so the reported time is for the whole set and not for a
    // line.
    for (auto _ : state)
        for (const std::string& line : lines) benchmark::DoNotOptimize(SecretMask::MaskForOutput(line));
    Platform::Engine::Reset();
}
BENCHMARK(MaskAThousandBackendLines);

}  // namespace
