/*
 * Feeds short texts through the tokenizer and PropertyReader and checks both the calls the reader
 * makes and the errors it reports. Read ties the steps together: it parses a text, hands the
 * tokens to the reader with a Recorder as callback, and keeps the returned value next to the log.
 * Recorder adds one line per call, so comparing the log also fixes the order of construction and
 * assignment. Errors come by two routes: a bad parameter, name or chain goes to OnError and the
 * read still returns, while empty list brackets or too deep nesting leave as a FormatException.
 */
#include "foundation/engine/serialization/PropertyReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/util/Parser.h"
#include "foundation/engine/serialization/SyntaxSymbols.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Serialization::Testing {

// What a recording callback constructs: a named node.
class Node : public Platform::Object {
    PLATFORM_CLASS(Node, "Kestrel.Serialization.Testing")
public:
    std::string name;
};

}  // namespace Kestrel::Serialization::Testing

namespace Kestrel::Serialization {
namespace {

using ErrorCode = PropertyReader::ErrorCode;
using Testing::Node;
using ::testing::ElementsAre;

// '>' puts the object on its right into the one on its left and '<' does the reverse: "A > B" ends
// in Contents A B, "A(3) < B" in Contents B A. Tokenizer and reader must work from the same set,
// which is why Read takes both from here.
const SyntaxSymbols kFon(u'=', u';', u',', u'>', u'<', u'[', u']', u'(', u')');

// Turns a value into log text: a Node by its name, a list by recursion with "|" between the items,
// anything else by ToString. The items "1", " 2" and " 3" give "[1| 2| 3]", so blanks kept in a
// token show up in the log.
std::string NameOf(const Platform::Any& value) {
    if (const Node* node = ObjectAs<Node>(value)) return node->name;
    if (const auto* list = value.TryAs<ObjectList>()) {
        std::string out = "[";
        for (const Platform::Any& item : *list) out += (out.size() > 1 ? "|" : "") + NameOf(item);
        return out + "]";
    }
    return value.ToString();
}

// Logs every call; constructs a node for every name but "Foo"; the setters fail for the
// property or value "bad".
class Recorder : public PropertyReader::ILexerCallback {
public:
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<ReaderError>> errors;

    Platform::Any Construct(std::string_view name, const Platform::Type*& type) override {
        calls.push_back("Construct " + std::string(name));
        type = nullptr;
        // An empty value with a null type tells the reader that the name is unknown; it answers
        // with a TypeCreationError.
        if (name == "Foo") return {};
        auto node = std::make_shared<Node>();
        node->name = name;
        type = &node->GetType();
        return Platform::Any(node);
    }
    ErrorCode SetIndexedProperty(const Platform::Any& container, std::int32_t index, const Platform::Any& value) override {
        calls.push_back("Indexed " + NameOf(container) + " " + std::to_string(index) + " " + NameOf(value));
        // The value decides here, but the property name decides in SetNamedProperty, so "A(bad)"
        // and "A(bad = 1)" both fail, each with its own class of error record.
        return NameOf(value) == "bad" ? ErrorCode::WrongValue : ErrorCode::None;
    }
    ErrorCode SetNamedProperty(const Platform::Any& container, std::string_view name, const Platform::Any& value) override {
        calls.push_back("Named " + NameOf(container) + "." + std::string(name) + " " + NameOf(value));
        return name == "bad" ? ErrorCode::WrongName : ErrorCode::None;
    }
    ErrorCode SetContents(const Platform::Any& container, const Platform::Any& content) override {
        calls.push_back("Contents " + NameOf(container) + " " + NameOf(content));
        return ErrorCode::None;
    }
    // The record arrives as a reference to the base, so it is copied as its concrete class to keep
    // the derived fields for later checks. A class derived from another one in this chain has to
    // be tested before it. A class without a branch would log "Error" but add no record, and the
    // indexes given to Read::Error would no longer match the log.
    void OnError(const ReaderError& error) override {
        if (auto* e = dynamic_cast<const TypeCreationError*>(&error)) errors.push_back(std::make_shared<TypeCreationError>(*e));
        else if (auto* e = dynamic_cast<const SetNamedParameterError*>(&error)) errors.push_back(std::make_shared<SetNamedParameterError>(*e));
        else if (auto* e = dynamic_cast<const SetParameterError*>(&error)) errors.push_back(std::make_shared<SetParameterError>(*e));
        else if (auto* e = dynamic_cast<const WrongOrderParameterError*>(&error)) errors.push_back(std::make_shared<WrongOrderParameterError>(*e));
        else if (auto* e = dynamic_cast<const EnterAndExitError*>(&error)) errors.push_back(std::make_shared<EnterAndExitError>(*e));
        calls.push_back("Error");
    }
};

// Tokenizes text with the Fon characters and reads it.
struct Read {
    Recorder recorder;
    Platform::Any result;
    ObjectList many;

