/*
 * Gives the cat's behaviour graph its tasks and the bindings that tie graph variables to live
 * objects. RegisterCatGraph enters them by name in a TaskRegistry. A task takes its parameters in
 * ReadParams, links them to the blackboard in Resolve and acts in OnExecute. It reports through
 * EndAction, either at once or, for turns and timelines, later from a callback, and OnStop then
 * lets go of the tweens or the listener. The bindings read the agent's components through handles,
 * and only the one for catState can also be written.
 */
#include "game/home/cat/graph/CatGraphTasks.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/TweenRunner.h"
#include "game/home/cat/CatState.h"
#include "game/home/cat/KeepCatNodeCanvasData.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/graph/StrokingCat.h"

#include <memory>
#include <string_view>

namespace orvo::KeepCat {

namespace {

// The enum parameters, RegisterEnum and the catState binding all have to use this same name, or
// the state labels would not be found.
constexpr std::string_view kCatStateType = "CatState";

// Compares a state variable with a fixed state at each check, so the result follows changes made
// elsewhere, for example by SetCatState.
class CheckCatState : public engine::ConditionTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        reader.ReadEnum("catState", kCatStateType, catState_, true);
        // A literal here would make the condition the same on every check.
        if (!catState_.isVariable()) reader.Fail("\"catState\" must name a CatState variable");
        reader.ReadEnum("staticCatState", kCatStateType, staticCatState_, true);
    }
    // Only the variable side is linked to the board; staticCatState serves as the literal to
    // compare with.
    void Resolve(engine::Blackboard& board) override { catState_.Resolve(board); }
    std::string Summary() const override {
        return catState_.Text("") + " == " + std::string(CatStateName(staticCatState_.Value()));
    }

protected:
    bool OnCheck() override { return catState_.Value() == staticCatState_.Value(); }

private:
    engine::Param<CatState> catState_;
    engine::Param<CatState> staticCatState_;
};

// Mind the parameter names: "value" names the variable that is written, and "catState" is the
// state written into it.
class SetCatState : public engine::ActionTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        reader.ReadEnum("value", kCatStateType, value_, true);
        // A literal has nowhere to store the new state.
        if (!value_.isVariable()) reader.Fail("\"value\" must name a CatState variable");
        reader.ReadEnum("catState", kCatStateType, catState_, true);
    }
    void Resolve(engine::Blackboard& board) override { value_.Resolve(board); }
    std::string Summary() const override {
        return value_.Text("") + " = " + std::string(CatStateName(catState_.Value()));
    }

protected:
    void OnExecute() override {
        // If the variable is bound to KeepCatNodeCanvasData.catState, the write goes through that
        // binding's setter into the component.
        value_.Write(catState_.Value());
        EndAction(true);
    }

private:
    engine::Param<CatState> value_;
    engine::Param<CatState> catState_;
};

// Despite its name, targetComponent holds the callback itself, not a component. The action calls
// it once and ends in the same step.
class CallCustomMethodAction : public engine::ActionTask {
public:
    void ReadParams(engine::ParamReader& reader) override { reader.Read("targetComponent", targetComponent_); }
    void Resolve(engine::Blackboard& board) override { targetComponent_.Resolve(board); }

protected:
    void OnExecute() override {
        // A parameter left out of the graph is an error and fails the action. One that is present
        // but yields an empty callback, such as an event without listeners, is skipped below and
        // still succeeds.
        if (targetComponent_.isAbsent()) {
            engine::Log::Error("Target component or method name is not assigned!");
            EndAction(false);
            return;
        }
        if (engine::GraphCallback callback = targetComponent_.Value()) callback();
        EndAction(true);
    }

private:
    engine::Param<engine::GraphCallback> targetComponent_;
};

