// The shared render texture and the cameras that draw into it: made once in the model's style at the
// screen's size, shared by every render camera and overlay, and a render camera made before the
// texture's owner logging instead of crashing.
#include "engine/camera/CameraStoryboard.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/story/render/CreateRenderTexture.h"
#include "game/story/render/RenderTextureCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvo::testing {
namespace {

using engine::Camera;
using engine::CameraStoryboard;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::RenderTexture;

// Each test gets a 720 by 1280 screen, a loaded scene for its objects to live in, and a model to
// be copied. The helpers build objects the way an episode would, so a component does its start-up
// work inside the helper call and a test can read the result on the next line.
class RenderTextureTest : public ::testing::Test {
protected:
    RenderTextureTest() {
        engine::Device::Instance().SetScreenSize(720, 1280);
        // The model's size differs from the screen's in both directions, so a texture that took
        // its size from the model would show up as 256. Each setting below, and the depth and
        // format given here, is read back from the new texture by the first test; a style property
        // added to the copying belongs in both places.
        model = std::make_shared<RenderTexture>(256, 256, 16, engine::RenderTextureFormat::ARGBHalf);
        model->name = "Model";
        model->autoGenerateMips = false;
        model->antiAliasing = 4;
        model->filterMode = engine::FilterMode::Point;
        model->anisoLevel = 3;
        model->wrapMode = engine::TextureWrapMode::Clamp;
        model->useMipMap = true;
        model->dimension = engine::TextureDimension::Tex2DArray;
        model->volumeDepth = 2;
        model->enableRandomWrite = true;
        // The scene's builder does nothing, so the scene holds just what the tests put in it.
        runtime.scenes().Register("Episode", [](engine::Scene&) {});
        runtime.scenes().LoadScene("Episode");
    }
    // The device is one shared instance, so the screen size set here would otherwise carry over
    // into whichever test runs next. This body runs before the members go, while the runtime still
    // exists.
    ~RenderTextureTest() override { engine::Device::Instance().Reset(); }

    // The model is assigned after the component has been added, so the owner comes to life without
    // one. That works because the texture is made at the first NewRenderTexture call and not when
    // the owner is created.
    CreateRenderTexture& Owner() {
        auto& owner = Object::Create("RenderTexture").AddComponent<CreateRenderTexture>();
        owner.originalRenderTexture = model;
        return owner;
    }

    // A render camera on a new object; its camera comes first, as a template lays them out.
    RenderTextureCamera& RenderCamera(const std::string& name, std::vector<engine::Handle<CameraStoryboard>> overlays = {}) {
        Object& object = Object::CreateTemplate(name);
        object.AddComponent<Camera>();
        // The overlays are set on the template, before the live copy exists. The copy asks for the
        // texture as it is created, so a list filled in afterwards would come too late for that
        // first pass.
        object.AddComponent<RenderTextureCamera>().cinemachineStoryboards = std::move(overlays);
        Object& live = Object::Instantiate(object);
        // Just the template goes; the returned reference belongs to the live copy. Handles to
        // overlays outside the template still point at the same overlays after the copying.
        Object::Destroy(object);
        return *live.GetComponent<RenderTextureCamera>();
    }

    CameraStoryboard& Overlay(const std::string& name) {
        Object& object = Object::Create(name);
        object.AddComponent<engine::VirtualCamera>();
        auto& overlay = object.AddComponent<CameraStoryboard>();
        // The image starts hidden so that a later true can only come from a render camera.
        overlay.showImage = false;
        return overlay;
    }

