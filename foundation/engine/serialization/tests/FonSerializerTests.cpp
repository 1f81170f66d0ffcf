/*
 * Runs FonSerializer from text to objects: each test reads a text through ReadObject or
 * ReadObjects, then checks the objects built and what came out of the OnError and OnException
 * events. The fixture makes a new serializer for each test and collects the messages of both
 * events, so a test can assert silence as well as a report. Names in the texts are resolved to the
 * shared test types by the default type creator. The two read calls differ in how they fail:
 * ReadObjects reports a raised error through OnException, while ReadObject only returns an empty
 * value.
 */
#include "foundation/engine/serialization/FonSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/serialization/NamedSerializerReadCallback.h"
#include "foundation/engine/serialization/tests/SerializationTestTypes.h"
#include "platform/engine/Engine.h"

namespace Kestrel::Serialization::Fon {
namespace {

using Testing::A;
using Testing::B;
using Testing::Box;
using Testing::Record;
using ::testing::HasSubstr;

// A serializer over the default type creator that keeps what its events report.
class FonTest : public Testing::SerializationTest {
protected:
    // The messages are turned into strings at once with the Text being read, because a later read
    // replaces Text and the positions in an error would then point into the wrong input.
    void SetUp() override {
        SerializationTest::SetUp();
        serializer = std::make_unique<FonSerializer>(std::make_shared<DefaultNamedTypeCreator>());
        serializer->OnError.Add([this](FonSerializer& s, const ReaderError& error) { errors.push_back(error.ToMessage(s.Text)); });
        serializer->OnException.Add(
            [this](FonSerializer&, const Platform::Exception&, const std::string& message) { exceptions.push_back(message); });
    }

    // The object ReadObject gives, kept alive for the test.
    template <class T>
    T* ReadAs(std::string_view text, PropertyReader::ILexerCallback* callback = nullptr) {
        // The value goes into kept before the raw pointer is taken, since the pointer shares no
        // ownership. Growing the vector moves the Any values but not the objects behind them, so
        // pointers from earlier calls in the same test stay good.
        kept.push_back(serializer->ReadObject<T>(text, callback));
        return ObjectAs<T>(kept.back());
    }