// Turns a transform's world rotation from where it is to `to` over `seconds`, on game time.
engine::Tween TurnTo(engine::Handle<engine::Transform> transform, engine::Quaternion to, float seconds) {
    // The starting rotation is read once, so the transform must be alive at the call. Each step
    // then blends between two fixed rotations; reading the current one every time would compound
    // the turn.
    const engine::Quaternion from = transform->rotation();
    return engine::TweenRunner::Main().To(
        transform, [] { return 0.0f; },
        [transform, from, to](float t) {
            // The transform may be destroyed while the tween runs, so each step checks it again.
            if (transform) transform->SetRotation(engine::Quaternion::Slerp(from, to, t));
        },
        1.0f, seconds);
}

// Shared base for tasks that move a character relative to a target: it reads and links both
// transforms and keeps the running tweens. A derived task has to add its tweens to tweens_, or
// OnStop cannot reach them.
class TransformTask : public engine::ActionTask {
protected:
    void ReadTransforms(engine::ParamReader& reader) {
        reader.Read("characterTransform", characterTransform_);
        reader.Read("targetTransform", targetTransform_);
    }
    void ResolveTransforms(engine::Blackboard& board) {
        characterTransform_.Resolve(board);
        targetTransform_.Resolve(board);
    }
    // Checks both objects as they are now. Derived tasks call it at the start of OnExecute, before
    // they dereference either handle.
    bool HasBoth() const { return characterTransform_.Value().Alive() && targetTransform_.Value().Alive(); }
    void OnStop() override {
        // A tween left running would go on turning the character, and its OnComplete, which holds
        // this, could end a task that has already been stopped.
        for (engine::Tween& tween : tweens_) tween.Kill();
        tweens_.clear();
    }

    engine::Param<engine::Handle<engine::Transform>> characterTransform_;
    engine::Param<engine::Handle<engine::Transform>> targetTransform_;
    std::vector<engine::Tween> tweens_;
};

// Turns the character to face the target and ends when the turn is complete.
class DOTweenLookAt : public TransformTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        ReadTransforms(reader);
        reader.Read("rotationSpeed", rotationSpeed_);
    }
    void Resolve(engine::Blackboard& board) override {
        ResolveTransforms(board);
        rotationSpeed_.Resolve(board);
    }

protected:
    void OnExecute() override {
        if (!HasBoth()) {
            EndAction(false);
            return;
        }
        engine::Handle<engine::Transform> character = characterTransform_.Value();
        // The direction is taken once, so a target that moves during the turn is not followed. It
        // keeps the height difference, so a higher or lower target also tilts the character.
        const engine::Vec3 towards = targetTransform_.Value()->position() - character->position();
        engine::Tween tween = TurnTo(character, engine::Quaternion::LookRotation(towards), rotationSpeed_.Value());
        tween.OnComplete([this] { EndAction(true); });
        tweens_.push_back(tween);
    }

private:
    // Despite its name this is the length of the turn in seconds, whatever the angle: a larger
    // value turns more slowly, and the default takes 5 s.
    engine::Param<float> rotationSpeed_ = engine::Param<float>::Constant(5.0f);
};

// Brings the character to the target's angles and position together, with one tween for each over
// the same time.
class RotateToAngle : public TransformTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        ReadTransforms(reader);
        reader.Read("rotationTime", rotationTime_);
    }
    void Resolve(engine::Blackboard& board) override {
        ResolveTransforms(board);
        rotationTime_.Resolve(board);
    }

protected:
    void OnExecute() override {
        if (!HasBoth()) {
            engine::Log::Error("Character or target transform is not assigned!");
            EndAction(false);
            return;
        }
        engine::Handle<engine::Transform> character = characterTransform_.Value();
        // The reference is used only inside this call: the tweens receive copies of the target's
        // angles and position, so later changes to the target have no effect.
        const engine::Transform& target = *targetTransform_.Value();
        const float seconds = rotationTime_.Value();
        engine::TweenRunner& runner = engine::TweenRunner::Main();
        engine::Tween turn = runner.Rotate(
            character, [character] { return character->eulerAngles(); },
            [character](const engine::Vec3& e) {
                if (character) character->SetEulerAngles(e);
            },
            target.eulerAngles(), seconds, engine::RotateMode::Fast);
        // Only the turn ends the action. The move lasts equally long but may still have its last
        // step to make at that moment, which is why OnStop below treats a normal end differently.
        turn.OnComplete([this] { EndAction(true); });
        engine::Tween move = runner.To(
            character, [character] { return character->position(); },
            [character](const engine::Vec3& p) {
                if (character) character->SetPosition(p);
            },
            target.position(), seconds);
        tweens_.push_back(turn);
        tweens_.push_back(move);
    }
    void OnStop() override {
        // The move goes on to its end after the turn completed; only an interruption stops both.
        if (status() == engine::TaskStatus::Idle) TransformTask::OnStop();
        // After a normal end this forgets the tweens without killing them, so the next run starts
        // with an empty list.
        tweens_.clear();
    }