    // Declared first, so it exists before the constructor body loads the scene and is destroyed
    // after the model.
    engine::Runtime runtime;
    std::shared_ptr<RenderTexture> model;
};

TEST_F(RenderTextureTest, TheTextureIsScreenSizedInTheModelsStyleAndMadeOnce) {
    CreateRenderTexture& owner = Owner();
    // Creating the owner is enough to register it; no texture has been requested yet.
    EXPECT_EQ(CreateRenderTexture::RT(), &owner);
    const std::shared_ptr<RenderTexture> texture = owner.NewRenderTexture();
    ASSERT_TRUE(texture);
    EXPECT_NE(texture, model);
    EXPECT_EQ(texture->width(), 720);
    EXPECT_EQ(texture->height(), 1280);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_EQ(texture->format(), engine::RenderTextureFormat::ARGBHalf);
    // The name is the one thing not taken from the model, which is called "Model".
    EXPECT_EQ(texture->name, "New Render Texture");
    EXPECT_FALSE(texture->autoGenerateMips);
    EXPECT_EQ(texture->antiAliasing, 4);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(texture->anisoLevel, 3);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(texture->useMipMap);
    EXPECT_EQ(texture->dimension, engine::TextureDimension::Tex2DArray);
    EXPECT_EQ(texture->volumeDepth, 2);
    EXPECT_TRUE(texture->enableRandomWrite);

    engine::Device::Instance().SetScreenSize(1280, 720);  // the screen turns after the first request
    // Comparing the pointers shows that the second request returns the stored texture and not an
    // equal new one.
    EXPECT_EQ(owner.NewRenderTexture(), texture);
    EXPECT_EQ(texture->width(), 720) << "never resized";
    EXPECT_EQ(texture->height(), 1280);

    Object::Destroy(owner.object());
    // The check follows a tick, so it promises an empty RT() by the next frame, not straight after
    // Destroy.
    runtime.Tick(0.1f);
    EXPECT_EQ(CreateRenderTexture::RT(), nullptr);
}

TEST_F(RenderTextureTest, TwoRenderCamerasDrawIntoTheSameTextureAndShowItOnTheirOverlays) {
    CreateRenderTexture& owner = Owner();
    CameraStoryboard& close = Overlay("CM Close");
    CameraStoryboard& wide = Overlay("CM Wide");
    CameraStoryboard& untouched = Overlay("CM Other");
    RenderTextureCamera& first = RenderCamera("Overlay Camera A", {&close});
    // The size changes between the two cameras. A width of 720 at the end therefore shows that
    // creating the first camera already made the texture, and that the second one reused it.
    engine::Device::Instance().SetScreenSize(100, 100);
    // The null entry stands for an unassigned overlay slot; it must be skipped without disturbing
    // the one beside it.
    RenderTextureCamera& second = RenderCamera("Overlay Camera B", {&wide, nullptr});

    const std::shared_ptr<RenderTexture> texture = owner.NewRenderTexture();
    ASSERT_NE(first._camera.Get(), nullptr) << "the camera of its own object";
    EXPECT_EQ(first._camera->targetTexture, texture);
    EXPECT_EQ(second._camera->targetTexture, texture);
    EXPECT_EQ(texture->width(), 720) << "the screen as it was at the first request";
    for (const CameraStoryboard* overlay : {&close, &wide}) {
        EXPECT_EQ(overlay->image, texture);
        EXPECT_TRUE(overlay->showImage);
    }
    EXPECT_EQ(untouched.image, nullptr);
    EXPECT_FALSE(untouched.showImage);
}

TEST_F(RenderTextureTest, ARenderCameraMadeBeforeTheTexturesOwnerLogsAndKeepsDrawingToTheScreen) {
    CameraStoryboard& close = Overlay("CM Close");
    // The capture has to start before the camera is created, because the error is logged during
    // that creation.
    LogCapture log;
    RenderTextureCamera& early = RenderCamera("Overlay Camera", {&close});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no CreateRenderTexture yet"));
    EXPECT_EQ(early._camera->targetTexture, nullptr);
    EXPECT_EQ(close.image, nullptr);
    EXPECT_FALSE(close.showImage);

    // A later call, once the owner exists, does the work.
    Owner();
    // The call is made by hand and repeats the whole pass: fetch the texture, set it as the
    // camera's target, then show it on the overlays.
    early.ResizeTexture();
    EXPECT_NE(early._camera->targetTexture, nullptr);
    EXPECT_TRUE(close.showImage);
}

TEST_F(RenderTextureTest, AnOwnerWithoutAModelLogsAndMakesNothing) {
    CreateRenderTexture& owner = Owner();
    // The model is taken away before anything has asked for a texture. After a first request the
    // stored texture would be returned and the model would no longer matter.
    owner.originalRenderTexture = nullptr;
    LogCapture log;
    RenderTextureCamera& camera = RenderCamera("Overlay Camera");
    EXPECT_EQ(owner.NewRenderTexture(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no model render texture"));
    EXPECT_EQ(camera._camera->targetTexture, nullptr);
}

TEST_F(RenderTextureTest, AnInstantiatedEpisodeTemplateWiresItsOwnCopies) {
    // The owner on the root is created before the render camera below it.
    Object& episode = Object::CreateTemplate("Ep01");
    episode.AddComponent<CreateRenderTexture>().originalRenderTexture = model;
    Object& shot = Object::Create("CM Close", &episode);
    shot.AddComponent<engine::VirtualCamera>();
    auto& overlay = shot.AddComponent<CameraStoryboard>();
    overlay.showImage = false;
    Object& cameraObject = Object::Create("Overlay Camera", &episode);
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<RenderTextureCamera>().cinemachineStoryboards = {&overlay};

    LogCapture log;
    Object& copy = Object::Instantiate(episode);
    // No such error means that the copied owner had registered before the copied camera looked for
    // it.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "RenderTextureCamera"));
    auto* owner = copy.GetComponent<CreateRenderTexture>();
    // RT() names the copy's owner, so the one on the template has not claimed the place.
    ASSERT_EQ(CreateRenderTexture::RT(), owner);
    const std::shared_ptr<RenderTexture> texture = owner->NewRenderTexture();
    // Children keep their creation order: child 0 is the shot and child 1 the camera object. The
    // handle to the template's overlay has been redirected to the overlay inside the copy.
    EXPECT_EQ(copy.child(0).GetComponent<CameraStoryboard>()->image, texture);
    EXPECT_EQ(copy.child(1).GetComponent<Camera>()->targetTexture, texture);
    EXPECT_EQ(overlay.image, nullptr) << "the template's overlay is left alone";
    EXPECT_EQ(cameraObject.GetComponent<Camera>()->targetTexture, nullptr);
    Object::Destroy(episode);
}

}  // namespace
}  // namespace orvo::testing
