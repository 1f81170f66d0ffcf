// Effect templates as content files: their settings are registered members.

#include <gtest/gtest.h>

#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/effects/EffectKinds.h"
#include "foundation/engine/effects/GeometryHitEffect.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Engine::Effects::Testing {

// Follows two templates from JSON text to live components, so a renamed or unregistered field
// shows up as a wrong value. Sparks is also emitted; Pieces is only loaded and read.
TEST(EffectContent, TemplatesSetTheEffectsFieldsAndEmit) {
    Platform::Engine::Reset();
    Platform::ResetModules();
    RegisterFoundationModules();
    Platform::RecordingLogSink log;
    Platform::Testing::TempFolder content;
    // Writes below Resources, creating the parent folders first. Load later names the same file
    // without that folder and without the ending: Effects/Sparks.template.json is loaded as
    // Effects/Sparks.
    const auto put = [&content](const char* relative, const char* text) {
        const auto file = content.path() / "Resources" / relative;
        Platform::Files::CreateFolders(file.parent_path());
        Platform::Files::WriteText(file, text);
    };
    // The keys under fields must match the registered member names exactly, underscore included.
    // The particle system sits on the child Glow, not on the effect's own node.
    put("Effects/Sparks.template.json", R"({
        "components": [{"type": "Kestrel.Engine.Effects.ParticleEffect",
                        "fields": {"_isPooled": true, "_emitMode": "EmitOnce", "_startDelay": 0.5, "_duration": 2}}],
        "children": [{"name": "Glow", "components": [{"type": "Platform.ParticleSystem", "fields": {"emissionRate": 0}}]}]
        })");
    put("Effects/Pieces.template.json", R"({
        "components": [{"type": "Kestrel.Engine.Effects.GeometryHitEffect",
                        "fields": {"SpawnMin": 2, "SpawnMax": 2, "SleepTime": 1.5, "DisappearVelocity": 0.05,
                                   "Velocity": {"x": 0, "y": 4, "z": 0}, "Duration": 0, "EmissionDelta": 0.1}}]
        })");
    Platform::Resources::RegisterContentFolder(content.path());
    Pooling::StaticPool::Initialize();

    auto* sparks = Platform::Resources::Load<Platform::SceneNode>("Effects/Sparks");
    ASSERT_NE(sparks, nullptr);
    ParticleEffect& particle = *sparks->GetComponent<ParticleEffect>();
    EXPECT_TRUE(particle.IsPooled());
    EXPECT_EQ(particle.Mode(), EmitMode::EmitOnce);
    // 0.5 and 2 have exact binary forms, so plain equality is enough here, as it is for 1.5 below.
    EXPECT_EQ(particle.StartDelay(), 0.5f);
    EXPECT_EQ(particle.Duration(), 2.0f);
    Vask::ITask* started = nullptr;
    // The callback is the way to reach the new instance, since Emit returns nothing.
    particle.Emit(Platform::Vector3::zero, std::nullopt, {}, [&started](Vask::ITask& task) { started = &task; });
    auto* instance = dynamic_cast<ParticleEffect*>(started);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Blueprint(), &particle);
    // Only Glow has a particle system, so finding one shows that the instance was copied together
    // with its children.
    EXPECT_NE(instance->GetComponentInChildren<Platform::ParticleSystem>(), nullptr);

    auto* pieces = Platform::Resources::Load<Platform::SceneNode>("Effects/Pieces");
    ASSERT_NE(pieces, nullptr);
    const GeometryHitEffect& hit = *pieces->GetComponent<GeometryHitEffect>();
    EXPECT_EQ(hit.SpawnMin, 2);
    EXPECT_EQ(hit.SleepTime, 1.5f);
    EXPECT_EQ(hit.Velocity, Platform::Vector3(0, 4, 0));
    // Loading or emitting may log a problem and still leave the checked values right; these counts
    // catch that.
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 0u);
    EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);

    // Engine and modules are global, so they are reset again to leave nothing to the next test.
    Platform::Engine::Reset();
    Platform::ResetModules();
}

}  // namespace Kestrel::Engine::Effects::Testing
