#pragma once
// Shared by the engine tests: a fixture that starts and ends every test on a fresh engine, a
// journal that components write their callbacks into, and a closeness check for points.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector3.h"

namespace Platform::Testing {

inline std::vector<std::string>& Journal();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Journal().clear();
    }
    void TearDown() override { Engine::Reset(); }
};

// The callbacks seen, in order, as "<tag>.<Callback>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A behaviour that journals every callback under its tag.
class Probe : public ComponentT<Probe> {
public:
    explicit Probe(std::string t = "probe") : tag(std::move(t)) {}
    std::string tag;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) const { Journal().push_back(tag + "." + what); }
};

// Success when the points lie within tolerance of each other.
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if ((a - b).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString(5) << " vs " << b.ToString(5);
}

}  // namespace Platform::Testing
