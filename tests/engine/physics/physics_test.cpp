// Rays from the main camera through screen points against sphere and box colliders on layer masks,
// the primary pointer the front-ends feed, and the transform helpers the cat's tasks turn and move by.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Transform.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Members are constructed before the constructor body runs, so the runtime already exists when the
// body creates objects. The camera pointer does not own its target; the component belongs to its
// object.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // Layer 8 gets its name here so that GetMask("photo1") in the tests selects the colliders
        // placed on layer 8.
        Layers::Name(8, "photo1");
        Object& cameraObject = Object::Create("Main Camera");
        cameraObject.AddComponent<Transform>();
        camera = &cameraObject.AddComponent<Camera>();
        camera->isMain = true;
    }
    // Builds a sphere whose near surface on the z axis lies at its centre minus the radius, which
    // is where the expected hit points come from: centre 10 and radius 1 give a hit at 9.
    Object& Sphere(Vec3 at, float radius, int layer) {
        Object& object = Object::Create("sphere");
        object.AddComponent<Transform>().SetPosition(at);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.radius = radius;
        collider.layer = layer;
        return object;
    }
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(PhysicsTest, TheScreenCentreLooksAlongTheCamerasForwardAndCornersSpreadByTheFieldOfView) {
    const Vec2 screen{1080, 1920};
    const Ray centre = camera->ScreenPointToRay(Vec2{540, 960}, screen);
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-6f);
    // The point is 960 pixels above the centre of a 1920 pixel high screen, at its top edge. The
    // expected 30 degrees is half of a 60 degree vertical field of view.
    const Ray top = camera->ScreenPointToRay(Vec2{540, 1920}, screen);
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * 180.0f / 3.14159265f, 30.0f, 1e-3f);
    // A quarter turn about up carries forward from +z to +x, so the same centre point must now
    // give a ray along x.
    camera->object().GetComponent<Transform>()->SetRotation(Quaternion::AngleAxis(90, Vec3{0, 1, 0}));
    const Ray turned = camera->ScreenPointToRay(Vec2{540, 960}, screen);
    EXPECT_NEAR(turned.direction.x, 1.0f, 1e-5f) << "the camera's rotation turns the ray";
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(PhysicsTest, RaycastsHitTheNearestColliderOnTheMaskAndGiveTheHitPoint) {
    // Both spheres lie on the ray, the farther one on layer 8 and the nearer on layer 0. Without a
    // mask the hit is at z 4, and with the photo1 mask it is at z 9.
    Sphere(Vec3{0, 0, 10}, 1, 8);
    Object& nearer = Sphere(Vec3{0, 0, 5}, 1, 0);
    Object& box = Object::Create("box");
    box.AddComponent<Transform>().SetPosition(Vec3{3, 0, 5});
    box.GetComponent<Transform>()->SetRotation(Quaternion::AngleAxis(45, Vec3{0, 1, 0}));
    box.AddComponent<BoxCollider>().layer = 8;

    const Ray ray{Vec3{}, Vec3{0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(&hit.collider->object(), &nearer);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-5f);

    ASSERT_TRUE(Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), Layers::GetMask("photo1")));
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-5f) << "the mask skips the nearer sphere";
    // The masked sphere is first met at distance 9, so a ray of length 8 stops short of it.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 8.0f, Layers::GetMask("photo1"))) << "beyond the length";
    // A layer name that was not registered gives a mask that matches none of these colliders.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100.0f, Layers::GetMask("nothing")));

    const Ray atBox{Vec3{3, 0, 0}, Vec3{0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(atBox, hit, 100.0f, Layers::GetMask("photo1")));
    // Turned by 45 degrees, a box of side 1 points an edge at the ray. Half its diagonal is
    // sqrt(0.5), about 0.707, so the hit is at about 4.293; an unturned box would be hit at 4.5.
    EXPECT_NEAR(hit.point.z, 5.0f - std::sqrt(0.5f), 1e-4f) << "the turned box meets the ray at its edge";

    nearer.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-5f) << "an inactive collider is not hit";
    Object::Destroy(box);
    // The test ticks once between Destroy and the raycast, so it promises removal by the next
    // frame and not at the moment of the call.
    runtime.Tick(0.02f);
    EXPECT_FALSE(Physics::Raycast(atBox, hit)) << "a destroyed collider is gone";
}

