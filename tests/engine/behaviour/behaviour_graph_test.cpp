// The behaviour-graph engine on its own: a small graph's transitions, task results, live-bound
// variables, ticking on scaled time, starting and stopping with its object, and the load-time checks.
#include "engine/assets/ContentError.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Runs behaviour graphs written as JSON text and checks how they move between states. A registry
// maps task, enum and binding names to code, ParseText uses it to build a graph asset, and a
// GraphOwner on an object runs that asset as frames tick. Variables live on a Blackboard and may
// be bound to component fields, so graph and object see each other's changes. The scripted action
// is steered through static fields, which the fixture resets before each test. Separate tests
// cover the Blackboard alone and faults found while parsing.
enum class Mood { Calm, Busy, Gone };

// A field the graph binds to, as the game's components are bound.
class MoodHolder : public Cloneable<MoodHolder, Component> {
public:
    Mood mood = Mood::Calm;
    // Starts empty and is filled in by the fixture. The graph reaches it through the
    // "MoodHolder.onDone" binding.
    std::function<void()> onDone;
};

// An action that runs until the test says how it ends.
class Scripted : public ActionTask {
public:
    // These are static because the graph creates its tasks from their registered names and the
    // test holds no pointer to them. Every Scripted instance therefore shares them.
    static inline int executed = 0;
    static inline int stopped = 0;
    static inline int finishWith = 0;  // 0 running, 1 success, 2 failure
    void ReadParams(ParamReader&) override {}
    void Resolve(Blackboard&) override {}

protected:
    void OnExecute() override { ++executed; }
    // Keeps the action running while finishWith is 0. A value of 1 ends it as a success and 2 as a
    // failure.
    void OnUpdate() override {
        if (finishWith != 0) EndAction(finishWith == 1);
    }
    void OnStop() override { ++stopped; }
};

// Compares a Mood variable with a given member. In the graph below it is used with "not", so it
// passes once the mood is something other than Busy.
class CheckMood : public ConditionTask {
public:
    void ReadParams(ParamReader& reader) override {
        reader.ReadEnum("variable", "Mood", variable_, true);
        reader.ReadEnum("value", "Mood", value_, true);
    }
    // Only the variable needs looking up on the board, since the graphs here write "value" as a
    // member name.
    void Resolve(Blackboard& board) override { variable_.Resolve(board); }

protected:
    bool OnCheck() override { return variable_.Value() == value_.Value(); }

private:
    Param<Mood> variable_;
    Param<Mood> value_;
};

class CallDone : public ActionTask {
public:
    void ReadParams(ParamReader& reader) override { reader.Read("target", target_, true); }
    void Resolve(Blackboard& board) override { target_.Resolve(board); }

protected:
    void OnExecute() override {
        // An empty callback is skipped and the action still succeeds, so an unset onDone does not
        // stall the state.
        if (GraphCallback callback = target_.Value()) callback();
        EndAction(true);
    }

private:
    Param<GraphCallback> target_;
};

// Reads the kinds of parameter the built-in tasks do not: a vector and a transform.
class Aim : public ActionTask {
public:
    void ReadParams(ParamReader& reader) override {
        // The fault cases give either "at" or "from" but not both, so neither is marked with the
        // extra argument that the other tasks pass.
        reader.Read("at", at_);
        reader.Read("from", from_);
    }
    void Resolve(Blackboard&) override {}

protected:
    void OnExecute() override { EndAction(true); }

private:
    Param<Vec3> at_;
    Param<Handle<Transform>> from_;
};

