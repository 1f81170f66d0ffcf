#include "foundation/core/tasks/FlyUpTextComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/TextMesh.h"

namespace Vask::Testing {

using Platform::Any;
using Platform::Engine;
using Platform::SceneNode;
using Platform::TextMesh;

class FlyUpEffect : public Platform::ComponentT<FlyUpEffect, Kestrel::Engine::Effects::VisualEffect> {
    PLATFORM_CLASS(FlyUpEffect, "Vask.Testing")

public:
    void Emit(Platform::Vector3, std::optional<Platform::Quaternion>, const Any&,
              const Kestrel::Engine::Effects::EffectTaskCallback&) override {}
    // The tests start this one instance again after the host dropped it.
    void OnHostRemoved() override {}
};

class FlyUpTextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        node = &SceneNode::Create("effect");
        node->SetActive(false);
        node->transform().SetLocalPosition({0, 1, 0});
        effect = &node->AddComponent<FlyUpEffect>();
        text = &node->AddComponent<TextMesh>();
        text->SetColor(Platform::Color(1, 0, 0, 0.3f));
        flyUp = &node->AddComponent<FlyUpTextComponent>();
        flyUp->SetText(text);
        flyUp->SetDistance(2.0f);
        flyUp->SetDuration(1.0f);
        effect->AddEnd([this](ITask&, const Any&, bool isCancelled) { ends.push_back(isCancelled); });
    }
    void TearDown() override { Engine::Reset(); }

    float Y() const { return node->transform().localPosition().y; }

    SceneNode* node = nullptr;
    FlyUpEffect* effect = nullptr;
    TextMesh* text = nullptr;
    FlyUpTextComponent* flyUp = nullptr;
    std::vector<bool> ends;
};

TEST_F(FlyUpTextComponentTest, RisesAndFadesOverItsDurationThenStopsTheEffect) {
    flyUp->SetStopEffect(true);
    TaskHelper::Execute(*effect);
    EXPECT_EQ(text->color().a, 1.0f);

    Engine::RunFrames(2, 0.25f);
    EXPECT_GT(Y(), 1.0f);
    EXPECT_LT(Y(), 3.0f);
    EXPECT_GT(text->color().a, 0.0f);
    EXPECT_LT(text->color().a, 1.0f);
    EXPECT_EQ(text->color().r, 1.0f);
    EXPECT_TRUE(ends.empty());

    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(Y(), 3.0f);
    EXPECT_EQ(text->color().a, 0.0f);
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(FlyUpTextComponentTest, LeavesTheEffectRunningUnlessToldToStopIt) {
    TaskHelper::Execute(*effect);
    Engine::RunFrames(6, 0.25f);
    EXPECT_EQ(Y(), 3.0f);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(effect->State(), TaskState::Active);
}

// A pooled effect is deactivated and reused while its old tweens would still run.
TEST_F(FlyUpTextComponentTest, DisablingKillsTheRunningTweens) {
    flyUp->SetStopEffect(true);
    TaskHelper::Execute(*effect);
    Engine::RunFrames(2, 0.25f);
    effect->Stop(true);
    node->SetActive(false);
    const float y = Y();
    const float alpha = text->color().a;
    Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(text->color().a, alpha);
    EXPECT_EQ(ends, std::vector<bool>{true});

    // Reused: a fresh rise from where it stands, and only the new run stops the effect.
    TaskHelper::Execute(*effect);
    EXPECT_EQ(text->color().a, 1.0f);
    Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(Y(), y + 2.0f);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(FlyUpTextComponentTest, FacesTheMainCamera) {
    SceneNode& cameraNode = SceneNode::Create("camera");
    cameraNode.SetTag(Platform::Camera::kMainCameraTag);
    cameraNode.AddComponent<Platform::Camera>();
    cameraNode.transform().SetPosition({0, 1, -10});
    TaskHelper::Execute(*effect);
    Engine::RunFrame(0.0f);
    const Platform::Vector3 toCamera = (cameraNode.transform().position() - node->transform().position()).normalized();
    EXPECT_LT(Platform::Vector3::Angle(node->transform().forward(), toCamera), 0.01f);
}

}  // namespace Vask::Testing