TEST_F(PhysicsTest, ARaycastThroughTheMainCameraAllocatesNothing) {
    Sphere(Vec3{0, 0, 10}, 1, 8);
    RaycastHit hit;
    // Warm-up: first uses make the device and the layer table once.
    ASSERT_TRUE(Physics::Raycast(Camera::Main()->ScreenPointToRay(Vec2{540, 960}), hit, 1e9f, Layers::GetMask("photo1")));
    // The count is taken after the warm-up, and the loop repeats the whole path from
    // Camera::Main() to the hit, so even one allocation in 100 rounds makes the difference
    // non-zero.
    const long long before = counting::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        Camera* main = Camera::Main();
        ASSERT_TRUE(Physics::Raycast(main->ScreenPointToRay(Vec2{540, 960}), hit, 1e9f, Layers::GetMask("photo1")));
    }
    EXPECT_EQ(counting::AllocationCount() - before, 0);
}

// Each touch event is followed by a Tick before the pointer is read, so the checks describe what a
// frame sees. Held and released do not overlap on the lifting frame: held is already false while
// released is true.
TEST_F(PhysicsTest, ThePrimaryPointerIsHeldUntilTheFrameThatSeesItLift) {
    Input& input = Input::Main();
    input.forwardToEventSystem = false;
    runtime.Tick(0.02f);
    EXPECT_FALSE(input.PrimaryPointer().held);
    input.BeginTouch(0, Vec2{100, 200});
    runtime.Tick(0.02f);
    EXPECT_TRUE(input.PrimaryPointer().held);
    EXPECT_EQ(input.PrimaryPointer().position, (Vec2{100, 200}));
    input.MoveTouch(0, Vec2{110, 200});
    runtime.Tick(0.02f);
    EXPECT_EQ(input.PrimaryPointer().position, (Vec2{110, 200}));
    input.EndTouch(0, Vec2{110, 200});
    runtime.Tick(0.02f);
    EXPECT_FALSE(input.PrimaryPointer().held);
    EXPECT_TRUE(input.PrimaryPointer().released);
    runtime.Tick(0.02f);
    EXPECT_FALSE(input.PrimaryPointer().released) << "released only in that one frame";
}

TEST(TransformHelpers, LookRotationAndMoveTowards) {
    const Quaternion right = Quaternion::LookRotation(Vec3{1, 0, 0});
    EXPECT_LT(Quaternion::Angle(right, Quaternion::AngleAxis(90, Vec3{0, 1, 0})), 1e-3f);
    // The direction has length 2, so the input need not be normalised. The result is checked by
    // the vector it turns, since q and -q are the same rotation.
    const Quaternion back = Quaternion::LookRotation(Vec3{0, 0, -2});
    const Vec3 forward = back * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    // Forward parallel to up makes their cross product zero, so the usual way to find the right
    // axis has nothing to work with here.
    const Quaternion up = Quaternion::LookRotation(Vec3{0, 1, 0});
    EXPECT_NEAR((up * Vec3{0, 0, 1}).y, 1.0f, 1e-5f) << "forward along up still looks there";
    EXPECT_EQ(Quaternion::LookRotation(Vec3{}), Quaternion::Identity());

    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 2.0f), (Vec3{0, 0, 1})) << "arrives exactly when closer";
    // The distance is 5 (a 3-4-5 triangle), so a step of 1 covers a fifth of the way: 3/5 = 0.6
    // and 4/5 = 0.8.
    const Vec3 step = MoveTowards(Vec3{0, 0, 0}, Vec3{0, 3, 4}, 1.0f);
    EXPECT_NEAR(step.y, 0.6f, 1e-6f);
    EXPECT_NEAR(step.z, 0.8f, 1e-6f);
}

}  // namespace
}  // namespace engine::testing
