// Objects: hierarchy, activation, components, instantiate, deferred destroy, handles.
#include "RuntimeFixture.h"

#include "engine/core/Log.h"

#include <unordered_set>

namespace engine::testing {
namespace {

// A toy layout: a position relative to the parent (world = sum of the chain), enough to tell "keep local
// layout" from "keep world layout".
class Layout : public Cloneable<Layout, Component> {
public:
    explicit Layout(float x = 0) : x(x) {}
    float x;

    // Walks up the chain by recursion and stops at the first ancestor without a Layout, so
    // anything above such a gap does not count. A root yields just its own x; an x of 10 under a
    // parent of 100 yields 110.
    float World() const {
        const Object* parent = object().parent();
        const Layout* parentLayout = parent != nullptr ? parent->GetComponent<Layout>() : nullptr;
        return x + (parentLayout != nullptr ? parentLayout->World() : 0);
    }
    // Relies on the hook running after the new parent is in place: object().parent() is already
    // the new one, and the old one is known only from the argument. Calling World() on this object
    // here would therefore mix the old x with the new chain. With x = 10, no old parent and a new
    // parent at 100, world is 10 and x becomes -90.
    void OnParentChanged(Object* oldParent, bool keepWorldLayout) override {
        if (!keepWorldLayout) return;
        const Layout* oldLayout = oldParent != nullptr ? oldParent->GetComponent<Layout>() : nullptr;
        const float world = x + (oldLayout != nullptr ? oldLayout->World() : 0);
        const Layout* newLayout = object().parent() != nullptr ? object().parent()->GetComponent<Layout>() : nullptr;
        x = world - (newLayout != nullptr ? newLayout->World() : 0);
    }
};

// A panel that refers to a label inside its own template and to something outside it.
class Panel : public Cloneable<Panel, Recorder> {
public:
    using Cloneable::Cloneable;
    // Points into the template's own tree, so a copy needs it redirected to the copied label.
    Handle<Layout> label;
    Handle<Object> outside;
    std::string createdWithLabel;

