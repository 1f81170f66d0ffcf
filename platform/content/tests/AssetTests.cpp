/*
 * Checks data assets from the JSON text to the loaded object. Each test writes its files with Put,
 * calls Register once they are all there, and then asks Resources for objects by their path below
 * Resources, without the ending. Documents are read on Load and not in Register, so a
 * RecordingLogSink started after Register still sees the lines they cause. The log is part of the
 * expected result: a good file leaves it empty, a field that does not fit adds a warning, and a
 * refused file adds an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/tests/ContentTestSupport.h"

namespace ContentTests {
namespace {

using Platform::LogType;
using Platform::RecordingLogSink;
using Platform::Resources;

class Assets : public ContentTest {};

TEST_F(Assets, ADataAssetReadsEveryKindOfFieldAndIsLoadedOnce) {
    Put("Resources/Configs/Other.asset.json", R"({"type": "Tests.Settings", "fields": {"count": 2}})");
    Put("Resources/Notes/Readme.txt", "notes");
    // Leaves out the alpha of tint, the weight of the second entry and the x of its offset; the
    // checks below expect defaults there. 255 is the largest value small takes, as 256 is turned
    // down in a later test.
    Put("Resources/Configs/Main.asset.json", R"({
        "type": "Tests.Settings", "name": "Main settings",
        "fields": {
            "count": 42, "speed": 0.25, "title": "Привет", "mood": "Happy", "sides": "Top, Bottom",
            "position": {"x": 1, "y": -2.5, "z": 3},
            "tint": {"r": 1, "g": 0.5, "b": 0},
            "entries": [{"id": "a", "weight": 3}, {"id": "b", "offset": {"y": 2}}],
            "tags": ["x", "y"],
            "peer": {"asset": "Configs/Other"},
            "notes": {"asset": "Notes/Readme"},
            "small": 255
        }})");
    // Started before Register, so the empty log at the end covers registration as well as loading.
    RecordingLogSink log;
    // Two asset documents and one text file.
    EXPECT_EQ(Register(), 3);

    auto* main = Resources::Load<Settings>("Configs/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "Main settings");
    EXPECT_EQ(main->count, 42);
    EXPECT_EQ(main->speed, 0.25f);
    EXPECT_EQ(main->title, "Привет");
    EXPECT_EQ(main->mood, Mood::Happy);
    // The names in the comma-separated text are combined into one value.
    EXPECT_EQ(main->sides, static_cast<Sides>(5));
    EXPECT_TRUE(main->position.Equals(Platform::Vector3(1, -2.5f, 3)));
    EXPECT_TRUE(main->tint.Equals(Platform::Color(1, 0.5f, 0, 1)));  // the default alpha is kept
    ASSERT_EQ(main->entries.size(), 2u);
    EXPECT_EQ(main->entries[0].id, "a");
    EXPECT_EQ(main->entries[0].weight, 3);
    EXPECT_EQ(main->entries[1].weight, 1);  // a record's absent fields keep its defaults
    // Only y was given, so x stays at the record's own default of 0.5.
    EXPECT_TRUE(main->entries[1].offset.Equals(Platform::Vector2(0.5f, 2)));
    EXPECT_EQ(main->tags, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(main->small, 255);
    // The document does not name limit, so this is its default.
    EXPECT_EQ(main->limit(), 10);

    auto* other = Resources::Load<Settings>("Configs/Other");
    ASSERT_NE(other, nullptr);
    // Comparing addresses shows that the reference and the direct load share one object, not two
    // equal copies.
    EXPECT_EQ(main->peer.Get(), other);
    EXPECT_EQ(other->name(), "Other");  // named after its file
    ASSERT_NE(main->notes.Get(), nullptr);
    EXPECT_EQ(main->notes->text(), "notes");

    // The same address and a hook count still at 1 show that the second load neither reads the
    // file nor runs the hook again.
    EXPECT_EQ(Resources::Load<Settings>("Configs/Main"), main);
    EXPECT_EQ(main->hooks, 1);
    EXPECT_EQ(main->awakeSawCount, 42);  // awoken after its fields were set
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Assets, AFormerNameSetsTheFieldAndTheHookSeesEveryField) {
    // m_Frame is the former name; the value has to arrive in the member m_Sprite.
    Put("Resources/Old.asset.json", R"({"type": "Tests.Settings", "fields": {"m_Frame": 3, "count": 7}})");
    Register();
    auto* old = Resources::Load<Settings>("Old");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_Sprite, 3);
    EXPECT_EQ(old->hooks, 1);
    // The hook records what it finds when it runs. Seeing both 3 and 7 means it ran after the last
    // field was set, not between the two.
    EXPECT_EQ(old->hookSawSprite, 3);
    EXPECT_EQ(old->hookSawCount, 7);
}

TEST_F(Assets, AssetsReferringToEachOtherLoadAsOnePair) {
    // Loading Parent needs Child, which needs Parent while that is still being filled. The inner
    // reference has to get the unfinished object, since starting another load would never end or
    // would make a second Parent.
    Put("Resources/Parent.asset.json", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "Child"}}})");
    Put("Resources/Child.asset.json", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "Parent"}}})");
    Put("Resources/Self.asset.json", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "Self"}}})");
    Register();
    auto* parent = Resources::Load<Settings>("Parent");
    ASSERT_NE(parent, nullptr);
    auto* child = parent->peer.Get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->peer.Get(), parent);
    EXPECT_EQ(Resources::Load<Settings>("Child"), child);
    // The shortest cycle: the asset asks for itself during its own load.
    auto* self = Resources::Load<Settings>("Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->peer.Get(), self);
}

// Each bad file leaves one error line naming it and the place, and no object; the rest loads.
TEST_F(Assets, ABadFileMakesNoObjectAndOneErrorLine) {
    // Well-formed but 300 lists deep. It is refused while the document is parsed, before any field
    // is looked at, so the expected place is the root and not /fields/tags.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    struct Case {
        const char* file;
        std::string text;
        const char* pointer;
    };
    // An empty pointer is logged as (root). The cases go from unusable documents, through types
    // that cannot be made as data assets, to references that leave the content folder, name
    // nothing, or name a node where an asset has no nodes to search.
    const Case cases[] = {
        {"Cut", "{", "(root)"},
        {"NotAnObject", "[1]", "(root)"},
        {"Unknown", R"({"type": "No.Such"})", "/type"},
        {"Untyped", R"({"fields": {}})", "/type"},
        {"Component", R"({"type": "Tests.Label"})", "/type"},
        {"PlainObject", R"({"type": "Tests.Plain"})", "/type"},
        {"Escape", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "../../etc/passwd"}}})", "/fields/peer/asset"},
        {"Absolute", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "/etc/passwd"}}})", "/fields/peer/asset"},
        {"Missing", R"({"type": "Tests.Settings", "fields": {"peer": {"asset": "No/Such"}}})", "/fields/peer/asset"},
        {"NodeInAsset", R"({"type": "Tests.Settings", "fields": {"peer": {"node": "Child"}}})", "/fields/peer/node"},
        {"Deep", R"({"type": "Tests.Settings", "fields": {"tags": )" + deep + "}}", "(root)"},
    };
    Put("Resources/Good.asset.json", R"({"type": "Tests.Settings", "fields": {"count": 1}})");
    for (const Case& c : cases) Put(std::string("Resources/Bad/") + c.file + ".asset.json", c.text);
    Register();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new sink for each case, so the count of one belongs to this file alone.
        RecordingLogSink log;
        EXPECT_EQ(Resources::Load(std::string("Bad/") + c.file), nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& line = log.entries()[0].message;
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        EXPECT_NE(line.find(std::string("Bad/") + c.file + ".asset.json"), std::string::npos) << line;
        // The text around the pointer makes the match exact: a line about /type/x would not pass
        // for /type.
        EXPECT_NE(line.find(std::string(" at ") + c.pointer + ":"), std::string::npos) << line;
        EXPECT_EQ(Resources::Load(std::string("Bad/") + c.file), nullptr);  // not read again
        EXPECT_EQ(log.entries().size(), 1u);
    }
    // The good file was registered together with the bad ones and is loaded after all of them have
    // failed.
    ASSERT_NE(Resources::Load<Settings>("Good"), nullptr);
    EXPECT_EQ(Resources::Load<Settings>("Good")->count, 1);
}

// Each unknown or ill-fitting field leaves one warning naming the file, the place and the field,
// and keeps its default; the asset is made.
TEST_F(Assets, AFieldThatDoesNotFitKeepsItsDefaultWithOneWarning) {
    struct Case {
        const char* fields;
        const char* pointer;
        const char* field;
    };
    // A key may fail for several reasons: 1.5 is not whole, 256 is one too many for small, and
    // 5000000000 needs more than 32 bits. The asset Notes exists but is a text, which only warns,
    // whereas a path that leads to nothing refuses the file in the test above.
    const Case cases[] = {
        {R"("colour": 1)", "/fields/colour", "colour"},
        {R"("count": "many")", "/fields/count", "count"},
        {R"("count": 1.5)", "/fields/count", "count"},
        {R"("small": 256)", "/fields/small", "small"},
        {R"("mood": "Sad")", "/fields/mood", "mood"},
        {R"("mood": 5000000000)", "/fields/mood", "mood"},
        {R"("position": [1, 2, 3])", "/fields/position", "position"},
        {R"("position": {"x": 1, "q": 2})", "/fields/position/q", "q"},
        {R"("tags": "x")", "/fields/tags", "tags"},
        {R"("peer": "Other")", "/fields/peer", "peer"},
        {R"("peer": {"asset": "Notes"})", "/fields/peer", "peer"},
        {R"("limit": -1)", "/fields/limit", "limit"},
    };
    Put("Resources/Notes.txt", "a text asset, not settings");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Put("Resources/Warn" + std::to_string(i) + ".asset.json",
            std::string(R"({"type": "Tests.Settings", "fields": {)") + cases[i].fields + "}}");
    Register();

    // Compared with a fresh object, so the test need not repeat the default values.
    const Settings defaults;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fields);
        RecordingLogSink log;
        auto* settings = Resources::Load<Settings>("Warn" + std::to_string(i));
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& line = log.entries()[0].message;
        EXPECT_EQ(log.entries()[0].type, LogType::Warning);
        EXPECT_NE(line.find("Warn" + std::to_string(i) + ".asset.json at " + c.pointer + ":"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("\"") + c.field + "\""), std::string::npos) << line;
        // All these fields are checked in every case, so a bad value that spills into another
        // field is noticed too.
        EXPECT_EQ(settings->count, defaults.count);
        EXPECT_EQ(settings->small, defaults.small);
        EXPECT_EQ(settings->mood, defaults.mood);
        // In the q case only the unknown part is skipped: x was given as 1 and is kept, giving (1,
        // 0, 0). The std::string makes this a comparison of text instead of pointers.
        EXPECT_TRUE(settings->position.Equals(c.field == std::string("q") ? Platform::Vector3(1, 0, 0) : defaults.position));
        EXPECT_TRUE(settings->tags.empty());
        EXPECT_FALSE(settings->peer);
        EXPECT_EQ(settings->limit(), defaults.limit());
    }
}

TEST_F(Assets, AListItemThatDoesNotFitKeepsTheItemsDefault) {
    Put("Resources/List.asset.json",
        R"({"type": "Tests.Settings", "fields": {"entries": [{"id": "a"}, 5, {"weight": "x"}], "tags": null}})");
    Register();
    RecordingLogSink log;
    auto* settings = Resources::Load<Settings>("List");
    ASSERT_NE(settings, nullptr);
    // The 5 is no record but still takes its slot with a default one, so the item after it keeps
    // index 2.
    ASSERT_EQ(settings->entries.size(), 3u);
    EXPECT_EQ(settings->entries[1].id, "");
    EXPECT_EQ(settings->entries[2].weight, 1);
    // One for the item 5 and one for the weight "x". That leaves none for the null given to tags,
    // which is accepted silently.
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "at /fields/entries/1:"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "at /fields/entries/2/weight:"));
}

TEST_F(Assets, EnumsTakeNumbersAsTheyAreStored) {
    Put("Resources/E.asset.json", R"({"type": "Tests.Settings", "fields": {"mood": 2, "sides": 6}})");
    // No warning is expected for the number 7, while the unknown name "Sad" gets one in the test
    // above.
    Put("Resources/Undefined.asset.json", R"({"type": "Tests.Settings", "fields": {"mood": 7}})");
    Register();
    RecordingLogSink log;
    auto* settings = Resources::Load<Settings>("E");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->mood, Mood::Angry);
    EXPECT_EQ(settings->sides, static_cast<Sides>(6));
    ASSERT_NE(Resources::Load<Settings>("Undefined"), nullptr);
    EXPECT_EQ(Resources::Load<Settings>("Undefined")->mood, static_cast<Mood>(7));  // kept, as stored data may hold it
    // The sink was started before both loads, so this covers the undefined number as well.
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace ContentTests
