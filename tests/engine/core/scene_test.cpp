// Scenes: builders, single-mode async loads, kept objects, finding, async operations.
#include "RuntimeFixture.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <stdexcept>

namespace engine::testing {
namespace {

class Configured : public Cloneable<Configured, Behaviour> {
public:
    int value = 0;
    // -1 means OnCreated has not run, which a plain 0 could not be told from.
    int valueAtCreation = -1;
    void OnCreated() override { valueAtCreation = value; }
};

class SceneTest : public RuntimeTest {
protected:
    // Builders run later, at each load, and reach the fixture through this. Objects they create
    // land in the scene being loaded, and their Recorders write to the fixture's event list.
    SceneTest() {
        runtime.scenes().Register("Start", [this](Scene&) {
            Recorded("manager");
            Recorded("start-only");
        });
        runtime.scenes().Register("Episode", [this](Scene&) {
            Recorder& controller = Recorded("controller");
            Recorded("actor", &controller.object());
            // Set up after AddComponent: hooks wait for activation, so OnCreated sees the value.
            Object::Create("configured").AddComponent<Configured>().value = 42;
        });
    }
};

// Never finishes by itself, so the flag can only be set by its frame being destroyed.
Routine Forever(bool* gone) {
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    } guard{gone};
    for (;;) co_await NextFrame{};
}

TEST_F(SceneTest, AsyncLoadReplacesTheSceneInTheNextFrameAndKeepsKeptObjects) {
    // The direct load is complete on return, so its objects can be looked up in the next lines.
    runtime.scenes().LoadScene("Start");
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Start");
    Object* manager = Object::Find("manager");
    ASSERT_NE(manager, nullptr);
    manager->KeepAcrossLoads();
    Object& panel = Object::Create("panel");  // loaded without parent, then put under the kept root
    panel.AddComponent<Recorder>(&events, "panel");
    // Being kept follows from the root: the panel becomes kept by moving under manager, without a
    // call of its own.
    panel.SetParent(manager);
    EXPECT_TRUE(panel.isKept());
    bool keptRoutineGone = false, sceneRoutineGone = false;
    // One endless routine on a kept object and one on a scene object, to show that the load ends
    // only the second.
    manager->GetComponent<Recorder>()->StartRoutine(Forever(&keptRoutineGone));
    Object::Find("start-only")->GetComponent<Recorder>()->StartRoutine(Forever(&sceneRoutineGone));
    // Uses up the first events of the existing objects, so the next list shows only what the load
    // brings.
    runtime.Tick(0.1f);
    Take();

    auto load = runtime.scenes().LoadSceneAsync("Episode");
    // Nothing has happened yet; the switch waits for the end of the next tick, after the old
    // scene's updates.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0);
    int completions = 0;
    // Runs once the new scene is active, so a callback can already work with its objects.
    load->OnCompleted([&] {
        ++completions;
        EXPECT_EQ(runtime.scenes().activeScene().name(), "Episode");
    });
    runtime.Tick(0.1f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Take(), (Events{"manager.update", "start-only.update", "panel.update",  // the frame's updates
                              "start-only.disabled", "start-only.destroyed",         // old scene goes
                              "controller.created", "controller.enabled",            // new one, in order
                              "actor.created", "actor.enabled"}));
    EXPECT_TRUE(sceneRoutineGone);
    EXPECT_FALSE(keptRoutineGone);
    EXPECT_EQ(Object::Find("start-only"), nullptr);
    // 42 was assigned after AddComponent returned; seeing it here proves that created hooks wait
    // until the builder is done.
    EXPECT_EQ(Object::FindFirstOfType<Configured>()->valueAtCreation, 42);

    // Subscribing after completion fires at once.
    load->OnCompleted([&] { ++completions; });
    EXPECT_EQ(completions, 2);

    runtime.Tick(0.1f);
    // All first events come before any update in the frame, and the kept objects update before
    // those of the newly loaded scene.
    EXPECT_EQ(Take(), (Events{"controller.first", "actor.first", "manager.update", "panel.update",
                              "controller.update", "actor.update"}));

    // Moved back into the active scene, the next load destroys it.
    runtime.scenes().MoveToActiveScene(*manager);
    EXPECT_FALSE(manager->isKept());
    runtime.scenes().LoadSceneAsync("Episode");
    runtime.Tick(0.1f);
    EXPECT_TRUE(keptRoutineGone);
    EXPECT_EQ(Object::Find("manager"), nullptr);
    EXPECT_EQ(Object::Find("panel"), nullptr);
}

TEST_F(SceneTest, FindingCoversTheActiveSceneAndKeptObjects) {
    runtime.scenes().LoadScene("Start");
    Object::Find("manager")->KeepAcrossLoads();
    runtime.scenes().LoadScene("Episode");
    Object::Create("inactive").AddComponent<Recorder>(&events, "inactive");
    Object::Find("inactive")->SetActive(false);
    Object& prefab = Object::CreateTemplate("prefab");
    prefab.AddComponent<Recorder>(&events, "prefab");

    // Results start with the active scene and end with the kept objects, although manager is older
    // than the others.
    std::vector<std::string> tags;
    for (Recorder* recorder : Object::FindAllOfType<Recorder>()) tags.push_back(recorder->tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"controller", "actor", "manager"}));
    // The three above plus the inactive one. The template stays out even here.
    EXPECT_EQ(Object::FindAllOfType<Recorder>(/*includeInactive=*/true).size(), 4u);
    EXPECT_EQ(Object::FindFirstOfType<Recorder>()->tag(), "controller");
    EXPECT_NE(Object::Find("manager"), nullptr);
    EXPECT_EQ(Object::Find("inactive"), nullptr);
    EXPECT_EQ(Object::Find("prefab"), nullptr);  // templates are not in a scene
}