    void OnCreated() override {
        Recorder::OnCreated();
        // The label may be unset, which leaves the string empty. The instance id is recorded as
        // well as the name because a copied label has the same name as the template's; only the id
        // tells which of them OnCreated saw.
        createdWithLabel = label ? label->object().name() + "@" + std::to_string(label->object().instanceId()) : "";
    }
    // Both handles go through the map, whether they point inside or outside the tree. The map
    // swaps a handle whose target was cloned and gives back an outside one unchanged, so this
    // class need not know which is which.
    void RemapReferences(const CloneMap& map) override {
        label = map.Remap(label);
        outside = map.Remap(outside);
    }
};

using ObjectTest = RuntimeTest;

TEST_F(ObjectTest, HierarchyOrderAndSiblingIndex) {
    Object& root = Object::Create("root");
    Object& a = Object::Create("a", &root);
    Object& b = Object::Create("b", &root);
    Object& c = Object::Create("c", &root);
    EXPECT_EQ(root.children(), (std::vector<Object*>{&a, &b, &c}));
    c.SetAsFirstSibling();
    EXPECT_EQ(root.children(), (std::vector<Object*>{&c, &a, &b}));
    // With three children the highest index is 2, so a moves to the end.
    a.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(root.children(), (std::vector<Object*>{&c, &b, &a}));
    EXPECT_EQ(b.siblingIndex(), 1);

    // Roots of a scene are siblings too.
    Object& other = Object::Create("other");
    other.SetSiblingIndex(0);
    EXPECT_EQ(runtime.scenes().activeScene().roots(), (std::vector<Object*>{&other, &root}));

    // No cycles.
    LogCapture log;
    // a is a child of root, so this would close a loop. The call is refused with a logged error
    // and root stays where it was, instead of throwing.
    root.SetParent(&a);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent refused"));

    // A detached object becomes a root of the active scene, which leaves a and c under root.
    b.SetParent(nullptr);
    EXPECT_EQ(b.scene(), &runtime.scenes().activeScene());
    EXPECT_EQ(root.childCount(), 2u);
}

TEST_F(ObjectTest, ActivationFollowsTheHierarchyAndInactiveObjectsAreCreatedWhenFirstActivated) {
    Object& root = Object::Create("root");
    root.SetActive(false);
    Object& child = Object::Create("child", &root);
    // The component is added while an ancestor is inactive. The child's own flag is still set, but
    // the hierarchy decides whether hooks run.
    child.AddComponent<Recorder>(&events, "child");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(events.empty());  // inactive: not even created

    root.SetActive(true);
    EXPECT_EQ(Take(), (Events{"child.created", "child.enabled"}));
    // Created comes once in a component's life; switching off and on again repeats only disabled
    // and enabled.
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(Take(), (Events{"child.disabled", "child.enabled"}));
    // Two active ticks give one first and two updates. The two ticks after the deactivation add
    // nothing.
    Ticks(2);
    root.SetActive(false);
    Ticks(2);
    EXPECT_EQ(Take(), (Events{"child.first", "child.update", "child.update", "child.disabled"}));

    // Moving under an inactive parent deactivates as well.
    root.SetActive(true);
    Object& inactive = Object::Create("inactive");
    inactive.SetActive(false);
    // Drops the child.enabled caused by switching root back on, so that only the effect of the
    // move is compared.
    Take();
    child.SetParent(&inactive);
    EXPECT_EQ(Take(), (Events{"child.disabled"}));
}

TEST_F(ObjectTest, GetComponentFindsDerivedTypes) {
    Object& object = Object::Create("o");
    object.AddComponent<Layout>(1.0f);
    Panel& panel = object.AddComponent<Panel>(&events, "panel");
    object.AddComponent<Recorder>(&events, "plain");
    // Panel derives from Recorder, so it matches too, and it wins because it was added before the
    // plain one. Layout derives from Component directly and is not counted among the Behaviours.
    EXPECT_EQ(object.GetComponent<Recorder>(), &panel);
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(object.GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(object.GetComponent<Layout>()->x, 1.0f);
}

TEST_F(ObjectTest, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
    Object& outside = Object::Create("outside");
    Object& prefab = Object::CreateTemplate("Panel");
    Panel& panel = prefab.AddComponent<Panel>(&events, "panel");
    // Creating an object under a template parent makes it part of the template, so the components
    // added to it below stay silent as well.
    Object& labelObject = Object::Create("Label", &prefab);
    Layout& label = labelObject.AddComponent<Layout>(5.0f);
    Object& hiddenChild = Object::Create("Hidden", &prefab);
    hiddenChild.SetActive(false);
    hiddenChild.AddComponent<Recorder>(&events, "hidden");
    panel.label = label;
    panel.outside = outside;
    EXPECT_TRUE(prefab.isTemplate());
    EXPECT_TRUE(events.empty());  // templates get no hooks

    // The copy has to be fully built and its handles remapped before any hook runs;
    // createdWithLabel is checked further down to prove that order.
    Object& copy = Object::Instantiate(prefab);
    Panel* copyPanel = copy.GetComponent<Panel>();
    ASSERT_NE(copyPanel, nullptr);
    EXPECT_NE(copyPanel, &panel);
    EXPECT_EQ(copy.name(), "Panel");
    EXPECT_FALSE(copy.isTemplate());
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.child(0).name(), "Label");
    // The child's own inactive flag is copied, which is why its Recorder sends no created event.
    EXPECT_FALSE(copy.child(1).activeSelf());
    // Inner references point into the copy, already when OnCreated runs; outer ones stay.
    EXPECT_EQ(copyPanel->label.Get(), copy.child(0).GetComponent<Layout>());
    EXPECT_EQ(copyPanel->createdWithLabel, "Label@" + std::to_string(copy.child(0).instanceId()));
    EXPECT_EQ(copyPanel->outside.Get(), &outside);
    EXPECT_EQ(copy.child(0).GetComponent<Layout>()->x, 5.0f);
    EXPECT_EQ(Take(), (Events{"panel.created", "panel.enabled"}));  // the hidden child waits
    // The template is untouched.
    EXPECT_EQ(panel.label.Get(), &label);
    EXPECT_NE(copy.instanceId(), prefab.instanceId());
}

TEST_F(ObjectTest, InstantiateUnderAParentKeepsLocalOrWorldLayout) {
    Object& canvas = Object::Create("canvas");
    canvas.AddComponent<Layout>(100.0f);
    Object& prefab = Object::CreateTemplate("bar");
    prefab.AddComponent<Layout>(10.0f);

    // Keeping the local layout leaves x at 10, so the bar shifts with its parent to 100 + 10 =
    // 110.
    Object& local = Object::Instantiate(prefab, &canvas, /*keepLocalLayout=*/true);
    EXPECT_EQ(local.parent(), &canvas);
    EXPECT_EQ(local.GetComponent<Layout>()->x, 10.0f);
    EXPECT_EQ(local.GetComponent<Layout>()->World(), 110.0f);

    // Keeping the world layout leaves the bar at 10, so x must make up for the parent: 10 - 100 =
    // -90.
    Object& world = Object::Instantiate(prefab, &canvas, /*keepLocalLayout=*/false);
    EXPECT_EQ(world.GetComponent<Layout>()->World(), 10.0f);
    EXPECT_EQ(world.GetComponent<Layout>()->x, -90.0f);
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
    Recorder& parent = Recorded("parent");
    Recorder& child = Recorded("child", &parent.object());
    Recorded("grandchild", &child.object());
    Object& untouched = Object::Create("template-like", nullptr);
    // Deactivated before the component is added, so that component is never created. Destroying it
    // must then send neither disabled nor destroyed.
    untouched.SetActive(false);
    untouched.AddComponent<Recorder>(&events, "never-created");
    // Has no Recorder and so leaves no events, but it must go with its parent all the same.
    Object::Create("x", &parent.object());
    runtime.Tick(0.1f);
    Take();

    const Handle<Object> parentHandle(parent.object());
    const Handle<Recorder> childHandle(child);
    // Destroy only marks the object here. Handles stay alive and the references stay usable until
    // the end of the next tick.
    Object::Destroy(parent.object());
    Object::Destroy(parent.object());  // twice is once
    Object::Destroy(untouched);
    EXPECT_TRUE(parentHandle.Alive());
    EXPECT_TRUE(parent.object().isDestroying());
    runtime.Tick(0.1f);
    // The marked objects still get their update in this frame. Teardown then goes from the deepest
    // object upwards, with disabled before destroyed for each, so a child can still reach its
    // parent in its last hooks.
    EXPECT_EQ(Take(), (Events{"parent.update", "child.update", "grandchild.update", "grandchild.disabled",
                              "grandchild.destroyed", "child.disabled", "child.destroyed", "parent.disabled",
                              "parent.destroyed"}));
    EXPECT_FALSE(parentHandle.Alive());
    EXPECT_FALSE(childHandle.Alive());
    EXPECT_EQ(Object::Find("parent"), nullptr);
    EXPECT_EQ(runtime.scenes().activeScene().rootCount(), 0u);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    Recorder& a = Recorded("a");
    Object& object = a.object();
    Recorder& b = object.AddComponent<Recorder>(&events, "b");
    runtime.Tick(0.1f);
    Take();
    // Removing one component is deferred just like removing an object: a still has its update in
    // this frame, and b carries on afterwards.
    Object::Destroy(a);
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"a.update", "b.update", "a.disabled", "a.destroyed"}));
    EXPECT_EQ(object.GetComponents<Recorder>(), (std::vector<Recorder*>{&b}));
    runtime.Tick(0.1f);
    EXPECT_EQ(Take(), (Events{"b.update"}));
}