// Built on the first call and reused afterwards, so every graph in these tests is parsed against
// the same registrations.
TaskRegistry& TestRegistry() {
    static TaskRegistry registry = [] {
        // Working on a copy keeps the test tasks and bindings out of the shared registry, while
        // built-in tasks such as Wait and SetBool stay available.
        TaskRegistry made = TaskRegistry::Shared();
        made.Register<Scripted>("Scripted");
        made.Register<CheckMood>("CheckMood");
        made.Register<CallDone>("CallDone");
        made.Register<Aim>("Aim");
        // The names must follow the order of the enumerators, because the binding below converts
        // between Mood and int: Calm is 0, Busy 1 and Gone 2.
        made.RegisterEnum("Mood", {"Calm", "Busy", "Gone"});
        made.RegisterBinding("MoodHolder.mood", BindingType{VariableType::Enum, "Mood", [](Object& agent, Variable& v) {
                                 Handle<MoodHolder> holder = agent.GetComponent<MoodHolder>();
                                 // Returning false tells the caller that this object has no field
                                 // to bind to.
                                 if (!holder) return false;
                                 // The handle is checked on every read because the component may
                                 // be destroyed while the variable still refers to it. Reads then
                                 // give 0, which is Calm.
                                 v.Bind([holder] { return VariableValue(holder ? static_cast<int>(holder->mood) : 0); },
                                        [holder](const VariableValue& value) {
                                            // Writes from the graph go straight into the
                                            // component, and are dropped once it is gone.
                                            if (holder) holder->mood = static_cast<Mood>(std::get<int>(value));
                                        });
                                 return true;
                             }});
        made.RegisterBinding("MoodHolder.onDone", BindingType{VariableType::Callback, "", [](Object& agent, Variable& v) {
                                 Handle<MoodHolder> holder = agent.GetComponent<MoodHolder>();
                                 if (!holder) return false;
                                 // No setter is given, so the graph can fetch and call the
                                 // callback but has no way to replace it through this binding.
                                 v.Bind([holder] { return VariableValue(holder ? holder->onDone : GraphCallback{}); }, nullptr);
                                 return true;
                             }});
        return made;
    }();
    return registry;
}

// Waits for "go", runs Scripted, then calls onDone and goes to Busy; Busy waits 1 s and goes back to
// Rest when the bound mood leaves Busy.
const char* kGraph = R"({
  "variables": [ {"name": "go", "type": "bool"},
                 {"name": "mood", "type": "Mood", "bind": "MoodHolder.mood"},
                 {"name": "done", "type": "callback", "bind": "MoodHolder.onDone"} ],
  "start": "Rest",
  "states": [
    {"name": "Rest", "transitions": [ {"to": "Work", "conditions": [ {"task": "CheckBool", "variable": "$go", "value": true} ]} ]},
    {"name": "Work",
     "actions": [ {"task": "SetBool", "variable": "$go", "value": false}, {"task": "Scripted"}, {"task": "CallDone", "target": "$done"} ],
     "transitions": [ {"to": "Busy", "onFinish": true} ]},
    {"name": "Busy", "actions": [ {"task": "Wait", "seconds": 1} ],
     "transitions": [ {"to": "Rest", "onFinish": true,
                       "conditions": [ {"task": "CheckMood", "variable": "$mood", "value": "Busy", "not": true} ]} ]}
  ]})";

class BehaviourGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static values survive from one test to the next, so without this reset the counts and
        // the chosen ending would depend on test order.
        Scripted::executed = 0;
        Scripted::stopped = 0;
        Scripted::finishWith = 0;
        agent = &Object::Create("cat");
        holder = &agent->AddComponent<MoodHolder>();
        // Setting the mood to Busy matters for the graph: it keeps the inverted check in the Busy
        // state from passing until a test changes the mood.
        holder->onDone = [this] {
            ++done;
            holder->mood = Mood::Busy;
        };
        owner = &agent->AddComponent<GraphOwner>();
        // The path is only a label for error messages, as the text is passed in directly. The
        // graph does not start until the first frame.
        owner->graph = GraphAsset::ParseText(kGraph, "graphs/test.json", TestRegistry());
    }
    void Frame(float dt = 0.1f) { runtime.Tick(dt); }
    // The machine pointer is tested first, so this can be called before the graph has started.
    std::string State() const { return owner->machine() ? owner->machine()->currentStateName() : "(none)"; }
    // The fixture adds no Blackboard itself, and the tests call this only after a first frame has
    // run.
    Blackboard& Board() { return *agent->GetComponent<Blackboard>(); }

    Runtime runtime;
    // These point at objects made in SetUp and owned by the engine, so the fixture never deletes
    // them.
    Object* agent = nullptr;
    MoodHolder* holder = nullptr;
    GraphOwner* owner = nullptr;
    int done = 0;
};

