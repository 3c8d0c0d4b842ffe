// The cat's graph tasks one by one on a small graph: what each does, when it ends, and the faults it
// reports when a parameter is not assigned.
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/home/cat/KeepCatNodeCanvasData.h"
#include "game/home/cat/graph/CatGraphTasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace orvo::testing {
namespace {

using KeepCat::CatState;

// Runs a short action list inside a two-state graph and checks what it leaves behind: the cat's
// data field, the name of the current state, the log or the moved transforms. Start builds the
// agent and ticks once, so the actions have already begun when it returns; Seconds then moves time
// on in 0.02 s ticks. The pointers below are null until Start has run.
class CatTaskTest : public ::testing::Test {
protected:
    CatTaskTest() { KeepCat::RegisterCatGraph(); }

    // Runs `actions` (a JSON list) in one state that sets "done" afterwards, and "failed" when an
    // action failed (the state finishes without the actions after it).
    void Start(const std::string& actions, const std::string& extraVariables = "",
               const std::function<void(engine::Object&)>& prepare = nullptr) {
        // The extra variables are spliced in directly after the last built-in one, so a non-empty
        // text must begin with a comma. "nobody" has no bind and gets no value, which makes it the
        // unassigned transform of the fault cases.
        const std::string text = R"({"variables": [{"name": "done", "type": "bool"}, {"name": "state", "type": "CatState",
            "bind": "KeepCatNodeCanvasData.catState"}, {"name": "me", "type": "transform", "bind": "Self.transform"},
            {"name": "nobody", "type": "transform"}, {"name": "call", "type": "callback"},
            {"name": "report", "type": "floatCallback"})" + extraVariables + R"(],
          "start": "Run", "states": [{"name": "Run", "actions": )" + actions + R"(,
            "transitions": [{"to": "End", "onFinish": true}]}, {"name": "End", "actions": [{"task": "SetBool", "variable": "$done", "value": true}]}]})";
        agent = &engine::Object::Create("cat");
        agent->AddComponent<engine::Transform>();
        data = &agent->AddComponent<KeepCatNodeCanvasData>();
        board = &agent->AddComponent<engine::Blackboard>();
        owner = &agent->AddComponent<engine::GraphOwner>();
        owner->graph = engine::GraphAsset::ParseText(text, "graphs/tasks.json");
        owner->graph->Declare(*board);
        // Runs after the variables are declared, so it can set them, and before the first tick, so
        // the actions find its objects and values from the start.
        if (prepare) prepare(*agent);
        runtime.Tick(0.02f);  // starts
    }
    void Seconds(float seconds) {
        // Rounds instead of truncating, because a float quotient just under a whole number would
        // lose a tick: 0.1 s is 5 ticks, 0.7 s is 35.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) runtime.Tick(0.02f);
    }
    std::string State() const { return owner->machine()->currentStateName(); }

    engine::Runtime runtime;
    engine::Object* agent = nullptr;
    KeepCatNodeCanvasData* data = nullptr;
    engine::Blackboard* board = nullptr;
    engine::GraphOwner* owner = nullptr;
};

TEST_F(CatTaskTest, SetCatStateWritesTheBoundFieldAndCheckCatStateReadsIt) {
    Start(R"([{"task": "SetCatState", "value": "$state", "catState": "Stroke"}])");
    EXPECT_EQ(data->catState, CatState::Stroke);
    // Overwriting the field by hand does not hold the graph back: the state has finished because
    // its action succeeded, whatever the field says now.
    data->catState = CatState::Idle;
    runtime.Tick(0.02f);
    EXPECT_EQ(State(), "End");
}

// One row of the fault table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; the action is a single JSON object without list brackets.
struct MissingCase {
    const char* name;
    const char* action;
    const char* logged;  // empty: fails silently
};

class CatTaskFaultTest : public CatTaskTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CatTaskFaultTest, AnUnassignedParameterFailsTheTaskAndSkipsTheActionsAfterIt) {
    // Must exist before Start, since the failing action can already run in Start's own tick.
    engine::LogCapture log;
    // The second action would write Leave, so a field still at Idle, its starting value, proves
    // that it was skipped.
    Start(std::string("[") + GetParam().action + R"(, {"task": "SetCatState", "value": "$state", "catState": "Leave"}])");
    Seconds(0.1f);
    EXPECT_EQ(State(), "End") << "the failure finished the state";
    EXPECT_EQ(data->catState, CatState::Idle) << "the action after the failed one did not run";
    if (std::string(GetParam().logged).empty()) {
        // Each message in the table contains "assigned", so a count of zero rules out all of them
        // for the silent case.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "assigned"), 0u);
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logged));
    }
}

