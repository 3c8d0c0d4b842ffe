#pragma once
// A loaded scene with a director and a camera brain, ticked in quarter seconds of game time.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

class CameraTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    CameraTest() {
        runtime.scenes().Register("Test", [this](Scene&) {
            Object& main = Object::Create("Main Camera");
            main.AddComponent<Camera>();
            brain = &main.AddComponent<CameraBrain>();
            director = &Object::Create("Director").AddComponent<PlayableDirector>();
        });
        runtime.scenes().LoadScene("Test");
    }

    // A live virtual camera on a new object of that name.
    VirtualCamera& Virtual(const std::string& name, int priority) {
        auto& camera = Object::Create(name).AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }

    void Use(const std::string& text) {
        director->SetAsset(
            std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(json::Json::parse(text), "test.json")));
    }

    // The name of the virtual camera's object the brain shows, or "" for none.
    std::string Shown() const {
        const VirtualCamera* camera = brain->ActiveVirtualCamera();
        return camera == nullptr ? "" : camera->object().name();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
    }

    Runtime runtime;
    Handle<CameraBrain> brain;
    Handle<PlayableDirector> director;
};

}  // namespace engine::testing