TEST_F(BehaviourGraphTest, RunsItsStatesThroughTaskResultsTransitionsAndBoundVariables) {
    Frame();  // starts the graph
    EXPECT_EQ(State(), "Rest");
    Frame();
    EXPECT_EQ(State(), "Rest") << "nothing is due while go is false";

    Board().SetVariableValue("go", true);
    // A single frame takes the transition, runs SetBool and starts Scripted, since an action that
    // ends at once lets the next begin in the same tick. Clearing go also prevents the graph from
    // leaving Rest again when it returns there.
    Frame();
    EXPECT_EQ(State(), "Work");
    EXPECT_FALSE(Board().GetBool("go")) << "SetBool ran as the state was entered";
    EXPECT_EQ(Scripted::executed, 1);
    Frame();
    EXPECT_EQ(State(), "Work") << "the running action holds the state";
    EXPECT_EQ(done, 0);

    // In the next frame Scripted succeeds, CallDone runs onDone, Work finishes and its onFinish
    // transition enters Busy.
    Scripted::finishWith = 1;
    Frame();
    EXPECT_EQ(done, 1) << "the next action started in the tick the one before succeeded";
    EXPECT_EQ(State(), "Busy");
    EXPECT_EQ(holder->mood, Mood::Busy);

    // Nine frames of 0.1 s bring the wait to 0.9 s, just short of its 1 s. The tenth, below,
    // completes it.
    for (int i = 0; i < 9; ++i) Frame();
    // The check reads the field when the wait ends, so a change made this late still counts.
    holder->mood = Mood::Calm;  // the bound field changes outside the graph
    EXPECT_EQ(State(), "Busy");
    Frame();  // the wait reaches 1 s: the state finishes and the inverted check passes
    EXPECT_EQ(State(), "Rest");
}

TEST_F(BehaviourGraphTest, AFailedActionFinishesItsStateWithoutTheActionsAfterIt) {
    Frame();
    Board().SetVariableValue("go", true);
    Frame();
    // Scripted now ends as a failure. CallDone is skipped, so the mood stays Calm, but Busy is
    // still the current state because its wait has only begun.
    Scripted::finishWith = 2;
    Frame();
    EXPECT_EQ(done, 0) << "the failure skipped CallDone";
    EXPECT_EQ(State(), "Busy") << "the onFinish transition follows a failure too";
}

TEST_F(BehaviourGraphTest, WaitsOnScaledTimeAndStopsWithItsObject) {
    Frame();
    Board().SetVariableValue("go", true);
    Frame();
    runtime.time().SetTimeScale(0);
    for (int i = 0; i < 30; ++i) Frame();
    // Tasks are still updated at time scale 0, so Scripted can finish and the graph can change
    // state. Only the passing of time stands still.
    Scripted::finishWith = 1;
    Frame();
    EXPECT_EQ(State(), "Busy");
    // With the mood changed, the inverted check would pass, which leaves the unfinished wait as
    // the only thing holding the state.
    holder->mood = Mood::Calm;
    // Thirty frames would add up to 3 s at normal speed, well past the wait of 1 s.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(State(), "Busy") << "a frozen game freezes the wait";
    runtime.time().SetTimeScale(1);

    agent->SetActive(false);
    // The machine stops within SetActive itself, without needing another frame.
    EXPECT_FALSE(owner->machine()->isRunning());
    for (int i = 0; i < 30; ++i) Frame();
    agent->SetActive(true);
    // The graph restarts at its start state instead of resuming Busy. It remains in Rest because
    // SetBool cleared go earlier.
    Frame();
    EXPECT_EQ(State(), "Rest") << "going live again starts the graph over";
}

