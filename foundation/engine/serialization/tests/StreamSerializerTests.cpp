/*
 * Checks the byte stream that StreamSerializer writes, both by reading it back and by looking at
 * single offsets. A stream starts with a 32-bit offset H, followed by the contents of the root and
 * of the objects reached from it; at H come the object count and a 16-bit type id per object.
 * References are numbers: twice the object's 1-based place in the stream, or an odd number for an
 * object held by a DataLinker. While a stream is written each object carries its number in
 * BufferIndex, so many tests check that the old number is back afterwards, also after a throw.
 * Later tests damage valid streams, push the buffer to its limits and exercise the type registry
 * and the linker alone.
 */
#include "foundation/engine/serialization/StreamSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/serialization/DataLinker.h"
#include "foundation/engine/serialization/tests/StreamTestTypes.h"
#include "platform/runtime/Utf16.h"

namespace Kestrel::Serialization::StreamTesting {
namespace {

// The offset is a copy, so the caller's position does not move and constants can be passed.
std::int32_t IntAt(const Bytes& bytes, std::int32_t offset) { return BufferExtensions::ReadInt32(bytes, offset); }

void PutInt(Bytes& bytes, std::int32_t offset, std::int32_t value) { BufferExtensions::ToBuffer(bytes, offset, value); }

// Offsets in the stream of a Node root: the contents start at 4 with Value, then the name.
constexpr std::int32_t kNameAt = 8;

// Its Write fails after the node's own members, on the thrower it refers to.
class Failing : public Node {
    PLATFORM_CLASS(Failing, "Kestrel.Serialization.StreamTesting")
public:
    std::shared_ptr<Thrower> Bad = std::make_shared<Thrower>();
    void Write(Stream& s) override {
        Node::Write(s);
        // By now the node's own members are in the stream, so AThrowingWriteLeavesNoNumbers meets
        // a half-written stream with several objects numbered.
        s.WriteObject(Bad);
    }
};

TEST_F(StreamTest, ARootWithoutMembersIsTenBytes) {
    stream.Serialize(std::make_shared<Empty>());
    // H is 4 because the contents are empty; then come a count of 1 and type id 1, making 4 + 4 +
    // 2 bytes.
    EXPECT_EQ(stream.GetBytes(), (Bytes{4, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_NE(stream.SetBytes(stream.GetBytes()).Deserialize<Empty>(), nullptr);
}

TEST_F(StreamTest, AnObjectSeenBeforeIsWrittenOnceAndForwardReferencesResolve) {
    // a -> b -> c -> b: b is appended when a refers to it, c when b does; c's reference to b
    // repeats b's number.
    auto a = MakeNode(1, "a"), b = MakeNode(2, "b"), c = MakeNode(3, "c");
    a->Next = b;
    b->Next = c;
    c->Next = b;
    stream.Serialize(a);
    const Bytes bytes = stream.GetBytes();
    const std::int32_t header = IntAt(bytes, 0);
    // Three entries for four references and roots in play: b is referred to twice but takes one
    // entry.
    EXPECT_EQ(IntAt(bytes, header), 3);
    // The name "a" takes 4 bytes, a two-byte length and one UTF-16 unit, so Next lies at 12. b is
    // the second object and its number is 2 * 2 = 4.
    EXPECT_EQ(IntAt(bytes, 4 + 4 + 4), 4);  // a's reference to b (after Value and the name "a")
    for (const auto& node : {a, b, c}) EXPECT_EQ(node->BufferIndex(), 0);

    auto back = stream.SetBytes(bytes).Deserialize<Node>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, "a");
    ASSERT_NE(back->Next, nullptr);
    EXPECT_EQ(back->Next->Name, "b");
    EXPECT_EQ(back->Next->Next->Name, "c");
    EXPECT_EQ(back->Next->Next->Next, back->Next);  // the same object, not a copy
    // Deserialize empties the object table when it is done, so the stream does not keep the
    // objects it read alive.
    EXPECT_EQ(stream.ObjectCount(), 0);
    // b and c hold each other by shared_ptr, in the original and in the copy; without these resets
    // neither pair would be freed.
    c->Next.reset();
    back->Next->Next->Next.reset();
}

TEST_F(StreamTest, AnObjectReferringToItselfWritesItsOwnNumber) {
    auto a = MakeNode(1, "a");
    a->Next = a;
    stream.Serialize(a);
    const Bytes bytes = stream.GetBytes();
    // The object is numbered before its members are written, so the reference to itself finds 2,
    // the number of the first object, and no second copy is started.
    EXPECT_EQ(IntAt(bytes, 4 + 4 + 4), 2);
    EXPECT_EQ(IntAt(bytes, IntAt(bytes, 0)), 1);
    auto back = stream.SetBytes(bytes).Deserialize<Node>();
    EXPECT_EQ(back->Next, back);
    a->Next.reset();
    back->Next.reset();
}

TEST_F(StreamTest, ValueFormsAndTheCallersArray) {
    {
        SCOPED_TRACE("a 40,000-unit text is written as its first 32,766 units");
        const std::string text(40000, 'x');
        stream.Reset();
        stream.WriteString(text);
        // Longer texts are cut without an error. The bytes used are a two-byte length and two per
        // unit, 2 + 65532 = 65534.
        EXPECT_EQ(stream.CurrentIndex(), 2 + 2 * 32766);
        stream.SetCurrentIndex(0);
        EXPECT_EQ(stream.ReadString(), std::string(32766, 'x'));
    }
    {
        SCOPED_TRACE("Integer2: 16 bits per value in BufferExtensions, 32 in the stream");
        Bytes bytes(4);
        std::int32_t at = 0;
        BufferExtensions::ToBuffer(bytes, at, Integer2(70000, -2));
        at = 0;
        // Only the low 16 bits of 70000 survive, which is 70000 - 65536 = 4464; -2 fits and comes
        // back unchanged.
        EXPECT_EQ(BufferExtensions::ReadInteger2(bytes, at), Integer2(70000 - 65536, -2));
        stream.Reset();
        stream.Write(Integer2(70000, -2));
        stream.SetCurrentIndex(0);
        EXPECT_EQ(stream.ReadInteger2(), Integer2(70000, -2));
    }
    {
        SCOPED_TRACE("SetBytes of a longer array works on that array");
        // An array longer than the current buffer is adopted, not copied, so later writes show up
        // in the caller's array.
        auto callers = std::make_shared<Bytes>(stream.Buffer->size() * 4);
        stream.SetBytes(callers);
        stream.SetCurrentIndex(0);
        stream.WriteInt(0x01020304);
        EXPECT_EQ((*callers)[0], 4);
        EXPECT_EQ(stream.Buffer, callers);
        auto shorter = std::make_shared<Bytes>(Bytes{9, 9});
        stream.SetBytes(shorter);
        EXPECT_EQ(stream.Buffer, callers);
        // A shorter array is copied over the start of the current buffer and the rest stays. The
        // int left the bytes 4, 3, 2, 1, and 9, 9 replaces the first two.
        EXPECT_EQ((Bytes(callers->begin(), callers->begin() + 4)), (Bytes{9, 9, 2, 1}));
    }
}

TEST_F(StreamTest, EngineValuesRoundTrip) {
    FloatElapsed elapsed(2.0f);
    elapsed.Value = 0.5f;
    FloatRemaining remaining(3.0f);
    remaining.Value = 1.25f;
    stream.Reset();
    stream.WriteFloat(0.1f);
    stream.Write(Platform::Vector2(1, 2));
    stream.Write(Platform::Vector3(3, 4, 5));
    stream.WriteFloatElapsed(elapsed);
    stream.WriteRemaining(remaining);
    stream.WriteBool(true);
    stream.WriteScalar(FInt::FromRaw(-5));
    stream.Write(Scalar2(FInt(1), FInt(-2)));
    stream.WriteLong(-3);
    stream.WriteShort(-4);
    // The sum is 75 bytes, with no padding and no type marks between the values: the scalar
    // follows directly after the one-byte bool. The reads below therefore have to follow the order
    // of the writes exactly.
    EXPECT_EQ(stream.CurrentIndex(), 4 + 8 + 12 + 8 + 8 + 1 + 8 + 16 + 8 + 2);
    stream.SetCurrentIndex(0);
    // Exact equality is right even for 0.1f, since the value comes back with the same bits.
    EXPECT_EQ(stream.ReadFloat(), 0.1f);
    EXPECT_TRUE(stream.ReadVector2().Equals(Platform::Vector2(1, 2)));
    EXPECT_TRUE(stream.ReadVector3().Equals(Platform::Vector3(3, 4, 5)));
    const FloatElapsed e = stream.ReadFloatElapsed();
    EXPECT_EQ(e.Value, 0.5f);
    EXPECT_EQ(e.Target, 2.0f);
    const FloatRemaining r = stream.ReadFloatRemaining();
    EXPECT_EQ(r.Value, 1.25f);
    EXPECT_EQ(r.Initial, 3.0f);
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_EQ(stream.ReadScalar().RawValue, -5);
    EXPECT_EQ(stream.ReadScalar2(), Scalar2(FInt(1), FInt(-2)));
    EXPECT_EQ(stream.ReadLong(), -3);
    EXPECT_EQ(stream.ReadShort(), -4);
}

TEST_F(StreamTest, LinkedObjectsAreWrittenAsTheirOddNumbers) {
    auto linker = std::make_shared<DataLinker<Stream>>();
    auto shared0 = MakeNode(10, "shared0"), shared1 = MakeNode(11, "shared1");
    shared0->Next = shared1;
    // The linker gives its n-th object, counted from 0, the number 2n + 1. Odd numbers cannot
    // clash with the even ones of objects in the stream.
    linker->AddLink(shared0);  // numbers shared1 through CollectLinks
    EXPECT_EQ(shared0->BufferIndex(), 1);
    EXPECT_EQ(shared1->BufferIndex(), 3);

    auto root = MakeNode(1, "root");
    root->Next = shared1;
    stream.Serialize(root);
    const Bytes bytes = stream.GetBytes();
    // "root" takes 2 + 8 = 10 bytes, so Next lies at 18 and holds shared1's link number instead of
    // an even one.
    EXPECT_EQ(IntAt(bytes, 4 + 4 + 10), 3);
    EXPECT_EQ(IntAt(bytes, IntAt(bytes, 0)), 1);  // only the root is in the stream
    EXPECT_EQ(shared1->BufferIndex(), 3);

    Stream reader(types, 16);
    reader.Linker = linker;
    // The reader returns the linker's own object, not a copy, which is why the pointers can be
    // compared.
    EXPECT_EQ(reader.SetBytes(bytes).Deserialize<Node>()->Next, shared1);

    Stream unlinked(types, 16);
    // A link number means nothing without the linker that gave it out, so the read is refused.
    EXPECT_THROW(unlinked.SetBytes(bytes).Deserialize(), Platform::FormatException);
}

TEST_F(StreamTest, TheRootIsWrittenInFullEvenWhenLinked) {
    auto linker = std::make_shared<DataLinker<Stream>>();
    auto root = MakeNode(5, "root");
    linker->AddLink(root);
    stream.Serialize(root);
    // The link number is set aside while the root is written as the first object of the stream,
    // and put back afterwards.
    EXPECT_EQ(root->BufferIndex(), 1);
    stream.Linker = linker;
    EXPECT_EQ(stream.SetBytes(stream.GetBytes()).Deserialize<Node>()->Value, 5);
}

TEST_F(StreamTest, EventsKeepSerializableHandlersInOrder) {
    auto root = MakeNode(0, "root"), b = MakeNode(1, "b"), c = MakeNode(2, "c");
    root->Next = b;
    b->Next = c;
    root->Hit.Add(b, "OnHit");
    // A plain callable has no object and method name to write, so it is left out of the stream
    // without an error.
    root->Hit.Add([](int) { CallLog().push_back("plain"); });
    root->Hit.Add(c, "OnOther");
    stream.Serialize(root);
    const Bytes bytes = stream.GetBytes();
    // The root: Value, "root", Next, Asset, then the event.
    const std::int32_t eventAt = 4 + 4 + 10 + 4 + 4;
    std::int32_t at = eventAt;
    // Three handlers were added but the count is 2, for the two that can be written.
    EXPECT_EQ(BufferExtensions::ReadUShort(bytes, at), 2);
    // Count, then per handler a reference and the name; b's and c's empty events count too.
    EXPECT_EQ(stream.EventSize, 2 + (4 + 2 + 10) + (4 + 2 + 14) + 2 + 2);

    auto back = stream.SetBytes(bytes).Deserialize<Node>();
    ASSERT_EQ(back->Hit.Count(), 2);
    back->Hit.Invoke(7);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.OnHit 7", "c.OnOther 7"}));
}

TEST_F(StreamTest, EventTargetsNumberedByALinkerResolveThroughIt) {
    auto linker = std::make_shared<DataLinker<Stream>>();
    auto other = MakeNode(9, "other"), shared = MakeNode(8, "shared");
    // Linking another object first gives shared the number 3, so the test would notice a reader
    // that takes the first link.
    linker->AddLink(other);
    linker->AddLink(shared);
    auto root = MakeNode(0, "root");
    root->Hit.Add(shared, "OnHit");
    stream.Serialize(root);
    const Bytes bytes = stream.GetBytes();

    Stream reader(types, 16);
    reader.Linker = linker;
    reader.SetBytes(bytes).Deserialize<Node>()->Hit.Invoke(1);
    // The handler runs on the linker's shared object; it was not written into the stream.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"shared.OnHit 1"}));
}

TEST_F(StreamTest, AnUnknownHandlerIsAnError) {
    auto root = MakeNode(0, "root"), b = MakeNode(1, "b");
    root->Next = b;
    root->Hit.Add(b, "OnHit");
    EXPECT_THROW(root->Hit.Add(b, "Count"), Platform::ArgumentException);  // returns a value
    EXPECT_THROW(root->Hit.Add(b, "Missing"), Platform::ArgumentException);
    stream.Serialize(root);
    // The name is checked twice, by Add and again on reading. Changing one letter in the bytes
    // gets past the first check and reaches the second.
    Bytes bytes = stream.GetBytes();
    const std::int32_t nameAt = 4 + 4 + 10 + 4 + 4 + 2 + 4 + 2;  // "OnHit" in UTF-16LE
    bytes[static_cast<std::size_t>(nameAt + 8)] = 'x';            // "OnHxt"
    stream.Buffer = std::make_shared<Bytes>(bytes);
    EXPECT_THROW(stream.Deserialize(), Platform::ArgumentException);
}

TEST_F(StreamTest, ConfigurationAssetsAreMadeByTheEngine) {
    Config& asset = Platform::DataAsset::Create<Config>();
    asset.Volume = 0.25f;
    auto root = MakeNode(0, "root");
    root->Asset = &asset;
    stream.Serialize(root);
    auto back = stream.SetBytes(stream.GetBytes()).Deserialize<Node>();
    ASSERT_TRUE(back->Asset);
    // Reading makes a new asset with the same values and does not look up the one that was
    // written.
    EXPECT_NE(back->Asset.Get(), &asset);
    EXPECT_EQ(back->Asset->Volume, 0.25f);
    Platform::EngineObject::DestroyImmediate(*back->Asset);
    // Nobody reset the pointer: an engine reference turns false once its object is destroyed.
    EXPECT_FALSE(back->Asset);
}

TEST_F(StreamTest, GenericRegistrationsWriteAfterTheObject) {
    auto box = std::make_shared<Box<int>>();
    box->Value = 3;
    box->Extra = 4;
    stream.Serialize(box);
    const Bytes bytes = stream.GetBytes();
    // H is 12, then Value 3 and Extra 4, then one object with type id 5, the id under which
    // Box<int> is registered.
    EXPECT_EQ(bytes, (Bytes{12, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 5, 0}));
    auto back = stream.SetBytes(bytes).Deserialize<Box<int>>();
    EXPECT_EQ(back->Value, 3);
    EXPECT_EQ(back->Extra, 4);
}

TEST_F(StreamTest, ArraysAndContents) {
    std::vector<std::shared_ptr<Node>> nodes{MakeNode(1, "x"), MakeNode(2, "y")};
    nodes[0]->Next = MakeNode(3, "z");
    stream.Serialize(nodes);
    const Bytes bytes = stream.GetBytes();
    std::int32_t at = 0;
    EXPECT_EQ(BufferExtensions::ReadUShort(bytes, at), 2);
    // An array stream puts a 16-bit element count in front, which moves H to offset 2. H still
    // counts from the start of the bytes. The table holds three objects, the two elements and the
    // z that x refers to.
    EXPECT_EQ(IntAt(bytes, IntAt(bytes, 2)), 3);
    const auto back = stream.SetBytes(bytes).DeserializeArray<Node>();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Next->Name, "z");
    EXPECT_EQ(back[1]->Name, "y");

    stream.Serialize(nodes[0]);
    auto existing = MakeNode(0, "");
    // Fills an object the caller already has, while the objects it refers to are still created.
    stream.SetBytes(stream.GetBytes()).DeserializeContents(existing);
    EXPECT_EQ(existing->Name, "x");
    EXPECT_EQ(existing->Next->Name, "z");
}

TEST_F(StreamTest, AStreamWithoutObjectsGivesNothing) {
    // H is 4 and the count is 0: a well-formed stream with no root, which gives an empty value and
    // not an exception.
    stream.Buffer = std::make_shared<Bytes>(Bytes{4, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(stream.Deserialize().HasValue());
    EXPECT_EQ(stream.Deserialize<Node>(), nullptr);
}

TEST_F(StreamTest, ObjectReferencesAreReportedAndReadAsTheirClass) {
    std::vector<bool> seen;
    stream.OnObjectSerialized.Add([&](Stream&, const Platform::Any& value) { seen.push_back(value.HasValue()); });
    auto root = MakeNode(0, "root");
    root->Next = MakeNode(1, "next");
    stream.Serialize(root);
    // Missing references are reported too, and the root itself is not. Both of root's references
    // come before those of next, because a referenced object is written after the members of the
    // object that refers to it.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false}));  // root.Next, root.Asset, next.Next, next.Asset

    const Bytes empty{4, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The stream holds an object of type id 1, Empty, which is no Node.
    EXPECT_THROW(stream.SetBytes(empty).Deserialize<Node>(), Platform::InvalidCastException);
    EXPECT_THROW(stream.WriteObject(Platform::Any(std::make_shared<DataLinker<Stream>>())), Platform::InvalidCastException);
}

// ---- Hostile input ------------------------------------------------------------------------

struct Patch {
    const char* name;
    // Builds the damaged bytes from a valid stream and the offset H of its header. This is a plain
    // function pointer, so the lambdas cannot capture and get what they need as arguments.
    Bytes (*make)(const Bytes& valid, std::int32_t header);
};

// Each patch breaks one rule of the format and must end in an exception, after which the same
// stream is usable again. The valid bytes are 60 long: two objects of 24 bytes from offset 4, H at
// 52, the count and two type ids. So a count of 3 needs two bytes more than there are, and
// reference 6 asks for a third object.
TEST_F(StreamTest, HostileStreamsRaiseErrorsAndResetEmptiesTheTable) {
    // A valid stream: root "root" -> "next"; the header at H holds 2 entries.
    auto root = MakeNode(1, "root");
    root->Next = MakeNode(2, "next");
    stream.Serialize(root);
    const Bytes valid = stream.GetBytes();
    const std::int32_t header = IntAt(valid, 0);

    const Patch patches[] = {
        {"no bytes", [](const Bytes&, std::int32_t) { return Bytes{}; }},
        {"one byte", [](const Bytes&, std::int32_t) { return Bytes{4}; }},
        {"three bytes", [](const Bytes&, std::int32_t) { return Bytes{4, 0, 0}; }},
        {"H past the end", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 0, static_cast<std::int32_t>(b.size()) - 3); return b; }},
        {"H far past the end", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 0, 0x7FFFFFFF); return b; }},
        {"H below 4", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 0, 2); return b; }},
        {"H negative", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 0, -8); return b; }},
        {"N of -1", [](const Bytes& v, std::int32_t h) { Bytes b = v; PutInt(b, h, -1); return b; }},
        {"N beyond the bytes", [](const Bytes& v, std::int32_t h) { Bytes b = v; PutInt(b, h, 3); return b; }},
        {"N huge", [](const Bytes& v, std::int32_t h) { Bytes b = v; PutInt(b, h, 0x40000000); return b; }},
        {"type id 0", [](const Bytes& v, std::int32_t h) { Bytes b = v; b[static_cast<std::size_t>(h + 6)] = 0; b[static_cast<std::size_t>(h + 7)] = 0; return b; }},
        {"type id past the registrations", [](const Bytes& v, std::int32_t h) { Bytes b = v; b[static_cast<std::size_t>(h + 6)] = 6; return b; }},
        {"type id 0x7FFF", [](const Bytes& v, std::int32_t h) { Bytes b = v; b[static_cast<std::size_t>(h + 4)] = 0xFF; b[static_cast<std::size_t>(h + 5)] = 0x7F; return b; }},
        {"reference past the table", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 4 + 4 + 10, 6); return b; }},
        {"odd reference without Linker", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 4 + 4 + 10, 1); return b; }},
        {"negative reference", [](const Bytes& v, std::int32_t) { Bytes b = v; PutInt(b, 4 + 4 + 10, -2); return b; }},
        {"string length past the end", [](const Bytes& v, std::int32_t) { Bytes b = v; b[kNameAt] = 0xFF; b[kNameAt + 1] = 0xFF; return b; }},
        {"contents cut short", [](const Bytes&, std::int32_t) { return Bytes{4, 0, 0, 0, 1, 0, 0, 0, 2, 0}; }},
    };
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.name);
        // The buffer is replaced directly because SetBytes would copy a shorter array into the
        // larger buffer, where old bytes after it would hide that the data ends.
        stream.Buffer = std::make_shared<Bytes>(patch.make(valid, header));
        EXPECT_THROW(stream.Deserialize(), Platform::SystemException);
        // A failed read may leave objects in the table; Reset has to clear both the table and the
        // position.
        stream.Reset();
        EXPECT_EQ(stream.ObjectCount(), 0);
        EXPECT_EQ(stream.CurrentIndex(), 0);
    }
    stream.Buffer = std::make_shared<Bytes>(valid);
    // After all the failures the same stream still reads the valid bytes.
    EXPECT_EQ(stream.Deserialize<Node>()->Next->Name, "next");
}