TEST_F(ObjectTest, HandlesCompareHashAndNeverResurrect) {
    Object& a = Object::Create("a");
    const Handle<Object> first(a);
    // A handle made from a pointer and one made from a reference to the same object must be equal
    // and hash alike, or the set below would hold two entries.
    const Handle<Object> same(&a);
    EXPECT_EQ(first, same);
    EXPECT_EQ(std::hash<Handle<Object>>{}(first), std::hash<Handle<Object>>{}(same));
    std::unordered_set<Handle<Object>> set{first, same};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_FALSE(Handle<Object>().Alive());

    Recorder& recorder = a.AddComponent<Recorder>(&events, "r");
    // A handle to a derived type converts to one of its base and still reaches the same component.
    const Handle<Behaviour> asBase = Handle<Recorder>(recorder);
    EXPECT_EQ(asBase.Get(), &recorder);

    Object::Destroy(a);
    runtime.Tick(0.1f);
    // The freed slot is reused by the next object; old handles must not see it.
    Object& b = Object::Create("b");
    EXPECT_FALSE(first.Alive());
    EXPECT_FALSE(asBase.Alive());
    // Equality has to tell a new object from a dead one even when both had the same slot,
    // otherwise an old handle would seem to refer to b.
    EXPECT_NE(Handle<Object>(b), first);
    EXPECT_EQ(first, same);  // dead handles keep their identity
}

TEST_F(ObjectTest, NothingLeaksWhenTheRuntimeEnds) {
    const std::size_t before = HandleTarget::LiveCount();
    {
        // The fixture's runtime already exists; count what this test adds and tears down.
        Object& root = Object::Create("root");
        for (int i = 0; i < 10; ++i) Recorded("r" + std::to_string(i), &root);
        Object::Instantiate(root);
        // Objects and components both count: the root, ten children and ten Recorders make 21, and
        // the copy doubles that to 42.
        EXPECT_EQ(HandleTarget::LiveCount(), before + 2 * 21);
        Object::Destroy(root);
        runtime.Tick(0.1f);
        // Only the original tree was destroyed, so the 21 of the copy remain.
        EXPECT_EQ(HandleTarget::LiveCount(), before + 21);
    }
}

}  // namespace
}  // namespace engine::testing
