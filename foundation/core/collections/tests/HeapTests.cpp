#include "foundation/core/collections/Heap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrel::Collections {
namespace {

using ::testing::ElementsAre;

struct Node {
    int Key;
};
using NodeRef = std::shared_ptr<Node>;

Heap<NodeRef> MakeHeap() {
    return Heap<NodeRef>([](const NodeRef& a, const NodeRef& b) { return a == b; },
                         [](const NodeRef& a, const NodeRef& b) { return a->Key - b->Key; });
}

std::vector<int> PopAll(Heap<NodeRef>& heap) {
    std::vector<int> keys;
    while (heap.Count() > 0) keys.push_back(heap.Pop()->Key);
    return keys;
}

TEST(Heap, PopsInSorterOrderThenTheDefault) {
    auto heap = MakeHeap();
    for (int key : {5, 1, 4, 1}) heap.Push(std::make_shared<Node>(Node{key}));
    EXPECT_EQ(heap.Count(), 4);
    EXPECT_THAT(PopAll(heap), ElementsAre(1, 1, 4, 5));
    EXPECT_EQ(heap.Pop(), nullptr);
    EXPECT_EQ(heap.Count(), 0);
}

TEST(Heap, ManyKeysComeOutSorted) {
    auto heap = MakeHeap();
    std::vector<int> expected;
    unsigned state = 7;
    for (int i = 0; i < 200; ++i) {
        state = state * 1103515245u + 12345u;
        const int key = static_cast<int>((state >> 16) % 100);
        expected.push_back(key);
        heap.Push(std::make_shared<Node>(Node{key}));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PopAll(heap), expected);
}

TEST(Heap, ClearKeepsTheArrayForANewHeap) {
    auto heap = MakeHeap();
    for (int key : {3, 2}) heap.Push(std::make_shared<Node>(Node{key}));
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
    heap.Push(std::make_shared<Node>(Node{9}));
    EXPECT_THAT(PopAll(heap), ElementsAre(9));
}

TEST(Heap, UpdateItemMovesAChangedKeyEitherWay) {
    auto heap = MakeHeap();
    std::vector<NodeRef> nodes;
    for (int key : {10, 20, 30, 40, 50, 60, 70}) {
        nodes.push_back(std::make_shared<Node>(Node{key}));
        heap.Push(nodes.back());
    }
    nodes[6]->Key = 1;  // a leaf goes to the top
    heap.UpdateItem(nodes[6]);
    nodes[0]->Key = 65;  // the old top goes down
    heap.UpdateItem(nodes[0]);
    EXPECT_EQ(heap.Pop(), nodes[6]);
    EXPECT_THAT(PopAll(heap), ElementsAre(20, 30, 40, 50, 60, 65));
}

TEST(Heap, UpdateItemOfAStrangerLeavesTheHeapIntact) {
    auto heap = MakeHeap();
    for (int key : {2, 1}) heap.Push(std::make_shared<Node>(Node{key}));
    EXPECT_THROW(heap.UpdateItem(std::make_shared<Node>(Node{0})), Platform::ArgumentException);
    EXPECT_THAT(PopAll(heap), ElementsAre(1, 2));
}

TEST(Heap, AFailingSorterLosesNoEntry) {
    bool fail = false;
    Heap<NodeRef> heap([](const NodeRef& a, const NodeRef& b) { return a == b; },
                       [&fail](const NodeRef& a, const NodeRef& b) {
                           if (fail) throw std::runtime_error("sorter");
                           return a->Key - b->Key;
                       });
    for (int key : {4, 3, 2, 1}) heap.Push(std::make_shared<Node>(Node{key}));
    fail = true;
    EXPECT_THROW(heap.Push(std::make_shared<Node>(Node{0})), std::runtime_error);
    EXPECT_THROW(heap.Pop(), std::runtime_error);
    fail = false;
    std::vector<int> keys;
    while (heap.Count() > 0) {
        const NodeRef node = heap.Pop();
        ASSERT_NE(node, nullptr);
        keys.push_back(node->Key);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_THAT(keys, ElementsAre(0, 1, 2, 3, 4));
}

}  // namespace
}  // namespace Kestrel::Collections