TEST_F(BehaviourGraphTest, LeavingAStateInterruptsItsRunningAction) {
    const char* graph = R"({"variables": [{"name": "stop", "type": "bool"}], "start": "A",
      "states": [ {"name": "A", "actions": [{"task": "Scripted"}],
                   "transitions": [{"to": "B", "conditions": [{"task": "CheckBool", "variable": "$stop", "value": true}]}]},
                  {"name": "B"} ]})";
    // Replaces the graph from SetUp before any frame has run.
    owner->graph = GraphAsset::ParseText(graph, "graphs/interrupt.json", TestRegistry());
    // Switching the object off and on makes the owner go live again, now with the new graph.
    agent->SetActive(false);
    agent->SetActive(true);
    Frame();
    EXPECT_EQ(Scripted::executed, 1);
    // Scripted is left running, so the state never finishes by itself. The transition lacks
    // onFinish and may fire in the middle of the action.
    Board().SetVariableValue("stop", true);
    Frame();
    EXPECT_EQ(State(), "B");
    // An interrupted action is told to stop exactly once, which gives it the chance to tidy up.
    EXPECT_EQ(Scripted::stopped, 1);
}

// Uses a Blackboard without a graph, so type checks, bindings and copying are tested apart from
// any state machine.
TEST(BlackboardTest, RefusesValuesOfAnotherTypeAndCopiesWithoutBindings) {
    Runtime runtime;
    Object& object = Object::Create("board");
    Blackboard& board = object.AddComponent<Blackboard>();
    board.Add("count", VariableType::Int);
    EXPECT_FALSE(board.SetVariableValue("count", true));
    // Setting an undeclared name is refused rather than creating the variable.
    EXPECT_FALSE(board.SetVariableValue("missing", 1));
    EXPECT_TRUE(board.SetVariableValue("count", 4));
    int field = 7;
    // From here on the variable reads and writes the local field. The stored 4 is no longer seen,
    // so the next read gives 7.
    board.Find("count")->Bind([&field] { return VariableValue(field); },
                              [&field](const VariableValue& v) { field = std::get<int>(v); });
    EXPECT_EQ(board.Find("count")->GetInt(), 7);
    board.SetVariableValue("count", 9);
    EXPECT_EQ(field, 9);
    // The copy is made while the bound value is 9, and takes that value as its own.
    Object& copy = Object::Instantiate(object);
    // Changed after copying: a copy that had kept the binding would now read 1 instead of 9.
    field = 1;
    EXPECT_EQ(copy.GetComponent<Blackboard>()->Find("count")->GetInt(), 9) << "the copy keeps the value, not the binding";
}

// One faulty graph and part of the message it must produce. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BadGraph {
    const char* name;
    const char* text;
    const char* fault;
};

class GraphLoadTest : public ::testing::TestWithParam<BadGraph> {};

TEST_P(GraphLoadTest, NamesTheFileAndTheNodeOfAFault) {
    try {
        // The whole graph is checked while parsing, so no object, owner or frame is needed to
        // bring a fault to light.
        GraphAsset::ParseText(GetParam().text, "graphs/bad.json", TestRegistry());
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "graphs/bad.json");
        // Matches just part of the message, so the cases can leave out wording that is not at
        // issue. On a mismatch the full text is printed.
        EXPECT_NE(error.Fault().find(GetParam().fault), std::string::npos) << error.what();
    }
}

