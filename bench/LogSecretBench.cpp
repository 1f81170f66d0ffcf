// Masking secrets in what the log writes: a 30,000-character request body and 1,000 ordinary
// lines, against 16 tokens (each with its percent-encoded and JSON-escaped forms).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace {

using namespace Platform;

std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (int i = 0; i < 16; ++i) tokens.push_back("eyJ" + std::to_string(1000 + i) + "a+b/c=" + std::string(24, static_cast<char>('k' + i)));
    return tokens;
}

void AddSecrets() {
    Engine::Reset();
    for (const std::string& token : Tokens()) Debug::AddSecret(token);
}

// A JSON body of about 30,000 characters holding two of the tokens.
std::string Body() {
    std::string body = R"({"refresh_token":")" + Tokens()[3] + R"(","items":[)";
    while (body.size() < 29900) body += R"({"name":"word","count":12345},)";
    body += R"({"id_token":")" + Tokens()[12] + R"("}]})";
    return body;
}

void MaskA30000CharacterBody(benchmark::State& state) {
    AddSecrets();
    const std::string body = Body();
    for (auto _ : state) benchmark::DoNotOptimize(Debug::MaskSecrets(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    Engine::Reset();
}
BENCHMARK(MaskA30000CharacterBody);

void MaskAThousandLines(benchmark::State& state) {
    AddSecrets();
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back("[Remote] UserPropertiesUpdateRemoteCommand Starting downloading to https://backend.test/app1/userservice/v3/" +
                        std::to_string(i) + (i % 100 == 0 ? " with " + Tokens()[i % 16] : std::string()));
    for (auto _ : state)
        for (const std::string& line : lines) benchmark::DoNotOptimize(Debug::MaskSecrets(line));
    Engine::Reset();
}
BENCHMARK(MaskAThousandLines);

}  // namespace