TEST_F(SceneTest, KeepingOnlyWorksForRoots) {
    Object& root = Object::Create("root");
    Object& child = Object::Create("child", &root);
    LogCapture log;
    // Refused with a warning, because a child shares the fate of its root. Once the root is kept,
    // the child reports it as well.
    child.KeepAcrossLoads();
    EXPECT_FALSE(child.isKept());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Only root objects"));
    root.KeepAcrossLoads();
    EXPECT_TRUE(child.isKept());
}

TEST_F(SceneTest, UnknownSceneIsAClearError) {
    // The name is checked in the call itself, so the async form throws here too instead of failing
    // in a later frame.
    EXPECT_THROW(runtime.scenes().LoadSceneAsync("Nowhere"), std::invalid_argument);
    EXPECT_THROW(runtime.scenes().LoadScene("Nowhere"), std::invalid_argument);
}

TEST_F(SceneTest, LoadsStartedTogetherRunInOrder) {
    auto first = runtime.scenes().LoadSceneAsync("Start");
    auto second = runtime.scenes().LoadSceneAsync("Episode");
    // One tick carries out both loads. The first operation counts as done although its scene is
    // replaced straight away, which is why manager is gone.
    runtime.Tick(0.1f);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Episode");
    EXPECT_EQ(Object::Find("manager"), nullptr);
}

TEST_F(SceneTest, AsyncOperationCompletesInALaterFrameWithItsResult) {
    auto op = AsyncOperation<std::string>::Create();
    std::vector<std::string> seen;
    // Callbacks run in the order they were added, and the result can already be read inside them.
    op->OnCompleted([&] { seen.push_back("first:" + op->result()); });
    op->OnCompleted([&] { seen.push_back("second"); });
    op->SetProgress(0.5f);
    // Counted in ticks: the first leaves the operation pending with its progress at 0.5, the
    // second completes it.
    op->CompleteLater("asset", 2);
    runtime.Tick(0.1f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.5f);
    runtime.Tick(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(seen, (std::vector<std::string>{"first:asset", "second"}));
    // A second completion is ignored: the result stays and no callback runs again.
    op->Complete("again");  // completes once
    EXPECT_EQ(op->result(), "asset");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(runtime.asyncCompletions().pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
