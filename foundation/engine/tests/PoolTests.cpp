/*
 * Exercises the object pools: Pool with its callbacks, ResourcePool for plain and engine objects,
 * the untyped IPool view, and the shared pools behind Pooled::New and TypedPoolContainer. An
 * object comes from a constructor function, goes out through Get and comes back through Return or
 * its own Dispose; free objects form a stack, so the last one returned is the next one taken. Item
 * writes its callbacks to the fixture's journal, which lets tests compare their exact order. Ids
 * come from the counter made, so an id tells whether an object was reused or newly built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/Pool.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/ResourcePool.h"
#include "foundation/engine/TypedPoolContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mesh.h"

namespace Kestrel::Pooling::Testing {

using Journal = std::vector<std::string>;

// Journals the pool's calls under its id.
class Item : public Pooled {
    PLATFORM_CLASS(Item, "Kestrel.Pooling.Testing")

public:
    Item(Journal& journal, int id) : journal(journal), id(id) {}
    void OnTaken() override { Note("OnTaken"); }
    // Passes the pool on to Pooled before journaling. An Item that was built outside a pool misses
    // this call, and its Dispose is refused.
    void OnCreated(IPool& pool) override {
        Pooled::OnCreated(pool);
        Note("OnCreated");
    }
    void Note(const std::string& what) { journal.push_back(what + " " + std::to_string(id)); }

    // Refers to the journal of the fixture, so an Item must not be used after its test has ended.
    Journal& journal;
    int id;

protected:
    void OnDisposed() override { Note("OnDisposed"); }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    Pool<Item>::Constructor Counting() {
        // Counts before building, so the first object has id 1 and made equals the number of
        // objects built since it was last set.
        return [this](Pool<Item>&) { return std::make_shared<Item>(journal, ++made); };
    }
    Pool<Item>::TakenCallback Taken() {
        // Spelled with a small o to tell the pool's own callback from Item::OnTaken in the
        // journal.
        return [this](Pool<Item>&, Item& item) { item.Note("onTaken"); };
    }

    Journal journal;
    int made = 0;
};

TEST_F(PoolTest, PrefillsCreatesAndReusesLastReturnedFirst) {
    Pool<Item> pool(Counting(), 4, 2, Taken());
    // Prefilled objects are created but not taken, so neither taken callback has run yet.
    EXPECT_EQ(journal, (Journal{"OnCreated 1", "OnCreated 2"}));
    EXPECT_EQ(pool.Count(), 2);

    journal.clear();
    auto second = pool.Get();
    auto first = pool.Get();
    auto fresh = pool.Get();
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(fresh->id, 3);
    // The pool's callback runs before the object's own. The third Get finds the stack empty and
    // builds object 3, which gets the pool's callback but no OnTaken: that one is for reused
    // objects.
    EXPECT_EQ(journal, (Journal{"onTaken 2", "OnTaken 2", "onTaken 1", "OnTaken 1", "OnCreated 3", "onTaken 3"}));

    pool.Return(first);
    pool.Return(fresh);
    EXPECT_EQ(pool.Get(), fresh);
    EXPECT_EQ(pool.Get(), first);
}

TEST_F(PoolTest, RoomGrowsBeyondTheGivenSize) {
    Pool<Item> pool(Counting(), 4);
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 5; ++i) items.push_back(pool.Get());
    for (auto& item : items) pool.Return(item);
    EXPECT_EQ(pool.Count(), 5);
    // Returning the fifth object finds four full slots, and the room doubles from 4 to 8.
    EXPECT_EQ(pool.SlotCount(), 8);
    EXPECT_EQ(pool[0], items[0]);
    EXPECT_EQ(pool[4], items[4]);
    // The index is checked against the 5 free objects, not against the 8 slots.
    EXPECT_THROW(pool[5], Platform::IndexOutOfRangeException);
    for (int i = 4; i >= 0; --i) EXPECT_EQ(pool.Get(), items[i]);
    // All five came back from the stack, so nothing new was built.
    EXPECT_EQ(made, 5);
}

TEST_F(PoolTest, ForEachVisitsTheFreeObjectsAndClearForgetsThem) {
    Pool<Item> pool(Counting(), 4, 3);
    std::vector<int> seen;
    pool.ForEach([&](Item& item) { seen.push_back(item.id); });
    // Visits from the bottom of the stack to the top, the reverse of the order in which Get would
    // hand the objects out.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    IPool& untyped = pool;
    seen.clear();
    untyped.ForEach([&](const Platform::Any& item) { seen.push_back(item.As<Item>()->id); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    journal.clear();
    untyped.Clear();
    EXPECT_EQ(pool.Count(), 0);
    // Clearing drops the objects but keeps the room.
    EXPECT_EQ(pool.SlotCount(), 4);
    EXPECT_TRUE(journal.empty());  // nobody is told
    // Objects 1 to 3 are forgotten, so this Get has to build number 4.
    EXPECT_EQ(pool.Get()->id, 4);
}

TEST_F(PoolTest, PrefillIsBoundedByTheSlots) {
    struct Case {
        int poolSize, initial, expected;
    };
    // A size of 0 still leaves one slot, so a prefill of 10 makes 1 object. With four slots 10 is
    // cut to 4, and a negative prefill makes none.
    for (const Case c : {Case{0, 10, 1}, Case{4, 10, 4}, Case{4, -1, 0}, Case{-3, 0, 0}}) {
        made = 0;
        Pool<Item> pool(Counting(), c.poolSize, c.initial);
        EXPECT_EQ(pool.Count(), c.expected) << c.poolSize << ", " << c.initial;
        EXPECT_EQ(made, c.expected);
    }
}

TEST_F(PoolTest, RefusesMissingConstructorAndEmptyObjects) {
    EXPECT_THROW(Pool<Item>(nullptr), Platform::ArgumentNullException);
    // A missing constructor is refused at once, but one that returns nothing is noticed only when
    // an object is needed. Creating this pool succeeds because nothing is prefilled by default.
    Pool<Item> empty([](Pool<Item>&) { return std::shared_ptr<Item>(); });
    EXPECT_THROW(empty.Get(), Platform::InvalidOperationException);
    Pool<Item> pool(Counting());
    EXPECT_THROW(pool.Return(nullptr), Platform::ArgumentNullException);
}

TEST_F(PoolTest, PooledDisposeReturnsThenCallsOnDisposed) {
    Pool<Item> pool(Counting(), 4, 0, Taken());
    auto item = pool.Get();
    journal.clear();
    item->Dispose();
    EXPECT_EQ(journal, (Journal{"OnDisposed 1"}));
    EXPECT_EQ(pool.Count(), 1);
    // Dispose ends the use of the object, not its life: the very same one is handed out again.
    EXPECT_EQ(pool.Get(), item);
}

// A second Dispose of a free object must not put it in the pool twice (two takers would share it).
TEST_F(PoolTest, DisposingTwiceWarnsOnceAndLeavesOneFreeCopy) {
    Platform::RecordingLogSink log;
    Pool<Item> pool(Counting());
    auto item = pool.Get();
    item->Dispose();
    journal.clear();
    item->Dispose();
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 1u);
    EXPECT_TRUE(journal.empty());  // no second OnDisposed
    EXPECT_EQ(pool.Count(), 1);

    auto first = pool.Get();
    auto second = pool.Get();
    // With a single free copy the second Get has to build a new object. Had the first been stored
    // twice, both would be the same.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->IsFree());
    first->Dispose();  // taken again, so free to go back
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 1u);
}

TEST_F(PoolTest, NewTakesFromTheSharedPoolOfTheType) {
    auto first = Pooled::New<Item>(Counting());
    EXPECT_EQ(first->id, 1);
    first->Dispose();
    // The object disposed above is reused, so the constructor passed here does not run.
    EXPECT_EQ(Pooled::New<Item>(Counting()), first);
    Pooled::FlushPooled<Item>();
    // The test still holds the flushed object, which must no longer count as free once its pool
    // has let go of it.
    EXPECT_FALSE(first->IsFree());
    EXPECT_EQ(Pooled::New<Item>(Counting())->id, 2);
    // Leaves nothing behind in the shared pool, as these objects and their constructor refer to
    // this fixture.
    Pooled::FlushPooled<Item>();
}

TEST_F(PoolTest, DisposeWithoutALivingPoolIsRefused) {
    auto loose = std::make_shared<Item>(journal, 7);
    EXPECT_THROW(loose->Dispose(), Platform::InvalidOperationException);

    std::shared_ptr<Item> orphan;
    {
        Pool<Item> pool(Counting());
        // Holding the object does not keep its pool alive: the pool ends with this block and the
        // object outlives it.
        orphan = pool.Get();
    }
    EXPECT_THROW(orphan->Dispose(), Platform::InvalidOperationException);
    // The refusal comes before the callback, so a failed Dispose leaves no OnDisposed in the
    // journal.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnDisposed 1"), 0);
}

class Other : public Pooled {
    PLATFORM_CLASS(Other, "Kestrel.Pooling.Testing")
};

TEST_F(PoolTest, UntypedViewChecksTheElementType) {
    Pool<Item> pool(Counting());
    IPool& untyped = pool;
    Platform::Any taken = untyped.Get();
    ASSERT_TRUE(taken.Is<Item>());
    // Another pooled class is refused just like a plain int below, and neither changes the count.
    EXPECT_THROW(untyped.Return(Platform::Any(std::make_shared<Other>())), Platform::InvalidCastException);
    EXPECT_THROW(untyped.Return(Platform::Any(5)), Platform::InvalidCastException);
    EXPECT_EQ(pool.Count(), 0);
    untyped.Return(taken);
    EXPECT_EQ(pool.Count(), 1);
}

struct Buffer {
    std::vector<int> data;
};

TEST(ResourcePoolTest, StacksPlainObjectsWithoutCallbacks) {
    int made = 0;
    // The prefill of 5 is cut to the two slots, so the third Get builds the third object.
    ResourcePool<Buffer> pool([&made](ResourcePool<Buffer>&) { ++made; return std::make_shared<Buffer>(); }, 2, 5);
    EXPECT_EQ(pool.Count(), 2);
    auto a = pool.Get();
    auto b = pool.Get();
    auto c = pool.Get();
    EXPECT_EQ(made, 3);
    pool.Return(a);
    pool.Return(b);
    pool.Return(c);
    EXPECT_EQ(pool.Get(), c);

    IPool& untyped = pool;
    Platform::Any boxed = untyped.Get();
    ASSERT_NE(boxed.TryAs<std::shared_ptr<Buffer>>(), nullptr);
    // Object c was taken just before, so b is now on top. The untyped view hands it out as the
    // same shared pointer, not as a copy.
    EXPECT_EQ(*boxed.TryAs<std::shared_ptr<Buffer>>(), b);
}

TEST(ResourcePoolTest, HoldsEngineObjectsWeaklyAndSkipsDestroyedFreeOnes) {
    Platform::Engine::Reset();
    ResourcePool<Platform::Mesh> pool([](ResourcePool<Platform::Mesh>&) { return Platform::Ref<Platform::Mesh>(Platform::Mesh::Create()); });
    Platform::Ref<Platform::Mesh> mesh = pool.Get();
    Platform::Ref<Platform::Mesh> other = pool.Get();
    pool.Return(other);
    // Returned last, so mesh lies on top of the stack when it is destroyed below.
    pool.Return(mesh);
    EXPECT_EQ(pool.Get(), mesh);

    pool.Return(mesh);
    Platform::EngineObject::DestroyImmediate(mesh);
    // A reference to a destroyed engine object counts as null, so it is refused like a null
    // pointer.
    EXPECT_THROW(pool.Return(mesh), Platform::ArgumentNullException);
    int live = 0;
    pool.ForEach([&](Platform::Mesh&) { ++live; });
    EXPECT_EQ(live, 1);
    EXPECT_EQ(pool.Get(), other);  // the destroyed one is dropped on the way
    // The stack is now empty, since the destroyed mesh was dropped and other was taken, so this
    // one is newly created.
    Platform::Ref<Platform::Mesh> fresh = pool.Get();
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, other);
    Platform::Engine::Reset();
}

TEST(ResourcePoolTest, ReturningARangeGrowsToThePowerOfTwoOfTheTotal) {
    int made = 0;
    auto make = [&made](ResourcePool<Buffer>&) { ++made; return std::make_shared<Buffer>(); };
    ResourcePool<Buffer> pool(make, 4, 2);
    std::vector<std::shared_ptr<Buffer>> items{std::make_shared<Buffer>(), std::make_shared<Buffer>(),
                                               std::make_shared<Buffer>(), std::make_shared<Buffer>()};
    pool.Return(items, 3);
    EXPECT_EQ(pool.Count(), 5);
    // Two prefilled and three returned objects make 5, which does not fit 4 slots; the next power
    // of two is 8.
    EXPECT_EQ(pool.SlotCount(), 8);
    // The range is laid on top of the two prefilled objects in its own order, so items 0 to 2 take
    // places 2 to 4.
    EXPECT_EQ(pool[2], items[0]);
    EXPECT_EQ(pool[4], items[2]);

    struct Case {
        int slots, free, returned, expected;
    };
    // A total of 3 or of exactly 8 fits 8 slots and leaves them alone, while 16 and 4 make 20 and
    // grow to 32. One object returned to a single slot gives 4, and an empty range changes
    // nothing.
    for (const Case c : {Case{8, 1, 2, 8}, Case{8, 6, 2, 8}, Case{1, 0, 1, 4}, Case{2, 0, 0, 2}, Case{16, 16, 4, 32}}) {
        ResourcePool<Buffer> sized(make, c.slots, c.free);
        sized.Return(items, c.returned);
        EXPECT_EQ(sized.SlotCount(), c.expected) << c.slots << " slots, " << c.free << " + " << c.returned;
        EXPECT_EQ(sized.Count(), std::min(c.slots, c.free) + c.returned);
    }

    std::vector<std::shared_ptr<Buffer>> withNull{std::make_shared<Buffer>(), nullptr};
    EXPECT_THROW(pool.Return(withNull, 2), Platform::ArgumentNullException);
    // Asks for 5 objects from a vector of 4.
    EXPECT_THROW(pool.Return(items, 5), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(pool.Count(), 5);  // refused whole
}

TEST_F(PoolTest, TypedContainerMakesOnePoolOnFirstUse) {
    // A type local to this test, so its pool cannot be shared with another user of the container.
    struct Key {};
    auto first = TypedPoolContainer<Key, Item>::Get(Counting(), 8, 2);
    EXPECT_EQ(first->id, 2);
    first->Dispose();
    // The pool already exists, so the constructor given here is ignored; if it ran, it would
    // throw.
    auto again = TypedPoolContainer<Key, Item>::Get([](Pool<Item>&) -> std::shared_ptr<Item> { throw std::logic_error("not used"); });
    EXPECT_EQ(again, first);

    TypedPoolContainer<Key, Item>::Flush();
    // Moving the counter makes the next id prove its origin: 11 can come only from a pool built
    // anew after the flush.
    made = 10;
    EXPECT_EQ((TypedPoolContainer<Key, Item>::Get(Counting())->id), 11);

    Platform::Engine::Reset();  // flushes too
    made = 20;
    EXPECT_EQ((TypedPoolContainer<Key, Item>::Get(Counting())->id), 21);
}

}  // namespace Kestrel::Pooling::Testing
