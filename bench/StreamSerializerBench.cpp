// The stream serializer over 10,000 linked objects: one reused serializer writes the chain and
// reads it back.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/engine/serialization/EngineStreamSerializer.h"
#include "foundation/engine/serialization/ISerializable.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"

namespace Kestrel::Bench {

using Serialization::EngineStreamSerializer;

// Times a stream serializer on a long singly linked chain of shared pointers. Link is both the
// payload and the code that writes and reads itself: the serializer calls its Write and Read,
// which pass the next link back to the serializer. The benchmark builds the chain once, then in
// each iteration writes it, rewinds, reads a second chain and takes that one apart. Chains go
// through Release and are not simply dropped.
class Link : public Platform::Object, public virtual Serialization::ISerializable<EngineStreamSerializer> {
    PLATFORM_CLASS(Link, "Kestrel.Bench", PLATFORM_INTERFACES(Serialization::ISerializable<EngineStreamSerializer>))
public:
    std::int32_t A = 0;
    std::int32_t B = 0;
    float Speed = 0;
    std::string Name;
    std::shared_ptr<Link> Next;

    std::int32_t BufferIndex() const override { return index_; }
    void SetBufferIndex(std::int32_t value) override { index_ = value; }
    // Must equal the number under which the benchmark registers Link with the type creator.
    std::int32_t TypeID() const override { return 1; }
    // The order of the fields is the format: Read takes them back in the same sequence, so a
    // change here needs the same change there.
    void Write(EngineStreamSerializer& s) override {
        s.WriteInt(A);
        s.WriteInt(B);
        s.WriteFloat(Speed);
        s.WriteString(Name);
        s.WriteObject(Next);
    }
    void Read(EngineStreamSerializer& s) override {
        A = s.ReadInt();
        B = s.ReadInt();
        Speed = s.ReadFloat();
        Name = s.ReadString();
        Next = s.Read<Link>();
    }
    // Nothing to do, because Read has already set Next, the only reference to another link.
    void CollectLinks(Serialization::ISerializationLinker<EngineStreamSerializer>&) override {}

private:
    std::int32_t index_ = 0;
};

}  // namespace Kestrel::Bench

namespace {

constexpr int kLinks = 10000;

// Unlinks iteratively, so that a long chain is not destroyed by recursion.
void Release(std::shared_ptr<Kestrel::Bench::Link> head) {
    while (head) head = std::exchange(head->Next, nullptr);
}

void StreamWriteAndReadLinkedObjects(benchmark::State& state) {
    using Kestrel::Bench::Link;
    auto types = std::make_shared<Kestrel::Serialization::TypeCreatorStream<Kestrel::Serialization::EngineStreamSerializer>>();
    types->AddType<Link>(1);
    Kestrel::Serialization::EngineStreamSerializer serializer(types, 1024);

    std::vector<std::shared_ptr<Link>> links(kLinks);
    // Runs from the tail to the head, so that link i + 1 exists when link i points to it: 9998
    // gets 9999, and 9999 keeps a null Next, which ends the chain.
    for (int i = kLinks - 1; i >= 0; --i) {
        links[static_cast<std::size_t>(i)] = std::make_shared<Link>();
        Link& link = *links[static_cast<std::size_t>(i)];
        link.A = i;
        link.B = -i;
        link.Speed = 0.5f * static_cast<float>(i);
        link.Name = "link" + std::to_string(i);
        if (i + 1 < kLinks) link.Next = links[static_cast<std::size_t>(i) + 1];
    }
    const std::shared_ptr<Link> head = links.front();
    // From here head alone keeps the chain alive, each link being owned by the one before it.
    links.clear();

    for (auto _ : state) {
        serializer.Serialize(head);
        // Goes back to the start of the buffer, so that reading begins where the chain was written
        // and not behind it.
        serializer.SetCurrentIndex(0);
        auto back = serializer.Deserialize<Link>();
        benchmark::DoNotOptimize(back.get());
        Release(std::move(back));
    }
    state.SetItemsProcessed(state.iterations() * kLinks);
    // Release gets a copy of the pointer. It cuts the first link's Next and frees the rest one by
    // one, so head is left with a single link to destroy.
    Release(head);
}
BENCHMARK(StreamWriteAndReadLinkedObjects)->Unit(benchmark::kMillisecond);

}  // namespace