private:
    engine::Param<float> rotationTime_ = engine::Param<float>::Constant(0.5f);
};

// Puts an object at a given position in a single step, without a tween.
class SetPositionTask : public engine::ActionTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        reader.Read("valueA", valueA_);
        std::string ignored;
        // The operation is read and discarded: the task assigns valueB whatever this text says.
        reader.Text("operation", ignored);
        reader.Read("valueB", valueB_);
    }
    void Resolve(engine::Blackboard& board) override {
        valueA_.Resolve(board);
        valueB_.Resolve(board);
    }

protected:
    void OnExecute() override {
        engine::Handle<engine::Transform> moved = valueA_.Value();
        // The object is fetched once and checked, so an unset or destroyed one fails the action
        // before anything is moved.
        if (!moved) {
            engine::Log::Error("Object to move is not assigned!");
            EndAction(false);
            return;
        }
        moved->SetPosition(valueB_.Value());
        EndAction(true);
    }

private:
    engine::Param<engine::Handle<engine::Transform>> valueA_;
    engine::Param<engine::Vec3> valueB_;
};

// Plays the timeline found at a path below the agent and stays running until its director stops.
// The length can be passed on beforehand through setTimeCallback.
class WaitTimelineEnd : public engine::ActionTask {
public:
    void ReadParams(engine::ParamReader& reader) override {
        reader.Text("timeline", timelinePath_, true);
        reader.Read("setTimeCallback", setTimeCallback_);
    }
    void Resolve(engine::Blackboard& board) override {
        setTimeCallback_.Resolve(board);
        // Cleared first, so that a failed search does not leave the director of an earlier Resolve
        // in place. The missing director is reported only when the task runs.
        director_ = nullptr;
        if (engine::Object* found = FindPath(agent(), timelinePath_)) director_ = found->GetComponent<engine::PlayableDirector>();
    }
    std::string Summary() const override { return "Wait " + timelinePath_ + " sec."; }

protected:
    void OnExecute() override {
        engine::PlayableDirector* director = director_.Get();
        if (director == nullptr) {
            engine::Log::Error("WaitTimelineEnd: no timeline director at \"" + timelinePath_ + "\"");
            EndAction(false);
            return;
        }
        // The callback is optional. It receives the length before Play, so whoever listens knows
        // the duration when the timeline starts.
        if (!setTimeCallback_.isAbsent()) {
            if (engine::GraphFloatCallback report = setTimeCallback_.Value()) report(static_cast<float>(director->duration));
        }
        director->Play();
        // The task ends on the stopped event, whatever made the director stop. The listener is
        // removed first, so that a later run of the same director is not reported to a finished
        // task.
        listener_ = director->stopped.AddListener([this](engine::PlayableDirector&) {
            Unlisten();
            EndAction(true);
        });
    }
    // Covers an interrupted wait, where the stopped event has not come yet. After a normal end the
    // listener is already gone and this does nothing.
    void OnStop() override { Unlisten(); }

private:
    // Walks down one level per path part: "A/B" looks for A among the root's direct children and
    // then for B among the children of A. The first child with a matching name wins, even if a
    // later one of the same name would lead further. A missing part gives null, and an empty path
    // gives the root itself.
    static engine::Object* FindPath(engine::Object* root, std::string_view path) {
        engine::Object* at = root;
        while (at != nullptr && !path.empty()) {
            const std::size_t slash = path.find('/');
            // Without a slash the position is npos, and substr then takes the whole remaining text
            // as the last name.
            const std::string_view name = path.substr(0, slash);
            engine::Object* next = nullptr;
            for (engine::Object* child : at->children()) {
                if (child->name() == name) {
                    next = child;
                    break;
                }
            }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }
    void Unlisten() {
        // Zero means no listener is registered, so repeated calls are harmless. The director is
        // checked because it may have been destroyed during the wait.
        if (listener_ != 0) {
            if (engine::PlayableDirector* director = director_.Get()) director->stopped.RemoveListener(listener_);
        }
        listener_ = 0;
    }

    std::string timelinePath_;
    engine::Param<engine::GraphFloatCallback> setTimeCallback_;
    engine::Handle<engine::PlayableDirector> director_;
    engine::ListenerId listener_ = 0;
};

// ---- bindings ------------------------------------------------------------------------------------------

template <class Read>
engine::BindingType CatBinding(engine::VariableType type, Read read) {
    // Builds a read-only binding from a getter on the agent's KeepCat_Cat. The component is looked
    // up once, when the variable is bound, and binding fails if the agent has none.
    return engine::BindingType{type, "", [read](engine::Object& agent, engine::Variable& variable) {
                                   engine::Handle<KeepCat_Cat> cat = agent.GetComponent<KeepCat_Cat>();
                                   if (!cat) return false;
                                   // The variable gets a function, not a value, so a callback or
                                   // position assigned to the cat after binding is still seen. The
                                   // null passed as setter makes it read-only.
                                   variable.Bind([cat, read] { return cat ? read(*cat) : engine::DefaultValue(engine::VariableType::Bool); },
                                                 nullptr);
                                   return true;
                               }};
}

}  // namespace

