// Data assets held inline by the file that refers to them, and references to them by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/tests/ContentTestSupport.h"

namespace ContentTests {
namespace {

using Platform::Resources;

// A step of a chain: its children and the step after it.
class Step : public Platform::DataAssetT<Step> {
    // The registered names are the keys content uses under "fields".
    PLATFORM_CLASS(Step, "Tests", PLATFORM_FIELD(value), PLATFORM_FIELD(children), PLATFORM_FIELD(next))

public:
    // Declaring the copy constructor suppresses the implicit default constructor, so it has to be
    // asked for.
    Step() = default;
    Step(const Step&) = default;

    int value = 0;
    // Held as the base type so that one list can mix steps with other data assets, such as the
    // Settings child below. Readers have to cast each entry.
    std::vector<Platform::Ref<Platform::DataAsset>> children;
    Platform::Ref<Step> next;
};

class ChildAssets : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // SetUp runs before each test in one process, and the lookup keeps the module from being
        // registered twice.
        if (Platform::FindModule("Tests.Children") == nullptr) Platform::RegisterModule("Tests.Children", {Platform::TypeOf<Step>()});
    }
};

TEST_F(ChildAssets, ChildrenAreMadeInlineAndFoundByNameInTheirFileAndFromOthers) {
    // "First" and "Second" refer to each other, so one of the two references must point ahead of
    // its definition. "#Second" looks in the same file, while "Chain#Second" looks in another. The
    // third child has no name but still takes its place in the list.
    Put("Resources/Chain.asset.json", R"({"type": "Tests.Step", "fields": {"children": [
        {"type": "Tests.Step", "name": "First", "fields": {"value": 1, "next": {"asset": "#Second"}}},
        {"type": "Tests.Step", "name": "Second", "fields": {"value": 2, "next": {"asset": "#First"}}},
        {"type": "Tests.Settings", "fields": {"count": 7}}]}})");
    Put("Resources/Other.asset.json", R"({"type": "Tests.Step", "fields": {"next": {"asset": "Chain#Second"}}})");
    Platform::RecordingLogSink log;
    Register();

    auto* chain = Resources::Load<Step>("Chain");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->children.size(), 3u);
    auto* first = dynamic_cast<Step*>(chain->children[0].Get());
    auto* second = dynamic_cast<Step*>(chain->children[1].Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name(), "First");
    EXPECT_EQ(first->next.Get(), second) << "a reference ahead of its definition";
    EXPECT_EQ(second->next.Get(), first);
    EXPECT_EQ(second->value, 2);
    auto* unnamed = dynamic_cast<Settings*>(chain->children[2].Get());
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->count, 7);

    auto* other = Resources::Load<Step>("Other");
    ASSERT_NE(other, nullptr);
    // The same pointer, not an equal copy: a reference from another file reaches the child that
    // "Chain" already made.
    EXPECT_EQ(other->next.Get(), second);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

TEST_F(ChildAssets, ADuplicateOrUnknownNameIsOneErrorLineAndAnEmptyReference) {
    // The first "A" wins. The second leaves an empty entry instead of shortening the list, so the
    // size stays 2 and later indexes would not shift.
    Put("Resources/Bad.asset.json", R"({"type": "Tests.Step", "fields": {"children": [
        {"type": "Tests.Step", "name": "A", "fields": {"value": 1}},
        {"type": "Tests.Step", "name": "A", "fields": {"value": 2}}],
        "next": {"asset": "#Missing"}}})");
    Put("Resources/Far.asset.json", R"({"type": "Tests.Step", "fields": {"next": {"asset": "Bad#Nobody"}}})");
    Register();
    Platform::RecordingLogSink log;
    auto* bad = Resources::Load<Step>("Bad");
    ASSERT_NE(bad, nullptr) << "the asset is still made";
    ASSERT_EQ(bad->children.size(), 2u);
    EXPECT_EQ(dynamic_cast<Step*>(bad->children[0].Get())->value, 1);
    EXPECT_EQ(bad->children[1].Get(), nullptr);
    EXPECT_EQ(bad->next.Get(), nullptr);
    auto* far = Resources::Load<Step>("Far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->next.Get(), nullptr);

    std::vector<std::string> errors;
    // Errors are compared in the order they arise: the duplicate child, then the "next" of "Bad",
    // then the reference in "Far". Loading "Far" reaches "Bad" again without repeating its two
    // errors, which keeps the total at 3.
    for (const auto& entry : log.entries())
        if (entry.type == Platform::LogType::Error) errors.push_back(entry.message);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Bad.asset.json at /fields/children/1: a second child named \"A\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("at /fields/next/asset: no child named \"Missing\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Far.asset.json at /fields/next/asset: no child named \"Nobody\" in \"Bad\""), std::string::npos)
        << errors[2];
}

}  // namespace
}  // namespace ContentTests