TEST_F(StreamTest, HostileArrayAndEventCounts) {
    stream.Serialize(std::vector<std::shared_ptr<Node>>{MakeNode(1, "x")});
    Bytes bytes = stream.GetBytes();
    // The element count is the first field, so the array now claims one element more than its
    // table of objects can supply.
    bytes[0] = 2;  // two elements, one object
    stream.Buffer = std::make_shared<Bytes>(bytes);
    EXPECT_THROW(stream.DeserializeArray(), Platform::FormatException);

    auto root = MakeNode(0, "r");
    stream.Serialize(root);
    bytes = stream.GetBytes();
    // Offset 20 is the event count of a root named "r": H, Value, a 4-byte name, Next and Asset
    // come before it. The contents end right after the count, so the promised handler is not
    // there.
    bytes[4 + 4 + 4 + 4 + 4] = 1;  // an event of one handler whose target lies past the end
    stream.Buffer = std::make_shared<Bytes>(bytes);
    EXPECT_THROW(stream.Deserialize(), Platform::SystemException);
}

// ---- Room ---------------------------------------------------------------------------------

TEST_F(StreamTest, ASizeBelowOneAndAnEmptiedBufferStillGrow) {
    // Sizes of 0 and -5 are accepted and give a buffer of 2 bytes, from which it can grow by
    // doubling.
    for (std::int32_t size : {0, -5}) {
        Stream small(types, size);
        EXPECT_EQ(small.Buffer->size(), 2u);
        auto root = MakeNode(1, "a long enough name");
        small.Serialize(root);
        EXPECT_EQ(small.SetBytes(small.GetBytes()).Deserialize<Node>()->Name, "a long enough name");
    }
    // An empty buffer and a null one are both replaced on the first write. Doubling from 1 gives
    // 1, 2, 4, 8, 16, and 16 is the first size that holds the 10 bytes.
    for (auto emptied : {std::make_shared<Bytes>(), std::shared_ptr<Bytes>()}) {
        stream.Buffer = emptied;
        stream.Serialize(std::make_shared<Empty>());
        EXPECT_EQ(stream.GetBytes().size(), 10u);
        EXPECT_EQ(stream.Buffer->size(), 16u);
    }
    stream.Buffer = std::make_shared<Bytes>();
    stream.Increase();
    EXPECT_EQ(stream.Buffer->size(), 1u);
    stream.Increase();
    EXPECT_EQ(stream.Buffer->size(), 2u);
}