// The strings are the names by which a graph refers to tasks and bindings, so changing one breaks
// the graphs that use it, while the C++ class names are free to change.
void RegisterCatGraph(engine::TaskRegistry& registry) {
    registry.Register<CheckCatState>("CheckCatState");
    registry.Register<SetCatState>("SetCatState");
    registry.Register<CallCustomMethodAction>("CallCustomMethodAction");
    registry.Register<DOTweenLookAt>("DOTweenLookAt");
    registry.Register<RotateToAngle>("RotateToAngle");
    // Registered without the class's Task suffix.
    registry.Register<SetPositionTask>("SetPosition");
    registry.Register<WaitTimelineEnd>("WaitTimelineEnd");
    registry.Register<CatInteract::StrokingCat>("StrokingCat");
    // The order of the labels has to match the numbers of CatState, because the catState binding
    // converts between the enum and a plain int: "Stroke" is entry 3 and is written back as
    // static_cast<CatState>(3).
    registry.RegisterEnum(std::string(kCatStateType), {"Idle", "Feed", "Decoration", "Stroke", "Leave"});

    registry.RegisterBinding(
        "KeepCatNodeCanvasData.catState",
        engine::BindingType{engine::VariableType::Enum, std::string(kCatStateType), [](engine::Object& agent, engine::Variable& variable) {
                                engine::Handle<KeepCatNodeCanvasData> data = agent.GetComponent<KeepCatNodeCanvasData>();
                                if (!data) return false;
                                // If the component is gone, the variable reads 0, the entry
                                // labelled "Idle".
                                variable.Bind([data] { return engine::VariableValue(data ? static_cast<int>(data->catState) : 0); },
                                              [data](const engine::VariableValue& value) {
                                                  // The value must hold an int, since std::get throws
                                                  // on any other alternative. The number is cast
                                                  // without a range check, so it has to come from the
                                                  // registered labels.
                                                  if (data) data->catState = static_cast<CatState>(std::get<int>(value));
                                              });
                                return true;
                            }});
    registry.RegisterBinding("KeepCat_Cat.catEnterCallback",
                             CatBinding(engine::VariableType::Callback, [](KeepCat_Cat& cat) {
                                 return engine::VariableValue(engine::GraphCallback(cat.catEnterCallback));
                             }));
    registry.RegisterBinding("KeepCat_Cat.feedingEndCallback",
                             CatBinding(engine::VariableType::Callback, [](KeepCat_Cat& cat) {
                                 return engine::VariableValue(engine::GraphCallback(cat.feedingEndCallback));
                             }));
    registry.RegisterBinding("KeepCat_Cat.catInteractEndCallback",
                             CatBinding(engine::VariableType::Callback, [](KeepCat_Cat& cat) {
                                 // An event without listeners is handed out as an empty callback,
                                 // so that a task can tell there is nothing to call.
                                 // CallCustomMethodAction then skips the call and succeeds.
                                 if (cat.catInteractEndCallback.listenerCount() == 0) return engine::VariableValue(engine::GraphCallback{});
                                 // The returned callback may be kept longer than the cat exists,
                                 // so it holds a handle and checks it when called.
                                 engine::Handle<KeepCat_Cat> handle = &cat;
                                 return engine::VariableValue(engine::GraphCallback([handle] {
                                     if (handle) handle->catInteractEndCallback.Invoke();
                                 }));
                             }));
    registry.RegisterBinding("KeepCat_Cat.setFeedTimelineLength",
                             CatBinding(engine::VariableType::FloatCallback, [](KeepCat_Cat& cat) {
                                 // Follows the same rule as the interaction event above: no
                                 // listeners means an empty callback, which WaitTimelineEnd tests
                                 // before it reports the length.
                                 if (cat.setFeedTimelineLength.listenerCount() == 0) {
                                     return engine::VariableValue(engine::GraphFloatCallback{});
                                 }
                                 engine::Handle<KeepCat_Cat> handle = &cat;
                                 // Passes the length on to whoever listens at the time of the
                                 // call, not to those present when the variable was read.
                                 return engine::VariableValue(engine::GraphFloatCallback([handle](float length) {
                                     if (handle) handle->setFeedTimelineLength.Invoke(length);
                                 }));
                             }));
    registry.RegisterBinding("KeepCat_Cat.catPosition", CatBinding(engine::VariableType::Transform, [](KeepCat_Cat& cat) {
                                 return engine::VariableValue(cat.catPosition);
                             }));
    registry.RegisterBinding("KeepCat_Cat.enterPosition", CatBinding(engine::VariableType::Transform, [](KeepCat_Cat& cat) {
                                 return engine::VariableValue(cat.enterPosition);
                             }));
    registry.RegisterBinding(
        "Cat.body",
        engine::BindingType{engine::VariableType::Transform, "", [](engine::Object& agent, engine::Variable& variable) {
                                for (engine::Object* child : agent.children()) {
                                    // Only direct children of the agent are searched, and the
                                    // first one with this name decides.
                                    if (child->name() != kCatBodyName) continue;
                                    engine::Handle<engine::Transform> body = child->GetComponent<engine::Transform>();
                                    // A body without a transform fails the binding at once;
                                    // children after it are not tried.
                                    if (!body) return false;
                                    // The transform is fixed when the variable is bound, so a body
                                    // that is replaced later is not picked up.
                                    variable.Bind([body] { return engine::VariableValue(body); }, nullptr);
                                    return true;
                                }
                                return false;
                            }});
    registry.RegisterBinding(
        "Self.transform",
        engine::BindingType{engine::VariableType::Transform, "", [](engine::Object& agent, engine::Variable& variable) {
                                engine::Handle<engine::Transform> own = agent.GetComponent<engine::Transform>();
                                // Adds a transform if the agent has none, so unlike the other
                                // bindings this one does not fail. Binding it can therefore change
                                // the agent.
                                if (!own) own = &agent.AddComponent<engine::Transform>();
                                variable.Bind([own] { return engine::VariableValue(own); }, nullptr);
                                return true;
                            }});
}

}  // namespace orvo::KeepCat
