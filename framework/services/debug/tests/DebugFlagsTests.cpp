/*
 * Registers two small flag holders as a module and checks how flags are listed, restored and
 * saved, using a preference store in a temporary folder. The holders' static members and the
 * module registry outlast a single test, so SetUp puts both into a known state before anything is
 * read. Restoring is judged by the field values and by the info lines. A separate test outside the
 * fixture writes a data asset through its registered fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/debug/DebugFlags.h"
#include "framework/services/debug/ItemData.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/storage/tests/TempFolder.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

// Flag holders of a test module; two classes share the short name Cls.
namespace Ns {
enum class Source { Local = 0, Remote = 1 };
PLATFORM_ENUM(Source, "Ns", Local, Remote)

using Corvane::Services::DebugFlag;

class Cls : public Platform::Object {
    // Unmarked is registered without the attribute, to show that registration alone does not make
    // a flag.
    PLATFORM_CLASS(Cls, "Ns", PLATFORM_FIELD(Flag, PLATFORM_ATTRIBUTES(DebugFlag("a switch"))), PLATFORM_FIELD(Unmarked),
                   PLATFORM_FIELD(Kind, PLATFORM_ATTRIBUTES(DebugFlag())), PLATFORM_FIELD(Defaulted, PLATFORM_ATTRIBUTES(DebugFlag())))

public:
    static inline bool Flag = false;
    static inline bool Unmarked = false;
    static inline Source Kind = Source::Local;
    // Starts true, unlike the other flags, so a restored 0 can be told from a value that was left
    // alone.
    static inline bool Defaulted = true;
};
namespace Other {
class Cls : public Platform::Object {
    // The registered namespace sets this class's key apart: Ns.Other.Cls.Flag against Ns.Cls.Flag.
    PLATFORM_CLASS(Cls, "Ns.Other", PLATFORM_FIELD(Flag, PLATFORM_ATTRIBUTES(DebugFlag())))

public:
    static inline bool Flag = false;
};
}  // namespace Other
}  // namespace Ns

namespace {

using Corvane::Services::DebugFlagsUtils;

class DebugFlags : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::Preferences::Open(folder.path());
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        // The order of the types in this list decides the order of the flags that the first test
        // expects.
        Platform::RegisterModule("Ns", {Platform::TypeOf<Ns::Cls>(), Platform::TypeOf<Ns::Other::Cls>()});
        Ns::Cls::Flag = Ns::Cls::Unmarked = false;
        Ns::Cls::Kind = Ns::Source::Local;
        Ns::Cls::Defaulted = true;
        Ns::Other::Cls::Flag = false;
    }
    void TearDown() override {
        Platform::ResetModules();
        Platform::Preferences::Reset();
        Platform::Engine::Reset();
    }

    std::vector<std::string> Info() const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.type == Platform::LogType::Log) lines.push_back(e.message);
        return lines;
    }

    Platform::Testing::TempFolder folder;
    Platform::RecordingLogSink log;
};

TEST_F(DebugFlags, TheListHoldsTheMarkedStaticFieldsInTypeAndDeclarationOrder) {
    std::vector<std::string> keys;
    for (const Platform::FieldInfo* field : DebugFlagsUtils::GenerateFlagFieldList()) keys.push_back(DebugFlagsUtils::Key(*field));
    // Unmarked is absent, and the framework modules registered before Ns add no entry.
    EXPECT_THAT(keys, ::testing::ElementsAre("Ns.Cls.Flag", "Ns.Cls.Kind", "Ns.Cls.Defaulted", "Ns.Other.Cls.Flag"));
    EXPECT_THAT(Info(), ::testing::ElementsAre("GenerateFlagFieldList"));
}

TEST_F(DebugFlags, StoredValuesAreRestored) {
    struct Case {
        std::string key;
        int stored;
        std::string line;
    };
    // The 2 checks that a flag takes a number other than 1 as true, the 0 that a stored false
    // replaces a true value.
    const std::vector<Case> cases = {
        {"Ns.Cls.Flag", 2, "Find data for Ns.Cls.Flag 2"},
        {"Ns.Cls.Kind", 7, "Find data for Ns.Cls.Kind 7"},  // no member has 7
        {"Ns.Other.Cls.Flag", 0, "Find data for Ns.Other.Cls.Flag 0"},
    };
    for (const Case& c : cases) Platform::Preferences::SetInt(c.key, c.stored);
    // Set to true first; from its declared false, restoring 0 would change nothing and prove
    // nothing.
    Ns::Other::Cls::Flag = true;
    DebugFlagsUtils::InitDebugFlags(DebugFlagsUtils::GenerateFlagFieldList());

    EXPECT_TRUE(Ns::Cls::Flag);
    EXPECT_EQ(static_cast<int>(Ns::Cls::Kind), 7);
    EXPECT_FALSE(Ns::Other::Cls::Flag);  // the same short name keeps its own key
    EXPECT_TRUE(Ns::Cls::Defaulted);     // never stored: its declared value, no line
    EXPECT_THAT(Info(), ::testing::ElementsAre("GenerateFlagFieldList", cases[0].line, cases[1].line, cases[2].line));
}

TEST_F(DebugFlags, AStoredValueOfAnotherKindReadsZero) {
    // The key exists, so the restore goes ahead; the text reads as the integer 0, and 0 != 0 turns
    // the declared true into false.
    Platform::Preferences::SetString("Ns.Cls.Defaulted", "yes");
    DebugFlagsUtils::InitDebugFlags(DebugFlagsUtils::GenerateFlagFieldList());
    EXPECT_FALSE(Ns::Cls::Defaulted);
    EXPECT_THAT(Info(), ::testing::Contains("Find data for Ns.Cls.Defaulted 0"));
}

TEST_F(DebugFlags, SetBoolStoresTheFlagInThePreferencesFileAtOnce) {
    const Platform::FieldInfo* flag = Platform::TypeOf<Ns::Cls>().GetField("Flag");
    ASSERT_NE(flag, nullptr);
    DebugFlagsUtils::SetBool(*flag, true);
    EXPECT_TRUE(Ns::Cls::Flag);
    const std::string file = Platform::Files::ReadText(folder.path() / Platform::Preferences::FileName);
    EXPECT_THAT(file, ::testing::HasSubstr("\"Ns.Cls.Flag\""));
    // Resetting the store and opening it again on the same folder makes the next read depend on
    // what reached the file.
    Platform::Preferences::Reset();
    Platform::Preferences::Open(folder.path());
    EXPECT_EQ(Platform::Preferences::GetInt("Ns.Cls.Flag"), 1);

    // Kind is static but an enumeration, so the type half of the check refuses it.
    EXPECT_THROW(DebugFlagsUtils::SetBool(*Platform::TypeOf<Ns::Cls>().GetField("Kind"), true), Platform::ArgumentException);
}

TEST(ItemData, ContentSetsItsRegisteredFields) {
    // There is no fixture here, so the test resets the engine itself at both ends.
    Platform::Engine::Reset();
    auto& item = Platform::DataAsset::Create<Corvane::Services::ItemData>();
    const Platform::Type& type = Platform::TypeOf<Corvane::Services::ItemData>();
    type.GetField("_id")->SetValue(&item, Platform::Any(12));
    type.GetField("_titleKey")->SetValue(&item, Platform::Any(std::string("story.title")));
    // The member is _type, but it is registered under the name Type, so the lookup must use that
    // name.
    type.GetField("Type")->SetValue(&item, Platform::Any(Corvane::Services::ItemData::ItemType::Song));
    item.IsNew = true;
    EXPECT_EQ(item.Id(), 12);
    EXPECT_EQ(item.TitleKey(), "story.title");
    EXPECT_EQ(item.Type(), Corvane::Services::ItemData::ItemType::Song);
    // The other direction: a member set directly in C++ is read back through its registration.
    EXPECT_EQ(type.GetField("IsNew")->GetValue(&item).As<bool>(), true);
    Platform::Engine::Reset();
}

}  // namespace
