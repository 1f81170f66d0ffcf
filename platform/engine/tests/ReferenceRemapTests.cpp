#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Members.h"

namespace Platform {
namespace {

// A record that holds a reference.
struct Link {
    PLATFORM_STRUCT(Link, "Tests", PLATFORM_FIELD(label), PLATFORM_FIELD(node))

    std::string label;
    Ref<SceneNode> node;
};

struct Plain {
    PLATFORM_STRUCT(Plain, "Tests", PLATFORM_FIELD(count))

    int count = 0;
};

// Records that contain themselves: one holds a reference beside the list, one holds none.
struct Tree {
    PLATFORM_STRUCT(Tree, "Tests", PLATFORM_FIELD(children), PLATFORM_FIELD(node))

    std::vector<Tree> children;
    Ref<SceneNode> node;
};
struct Outline {
    PLATFORM_STRUCT(Outline, "Tests", PLATFORM_FIELD(children), PLATFORM_FIELD(depth))

    std::vector<Outline> children;
    int depth = 0;
};

// Every shape of registered member that may hold a reference, and one reference the class
// remaps itself.
class Holder : public ComponentT<Holder> {
    PLATFORM_CLASS(Holder, "Tests", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(node), PLATFORM_FIELD(peer),
                   PLATFORM_FIELD(transforms), PLATFORM_FIELD(link), PLATFORM_FIELD(links), PLATFORM_FIELD(tree),
                   PLATFORM_FIELD(outside),
                   PLATFORM_FIELD(plain), PLATFORM_FIELD(secret_, PLATFORM_PRIVATE),
                   PLATFORM_PROPERTY(partner, partner, SetPartner), PLATFORM_READONLY_PROPERTY(self, self))

public:
    Ref<SceneNode> node;
    Ref<Holder> peer;
    std::vector<Ref<Transform>> transforms;
    Link link;
    std::vector<Link> links;
    Tree tree;
    Ref<SceneNode> outside;
    Plain plain;

    Ref<Holder> partner() const { return partner_; }
    void SetPartner(Ref<Holder> partner) {
        partner_ = std::move(partner);
        ++partnerSets;
    }
    Ref<Holder> self() const { return Ref<Holder>(const_cast<Holder*>(this)); }
    SceneNode* secret() const { return secret_.Get(); }
    void SetSecret(SceneNode& node) { secret_ = node; }

    Ref<SceneNode> cache;  // not registered: the override passes it
    int partnerSets = 0;
    bool overrideSawNodeRemapped = false;
    bool awakeSawPeer = false;