    explicit Read(const std::string& text, bool readMany = false) {
        auto tokens = Parsing::Parser::Instance().Parse(text, kFon.SpecialSymbols, kFon.Brackets);
        if (readMany) many = PropertyReader::ReadMany(recorder, kFon, text, tokens->Tokens());
        else result = PropertyReader::Read(recorder, kFon, text, tokens->Tokens());
        tokens->Dispose();
    }
    template <class E>
    const E& Error(std::size_t i) const {
        // Both lookups throw, at() for a missing record and the cast check for one of another
        // class, so a call whose result is dropped is still a check.
        const auto* e = dynamic_cast<const E*>(recorder.errors.at(i).get());
        if (e == nullptr) throw Platform::InvalidCastException("another error record");
        return *e;
    }
};

TEST(PropertyReader, PositionalParametersFollowTheChainingSymbols) {
    struct Case {
        const char* text;
        std::vector<std::string> calls;
        const char* result;
    } cases[] = {
        {"A(1, 2)", {"Construct A", "Indexed A 0 1", "Indexed A 1 2"}, "A"},
        // The token after A arrives as a one-character positional text; B gets index 0.
        {"A > B(5)", {"Construct A", "Indexed A 1 >", "Construct B", "Indexed B 0 5", "Contents A B"}, "A"},
        {"A(3) < B", {"Construct A", "Indexed A 0 3", "Construct B", "Contents B A"}, "B"},
        {"A > B > C", {"Construct A", "Indexed A 1 >", "Construct B", "Indexed B 1 >", "Contents A B", "Construct C",
                       "Contents B C"}, "A"},
        // An empty parameter list arrives as its two brackets.
        {"A()", {"Construct A", "Indexed A 0 ()"}, "A"},
        {"A(x = 1, y = B(2))", {"Construct A", "Named A.x 1", "Construct B", "Indexed B 0 2", "Named A.y B"}, "A"},
        // Lists of texts keep their blanks; lists of objects hold the objects.
        {"A(t = [1, 2, 3], o = [B(), C])", {"Construct A", "Named A.t [1| 2| 3]", "Construct B", "Indexed B 0 ()",
                                            "Construct C", "Named A.o [B|C]"}, "A"},
        {"[1, 2]", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Read read(c.text);
        // The full log is compared, so an extra call fails a case just as a missing one does. In
        // "A > B > C", A receives B before C is constructed, and the result stays the outermost
        // object, A.
        EXPECT_EQ(read.recorder.calls, c.calls);
        EXPECT_EQ(NameOf(read.result), c.result);
    }
}

TEST(PropertyReader, ReportsErrorsAndGoesOn) {
    {
        Read read("A(x = 1, 2, y = 3)");
        // The log ends at the error: once a positional value follows a named one, the rest of the
        // list is dropped and y = 3 makes no call. A is returned all the same.
        EXPECT_THAT(read.recorder.calls, ElementsAre("Construct A", "Named A.x 1", "Error"));
        const auto& e = read.Error<WrongOrderParameterError>(0);
        EXPECT_EQ(e.StartIndex, 8);  // " 2": plain tokens keep their blanks
        EXPECT_EQ(e.Length, 2);
        EXPECT_EQ(NameOf(read.result), "A");
    }
    {
        Read read("A(x =)");
        const auto& e = read.Error<SetNamedParameterError>(0);
        EXPECT_EQ(e.ValueStartIndex, 5);  // just after the assign symbol
        EXPECT_EQ(e.ValueLength, 0);
        // "Node" is the type Construct handed back, not the name A in the text. Of the two blanks
        // before "=", one belongs to the name as cut from the text, "x ", and one to the message.
        EXPECT_EQ(e.ToMessage("A(x =)"), "Error setting named parameter Node.x  = !");
    }
    {
        Read read("Foo(1)");
        const auto& e = read.Error<TypeCreationError>(0);
        EXPECT_EQ(e.Type, nullptr);
        EXPECT_EQ(e.ToMessage("Foo(1)"), "Can not find type Foo");
        EXPECT_FALSE(read.result.HasValue());
    }
    {
        Read read("A > B < C");
        const auto& e = read.Error<EnterAndExitError>(0);
        EXPECT_EQ(e.EnterStartIndex, 2);
        EXPECT_EQ(e.EnterLength, 1);
        EXPECT_EQ(e.ExitStartIndex, 6);
        EXPECT_EQ(e.ExitLength, 1);
        EXPECT_EQ(NameOf(read.result), "B");
    }
    {
        Read read("A(bad = 1, 2, bad)");
        const auto& named = read.Error<SetNamedParameterError>(0);
        // The value is the token " 1" at positions 7 and 8. After the comma at 9, the misplaced "
        // 2" starts at 10.
        EXPECT_EQ(named.ValueStartIndex, 7);
        EXPECT_EQ(named.ValueLength, 2);
        EXPECT_EQ(read.Error<WrongOrderParameterError>(1).StartIndex, 10);
    }
    {
        Read read("A(bad, Foo(1))");
        EXPECT_EQ(read.Error<SetParameterError>(0).ValueStartIndex, 2);
        EXPECT_EQ(read.Error<SetParameterError>(0).ValueLength, 3);
        read.Error<TypeCreationError>(1);
        // No value: the span runs to the end of the chain.
        EXPECT_EQ(read.Error<SetParameterError>(2).ValueStartIndex, 6);
        // The span is " Foo(1)", positions 6 to 12. The failed construction is reported first,
        // then the parameter that got no value because of it.
        EXPECT_EQ(read.Error<SetParameterError>(2).ValueLength, 7);
    }
}

TEST(PropertyReader, ReadManyKeepsTheObjectChains) {
    Read read("A(1); Foo; [x]; B > C, D", true);
    // Foo and [x] give no object and leave no gap in the list. "B > C" counts once, as its outer
    // object B, and the comma separates entries as the semicolon does, which makes D the third.
    ASSERT_EQ(read.many.size(), 3u);
    EXPECT_EQ(NameOf(read.many[0]), "A");
    EXPECT_EQ(NameOf(read.many[1]), "B");
    EXPECT_EQ(NameOf(read.many[2]), "D");
    Recorder recorder;
    EXPECT_TRUE(PropertyReader::ReadMany(recorder, kFon, "", {}).empty());
    // The negative argument is refused even though there are no tokens to read.
    EXPECT_THROW(PropertyReader::ReadMany(recorder, kFon, "", {}, 0, -1), Platform::ArgumentOutOfRangeException);
}

TEST(PropertyReader, EmptyBracketsOfAListCannotBeRead) {
    EXPECT_THROW(Read("A(x = [])"), Platform::FormatException);
}

// A value span reaches over the whole value: a rejected list of texts reports its own span, not
// one ending at the assign symbol before it.
TEST(PropertyReader, ARejectedListReportsItsOwnSpan) {
    const std::string text = "A(bad = [1, 2], bad = [B()] , bad = B(1) > C)";
    Read read(text);
    ASSERT_EQ(read.recorder.errors.size(), 3u);
    const auto& texts = read.Error<SetNamedParameterError>(0);
    EXPECT_EQ(texts.ValueStartIndex, 8);
    EXPECT_EQ(texts.ValueLength, 6);
    EXPECT_EQ(texts.ToMessage(text), "Error setting named parameter Node.bad  = [1, 2]!");
    const auto& objects = read.Error<SetNamedParameterError>(1);
    // The blank between "]" and the comma is not part of the span.
    EXPECT_EQ(text.substr(objects.ValueStartIndex, objects.ValueLength), "[B()]");
    const auto& chain = read.Error<SetNamedParameterError>(2);
    EXPECT_EQ(text.substr(chain.ValueStartIndex, chain.ValueLength), " B(1) > C");

    // A record with positions outside the text cuts nothing outside it.
    const SetNamedParameterError wrong(nullptr, 40, 9, -3, -1);
    // Neither 40 nor -3 lies inside a text of 4 characters, so both cuts are empty, and the null
    // type adds no name.
    EXPECT_EQ(wrong.ToMessage("A(x)"), "Error setting named parameter . = !");
    const TypeCreationError past(nullptr, 2, 100);
    // From index 2 of a 5-character text only 3 of the 100 requested characters exist.
    EXPECT_EQ(past.ToMessage("A(Foo"), "Can not find type Foo");
}

// Nested(2) is "A(x = A(x = A))": depth counts the parameter lists, so there is one object more
// than that.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "A(x = ";
    text += "A";
    for (int i = 0; i < depth; ++i) text += ")";
    return text;
}

// Each nested parameter list is one step down; past the limit the read is refused instead of
// running out of stack.
TEST(PropertyReader, NestingPastTheLimitIsRefused) {
    Read deepest(Nested(PropertyReader::MaxNesting));
    EXPECT_EQ(NameOf(deepest.result), "A");
    EXPECT_THROW(Read(Nested(PropertyReader::MaxNesting + 1)), Platform::FormatException);
    std::string lists = "A(x = ";
    for (int i = 0; i < 10000; ++i) lists += "[B(), ";
    // Lists inside lists have to be refused as well, not only parameter lists.
    EXPECT_THROW(Read(lists + std::string(10000, ']') + ")"), Platform::FormatException);
}

}  // namespace
}  // namespace Kestrel::Serialization