    std::unique_ptr<FonSerializer> serializer;
    std::vector<Platform::Any> kept;
    std::vector<std::string> errors;
    std::vector<std::string> exceptions;
};

TEST_F(FonTest, ReadsChainsAndLeavesOutTypesItCannotCreate) {
    // Semicolons separate the chains. Nope cannot be created, so it costs one error and leaves no
    // gap in the result: three chains give two objects, with B at index 1. B also shows that the
    // brackets may be left out.
    const auto objects = serializer->ReadObjects<Record>("A(x = 1, Count = 3); Nope(2); B");
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->size(), 2u);
    const A* a = ObjectAs<A>(objects->at(0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, "1");
    EXPECT_EQ(a->Count, 3);
    EXPECT_NE(ObjectAs<B>(objects->at(1)), nullptr);
    EXPECT_THAT(errors, ::testing::ElementsAre("Can not find type Nope"));
    EXPECT_TRUE(exceptions.empty());
    // Text still holds the whole input after the call, not just the last chain.
    EXPECT_EQ(serializer->Text, "A(x = 1, Count = 3); Nope(2); B");
}

TEST_F(FonTest, EmptyTextsGiveNothingAndNoEvent) {
    EXPECT_FALSE(serializer->ReadObject<Record>("").HasValue());
    EXPECT_FALSE(serializer->ReadObjects<Record>("").has_value());
    // An unknown name gives a list that is present but empty, unlike the empty text above, which
    // gives no list at all. The single error counted below comes from this line.
    EXPECT_TRUE(serializer->ReadObjects<Record>("Nope")->empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(exceptions.empty());
}

TEST_F(FonTest, SetsNamedValuesOfEveryKind) {
    // One text sets members of many kinds. Commas inside square or round brackets belong to the
    // value, those outside separate the parameters.
    const A* a = ReadAs<A>(
        "A(Numbers = [1, 2], Names = [a, b], Tint = Red|Green, Child = B(Count = 4), Children = [B(), A],\n"
        "  Span = 2-5, Label = hi, 7, x = [B])");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Numbers, (std::vector<int>{1, 2}));
    // List items are split at the comma and not trimmed, so the blank before b becomes part of the
    // string. The numbers above are not affected, as reading an integer accepts the blank.
    EXPECT_EQ(a->Names, (std::vector<std::string>{"a", " b"}));
    // The enum names are combined as bits, so Red|Green gives 3.
    EXPECT_EQ(a->Tint, static_cast<Testing::Colors>(3));
    ASSERT_NE(a->Child, nullptr);
    EXPECT_EQ(a->Child->Count, 4);
    EXPECT_TRUE(a->Children.empty());  // objects have no read operation: a list of them is refused
    EXPECT_EQ(a->Span.Max, 5.0f);
    EXPECT_EQ(a->label, "hi");
    // The positional 7 after named values is out of order: reading the list stops there.
    EXPECT_EQ(a->x, "");
    // The refused Children list costs one error but does not stop the reading, since Span and
    // Label after it are still set. The misplaced 7 does stop it, and its error has an empty
    // message.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Error setting named parameter A. Children  = [B(), A]!");
    EXPECT_EQ(errors[1], "");
}

TEST_F(FonTest, ARejectedListReportsWhereItStands) {
    // This handler is added beside the one from SetUp, and both receive the error. It arrives as
    // the base type, so the cast picks out the kind that carries positions, and the copy lets the
    // test look at it after the read has returned.
    std::vector<SetNamedParameterError> named;
    serializer->OnError.Add([&](FonSerializer&, const ReaderError& error) {
        if (const auto* e = dynamic_cast<const SetNamedParameterError*>(&error)) named.push_back(*e);
    });
    const A* a = ReadAs<A>("A(n = [1])");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->n, 0);
    ASSERT_EQ(named.size(), 1u);
    // Positions count from the start of the whole text: in "A(n = [1])" the opening square bracket
    // is at index 6, and "[1]" is 3 characters long.
    EXPECT_EQ(named[0].ValueStartIndex, 6);
    EXPECT_EQ(named[0].ValueLength, 3);
    EXPECT_EQ(errors.at(0), "Error setting named parameter A.n  = [1]!");  // the name token keeps its blank
}

TEST_F(FonTest, ChainingSymbolsFillContainers) {
    // The arrow points from the container to its content. Whichever side the container stands on,
    // the container is the object returned, and the other side ends up in its contents.
    const Box* box = ReadAs<Box>("Box > A(x = in)");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->contents.size(), 1u);
    EXPECT_EQ(ObjectAs<A>(box->contents[0])->x, "in");

    box = ReadAs<Box>("B < Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(ObjectAs<B>(box->contents.at(0)), nullptr);

    box = ReadAs<Box>("Box > [A(), B, Nope()]");
    ASSERT_NE(box, nullptr);
    // Nope cannot be created and is left out, so a list of three names gives two contents.
    EXPECT_EQ(box->contents.size(), 2u);

    // A container that is no IFonContainer ignores the content.
    EXPECT_NE(ReadAs<A>("A > B"), nullptr);
}

TEST_F(FonTest, RaisedErrorsGiveNothing) {
    struct Case {
        const char* text;
        const char* reported;
    } cases[] = {
        {"A(Small = 300)", "Exception reading text! Text: A(Small = 300) Error: System.OverflowException: "},
        {"A(x = [])", "Exception reading text! Text: A(x = []) Error: System.FormatException: Empty brackets"},
    };
    // Both calls give nothing for the same text, but only ReadObjects raises OnException. The list
    // is cleared for each case so that exactly one message can be expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        exceptions.clear();
        EXPECT_FALSE(serializer->ReadObject<A>(c.text).HasValue());
        EXPECT_TRUE(exceptions.empty());  // ReadObject is silent
        EXPECT_FALSE(serializer->ReadObjects<A>(c.text).has_value());
        ASSERT_EQ(exceptions.size(), 1u);
        EXPECT_THAT(exceptions[0], HasSubstr(c.reported));
    }
    // Results of another type.
    exceptions.clear();
    // Box can be created but is no A. ReadObject just returns an empty value, while ReadObjects
    // drops the whole result, including the valid A before it, and reports the failed cast.
    EXPECT_FALSE(serializer->ReadObject<A>("Box").HasValue());
    EXPECT_FALSE(serializer->ReadObjects<A>("A; Box").has_value());
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], HasSubstr("System.InvalidCastException: Unable to cast object of type "
                                         "'Kestrel.Serialization.Testing.Box'"));
}

