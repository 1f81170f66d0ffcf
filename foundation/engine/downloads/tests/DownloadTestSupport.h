/*
 * Gives the download tests a common fixture that swaps the engine's global parts for ones a test
 * can control and read. Control goes from the test into the transport, through a frame into the
 * download state, and back by the recorder into a list of ends.
 */
#pragma once
// Every download test starts on a fresh engine with a scripted transport, the persistent data
// folder in a temporary folder and the log recorded.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/engine/downloads/ICurrentDownloadOperationState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/net/Http.h"
#include "platform/net/ScriptedHttpTransport.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Downloads::Testing {

class DownloadTest : public ::testing::Test {
protected:
    // The engine is reset first, because the path, transport and log set afterwards must survive
    // it.
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::Http::SetTransport(transport);
        log = std::make_unique<Platform::RecordingLogSink>();
    }
    void TearDown() override {
        // The sink goes before the reset, so it does not outlive the engine state it was made for.
        log.reset();
        Platform::Engine::Reset();
    }

    static void Frame() { Platform::Engine::RunFrame(0.02f); }

    // Records every end callback.
    EndDownloadCallback Recorder() {
        // Captures the fixture, so the callback must not run after the test.
        return [this](const std::optional<std::string>& error) { ends.push_back(error); };
    }
    std::vector<std::string> Lines(Platform::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& e : log->entries())
            if (e.type == type) lines.push_back(e.message);
        return lines;
    }

    // Declared in the base, so that derived fixtures can build their target paths from it in their
    // member initialisers.
    Platform::Testing::TempFolder folder;
    std::shared_ptr<Platform::ScriptedHttpTransport> transport = std::make_shared<Platform::ScriptedHttpTransport>();
    std::unique_ptr<Platform::RecordingLogSink> log;
    std::vector<std::optional<std::string>> ends;
};

}  // namespace Kestrel::Downloads::Testing
