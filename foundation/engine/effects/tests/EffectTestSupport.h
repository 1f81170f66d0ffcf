#pragma once
// A fresh engine with the pool root, effect templates made in code, and the End reports of the
// instances they emit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Any.h"

namespace Kestrel::Engine::Effects::Testing {

struct EndReport {
    Platform::Ref<Platform::EngineObject> effect;
    Platform::Any context;
    bool isCancelled = false;
};

class EffectTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // 50 frames per second

    void SetUp() override {
        Platform::Engine::Reset();
        Pooling::StaticPool::Initialize();
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // A template node at position with a T on it.
    template <class T>
    static T& MakeTemplate(const char* name, Platform::Vector3 position = {}) {
        Platform::SceneNode& node = Platform::SceneNode::CreateTemplate(name);
        node.transform().SetLocalPosition(position);
        return node.AddComponent<T>();
    }

    // Records the End of every effect that the callback receives.
    EffectTaskCallback Watch() {
        return [this](Vask::ITask& task) {
            started.emplace_back(dynamic_cast<Platform::EngineObject&>(task));
            task.AddEnd([this](Vask::ITask& ended, const Platform::Any& context, bool isCancelled) {
                ends.push_back({Platform::Ref<Platform::EngineObject>(dynamic_cast<Platform::EngineObject&>(ended)), context,
                                isCancelled});
            });
        };
    }

    static void RunFrames(int count) { Platform::Engine::RunFrames(count, kFrame); }
    // Frames of kFrame, added up as the effects add them, until the sum reaches seconds (with
    // passed: goes past them).
    static int FramesUntil(float seconds, bool passed = false) {
        float elapsed = 0.0f;
        int frames = 0;
        while (passed ? !(elapsed > seconds) : elapsed < seconds) {
            elapsed += kFrame;
            ++frames;
        }
        return frames;
    }
    static bool Parked(const Platform::Component& component) {
        return component.transform().parent() == Pooling::StaticPool::PoolObjectTransform.Get() &&
               !component.sceneNode().activeSelf();
    }

    std::vector<Platform::Ref<Platform::EngineObject>> started;
    std::vector<EndReport> ends;
};

}  // namespace Kestrel::Engine::Effects::Testing