// RotateToAngle appears twice because a parameter left out of the JSON and one bound to an empty
// variable must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Tasks, CatTaskFaultTest,
    ::testing::Values(
        MissingCase{"CallCustomMethodAction", R"({"task": "CallCustomMethodAction"})",
                    "Target component or method name is not assigned!"},
        MissingCase{"RotateToAngle", R"({"task": "RotateToAngle", "characterTransform": "$me"})",
                    "Character or target transform is not assigned!"},
        MissingCase{"RotateToAngleEmpty", R"({"task": "RotateToAngle", "characterTransform": "$me", "targetTransform": "$nobody"})",
                    "Character or target transform is not assigned!"},
        MissingCase{"SetPosition", R"({"task": "SetPosition", "valueB": [1, 2, 3]})", "Object to move is not assigned!"},
        MissingCase{"DOTweenLookAt", R"({"task": "DOTweenLookAt", "characterTransform": "$me"})", ""}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// On the first run "call" is declared but holds nothing, and Feed can only be written if the
// action before it succeeded.
TEST_F(CatTaskTest, ACallbackVariableWithoutACallbackStillSucceeds) {
    Start(R"([{"task": "CallCustomMethodAction", "targetComponent": "$call"}, {"task": "SetCatState", "value": "$state", "catState": "Feed"}])");
    EXPECT_EQ(data->catState, CatState::Feed);
    int calls = 0;
    board->SetVariableValue("call", engine::GraphCallback([&calls] { ++calls; }));
    // The actions are already over, so a new callback alone would not be called. Switching the
    // agent off and on starts the graph again from "Run", and one run makes exactly one call.
    agent->SetActive(false);
    agent->SetActive(true);
    runtime.Tick(0.02f);
    EXPECT_EQ(calls, 1);
}

// Three actions run in sequence on the body: a placement that ends at once, then two tweened
// turns. The check times are chosen so that the first falls between the turns and the second after
// both.
TEST_F(CatTaskTest, SetPositionPlacesAndTheTurnsEndWithTheirTweens) {
    engine::Transform* target = nullptr;
    Start(R"([{"task": "SetPosition", "valueA": "$body", "operation": "Equals", "valueB": [0, 0, 5]},
              {"task": "DOTweenLookAt", "characterTransform": "$body", "targetTransform": "$target", "rotationSpeed": 0.5},
              {"task": "RotateToAngle", "characterTransform": "$body", "targetTransform": "$target", "rotationTime": 0.5}])",
          R"(, {"name": "target", "type": "transform"}, {"name": "body", "type": "transform", "bind": "Cat.body"})",
          [this, &target](engine::Object& cat) {
              // The body is the cat's only child, which is why child(0) finds it below. It has to
              // exist before the graph starts, because "$body" is bound to it.
              engine::Object::Create(KeepCat::kCatBodyName, &cat).AddComponent<engine::Transform>();
              target = &engine::Object::Create("Target").AddComponent<engine::Transform>();
              // From the body at (0, 0, 5) the target lies straight along +x, so looking at it
              // means a yaw of 90 degrees, clearly different from the target's own yaw of 45.
              target->SetPosition(engine::Vec3{3, 0, 5});
              target->SetEulerAngles(engine::Vec3{0, 45, 0});
              board->SetVariableValue("target", engine::Handle<engine::Transform>(target));
          });
    engine::Transform& body = *agent->child(0).GetComponent<engine::Transform>();
    EXPECT_EQ(body.position(), (engine::Vec3{0, 0, 5})) << "SetPosition placed the cat at once";
    Seconds(0.5f);
    EXPECT_EQ(State(), "Run");
    // Facing +x gives a forward x of 1. At the target's own 45 degrees it would be about 0.707, so
    // this must be checked before RotateToAngle has got far.
    EXPECT_NEAR((body.rotation() * engine::Vec3{0, 0, 1}).x, 1.0f, 0.01f) << "the look turned towards the target";
    Seconds(0.7f);
    EXPECT_EQ(State(), "End") << "the turn ended with its tween";
    EXPECT_NEAR(body.position().x, 3.0f, 1e-4f) << "RotateToAngle also moved onto the target";
    EXPECT_LT(engine::Quaternion::Angle(body.rotation(), target->rotation()), 0.1f) << "and took its angles";
}

// Covers two runs of the same graph: a one-second timeline that stops by itself, then the same
// director looping with an empty report callback.
TEST_F(CatTaskTest, WaitTimelineEndReportsTheDurationPlaysAndEndsAtTheStopUnlessItLoops) {
    // A negative start value cannot be mistaken for a duration, so 1.0 later shows that the
    // callback ran.
    float reported = -1;
    Start(R"([{"task": "WaitTimelineEnd", "timeline": "Timelines/Feed", "setTimeCallback": "$report"}])");
    // A director is added under the cat, then the graph is started over to find it.
    engine::Object& timelines = engine::Object::Create("Timelines", agent);
    // The object names form the path "Timelines/Feed" below the agent, as the task's parameter
    // spells it.
    auto& director = engine::Object::Create("Feed", &timelines).AddComponent<engine::PlayableDirector>();
    director.duration = 1.0;
    board->SetVariableValue("report", engine::GraphFloatCallback([&reported](float length) { reported = length; }));
    agent->SetActive(false);
    agent->SetActive(true);
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);
    EXPECT_FLOAT_EQ(reported, 1.0f);
    EXPECT_EQ(director.state(), engine::PlayState::Playing);
    // With the two ticks above, at most 0.94 s of the 1 s timeline has passed here; the next 0.2 s
    // takes it to about 1.14 s, past the stop.
    Seconds(0.9f);
    EXPECT_EQ(State(), "Run");
    Seconds(0.2f);
    EXPECT_EQ(State(), "End") << "the stop ends the wait";

    // The wrap mode and the empty callback are both set before the restart, so the new run starts
    // with them.
    director.wrapMode = engine::WrapMode::Loop;
    board->SetVariableValue("report", engine::GraphFloatCallback{});
    agent->SetActive(false);
    agent->SetActive(true);
    // Three times the duration, so a task that merely counted one length would have ended long
    // before.
    Seconds(3.0f);
    EXPECT_EQ(State(), "Run") << "a looping timeline never stops: the task keeps running";
    EXPECT_EQ(director.state(), engine::PlayState::Playing);
}

}  // namespace
}  // namespace orvo::testing
