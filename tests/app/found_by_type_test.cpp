// FoundByType keeps answering as Object::FindFirstOfType would while the scene changes under it: a kept
// component that dies, goes inactive or comes back, and one that appears or is switched on later.
#include "app/FoundByType.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvo::app {
namespace {

using engine::CameraBrain;
using engine::Object;

TEST(FoundByType, FollowsTheSceneAsAFreshSearchWould) {
    struct Case {
        const char* what;
        // Changes the scene after a first Get(); returns what a fresh search finds then.
        std::function<CameraBrain*(engine::Runtime&, CameraBrain* first, FoundByType<CameraBrain>& found)> change;
    };
    const Case cases[] = {
        {"the kept one dies and another is made",
         [](engine::Runtime& runtime, CameraBrain* first, FoundByType<CameraBrain>&) {
             Object::Destroy(first->object());
             runtime.Tick(0.02f);
             return &Object::Create("Next").AddComponent<CameraBrain>();
         }},
        {"the kept one dies and none is left",
         [](engine::Runtime& runtime, CameraBrain* first, FoundByType<CameraBrain>&) {
             Object::Destroy(first->object());
             runtime.Tick(0.02f);
             return static_cast<CameraBrain*>(nullptr);
         }},
        {"the kept one's parent is switched off",
         [](engine::Runtime&, CameraBrain* first, FoundByType<CameraBrain>&) {
             first->object().parent()->SetActive(false);
             return static_cast<CameraBrain*>(nullptr);
         }},
        {"the kept one is switched off while another is on",
         [](engine::Runtime&, CameraBrain* first, FoundByType<CameraBrain>&) {
             CameraBrain& other = Object::Create("Other").AddComponent<CameraBrain>();
             first->object().SetActive(false);
             return &other;
         }},
        {"the kept one is switched off and on again",
         [](engine::Runtime&, CameraBrain* first, FoundByType<CameraBrain>& found) {
             first->object().SetActive(false);
             EXPECT_EQ(found.Get(), nullptr) << "while it is off";
             first->object().SetActive(true);  // nothing new was made meanwhile
             return first;
         }},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        Object& rig = Object::Create("Rig");
        CameraBrain& first = Object::Create("Brain", &rig).AddComponent<CameraBrain>();
        FoundByType<CameraBrain> found;
        ASSERT_EQ(found.Get(), &first) << c.what;
        CameraBrain* expected = c.change(runtime, &first, found);
        EXPECT_EQ(found.Get(), expected) << c.what;
        EXPECT_EQ(found.Get(), Object::FindFirstOfType<CameraBrain>()) << c.what << ", asked again";
    }
}

// While none is active the answer is none, also when nothing new is made: one that is switched on, or
// made later, is found at once.
TEST(FoundByType, FindsOneThatIsSwitchedOnOrMadeAfterNoneWasFound) {
    engine::Runtime runtime;
    FoundByType<CameraBrain> found;
    EXPECT_EQ(found.Get(), nullptr);
    EXPECT_EQ(found.Get(), nullptr);
    CameraBrain& made = Object::Create("Made").AddComponent<CameraBrain>();
    EXPECT_EQ(found.Get(), &made);

    FoundByType<CameraBrain> other;
    made.object().SetActive(false);
    EXPECT_EQ(other.Get(), nullptr);
    EXPECT_EQ(other.Get(), nullptr);
    made.object().SetActive(true);  // nothing new was made
    EXPECT_EQ(other.Get(), &made);
}

}  // namespace
}  // namespace orvo::app