// Most cases break one rule in an otherwise small graph, so the expected fault is the one
// reported. Positions in messages count from 1: the first action of A is "state 'A', action 1".
// The integer case uses 2147483648, one more than a 32-bit int can hold, and must be refused
// rather than wrapped to a negative number. The number 1 given for a bool and the text "1" given
// for a float show that constants are not converted between kinds.
INSTANTIATE_TEST_SUITE_P(
    Faults, GraphLoadTest,
    ::testing::Values(
        BadGraph{"NotJson", "{", "does not parse"},
        BadGraph{"NoStates", R"({"start": "A", "states": []})", "no states"},
        BadGraph{"UnknownStart", R"({"start": "Z", "states": [{"name": "A"}]})", "start state \"Z\""},
        BadGraph{"DuplicateState", R"({"start": "A", "states": [{"name": "A"}, {"name": "A"}]})", "state 'A': declared twice"},
        BadGraph{"UnknownTask", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Fly"}]}]})",
                 "state 'A', action 1 (Fly): the task \"Fly\" is not known"},
        BadGraph{"ConditionAsAction", R"({"variables": [{"name": "b", "type": "bool"}], "start": "A",
                 "states": [{"name": "A", "actions": [{"task": "CheckBool", "variable": "$b", "value": true}]}]})",
                 "action 1 (CheckBool): is not an action"},
        BadGraph{"UndeclaredVariable", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "SetBool", "variable": "$x", "value": true}]}]})",
                 "'x', which the graph does not declare"},
        BadGraph{"VariableOfWrongType", R"({"variables": [{"name": "n", "type": "int"}], "start": "A",
                 "states": [{"name": "A", "actions": [{"task": "SetBool", "variable": "$n", "value": true}]}]})",
                 "needs a bool variable"},
        BadGraph{"UnknownEnumMember", R"({"variables": [{"name": "m", "type": "Mood"}], "start": "A",
                 "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"task": "CheckMood", "variable": "$m", "value": "Angry"}]}]}]})",
                 "transition 1, condition 1 (CheckMood): \"value\" must be a member of Mood"},
        BadGraph{"UnknownMember", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Wait", "seconds": 1, "secs": 2}]}]})",
                 "\"secs\" is not a parameter"},
        BadGraph{"MissingParameter", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Wait"}]}]})",
                 "\"seconds\" is missing"},
        BadGraph{"UnknownTarget", R"({"start": "A", "states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
                 "state 'A', transition 1: the state \"B\" does not exist"},
        BadGraph{"UnknownBinding", R"({"variables": [{"name": "m", "type": "Mood", "bind": "Nowhere.mood"}], "start": "A", "states": [{"name": "A"}]})",
                 "variable 'm': the binding \"Nowhere.mood\" is not known"},
        BadGraph{"BindingOfAnotherType", R"({"variables": [{"name": "m", "type": "int", "bind": "MoodHolder.mood"}], "start": "A", "states": [{"name": "A"}]})",
                 "is of another type"},
        BadGraph{"UnknownType", R"({"variables": [{"name": "m", "type": "colour"}], "start": "A", "states": [{"name": "A"}]})",
                 "the type \"colour\" is not known"},
        BadGraph{"ValueOfWrongType", R"({"variables": [{"name": "m", "type": "int", "value": "x"}], "start": "A", "states": [{"name": "A"}]})",
                 "variable 'm': the value does not fit"},
        // A constant that is not of the parameter's kind, for each kind.
        BadGraph{"BoolConstant", R"({"variables": [{"name": "b", "type": "bool"}], "start": "A",
                 "states": [{"name": "A", "actions": [{"task": "SetBool", "variable": "$b", "value": 1}]}]})",
                 "\"value\" must be true, false or a bool variable"},
        BadGraph{"IntConstantTooLarge", R"({"variables": [{"name": "n", "type": "int"}], "start": "A",
                 "states": [{"name": "A", "actions": [{"task": "SetInt", "variable": "$n", "value": 2147483648}]}]})",
                 "\"value\" must be a whole number or an int variable"},
        BadGraph{"FloatConstant", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Wait", "seconds": "1"}]}]})",
                 "\"seconds\" must be a number or a float variable"},
        BadGraph{"VectorConstant", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Aim", "at": [1, 2]}]}]})",
                 "\"at\" must be three numbers or a vector3 variable"},
        BadGraph{"TransformConstant", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Aim", "from": "here"}]}]})",
                 "\"from\" must name a transform variable"},
        BadGraph{"CallbackConstant", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "CallDone", "target": true}]}]})",
                 "\"target\" must name a callback variable"},
        BadGraph{"NotOnAnAction", R"({"start": "A", "states": [{"name": "A", "actions": [{"task": "Wait", "seconds": 1, "not": true}]}]})",
                 "\"not\" is for conditions"}),
    [](const ::testing::TestParamInfo<BadGraph>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
