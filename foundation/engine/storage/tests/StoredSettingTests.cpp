/*
 * Drives StoredSetting against a MemoryStore whose journal shows exactly which writes a call
 * caused, while Changes records the events raised. Most tests fill the store's values directly,
 * which bypasses the journal, then act on a setting and compare journal, values and events. Later
 * tests swap in the file store and the permanent service to cover restarts and ownership, and the
 * last ones use Owner and DerivedOwner to check resets through registered properties.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/StorageService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "foundation/engine/storage/StoredSettingUtil.h"
#include "foundation/engine/storage/tests/StorageTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace Kestrel::Engine::Settings::Testing {
namespace {

using Kestrel::Storage::Testing::MemoryStore;
using Kestrel::Storage::Testing::StorageTest;
using Strings = std::vector<std::string>;

// A record without ==, so StoredSettingDetail::Equal compares lists of it by pointer identity. The
// tests of changes made in place depend on this: adding == here would make it compare contents.
struct Spot {
    Platform::Vector3 pos;
    static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("pos", &Spot::pos)}; }
};

using Spots = std::shared_ptr<std::vector<Spot>>;

enum class Level { Easy = 1, Hard = 2 };

// Every change a setting reports, as "old>new".
template <class T>
class Changes {
public:
    // The handler captures this and is never removed, so the recorder must stay where it is and
    // outlive every event the setting raises.
    explicit Changes(StoredSetting<T>& setting) {
        setting.OnChanged.Add([this](StoredSetting<T>&, const ChangedEventArgument<T>& change) { seen.push_back(change); });
    }
    // Holds copies of the arguments, so the old and new values can still be examined after the
    // event is over.
    std::vector<ChangedEventArgument<T>> seen;
};

class StoredSettingTest : public StorageTest {
protected:
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
};

// In the first case SetValue finds nothing cached, reads 4 as the old value and writes 4 without
// comparing. In the second the value is cached by the earlier read, so the equal assignment
// returns before any write or event.
TEST_F(StoredSettingTest, ReadsAndSetsWriteOnlyWhatTheyMust) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // the key's text before, if present
        bool readFirst;
        int assigned;
        Strings journal;
        int events;
    };
    const Case cases[] = {
        {"set before any read, equal to the stored value", "4", false, 4, {"Set k 4", "Save"}, 1},
        {"set after a read, equal", "4", true, 4, {}, 0},
        {"set after a read, different", "4", true, 6, {"Set k 6", "Save"}, 1},
        {"set on an absent key, equal to the default", std::nullopt, false, 5, {"Set k 5", "Save"}, 1},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that its journal starts empty.
        store = std::make_shared<MemoryStore>();
        if (c.stored) store->values["k"] = *c.stored;
        StoredSetting<int> setting("k", 5, store);
        Changes<int> changes(setting);
        if (c.readFirst) (void)setting.Value();
        setting.SetValue(c.assigned);
        EXPECT_EQ(store->journal, c.journal) << c.name;
        ASSERT_EQ(static_cast<int>(changes.seen.size()), c.events) << c.name;
        if (c.events == 1) {
            // The old value comes from the read inside SetValue: the stored number, or the default
            // 5 when the key is absent.
            EXPECT_EQ(changes.seen[0].OldValue, c.stored ? std::stoi(*c.stored) : 5) << c.name;
            EXPECT_EQ(changes.seen[0].NewValue, c.assigned) << c.name;
        }
    }
}

TEST_F(StoredSettingTest, AnAbsentKeyTakesTheFactoryOnceAndWritesNothing) {
    int calls = 0;
    // The number in the text counts the factory's calls: a second call would give "made2".
    StoredSetting<std::string> setting("k", [&] { return std::string("made") + std::to_string(++calls); }, store);
    EXPECT_EQ(setting.Value(), "made1");
    EXPECT_EQ(setting.Value(), "made1");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(store->journal.empty());

    // The key exists but its text is empty. A factory-built setting has an empty string as its
    // default, which is what the read returns.
    store->values["e"] = "";
    StoredSetting<std::string> empty("e", [] { return std::string("factory"); }, store);
    EXPECT_EQ(empty.Value(), "");  // an empty stored text is no text: the default, not the factory
}

TEST_F(StoredSettingTest, NullOnAPresentKeyRemovesItAndReportsOldAndNull) {
    store->values["k"] = R"([{"pos":{"x":1.0,"y":0.0,"z":0.0}}])";
    StoredSetting<Spots> setting("k", Spots(), store);
    Changes<Spots> changes(setting);
    // Nothing has been read yet, so SetValue first loads the list of one Spot and can report it as
    // the old value. Save then sees null on a key that exists and clears it.
    setting.SetValue(nullptr);
    EXPECT_EQ(store->journal, (Strings{"Clear k", "Save"}));
    ASSERT_EQ(changes.seen.size(), 1u);
    ASSERT_NE(changes.seen[0].OldValue, nullptr);
    EXPECT_EQ(changes.seen[0].OldValue->size(), 1u);
    EXPECT_EQ(changes.seen[0].NewValue, nullptr);

    StoredSetting<std::optional<std::string>> absent("none", std::optional<std::string>("x"), store);
    Changes<std::optional<std::string>> absentChanges(absent);
    // Drops the entries of the first setting, so the journal shows only what the next assignment
    // does.
    store->journal.clear();
    // The old value is the default "x", so this is a change and raises the event; the key was
    // never stored, so Save returns before touching the store.
    absent.SetValue(std::nullopt);
    EXPECT_TRUE(store->journal.empty());
    EXPECT_EQ(absentChanges.seen.size(), 1u);

    StoredSetting<std::string> text("t", std::string("d"), store);
    // Stores the key first, so that the empty assignment has something to remove.
    text.SetValue("x");
    text.SetValue("");  // an empty text is no text
    EXPECT_FALSE(store->Exists("t"));
}

TEST_F(StoredSettingTest, ValuesAreStoredAsCompactJson) {
    using namespace std::chrono;
    StoredSetting<bool> flag("flag", false, store);
    StoredSetting<Level> level("level", Level::Easy, store);
    StoredSetting<std::int64_t> big("big", 0, store);
    StoredSetting<std::string> name("name", std::string(), store);
    StoredSetting<Platform::Json::DateTime> when("when", Platform::Json::DateTime{}, store);
    flag.SetValue(true);
    // Enums are stored by number, not by name, so renumbering Level would change the meaning of
    // stored values.
    level.SetValue(Level::Hard);
    // 2^40 is 1099511627776, which doesn't fit in 32 bits and so shows that the full width is
    // kept.
    big.SetValue(std::int64_t{1} << 40);
    name.SetValue("Ann \"A\"");
    when.SetValue(sys_days(year(2024) / 3 / 1) + 1h);
    EXPECT_EQ(store->values["flag"], "true");
    EXPECT_EQ(store->values["level"], "2");
    EXPECT_EQ(store->values["big"], "1099511627776");
    EXPECT_EQ(store->values["name"], R"("Ann \"A\"")");
    EXPECT_EQ(store->values["when"], R"("2024-03-01T01:00:00.0000000Z")");

    // A second setting has no cached value and a different default, so Hard can only come from
    // parsing the stored "2".
    StoredSetting<Level> again("level", Level::Easy, store);
    EXPECT_EQ(again.Value(), Level::Hard);
    StoredSetting<Platform::Json::DateTime> whenAgain("when", Platform::Json::DateTime{}, store);
    EXPECT_EQ(whenAgain.Value(), sys_days(year(2024) / 3 / 1) + 1h);
}

TEST_F(StoredSettingTest, AChangeInPlaceIsWrittenBySaveOrAssignAndSave) {
    StoredSetting<Spots> setting("k", [] { return std::make_shared<std::vector<Spot>>(); }, store);
    Changes<Spots> changes(setting);
    // Copies the pointer, not the list, so the push below changes the setting's own value.
    const Spots list = setting.Value();
    list->push_back(Spot{{1, 2, 3}});
    setting.SetValue(list);  // the same object: unchanged
    EXPECT_TRUE(store->journal.empty());
    setting.Save();
    EXPECT_EQ(store->values["k"], R"([{"pos":{"x":1.0,"y":2.0,"z":3.0}}])");
    // SetValue sees the same pointer and returns, then AssignAndSave writes anyway. That gives the
    // second "Set" and "Save" pair, still without an event.
    setting.AssignAndSave(list);
    EXPECT_EQ(store->journal, (Strings{"Set k [{\"pos\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}}]", "Save",
                                       "Set k [{\"pos\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}}]", "Save"}));
    EXPECT_TRUE(changes.seen.empty());

    // A factory-built setting resets to the empty value: the key goes, and a new run gets the
    // factory's value again.
    setting.Reset();
    EXPECT_FALSE(store->Exists("k"));
    // This factory makes a list of one item, so its result can't be mistaken for the empty list
    // made by the first factory.
    StoredSetting<Spots> next("k", [] { return std::make_shared<std::vector<Spot>>(1); }, store);
    EXPECT_EQ(next.Value()->size(), 1u);
}

TEST_F(StoredSettingTest, InvokeChangedEventReadsFirstAndWritesNothing) {
    store->values["k"] = "9";
    StoredSetting<int> setting("k", 5, store);
    Changes<int> changes(setting);
    // The value is read before the event is raised, so both sides are the stored 9 and not the
    // default 5.
    setting.InvokeChangedEvent();
    ASSERT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(changes.seen[0].OldValue, 9);
    EXPECT_EQ(changes.seen[0].NewValue, 9);
    EXPECT_TRUE(store->journal.empty());
}

TEST_F(StoredSettingTest, SavingBeforeAnyReadKeepsTheStoredValue) {
    store->values["k"] = "9";
    StoredSetting<int> setting("k", 5, store);
    // Save reads before it writes. Without that step it would store 0, the initial content of the
    // cache, over the 9.
    setting.Save();
    EXPECT_EQ(store->values["k"], "9");
}

// A stored text the reader rejects: the default (or the factory's value), a line that names the
// key but not the text, and no write until the next change.
TEST_F(StoredSettingTest, AnUnreadableStoredValueGivesTheDefaultAndIsNotOverwritten) {
    // Has to exist before the first Value call, since that is when the text is read and the error
    // logged.
    Platform::RecordingLogSink log;
    store->values["k"] = "{bad";
    StoredSetting<int> setting("k", 5, store);
    EXPECT_EQ(setting.Value(), 5);
    EXPECT_EQ(store->values["k"], "{bad");
    EXPECT_TRUE(store->journal.empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.entries()[0].message.starts_with("[StoredSetting] Can't read the stored value of k: Invalid JSON at line 1"))
        << log.entries()[0].message;
    EXPECT_EQ(log.entries()[0].message.find("{bad"), std::string::npos);

    // This text is valid JSON of the wrong kind. It fails in the same way as broken JSON, and here
    // the factory supplies the value.
    store->values["t"] = "\"text\"";
    StoredSetting<int> wrongKind("t", [] { return 8; }, store);
    EXPECT_EQ(wrongKind.Value(), 8);
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "Can't read the stored value of t: JSON value: expected a 32-bit integer"));
    // The failed read left 5 in the cache, so 6 is a change and replaces the unreadable text.
    setting.SetValue(6);
    EXPECT_EQ(store->values["k"], "6");
}

// Reset after the default's list was changed in place: the first read took a copy of the
// default, so Reset still has an empty list to go back to.
TEST_F(StoredSettingTest, ResetAfterAnInPlaceChangeOfTheDefaultWritesTheDefault) {
    StoredSetting<Spots> setting("k", std::make_shared<std::vector<Spot>>(), store);
    Changes<Spots> changes(setting);
    // The first Value call caches a deep copy of the default, so this item goes into the copy.
    setting.Value()->push_back(Spot{});
    setting.Save();
    setting.Reset();
    // An empty list is not a null pointer: it is written as "[]" and the key stays.
    EXPECT_EQ(store->values["k"], "[]");
    ASSERT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(changes.seen[0].OldValue->size(), 1u);
    EXPECT_TRUE(changes.seen[0].NewValue->empty());
    setting.Value()->push_back(Spot{});
    // Each Reset assigns a newly copied list, and lists of Spot are compared by pointer, so this
    // one raises a second event.
    setting.Reset();
    EXPECT_EQ(changes.seen.size(), 2u);
}

TEST_F(StoredSettingTest, ARecordListSurvivesARestartInAFileStore) {
    using Code::Lib::Kestrel::Storage::FileStorageService;
    {
        // The inner scope destroys both the setting and its store, so the values checked below
        // have to come from the file.
        auto file = std::make_shared<FileStorageService>("settings.json");
        StoredSetting<Spots> setting("spots", Spots(), file);
        setting.SetValue(std::make_shared<std::vector<Spot>>(std::vector<Spot>{Spot{{1.0f, 2.5f, -3.0f}}}));
    }
    auto file = std::make_shared<FileStorageService>("settings.json");
    // The file store keeps the setting's JSON as a plain text value, so Get returns it unchanged.
    EXPECT_EQ(file->Get("spots"), R"([{"pos":{"x":1.0,"y":2.5,"z":-3.0}}])");
    StoredSetting<Spots> setting("spots", Spots(), file);
    ASSERT_NE(setting.Value(), nullptr);
    ASSERT_EQ(setting.Value()->size(), 1u);
    EXPECT_TRUE((*setting.Value())[0].pos.Equals(Platform::Vector3(1.0f, 2.5f, -3.0f)));
}

TEST_F(StoredSettingTest, WithoutAStoreTheSettingTakesThePermanentOneOrFailsNamingTheKey) {
    // SetUp emptied the service container, so no store is found here. Construction still succeeds,
    // and the exception waits for the first Value call.
    StoredSetting<int> orphan("Orphan.Key", 1);
    try {
        (void)orphan.Value();
        FAIL();
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_NE(error.Message().find("Orphan.Key"), std::string::npos);
    }

    // Settings look for the store at construction, so this must come before the next one is built;
    // orphan would not pick it up.
    Service::ServiceContainer::PermanentServices().Add<Storage::IStorageService>(std::make_shared<Storage::StorageService>());
    StoredSetting<int> setting("Player.Level", 1);
    setting.SetValue(3);
    EXPECT_EQ(Platform::Preferences::GetString("Player.Level"), "3");
    // Drops the container's registration. The setting's shared pointer keeps the service alive for
    // the next write.
    Service::ServiceContainer::Reset();
    setting.SetValue(4);  // the setting shares the store's ownership
    EXPECT_EQ(Platform::Preferences::GetString("Player.Level"), "4");
}

// Exposes two settings as properties, one of them private, to show that the reset ignores access.
// The fields are public so that a test can set one to null.
class Owner : public Platform::Object {
    PLATFORM_CLASS(Owner, "Tests", PLATFORM_READONLY_PROPERTY(Volume, GetVolume, PLATFORM_PRIVATE),
                   PLATFORM_READONLY_PROPERTY(Name, GetName))

public:
    explicit Owner(std::shared_ptr<Storage::IStorageService> store)
        : volume(std::make_shared<StoredSetting<int>>("volume", 10, store)),
          name(std::make_shared<StoredSetting<std::string>>("name", std::string("kid"), store)) {}

    std::shared_ptr<StoredSetting<int>> GetVolume() const { return volume; }
    std::shared_ptr<StoredSetting<std::string>> GetName() const { return name; }

    std::shared_ptr<StoredSetting<int>> volume;
    std::shared_ptr<StoredSetting<std::string>> name;
};

class DerivedOwner : public Owner {
    PLATFORM_CLASS(DerivedOwner, "Tests", PLATFORM_READONLY_PROPERTY(Level, GetLevel), PLATFORM_READONLY_PROPERTY(Count, GetCount))

public:
    // The store is copied into the base and not moved, because level still needs it afterwards.
    explicit DerivedOwner(std::shared_ptr<Storage::IStorageService> store)
        : Owner(store), level(std::make_shared<StoredSetting<Level>>("level", Level::Easy, store)) {}

    std::shared_ptr<StoredSetting<Level>> GetLevel() const { return level; }
    int GetCount() const { return 3; }  // not a setting: left alone

    std::shared_ptr<StoredSetting<Level>> level;
};

TEST_F(StoredSettingTest, ResetAllSettingsResetsTheOwnersSettingsClassByClass) {
    DerivedOwner owner(store);
    owner.volume->SetValue(3);
    owner.name->SetValue("Ann");
    owner.level->SetValue(Level::Hard);
    // Removes the entries of the assignments above, so the journal holds only the writes of the
    // reset.
    store->journal.clear();

    StoredSettingUtil::ResetAllSettings(owner);
    EXPECT_EQ(owner.volume->Value(), 10);
    EXPECT_EQ(owner.name->Value(), "kid");
    EXPECT_EQ(owner.level->Value(), Level::Easy);
    // The derived class's level comes first, then the base's volume and name in the order they are
    // registered. Count leaves no trace because its type is not a setting.
    EXPECT_EQ(store->journal, (Strings{"Set level 1", "Save", "Set volume 10", "Save", "Set name \"kid\"", "Save"}));

    // The property keeps its declared setting type, so the walk still fetches it and throws on the
    // null. Volume is registered before it and is back at 10 by then.
    owner.name = nullptr;
    owner.volume->SetValue(4);
    EXPECT_THROW(StoredSettingUtil::ResetAllSettings(owner), Platform::InvalidOperationException);
    EXPECT_EQ(owner.volume->Value(), 10);  // reset before the walk stopped
}

TEST_F(StoredSettingTest, TheSettingTypeNamesItsArgument) {
    // The suffix gives the number of generic arguments; which type it is comes from
    // GenericArguments.
    EXPECT_EQ(Platform::TypeOf<StoredSetting<int>>().FullName(), "Kestrel.Engine.Settings.StoredSetting`1");
    EXPECT_EQ(Platform::TypeOf<StoredSetting<int>>().GenericArguments().at(0), &Platform::TypeOf<std::int32_t>());
    // Holds whether or not the value type can be described, since both branches of
    // PlatformDescribeType list the interface.
    EXPECT_TRUE(Platform::TypeOf<IStoredSetting>().IsAssignableFrom(Platform::TypeOf<StoredSetting<Spots>>()));
}

}  // namespace
}  // namespace Kestrel::Engine::Settings::Testing
