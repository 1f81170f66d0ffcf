#pragma once
// A fresh engine with a scripted transport for every test of the network library.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/net/Http.h"
#include "platform/net/ScriptedHttpTransport.h"

namespace Platform::Testing {

class ScriptedNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Http::SetTransport(transport);
    }
    void TearDown() override { Engine::Reset(); }

    static void Frame() { Engine::RunFrame(0.02f); }

    std::shared_ptr<ScriptedHttpTransport> transport = std::make_shared<ScriptedHttpTransport>();
};

}  // namespace Platform::Testing
