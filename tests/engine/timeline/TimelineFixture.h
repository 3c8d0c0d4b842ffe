#pragma once
// A scene with one director (and a signal receiver on its object) and an actor object, ticked in
// quarter seconds of game time; timelines are given as JSON texts.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

class TimelineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    TimelineTest() {
        runtime.scenes().Register("Test", [this](Scene&) {
            Object& object = Object::Create("Director");
            director = &object.AddComponent<PlayableDirector>();
            receiver = &object.AddComponent<SignalReceiver>();
            actor = &Object::Create("Actor");
            director->stopped.AddListener([this](PlayableDirector&) { calls.push_back("stopped"); });
        });
        runtime.scenes().LoadScene("Test");
    }

    std::shared_ptr<const TimelineAsset> Use(const std::string& text, WrapMode wrap = WrapMode::None) {
        auto asset = std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(json::Json::parse(text), "test.json"));
        director->SetAsset(asset);
        director->wrapMode = wrap;
        return asset;
    }

    // Binds methods that record "name" or "name(argument)" in `calls`.
    void Record(SignalReceiver& on, const std::vector<std::string>& methods) {
        for (const std::string& method : methods) {
            on.Bind(method, [this, method](const SignalArgument& a) {
                switch (a.kind) {
                    case SignalArgumentKind::None: calls.push_back(method); break;
                    case SignalArgumentKind::Text: calls.push_back(method + "(" + a.text + ")"); break;
                    case SignalArgumentKind::Branch: calls.push_back(method + "(#" + std::to_string(a.branch) + ")"); break;
                    case SignalArgumentKind::Clip: calls.push_back(method + "(clip " + a.clip + ")"); break;
                }
            });
        }
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
    }
    // The calls recorded since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    Runtime runtime;
    Handle<PlayableDirector> director;
    Handle<SignalReceiver> receiver;
    Handle<Object> actor;
    std::vector<std::string> calls;
};

}  // namespace engine::testing
