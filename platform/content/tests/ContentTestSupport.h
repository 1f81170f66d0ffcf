#pragma once
// Shared by the content tests: registered types of every kind a content file sets, and a
// fixture with a fresh engine and a temporary content folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace ContentTests {

enum class Mood { Calm, Happy, Angry };
PLATFORM_ENUM(Mood, "Tests", Calm, Happy, Angry)

enum class Sides { None = 0, Top = 1, Left = 2, Bottom = 4 };
PLATFORM_FLAGS_ENUM(Sides, "Tests", None, Top, Left, Bottom)

struct Entry {
    PLATFORM_STRUCT(Entry, "Tests", PLATFORM_FIELD(id), PLATFORM_FIELD(weight), PLATFORM_FIELD(offset))

    std::string id;
    int weight = 1;
    Platform::Vector2 offset{0.5f, 0.5f};
};

// A data asset with a field of every kind.
class Settings : public Platform::DataAssetT<Settings> {
    PLATFORM_CLASS(Settings, "Tests", PLATFORM_FIELD(count), PLATFORM_FIELD(speed), PLATFORM_FIELD(title),
                   PLATFORM_FIELD(mood), PLATFORM_FIELD(sides), PLATFORM_FIELD(position), PLATFORM_FIELD(tint),
                   PLATFORM_FIELD(entries), PLATFORM_FIELD(tags), PLATFORM_FIELD(peer), PLATFORM_FIELD(notes),
                   PLATFORM_FIELD(m_Sprite, PLATFORM_FORMER_NAMES("m_Frame")), PLATFORM_FIELD(small),
                   PLATFORM_PROPERTY(limit, limit, SetLimit))

public:
    int count = 0;
    float speed = 0.0f;
    std::string title = "untitled";
    Mood mood = Mood::Calm;
    Sides sides = Sides::None;
    Platform::Vector3 position;
    Platform::Color tint = Platform::Color::white;
    std::vector<Entry> entries;
    std::vector<std::string> tags;
    Platform::Ref<Settings> peer;
    Platform::Ref<Platform::TextAsset> notes;
    int m_Sprite = 0;
    std::uint8_t small = 0;

    int limit() const noexcept { return limit_; }
    // Refuses what a clamp would not fix.
    void SetLimit(int limit) {
        if (limit < 0) throw Platform::ArgumentOutOfRangeException("limit must not be negative");
        limit_ = limit;
    }

    // What the after-load hook and Awake found.
    int hooks = 0;
    int hookSawSprite = -1;
    int hookSawCount = -1;
    int awakeSawCount = -1;
    void OnAfterLoad() override {
        ++hooks;
        hookSawSprite = m_Sprite;
        hookSawCount = count;
    }
    void Awake() override { awakeSawCount = count; }

private:
    int limit_ = 10;
};

class Label : public Platform::ComponentT<Label> {
    PLATFORM_CLASS(Label, "Tests", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(text))

public:
    std::string text;
};

// Refers to nodes and components of its own hierarchy and to assets (registered members only:
// Instantiate repoints them into each copy).
class Pointer : public Platform::ComponentT<Pointer> {
    PLATFORM_CLASS(Pointer, "Tests", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(target), PLATFORM_FIELD(label),
                   PLATFORM_FIELD(config), PLATFORM_FIELD(transforms), PLATFORM_FIELD(blueprint))

public:
    Platform::Ref<Platform::SceneNode> target;
    Platform::Ref<Label> label;
    Platform::Ref<Settings> config;
    std::vector<Platform::Ref<Platform::Transform>> transforms;
    Platform::Ref<Platform::SceneNode> blueprint;  // a template: never remapped

    bool awoken = false;
    std::string awakeSawLabel;  // the label's text when Awake ran
    int hooks = 0;

    void Awake() override {
        awoken = true;
        if (label) awakeSawLabel = label->text;
    }
    void OnAfterLoad() override { ++hooks; }
};

// Registered, but neither a component nor a data asset.
class Plain : public Platform::Object {
    PLATFORM_CLASS(Plain, "Tests")
};

inline void RegisterTestTypes() {
    using Platform::TypeOf;
    if (Platform::FindModule("Tests") != nullptr) return;
    Platform::RegisterModule("Tests", {TypeOf<Settings>(), TypeOf<Label>(), TypeOf<Pointer>(), TypeOf<Plain>()});
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterTestTypes();
        Platform::Content::InstallContentLoader();
        std::string pattern = (std::filesystem::temp_directory_path() / "parlorama-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
    }
    void TearDown() override {
        Platform::Engine::Reset();
        std::filesystem::remove_all(root);
    }

    // Writes a file of the content folder (a path relative to it).
    std::filesystem::path Put(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    int Register() const { return Platform::Resources::RegisterContentFolder(root); }

    // Loading path makes nothing and logs one error line holding text.
    static void ExpectRefused(const std::string& path, const std::string& text) {
        Platform::RecordingLogSink log;
        EXPECT_EQ(Platform::Resources::Load(path), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
        EXPECT_NE(log.entries()[0].message.find(text), std::string::npos) << log.entries()[0].message;
    }

    std::filesystem::path root;
};

}  // namespace ContentTests
