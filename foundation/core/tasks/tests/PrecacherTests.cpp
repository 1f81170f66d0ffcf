#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/tasks/DataBase.h"
#include "foundation/core/tasks/PrecachableConfigAsset.h"
#include "foundation/core/tasks/Precacher.h"
#include "foundation/core/tasks/ScriptableDataBase.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Members.h"

namespace Kestrel {
namespace {

using Platform::Routine;

class PrecacherTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override {
        Precacher::EndPrecache();
        Platform::Engine::Reset();
    }
};

// A precachable whose warm-up waits the given seconds, one step each.
class Warm : public IPrecachable {
public:
    explicit Warm(std::vector<float> steps, bool none = false) : _steps(std::move(steps)), _none(none) {}
    Routine Precache() override {
        if (_none) return nullptr;
        return Steps(_steps);
    }

private:
    static Routine Steps(std::vector<float> steps) {
        for (const float s : steps) co_yield Platform::WaitSeconds(s);
    }
    std::vector<float> _steps;
    bool _none;
};

class Bank : public Platform::DataAssetT<Bank, PrecachableConfigAsset> {
    PLATFORM_CLASS(Bank, "Kestrel.Testing", PLATFORM_BASE(PrecachableConfigAsset))
protected:
    Routine _precache() override { co_yield nullptr; }
};

std::vector<float> StepsOf(Routine routine) {
    std::vector<float> seconds;
    while (routine.MoveNext()) seconds.push_back(routine.Current().seconds());
    return seconds;
}

TEST_F(PrecacherTest, OneCubeInFrontOfTheCameraHoldsTheLastMaterial) {
    Platform::SceneNode& eye = Platform::SceneNode::Create("Camera");
    eye.SetTag(Platform::Camera::kMainCameraTag);
    eye.AddComponent<Platform::Camera>();
    eye.transform().SetPosition(Platform::Vector3(0, 0, -10));

    Platform::Material& first = Platform::Material::Create();
    Platform::Material& second = Platform::Material::Create();
    Precacher::StartPrecache();
    Precacher::PrecacheThisFrame(&first);
    Precacher::PrecacheThisFrame(&second);
    std::vector<Platform::MeshRenderer*> cubes = Platform::EngineObject::FindObjectsByType<Platform::MeshRenderer>();
    ASSERT_EQ(cubes.size(), 1u);
    Platform::MeshRenderer& cube = *cubes[0];
    EXPECT_EQ(cube.sharedMaterial(), &second);
    EXPECT_NEAR(cube.transform().position().z, -10 + 0.01f, 1e-5f);
    const Platform::Mesh* mesh = cube.GetComponent<Platform::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_NEAR(mesh->bounds().size().x, 2.0f, 1e-5f);

    Platform::SceneNode& effect = Platform::SceneNode::Create("Effect");
    Precacher::PrecacheThisFrame(effect);
    EXPECT_EQ(effect.transform().position(), cube.transform().position());

    Platform::Ref<Platform::MeshRenderer> old = cube;
    Precacher::EndPrecache();
    Precacher::PrecacheThisFrame(&first);  // same frame: a new cube, not the dying one
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(old);
    cubes = Platform::EngineObject::FindObjectsByType<Platform::MeshRenderer>();
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0]->sharedMaterial(), &first);
}

TEST_F(PrecacherTest, AssetsWarmUpOnce) {
    Bank& bank = Platform::DataAsset::Create<Bank>();
    Routine routine = bank.Precache();
    ASSERT_TRUE(routine);
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(bank.Precache());
}

TEST_F(PrecacherTest, RoutinesOfTheItemsRunInTurn) {
    auto a = std::make_shared<Warm>(std::vector<float>{});
    auto skip = std::make_shared<Warm>(std::vector<float>{9}, true);
    auto b = std::make_shared<Warm>(std::vector<float>{1, 2});
    auto c = std::make_shared<Warm>(std::vector<float>{3});
    const auto items = Platform::Sequence<std::shared_ptr<Warm>>::From(std::vector{a, skip, b, c});
    EXPECT_EQ(StepsOf(Precacher::Precache(items)), (std::vector<float>{1, 2, 3}));

    const auto withNull = Platform::Sequence<std::shared_ptr<Warm>>::From(std::vector<std::shared_ptr<Warm>>{nullptr});
    Routine broken = Precacher::Precache(withNull);
    EXPECT_THROW(broken.MoveNext(), Platform::ArgumentNullException);
}

TEST_F(PrecacherTest, AbandoningTheRoutineClosesTheWalk) {
    auto closed = std::make_shared<bool>(false);
    struct Flag {
        std::shared_ptr<bool> closed;
        ~Flag() { *closed = true; }
    };
    auto item = std::make_shared<Warm>(std::vector<float>{1, 2});
    const Platform::Sequence<std::shared_ptr<Warm>> items(
        [closed, item]() -> Platform::Generator<std::shared_ptr<Warm>> {
            const Flag flag{closed};
            co_yield item;
            co_yield item;
        });
    {
        Routine routine = Precacher::Precache(items);
        ASSERT_TRUE(routine.MoveNext());
        EXPECT_FALSE(*closed);
    }
    EXPECT_TRUE(*closed);
}

class Record : public Data::ScriptableDataBase {
    PLATFORM_CLASS(Record, "Kestrel.Testing", PLATFORM_BASE(Data::ScriptableDataBase), PLATFORM_FIELD(count))
public:
    int count = 0;
};
class RecordAsset : public Platform::DataAssetT<RecordAsset, Record> {
    PLATFORM_CLASS(RecordAsset, "Kestrel.Testing", PLATFORM_BASE(Record))
};

class OneValue : public Serialization::NamedStringValueSerializer {
public:
    Platform::Any ReadTypedValue(const Platform::Type&) override { return Platform::Any(7); }
};

TEST_F(PrecacherTest, DataBasesReadByName) {
    RecordAsset& record = Platform::DataAsset::Create<RecordAsset>();
    OneValue serializer;
    record.SetParameter("count", serializer);
    EXPECT_EQ(record.count, 7);
    EXPECT_THROW(record.WriteParameters(serializer), Platform::NotImplementedException);
    record.Initialize();
    Data::DataBase plain;
    plain.Initialize();
    EXPECT_TRUE(Platform::TypeOf<Data::IData>().IsAssignableFrom(Platform::TypeOf<Data::DataBase>()));
}

}  // namespace
}  // namespace Kestrel
