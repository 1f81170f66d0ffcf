#pragma once
// Task kinds and a fixture shared by the task tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/ObjectBox.h"
#include "foundation/engine/Pool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Vask::Testing {

// Counts its steps and the calls of the task life.
class CountingTask : public TaskT<CountingTask> {
    PLATFORM_CLASS(CountingTask, "Vask.Testing")

public:
    int updates = 0, starts = 0, stops = 0, resets = 0, hostRemoved = 0;
    int setting = 0;  // copied by CopyTo, cleared by _reset

    void Update() override { ++updates; }
    void OnHostRemoved() override {
        ++hostRemoved;
        Task::OnHostRemoved();
    }
    void CopyTo(ITask& target) override { dynamic_cast<CountingTask&>(target).setting = setting; }

protected:
    void _onStart() override {
        ++starts;
        Task::_onStart();
    }
    void _onStop(bool isCancelled) override {
        ++stops;
        Task::_onStop(isCancelled);
    }
    void _reset() override {
        ++resets;
        setting = 0;
    }
};

// A wait that counts its steps.
class StepCountingWait : public TaskT<StepCountingWait, DurationTask> {
    PLATFORM_CLASS(StepCountingWait, "Vask.Testing")

public:
    int steps = 0;
    float lastNormalized = 0.0f;

protected:
    void _updateStep() override {
        ++steps;
        lastNormalized = DurationNormalized();
    }
};

// Records every End it sees as "<name>:<cancelled|done>".
struct EndLog {
    std::vector<std::string> lines;
    ITask::EndHandler Handler(std::string name) {
        return [this, name](ITask&, const Platform::Any&, bool isCancelled) {
            lines.push_back(name + (isCancelled ? ":cancelled" : ":done"));
        };
    }
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    static int Listed(const TaskHost& host, const ITask& task) {
        int n = 0;
        for (const TaskRef& ref : host.Tasks()) n += ref.Get() == &task ? 1 : 0;
        return n;
    }
};

// A fresh engine and a pool of container tasks of kind C, each made on its own inactive node.
template <class C>
class ContainerPoolTest : public ::testing::Test {
protected:
    using ContainerPool = Kestrel::Pooling::Pool<C>;

    void SetUp() override {
        Platform::Engine::Reset();
        pool = std::make_unique<ContainerPool>([](ContainerPool&) {
            auto container = std::make_shared<C>();
            Platform::SceneNode& node = Platform::SceneNode::Create("container");
            node.SetActive(false);
            container->SetSceneNode(&node);
            return container;
        });
    }
    void TearDown() override {
        Platform::Engine::Reset();
        pool.reset();
    }

    std::unique_ptr<ContainerPool> pool;
};

}  // namespace Vask::Testing
