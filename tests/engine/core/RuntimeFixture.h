#pragma once
// Shared pieces of the engine core tests: a Runtime per test and a behaviour that records its hooks.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

using Events = std::vector<std::string>;

// Appends "<tag>.<hook>" to a shared list for every hook it gets.
class Recorder : public Cloneable<Recorder, Behaviour> {
public:
    Recorder(Events* events, std::string tag) : events_(events), tag_(std::move(tag)) {}

    void OnCreated() override { Add("created"); }
    void OnEnabled() override { Add("enabled"); }
    void OnDisabled() override { Add("disabled"); }
    void OnBeforeFirstFrame() override { Add("first"); }
    void OnUpdate() override { Add("update"); }
    void OnFixedUpdate() override {
        if (recordFixedSteps) Add("fixed");
    }
    void OnDestroyed() override { Add("destroyed"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "pause" : "resume"); }

    bool recordFixedSteps = false;  // off: most tests look at frames, not fixed steps

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

private:
    void Add(const char* hook) { events_->push_back(tag_ + "." + hook); }

    Events* events_;
    std::string tag_;
};

class RuntimeTest : public ::testing::Test {
protected:
    Events events;    // before the runtime: its shutdown hooks still record
    Runtime runtime;

    // A live object named `tag` with a Recorder tagged `tag`.
    Recorder& Recorded(const std::string& tag, Object* parent = nullptr) {
        return Object::Create(tag, parent).AddComponent<Recorder>(&events, tag);
    }
    void Ticks(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }
    Events Take() { return std::exchange(events, {}); }
};

}  // namespace engine::testing
