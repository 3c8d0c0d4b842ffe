// 3-D transforms: world placement through the parent chain, reparenting with and without keeping the
// world placement, turning about the world's axes under a turned parent.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& label = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& label = {}) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 0.05f) << label;
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const std::string& name, Object* parent = nullptr, Vec3 position = {}, float yaw = 0,
                    Vec3 scale = {1, 1, 1}) {
        auto& transform = Object::Create(name, parent).AddComponent<Transform>();
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(Quaternion::AngleAxis(yaw, {0, 1, 0}));
        transform.SetLocalScale(scale);
        return transform;
    }
    Runtime runtime;
};

TEST_F(TransformTest, WorldPlacementComposesThroughTheChainSkippingObjectsWithoutATransform) {
    Transform& rig = Make("rig", nullptr, {10, 0, 0}, 90, {2, 2, 2});
    Object& group = Object::Create("group", &rig.object());  // no transform of its own
    Transform& hand = Make("hand", &group, {0, 0, 1});

    EXPECT_EQ(hand.parentTransform(), &rig);
    // Forward 1, scaled by 2, turned 90 about up: right 2; plus the rig's position.
    ExpectNear(hand.position(), {12, 0, 0});
    ExpectSameRotation(hand.rotation(), Quaternion::AngleAxis(90, {0, 1, 0}));
    ExpectNear(hand.lossyScale(), {2, 2, 2});
    ExpectNear(rig.TransformPoint({0, 0, 1}), {12, 0, 0});
    Vec3 local;
    ASSERT_TRUE(rig.InverseTransformPoint({12, 0, 0}, local));
    ExpectNear(local, {0, 0, 1});

    // Moving the parent moves the child at once.
    rig.SetPosition({0, 5, 0});
    ExpectNear(hand.position(), {2, 5, 0});
    // Setting the child's world values writes local ones relative to the parent.
    hand.SetPosition({0, 5, 4});
    // (0, 0, 4) from the rig, turned back 90 and halved.
    ExpectNear(hand.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedToKeepTheLocalOne) {
    struct Case {
        const char* label;
        bool keepWorld;
        Vec3 expectedWorld;
    };
    const Case cases[] = {{"keep world", true, {1, 2, 3}}, {"keep local", false, {0, 2, 2}}};
    for (const Case& c : cases) {
        Transform& from = Make(std::string("from ") + c.label, nullptr, {1, 0, 0});
        Transform& to = Make(std::string("to ") + c.label, nullptr, {0, 0, 5}, 180);
        Transform& moved = Make("moved", &from.object(), {0, 2, 3}, 30);
        const Quaternion worldBefore = moved.rotation();

        moved.object().SetParent(&to.object(), c.keepWorld);
        ExpectNear(moved.position(), c.expectedWorld, c.label);
        if (c.keepWorld) {
            ExpectSameRotation(moved.rotation(), worldBefore, c.label);
        } else {
            ExpectSameRotation(moved.localRotation(), Quaternion::AngleAxis(30, {0, 1, 0}), c.label);
        }
    }
}

TEST_F(TransformTest, RotateInWorldSpaceTurnsAboutTheWorldAxisUnderATiltedParent) {
    Transform& tilted = Make("tilted");
    tilted.SetLocalRotation(Quaternion::AngleAxis(90, {1, 0, 0}));  // its up is the world's forward
    Transform& role = Make("role", &tilted.object());

    role.Rotate({0, 1, 0}, 90, Space::World);
    // Its forward (world: down after the tilt) turned about the world's vertical stays down.
    ExpectNear(role.rotation() * Vec3{0, 0, 1}, {0, -1, 0}, "world");
    // Its own right, turned about the world's up, points backwards.
    ExpectNear(role.rotation() * Vec3{1, 0, 0}, {0, 0, -1}, "world right");

    Transform& other = Make("other", &tilted.object());
    other.Rotate({0, 1, 0}, 90, Space::Self);
    // About its own up (which the tilt points along the world's forward): its right turns to its
    // parent's back.
    ExpectNear(other.rotation() * Vec3{1, 0, 0}, tilted.rotation() * Vec3{0, 0, -1}, "self right");
    ExpectSameRotation(other.localRotation(), Quaternion::AngleAxis(90, {0, 1, 0}), "self");
}

TEST_F(TransformTest, InstantiateUnderAParentKeepsLocalValuesOrTheWorldPlacement) {
    Transform& source = Make("source", nullptr, {3, 0, 0});
    Transform& parent = Make("parent", nullptr, {0, 0, 10});

    Transform& local = *Object::Instantiate(source.object(), &parent.object(), true).GetComponent<Transform>();
    ExpectNear(local.position(), {3, 0, 10}, "local kept");
    Transform& world = *Object::Instantiate(source.object(), &parent.object(), false).GetComponent<Transform>();
    ExpectNear(world.position(), {3, 0, 0}, "world kept");
}

}  // namespace
}  // namespace engine