    void RemapReferences(ReferenceRemap& remap) override {
        overrideSawNodeRemapped = remap.Find(node.Get()) == nullptr;  // already the copy's
        remap(cache);
        remap(peer);  // a registered member passed again changes nothing
    }
    void Awake() override { awakeSawPeer = static_cast<bool>(peer); }

private:
    Ref<Holder> partner_;
    Ref<SceneNode> secret_;
};

class ReferenceRemaps : public Testing::EngineTest {};

TEST_F(ReferenceRemaps, TypesKnowWhichValuesHoldReferences) {
    EXPECT_TRUE(TypeOf<Ref<SceneNode>>().HoldsReferences());
    EXPECT_TRUE(TypeOf<std::vector<Ref<Transform>>>().HoldsReferences());
    EXPECT_TRUE(TypeOf<Link>().HoldsReferences());
    EXPECT_TRUE(TypeOf<std::vector<Link>>().HoldsReferences());
    EXPECT_FALSE(TypeOf<Plain>().HoldsReferences());
    EXPECT_FALSE(TypeOf<std::vector<int>>().HoldsReferences());
    EXPECT_FALSE(TypeOf<int>().HoldsReferences());
    // The record first: its list is reached while the record is being looked at.
    EXPECT_TRUE(TypeOf<Tree>().HoldsReferences());
    EXPECT_TRUE(TypeOf<std::vector<Tree>>().HoldsReferences());
    EXPECT_FALSE(TypeOf<Outline>().HoldsReferences());
    EXPECT_FALSE(TypeOf<std::vector<Outline>>().HoldsReferences());

    std::vector<std::string> names;
    for (const MemberInfo* m : TypeOf<Holder>().ReferenceMembers()) names.push_back(m->Name());
    // Fields, then properties; neither plain values nor read-only properties.
    EXPECT_EQ(names, (std::vector<std::string>{"node", "peer", "transforms", "link", "links", "tree", "outside", "secret_", "partner"}));
}

// A template of a root holding references to its child, its own and the child's component, its
// transforms, and nodes in records; plus references to nodes outside it.
TEST_F(ReferenceRemaps, EveryCopyOfATemplateRefersIntoItself) {
    SceneNode& scene = SceneNode::Create("Scene node");
    SceneNode& otherTemplate = SceneNode::CreateTemplate("Other");
    SceneNode& root = SceneNode::CreateTemplate("Root");
    SceneNode& child = SceneNode::CreateTemplate("Child");
    child.transform().SetParent(&root.transform(), false);
    Holder& holder = root.AddComponent<Holder>();
    Holder& inner = child.AddComponent<Holder>();
    holder.node = child;
    holder.peer = inner;
    holder.transforms = {Ref<Transform>(child.transform()), Ref<Transform>(root.transform()), Ref<Transform>(scene.transform())};
    holder.link = {"child", Ref<SceneNode>(child)};
    holder.links = {{"root", Ref<SceneNode>(root)}, {"scene", Ref<SceneNode>(scene)}, {"none", nullptr}};
    holder.tree.children = {Tree{{}, Ref<SceneNode>(child)}};
    holder.outside = otherTemplate;
    holder.SetSecret(child);
    holder.SetPartner(inner);
    holder.cache = child;
    inner.peer = holder;
    inner.SetPartner(Ref<Holder>(nullptr));
    const int holderSets = holder.partnerSets, innerSets = inner.partnerSets;

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        SceneNode& copy = EngineObject::Instantiate(root);
        SceneNode& copyChild = copy.transform().GetChild(0).sceneNode();
        auto* h = copy.GetComponent<Holder>();
        auto* c = copyChild.GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(h->node.Get(), &copyChild);
        EXPECT_EQ(h->peer.Get(), c);
        ASSERT_EQ(h->transforms.size(), 3u);
        EXPECT_EQ(h->transforms[0].Get(), &copyChild.transform());
        EXPECT_EQ(h->transforms[1].Get(), &copy.transform());
        EXPECT_EQ(h->transforms[2].Get(), &scene.transform());  // outside: kept
        EXPECT_EQ(h->link.label, "child");
        EXPECT_EQ(h->link.node.Get(), &copyChild);
        ASSERT_EQ(h->links.size(), 3u);
        EXPECT_EQ(h->links[0].node.Get(), &copy);
        EXPECT_EQ(h->links[1].node.Get(), &scene);
        EXPECT_FALSE(h->links[2].node);
        ASSERT_EQ(h->tree.children.size(), 1u);
        EXPECT_EQ(h->tree.children[0].node.Get(), &copyChild);  // a record in a list in a record
        EXPECT_EQ(h->outside.Get(), &otherTemplate);
        EXPECT_EQ(h->secret(), &copyChild);
        EXPECT_EQ(h->partner().Get(), c);
        EXPECT_EQ(h->cache.Get(), &copyChild);
        EXPECT_EQ(c->peer.Get(), h);
        // The property is set once when its value changes, never when it stays (empty).
        EXPECT_EQ(h->partnerSets, holderSets + 1);
        EXPECT_EQ(c->partnerSets, innerSets);
        EXPECT_TRUE(h->overrideSawNodeRemapped);
        EXPECT_TRUE(h->awakeSawPeer);
    }
    // The template itself is left as it was.
    EXPECT_EQ(holder.node.Get(), &child);
    EXPECT_EQ(holder.links[0].node.Get(), &root);
    EXPECT_EQ(holder.partner().Get(), &inner);
}

// A destroyed object inside the copy's source is not brought back by the remap.
TEST_F(ReferenceRemaps, AnEmptyOrDestroyedReferenceStaysEmpty) {
    SceneNode& root = SceneNode::CreateTemplate("Root");
    SceneNode& gone = SceneNode::CreateTemplate("Gone");
    Holder& holder = root.AddComponent<Holder>();
    holder.node = gone;
    EngineObject::DestroyImmediate(gone);
    SceneNode& copy = EngineObject::Instantiate(root);
    const Holder& h = *copy.GetComponent<Holder>();
    EXPECT_FALSE(h.node);
    EXPECT_FALSE(h.peer);
}

}  // namespace
}  // namespace Platform