TEST_F(StreamTest, GrowthStopsAt2To30Bytes) {
    // SetCurrentIndex accepts the position as it is; the limit shows at the write, whose four
    // bytes would end at 2^30 + 2.
    stream.SetCurrentIndex((1 << 30) - 2);
    EXPECT_THROW(stream.WriteInt(1), Platform::OverflowException);
    EXPECT_THROW(Stream(types, 1 << 30), Platform::OverflowException);
    // A negative position is likewise accepted here and refused by the next write, read or
    // GetBytes.
    stream.SetCurrentIndex(-1);
    EXPECT_THROW(stream.WriteInt(1), Platform::IndexOutOfRangeException);
    EXPECT_THROW(stream.ReadInt(), Platform::IndexOutOfRangeException);
    EXPECT_THROW(stream.GetBytes(), Platform::IndexOutOfRangeException);
}

// ---- Refused writes -----------------------------------------------------------------------

TEST_F(StreamTest, ArraysThatWouldMisreadAreRefusedBeforeWriting) {
    auto linker = std::make_shared<DataLinker<Stream>>();
    auto linked = MakeNode(1, "linked");
    linker->AddLink(linked);
    auto twice = MakeNode(2, "twice");
    // The 16-bit element count ends at 65535, so this is one element too many. The loop makes
    // every element a separate object, which leaves the size as the only reason for refusal.
    std::vector<std::shared_ptr<Node>> big(65536);
    for (auto& node : big) node = std::make_shared<Node>();
    const struct {
        const char* name;
        std::vector<std::shared_ptr<Node>> array;
    } cases[] = {
        {"65,536 elements", big},
        {"a missing element", {MakeNode(0, "a"), nullptr}},
        {"an element given twice", {twice, MakeNode(0, "b"), twice}},
        {"an element numbered by a linker", {MakeNode(0, "c"), linked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stream.Reset();
        // Puts four known bytes in the stream, so that anything written before the refusal would
        // show in the position or in the bytes.
        stream.WriteInt(0x55555555);
        const Bytes before = stream.GetBytes();
        EXPECT_THROW(stream.Serialize(c.array), Platform::ArgumentException);
        EXPECT_EQ(stream.CurrentIndex(), 4);
        EXPECT_EQ(stream.GetBytes(), before);
        // The refusal must also leave no numbers behind: twice is back at 0 and linked keeps its
        // link number 1.
        EXPECT_EQ(twice->BufferIndex(), 0);
        EXPECT_EQ(linked->BufferIndex(), 1);
    }
}

TEST_F(StreamTest, AThrowingWriteLeavesNoNumbers) {
    auto linker = std::make_shared<DataLinker<Stream>>();
    auto root = MakeNode(0, "root");
    linker->AddLink(root);  // its own number comes back after the stream
    auto failing = std::make_shared<Failing>();
    root->Next = failing;
    EXPECT_THROW(stream.Serialize(root), std::runtime_error);
    // Each object gets back the number it had before: 1 from the linker for root, 0 for the
    // objects that were numbered only by this stream.
    EXPECT_EQ(root->BufferIndex(), 1);
    EXPECT_EQ(failing->BufferIndex(), 0);
    EXPECT_EQ(failing->Bad->BufferIndex(), 0);
    EXPECT_EQ(stream.ObjectCount(), 0);

    auto first = MakeNode(0, "first");
    // Goes through the overload for a span of Any, where first has been numbered by the time the
    // second element throws.
    const std::vector<Platform::Any> array{Platform::Any(first), Platform::Any(failing)};
    EXPECT_THROW(stream.Serialize(std::span<const Platform::Any>(array)), std::runtime_error);
    EXPECT_EQ(first->BufferIndex(), 0);
    EXPECT_EQ(failing->BufferIndex(), 0);
    EXPECT_EQ(stream.ObjectCount(), 0);

    // The next stream numbers from 1 again.
    auto good = MakeNode(5, "good");
    good->Next = MakeNode(6, "next");
    stream.Serialize(good);
    Stream fresh(types, 16);
    fresh.Serialize(good);
    // Numbers left over from the failed runs would change the references, so equal bytes from a
    // new stream show a clean start. good can be written twice because its number is cleared after
    // each stream.
    EXPECT_EQ(stream.GetBytes(), fresh.GetBytes());
}

TEST_F(StreamTest, TypeIdsAboveFifteenBitsAreRefused) {
    auto huge = std::make_shared<Huge>();
    EXPECT_THROW(stream.Serialize(huge), Platform::ArgumentOutOfRangeException);
    // This refusal clears the number as well, so the object can be used with another stream.
    EXPECT_EQ(huge->BufferIndex(), 0);
}

// ---- Registry and linker ------------------------------------------------------------------

TEST_F(StreamTest, TheRegistryTakesOnlyTheNextId) {
    // Ids must come as 1, 2, 3 and so on without gaps or repeats. The refused calls leave the
    // registry unchanged, which is why id 2 is still accepted after 3 was turned down.
    TypeCreatorStream<Stream> registry;
    EXPECT_THROW(registry.AddType<Empty>(2), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(registry.AddType<Empty>(0), Platform::ArgumentOutOfRangeException);
    registry.AddType<Empty>(1);
    EXPECT_THROW(registry.AddType<Node>(1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(registry.AddGenericType<Box<int>>(3, {}, {}), Platform::ArgumentOutOfRangeException);
    registry.AddType<Node>(2);
    EXPECT_EQ(registry.TypeCount(), 2);
    EXPECT_THROW(registry.GetConstructor(3), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(registry.GetConstructor(0), Platform::ArgumentOutOfRangeException);

    // Fills the registry up to its limit, so the id refused below is the next in order and fails
    // only for being above MaxTypeId.
    TypeCreatorStream<Stream> full;
    for (std::int32_t id = 1; id <= TypeCreatorStream<Stream>::MaxTypeId; ++id)
        full.AddType(id, Platform::TypeOf<Empty>(), [] { return Platform::Any(); });
    EXPECT_THROW(full.AddType<Empty>(TypeCreatorStream<Stream>::MaxTypeId + 1), Platform::ArgumentOutOfRangeException);

    EXPECT_EQ(types->GetTypeID(Box<int>()), 5);
    EXPECT_EQ(types->GetTypeID(Empty()), 1);
    // An unregistered type gives -1 and no exception, even when another instance of the same
    // template is registered.
    EXPECT_EQ(types->GetTypeID(Box<float>()), -1);
}

TEST_F(StreamTest, RemovingALinkKeepsTheOtherNumbers) {
    DataLinker<Stream> linker;
    auto a = MakeNode(0, "a"), b = MakeNode(1, "b");
    linker.AddLink(a);
    linker.AddLink(b);
    linker.AddLink(b);  // already numbered
    // Removing a leaves its slot empty and moves nothing, so b keeps 3 and streams that already
    // refer to 3 still mean b.
    linker.RemoveLink(a);
    EXPECT_EQ(a->BufferIndex(), 0);
    EXPECT_EQ(b->BufferIndex(), 3);
    const Platform::Any second = linker.Get(1);
    EXPECT_EQ(ObjectAs<Node>(second), b.get());
    EXPECT_THROW(linker.Get(0), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(linker.Get(2), Platform::ArgumentOutOfRangeException);
    auto c = MakeNode(2, "c");
    linker.AddLink(c);
    // The empty slot 0 is not used again: c goes to slot 2 and gets 2 * 2 + 1 = 5. Objects()
    // counts the empty slot too.
    EXPECT_EQ(c->BufferIndex(), 5);
    EXPECT_EQ(linker.Objects().size(), 3u);
}

}  // namespace
}  // namespace Kestrel::Serialization::StreamTesting

namespace Kestrel::Serialization::StreamTesting {
namespace {

// True as soon as one public instance method of that name carries the mark. For an overloaded name
// such as Write this does not say that each overload has it.
template <class A>
bool Marked(const Platform::Type& type, const std::string& method) {
    for (const auto* m : type.GetMethods(Platform::BindingFlags::Instance | Platform::BindingFlags::Public))
        if (m->Name() == method && m->GetAttribute<A>()) return true;
    return false;
}

TEST(StreamSerializerMarks, OperationsAndInterfacesCarryTheirMarks) {
    const Platform::Type& engine = Platform::TypeOf<Stream>();
    for (const char* name : {"WriteInt", "ReadInt", "WriteString", "ReadUShort", "Write", "ReadScalar2", "WriteFloat", "ReadFloat", "ReadVector3"})
        EXPECT_TRUE(Marked<SerializationMethodAttribute>(engine, name)) << name;
    EXPECT_TRUE(Marked<ObjectSerializationMethodAttribute>(engine, "WriteObject"));
    EXPECT_TRUE(Marked<ObjectSerializationMethodAttribute>(engine, "Read"));
    EXPECT_TRUE(Platform::TypeOf<ISerializable<Stream>>().GetAttribute<WayfoldInterfaceAttribute>());
    EXPECT_TRUE(Platform::TypeOf<ISerializableDataPointer<Stream>>().GetAttribute<WayfoldPointerAttribute>());
    EXPECT_TRUE(Platform::TypeOf<ISerializationLinker<Stream>>().GetAttribute<WayfoldLinkerAttribute>());
    EXPECT_TRUE(Platform::TypeOf<ITypeCreator<Stream>>().GetAttribute<WayfoldTypeCreatorAttribute>());
    // The suffix `1 gives the number of type parameters, in the style of .NET generic type names.
    EXPECT_EQ(Platform::TypeOf<StreamSerializer<Stream>>().Name(), "StreamSerializer`1");
}

}  // namespace
}  // namespace Kestrel::Serialization::StreamTesting