TEST_F(FonTest, DeepNestingIsRefusedWithoutCrashing) {
    // The text opens 10000 brackets and closes all of them, so it is balanced and only its depth,
    // far above the limit of 256, gets it refused.
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "A(x = ";
    text += "A" + std::string(10000, ')');
    EXPECT_FALSE(serializer->ReadObject<A>(text).HasValue());
    EXPECT_TRUE(exceptions.empty());
    EXPECT_FALSE(serializer->ReadObjects<A>(text).has_value());
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], HasSubstr("Exception reading text! Text: A(x = A(x = "));
    EXPECT_THAT(exceptions[0], HasSubstr("more than 256 brackets"));
}

TEST_F(FonTest, ObjectLoadedAndTheReadCallback) {
    std::vector<bool> loaded;
    serializer->ObjectLoaded.Add([&](FonSerializer&, const Platform::Any& obj) { loaded.push_back(obj.HasValue()); });
    FonSerializer::DefaultLexerCallback callback(*serializer);
    std::vector<std::string> asked;
    // The hook is asked for each parameter with its name and text. Giving true marks the field as
    // handled, so the serializer leaves x alone; giving false for n lets the normal setting go on.
    callback.SetContentsCallback = std::make_shared<NamedSerializerReadCallback>(
        [&](NamedSerializer&, const Platform::Any&, std::string_view field, std::string_view value) {
            asked.push_back(std::string(field) + "=" + std::string(value));
            return FieldReadResult{field == "x", PropertyReader::ErrorCode::None};
        });
    const A* a = ReadAs<A>("A(x = 1, n = 2); Nope", &callback);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, "");  // taken by the hook
    EXPECT_EQ(a->n, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"x=1", "n=2"}));
    // ReadObject raises no event for the Nope after the semicolon. ReadObjects below goes through
    // both chains and raises the event for Nope too, with an empty value.
    EXPECT_EQ(loaded, (std::vector<bool>{true}));
    serializer->ReadObjects<A>("A; Nope");
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, false}));
    // The hook takes texts only.
    EXPECT_FALSE(serializer->ReadObject<A>("A(Child = B())", &callback).HasValue());
}

TEST_F(FonTest, ConfigurationAssetsStayWithTheEngine) {
    // The Any is kept in the test itself, because its handle is what has to turn empty once the
    // engine destroys the asset.
    const Platform::Any read = serializer->ReadObject<Testing::Settings>("Settings(Volume = 0.5)");
    auto* settings = ObjectAs<Testing::Settings>(read);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Volume, 0.5f);
    EXPECT_FALSE(read.IsObject());  // a weak handle, not a share
    Platform::EngineObject::DestroyImmediate(settings);
    EXPECT_EQ(ObjectOf(read), nullptr);
}

TEST_F(FonTest, TheSyntaxIsSharedAndResetWithTheEngine) {
    // The syntax is static, so this also affects the serializer already made in SetUp. With these
    // symbols a colon assigns, a slash separates parameters and square brackets enclose them.
    FonSerializer::SetSyntax(SyntaxSymbols(u':', u'|', u'/', u'}', u'{', u'<', u'>', u'[', u']'));
    const A* a = ReadAs<A>("A[x : 1 / n : 2]");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->n, 2);
    Platform::Engine::Reset();
    EXPECT_EQ(FonSerializer::Syntax().Assign, u'=');
}

TEST_F(FonTest, ValidArrayContents) {
    auto b = std::make_shared<B>();
    const Platform::Any one(b);
    // A single object counts as a list of one.
    EXPECT_EQ(serializer->TryGetValidArrayContents<Record>(one)->size(), 1u);
    const Platform::Any list(ObjectList{one, Testing::Text("t"), Platform::Any(std::make_shared<Record>())});
    // Entries of another type are skipped without failing the call: the text and the plain Record
    // drop out, and one B is left.
    EXPECT_EQ(serializer->TryGetValidArrayContents<B>(list)->size(), 1u);
    // Error is cleared first, so that the WrongValue checked below can only come from the next
    // call.
    serializer->Error = NamedSerializer::ErrorCode::None;
    EXPECT_FALSE(serializer->TryGetValidArrayContents<B>(Testing::Text("t")).has_value());
    EXPECT_EQ(serializer->Error, NamedSerializer::ErrorCode::WrongValue);
}

}  // namespace
}  // namespace Kestrel::Serialization::Fon
